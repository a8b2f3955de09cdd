#include "classlib/Dialog.h"

#include "classlib/Exception.h"
#include "classlib/ModuleState.h"
#include "classlib/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

const CMessageMapEntry CDialog::messageEntries[] = {
    ON_COMMAND(IDOK, &CDialog::OnOK),
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel),
};
const CMessageMap CDialog::messageMap{&CWnd::messageMap, messageEntries};

namespace {

// The dialog template nID of the current resource handle, or nullptr.
const DLGTEMPLATE* FindTemplate(UINT nID)
{
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = FindResourceW(resources, MAKEINTRESOURCEW(nID), RT_DIALOG);
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = LoadResource(resources, found);
    return loaded != nullptr ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

// Messages whose dialog-procedure result is the message's own result; for
// all others the result goes to DWLP_MSGRESULT (see HandleMessage).
bool ReturnsResultDirectly(UINT message)
{
    switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
        return true;
    default:
        return false;
    }
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // A modeless dialog still on screen goes with its object; WM_NCDESTROY
    // then clears the handle.
    if (m_hWnd != nullptr && !m_bModal)
        ::DestroyWindow(m_hWnd);
}

HWND CDialog::OwnerWindow() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->GetSafeHwnd();
    // Without a parent, a dialog belongs to the application's main window
    // while that has a window (an About box over the main dialog).
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main != this && ::IsWindow(main->GetSafeHwnd()))
        return main->GetSafeHwnd();
    return nullptr;
}

INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATE* dialogTemplate = FindTemplate(m_nIDTemplate);
    if (dialogTemplate == nullptr)
        return -1;
    m_bModal = true;
    // -1 when the dialog cannot be made; otherwise what EndDialog was given.
    const INT_PTR result = ::DialogBoxIndirectParamW(AfxGetResourceHandle(), dialogTemplate, OwnerWindow(),
                                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(nIDTemplate);
    if (dialogTemplate == nullptr)
        return FALSE;
    // WM_INITDIALOG, and with it OnInitDialog, arrives before this returns.
    HWND hwnd = ::CreateDialogIndirectParamW(AfxGetResourceHandle(), dialogTemplate, OwnerWindow(),
                                             &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

void CDialog::EndDialog(int nResult)
{
    // EndDialog is for modal runs only; a modeless dialog is left alone.
    if (m_bModal && m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

template <class Body>
bool CDialog::Guarded(Body body)
{
    try {
        body();
        return true;
    } catch (...) {
        classlib::ReportCurrentException();
        return false;
    }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // lParam is the object given to DialogBoxIndirectParamW or
        // CreateDialogIndirectParamW; the window keeps it from now on.
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        dialog->m_hWnd = hwnd;
        // Result: TRUE lets the system give the first control the focus.
        BOOL focusDefault = TRUE;
        Guarded([&] { focusDefault = dialog->OnInitDialog(); });
        return focusDefault;
    }

    auto* dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (dialog == nullptr)
        return FALSE;  // before WM_INITDIALOG (WM_SETFONT): the dialog manager's default
    const INT_PTR result = dialog->HandleMessage(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        dialog->OnWindowGone();
    }
    return result;
}

INT_PTR CDialog::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog-procedure contract: FALSE hands the message to the dialog
    // manager's default processing (DefDlgProc). TRUE means handled; the
    // message's result is then the value stored in DWLP_MSGRESULT (WM_NOTIFY
    // answers that way), except for the few messages that return their
    // result directly from the procedure (WM_QUERYDRAGICON among them).
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (!Guarded([&] { handled = OnWndMsg(message, wParam, lParam, &result); })) {
        // The exception was reported; the message counts as handled.
        handled = TRUE;
        result = 0;
    }
    if (!handled)
        return FALSE;
    if (ReturnsResultDirectly(message))
        return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    rControl.m_hWnd = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC);
}
