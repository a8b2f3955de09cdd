#include "classlib/Exception.h"

#include "classlib/MessageBox.h"
#include "classlib/StandardIds.h"

#include <cwchar>
#include <exception>

IMPLEMENT_DYNAMIC(CException, CObject)

namespace {
const wchar_t kUnexpectedError[] = L"An unexpected error occurred.";
}  // namespace

CString CException::StandardText(UINT nID, LPCTSTR lpszBuiltIn)
{
    CString text;
    if (!text.LoadString(nID))
        text = lpszBuiltIn;
    return text;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError > 0)
        lpszError[0] = L'\0';
    return FALSE;
}

CString CException::GetErrorText() const
{
    // Texts are short sentences with a path; a path is at most 32767 characters.
    CString text;
    const UINT room = 33000;
    const BOOL known = GetErrorMessage(text.GetBuffer(static_cast<int>(room)), room);
    text.ReleaseBuffer();
    if (!known)
        text.Empty();
    return text;
}

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    const CString text = GetErrorText();
    if (!text.IsEmpty())
        return AfxMessageBox(text, nType);
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox(StandardText(IDS_CLASSLIB_UNEXPECTED_ERROR, kUnexpectedError), nType);
}

void classlib::ReportCurrentException() noexcept
{
    // The standard error box: OK button and stop icon.
    const UINT type = MB_OK | MB_ICONSTOP;
    try {
        try {
            throw;
        } catch (const CException& e) {
            e.ReportError(type);
        } catch (...) {
            // A bare CException has no text of its own: the general one.
            CException().ReportError(type);
        }
    } catch (...) {
        // Showing the box failed too; nothing more can be done here.
    }
}
