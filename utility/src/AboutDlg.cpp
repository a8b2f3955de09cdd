/*
 * Shows the About box: once the base dialog is initialized, the version static shows
 * UtilityTitle() and the caption comes from the string IDS_ABOUT_TITLE.
 */
#include "AboutDlg.h"

#include "UtilityTitle.h"
#include "ZturesIds.h"

const CMessageMap CAboutDlg::messageMap{&CDialog::messageMap};

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_VERSION, m_staticVersion);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_staticVersion.SetWindowText(UtilityTitle());
    CString caption;
    caption.LoadString(IDS_ABOUT_TITLE);
    SetWindowText(caption);
    return TRUE;
}
