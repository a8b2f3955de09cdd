#include "CleanPageSupport.h"

#include "CoreProcessCheck.h"
#include "ZturesIds.h"

void SetTextFromZtures(CWnd& control, UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    control.SetWindowText(text);
}

void RunCleanCommand(CDialog& page, const std::function<bool()>& removeChecked,
                     std::initializer_list<CButton*> boxes)
{
    // ztcore holds its settings and work files while it runs and would write
    // them back.
    if (!CheckCoreNotRunning()) {
        ReportCoreRunning();
        return;
    }
    page.UpdateData(TRUE);  // binds the controls; removeChecked reads the boxes themselves
    if (!removeChecked()) {
        AfxMessageBox(IDS_NOTHING_SELECTED, MB_OK);
        return;
    }
    AfxMessageBox(IDS_CLEAN_DONE, MB_ICONINFORMATION);
    for (CButton* box : boxes)
        box->SetCheck(BST_UNCHECKED);
    page.UpdateData(FALSE);
}
