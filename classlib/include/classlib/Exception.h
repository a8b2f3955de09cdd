// CException is the base of the class library's exceptions. They are thrown
// by value and caught by reference. Each knows its own message text, and
// ReportError shows it in a message box. The texts are the library's
// standard texts (StandardIds.h), taken from the current resource handle.
//
// ReportCurrentException is what the boundaries to Win32 (the dialog
// procedure, the program and DLL entries) do with an exception they catch:
// a class-library exception shows its text in the standard error box (stop
// icon); any other shows a general text in the same box.
#pragma once

#include "Object.h"
#include "String.h"

#include <windows.h>

class CException : public CObject {
public:
    DECLARE_DYNAMIC(CException)

    // The message text, cut to fit nMaxError characters with the NUL; the help
    // context, when asked for, is 0. FALSE when there is no text.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    // The message text as a string.
    CString GetErrorText() const;
    // Shows the text with AfxMessageBox; nMessageID is the string shown when
    // the exception has no text (0: a general text).
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;

protected:
    // Standard text nID of the current resource handle, or lpszBuiltIn when
    // the handle's module does not carry it: a report is never empty.
    static CString StandardText(UINT nID, LPCTSTR lpszBuiltIn);
};

namespace classlib {
// Call inside a catch handler only.
void ReportCurrentException() noexcept;
}  // namespace classlib
