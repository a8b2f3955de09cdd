#include "CleanPageSupport.h"

#include "ZturesIds.h"

void SetTextFromZtures(CWnd& control, UINT stringId)
{
    CString text;
    text.LoadString(stringId);
    control.SetWindowText(text);
}

void ReportCleanEnd(CDialog& page, bool selected, std::initializer_list<CButton*> boxes)
{
    if (!selected) {
        AfxMessageBox(IDS_NOTHING_SELECTED, MB_OK);
        return;
    }
    AfxMessageBox(IDS_CLEAN_DONE, MB_ICONINFORMATION);
    for (CButton* box : boxes)
        box->SetCheck(BST_UNCHECKED);
    page.UpdateData(FALSE);
}
