// The main dialog: a tab control over the two pages and an OK button that
// ends the program. It makes, places, shows and hides the pages; what they
// do is their own. Its system menu can open the About box.
#pragma once

#include "CleanPage.h"
#include "FileCleanPage.h"

#include <classlib/ClassLib.h>

// The system-menu command of the About entry.
constexpr UINT IDM_ABOUTBOX = 0x0010;

class CZtUtilityDlg : public CDialog {
public:
    explicit CZtUtilityDlg(CWnd* pParent = nullptr);
    ~CZtUtilityDlg() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void AddAboutEntry();
    // Adds a tab and its page's template number together, at the end.
    void AddTab(UINT textId, int templateId);
    // The top-left corner, in this dialog's client coordinates, that centres
    // the settings-reset page horizontally in the tab control's display area.
    POINT PageCorner();
    CWnd* PageOf(int templateId);

    HICON m_hIcon;
    CTabCtrl m_tabCtrl;
    CButton m_btnOK;
    CArray<int, int> m_arrTabTemplateIds;  // per tab, the template number of its page
    CCleanPage m_pageClean;
    CFileCleanPage m_pageFileClean;
};
