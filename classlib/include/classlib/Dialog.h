// CDialog is a dialog built from a dialog template that is looked up by
// number in the module's current resource handle.
//
// DoModal runs it modally and returns the value given to EndDialog, or -1
// when the template is missing or the dialog cannot be made. Create makes it
// a modeless dialog, a child when its template says so, of the given parent;
// its OnInitDialog runs inside Create, which returns FALSE when the template
// is missing or the dialog cannot be made.
//
// OnInitDialog binds the controls through the data exchange (DoDataExchange
// with UpdateData(FALSE)). OK (IDOK), Esc and the close command (both
// IDCANCEL) end a modal run through OnOK and OnCancel; OnOK first takes the
// data from the controls.
//
// The dialog procedure is the boundary to Win32: no exception leaves it. A
// handler's class-library exception is shown in the standard error box
// (stop icon, the exception's own text) and the message counts as handled;
// any other exception is shown in the same box with a general text.
#pragma once

#include "Wnd.h"

#include <windows.h>

class CDataExchange;

class CDialog : public CWnd {
public:
    DECLARE_DYNAMIC(CDialog)

    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Destroys a modeless dialog's window that is still there.
    ~CDialog() override;

    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal run with nResult; a modeless dialog stays as it is.
    void EndDialog(int nResult);

    // FALSE: the controls are bound and shown the data; TRUE: the data is taken
    // from the controls. Returns TRUE.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Runs the data exchange; TRUE lets the system give the first control the focus.
    virtual BOOL OnInitDialog();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND OwnerWindow() const;
    // Calls what the dialog procedure runs for the dialog; reports any
    // exception and returns FALSE after one.
    template <class Body>
    static bool Guarded(Body body);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;
    bool m_bModal = false;
};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {
    }

    BOOL m_bSaveAndValidate;  // TRUE: controls to data; FALSE: data to controls
    CWnd* m_pDlgWnd;
};

// Binds rControl to the dialog's item nIDC (rebinding it when the dialog's
// window is new); a missing item leaves rControl unbound.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
