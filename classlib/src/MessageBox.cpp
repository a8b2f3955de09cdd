/*
 * Shows message boxes through a replaceable handler, falling back to the system box when none is
 * set. Each request carries the application name as caption and an owner: the thread's active
 * window, or else the main window while that window exists.
 */
#include "classlib/MessageBox.h"

#include "classlib/WinApp.h"
#include "classlib/Wnd.h"

#include <utility>

namespace {

int ShowSystemMessageBox(const CMessageBoxRequest& request)
{
    // MessageBoxIndirectW is MessageBoxW with room for the help context.
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof params;
    params.hwndOwner = request.owner;
    params.lpszText = request.text;
    params.lpszCaption = request.caption;
    params.dwStyle = request.type;
    params.dwContextHelpId = request.helpContext;
    params.dwLanguageId = LANG_NEUTRAL;
    return MessageBoxIndirectW(&params);
}

CMessageBoxHandler& Handler()
{
    static CMessageBoxHandler handler;
    return handler;
}

HWND OwnerWindow()
{
    HWND owner = GetActiveWindow();
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && IsWindow(main->GetSafeHwnd()))
            owner = main->GetSafeHwnd();
    }
    return owner;
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    const CMessageBoxRequest request{lpszText, AfxGetAppName(), nType, nIDHelp, OwnerWindow()};
    const CMessageBoxHandler& handler = Handler();
    // A handler that tests false, such as an empty one, means the system box is shown.
    return handler ? handler(request) : ShowSystemMessageBox(request);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    // -1 asks for the prompt's own id as the help context.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

CMessageBoxHandler AfxSetMessageBoxHandler(CMessageBoxHandler handler)
{
    // Returns the previous handler so that a caller can put it back.
    return std::exchange(Handler(), std::move(handler));
}
