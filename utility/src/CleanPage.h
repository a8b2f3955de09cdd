// The settings-reset page, a child dialog that the main dialog shows under
// its first tab. Its check boxes stand for the edition's programs (the main
// program, its batch mode, JobMarshal); the clean button deletes the per-user
// registry settings of those checked, for the installed major version.
#pragma once

#include <classlib/ClassLib.h>

class CCleanPage : public CDialog {
public:
    DECLARE_DYNAMIC(CCleanPage)

    CCleanPage();
    ~CCleanPage() override;

    // Texts from ztures; the check boxes labelled, or hidden, by the edition.
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnBnClickedClean();

    DECLARE_MESSAGE_MAP()

private:
    void LabelCheckBoxes(int nEditionFlags);
    // Deletes the keys of the checked boxes; false when none was checked.
    bool DeleteCheckedKeys();

    CButton m_btnClean;
    CButton m_checkCore;
    CButton m_checkBatch;
    CButton m_checkJobMarshal;
    CStatic m_staticNote;
};
