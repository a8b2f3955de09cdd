// AfxMessageBox shows a message box captioned with the application's name
// (the program file's base name unless the application names itself), over
// the thread's active window. The text is a literal or a string of the
// current resource handle by number; for a numbered text the help id -1
// makes the string's own number the help context.
//
// A seam lets tests see the boxes instead of showing them: a handler set with
// AfxSetMessageBoxHandler receives each request (text, flags, help context,
// caption, owner) and answers in place of the user.
#pragma once

#include "String.h"

#include <windows.h>

#include <functional>

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

struct CMessageBoxRequest {
    CString text;
    CString caption;
    UINT type;
    DWORD helpContext;
    HWND owner;
};

using CMessageBoxHandler = std::function<int(const CMessageBoxRequest&)>;

// Replaces the handler that shows message boxes and returns the previous
// one; an empty handler restores the system's message box.
CMessageBoxHandler AfxSetMessageBoxHandler(CMessageBoxHandler handler);
