// The application object. A module (the program or a DLL) defines exactly
// one static object of a class derived from CWinApp; its constructor makes
// it the module's application object.
//
// Program entry (the library's wWinMain, linked into every WIN32 program):
// InitInstance runs; when it returns FALSE, ExitInstance runs at once and
// its result is the exit code; otherwise Run runs the message loop until
// WM_QUIT and then ExitInstance, whose result is again the exit code.
//
// DLL entry (the library's DllMain): the C runtime constructs the static
// objects first; at process attach InitInstance runs (FALSE refuses the
// load, after ExitInstance), at process detach ExitInstance runs, before
// the runtime destroys the static objects.
#pragma once

#include "CmdTarget.h"
#include "String.h"

#include <windows.h>

class CWnd;

class CWinThread : public CCmdTarget {
public:
    DECLARE_DYNAMIC(CWinThread)

    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    // The message loop; ends with ExitInstance's result when WM_QUIT arrives.
    virtual int Run();
    virtual int ExitInstance();
    // Called for each message of the loop; TRUE when it was dealt with.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    MSG m_msgCur{};  // the last message of the loop; WM_QUIT's wParam is the exit code
};

class CWinApp : public CWinThread {
public:
    DECLARE_DYNAMIC(CWinApp)

    // lpszAppName nullptr: the application is named after its module file.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;  // set by the program or DLL entry

    // The application's name: the name given to the constructor, or else the
    // base name of the module file without its extension.
    CString GetAppName() const;

    BOOL InitInstance() override;  // TRUE
    int ExitInstance() override;   // the exit code of the message loop, 0 when none ran

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
};

class CWinAppEx : public CWinApp {
public:
    DECLARE_DYNAMIC(CWinAppEx)

    explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE);

    BOOL m_bResourceSmartUpdate;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's name; without an application object, the program file's
// base name.
CString AfxGetAppName();
