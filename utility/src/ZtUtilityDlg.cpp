/*
 * Builds and runs the main window, a dialog whose tab control maps each tab, through
 * m_arrTabTemplateIds, to the template number of a page that is a child of the dialog.
 * OnInitDialog makes both pages. It adds a tab for the settings-reset page and, only when
 * theApp.m_bEnvLoaded is set, one for the work-file page, and puts both pages at one shared
 * corner. A tab change hides both pages and shows the one PageOf finds for the selected tab. The
 * system menu gains an About entry, and the minimized dialog paints its icon.
 */
#include "ZtUtilityDlg.h"

#include "AboutDlg.h"
#include "Placement.h"
#include "UtilityTitle.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

#include <uxtheme.h>

// Routes system commands, painting, drag-icon queries and IDC_TAB's selection changes to the
// handlers below; any other message falls through to CDialog's map, which messageMap chains to.
const CMessageMapEntry CZtUtilityDlg::messageEntries[] = {
    ON_WM_SYSCOMMAND(&CZtUtilityDlg::OnSysCommand),
    ON_WM_PAINT(&CZtUtilityDlg::OnPaint),
    ON_WM_QUERYDRAGICON(&CZtUtilityDlg::OnQueryDragIcon),
    ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &CZtUtilityDlg::OnTcnSelchangeTab),
};
const CMessageMap CZtUtilityDlg::messageMap{&CDialog::messageMap, messageEntries};

CZtUtilityDlg::CZtUtilityDlg(CWnd* pParent) : CDialog(IDD_ZTUTILITY_DIALOG, pParent)
{
    // A shared icon: the system frees it, never this dialog.
    m_hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CZtUtilityDlg::~CZtUtilityDlg() = default;

void CZtUtilityDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_TAB, m_tabCtrl);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CZtUtilityDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    AddAboutEntry();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    SetWindowText(UtilityTitle());
    CString okText;
    okText.LoadString(IDS_OK);
    m_btnOK.SetWindowText(okText);

    // Children of the dialog itself, not of the tab control; both are always made.
    const BOOL cleanMade = m_pageClean.Create(IDD_CLEAN_PAGE, this);
    const BOOL fileCleanMade = m_pageFileClean.Create(IDD_FILECLEAN_PAGE, this);
    // If either page fails to be made, no tab is added and the tab control stays empty.
    if (cleanMade && fileCleanMade) {
        // The settings-reset tab goes in first, so tab 0 is its page: the page shown here and the
        // tab selected below.
        AddTab(IDS_TAB_CLEAN, IDD_CLEAN_PAGE);
        // One corner for both pages, so that switching tabs keeps them in place.
        const POINT corner = PageCorner();
        m_pageClean.SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE);
        m_pageClean.ShowWindow(SW_SHOW);
        // Without a loaded environment the work-file page is made but gets no tab, so no selection
        // can reach it through OnTcnSelchangeTab.
        if (theApp.m_bEnvLoaded) {
            AddTab(IDS_TAB_FILECLEAN, IDD_FILECLEAN_PAGE);
            m_pageFileClean.SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE);
            m_pageFileClean.ShowWindow(SW_HIDE);
        }
    }
    m_tabCtrl.SetCurSel(0);
    EnableThemeDialogTexture(m_hWnd, ETDT_ENABLETAB);
    return TRUE;
}

void CZtUtilityDlg::AddAboutEntry()
{
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (systemMenu == nullptr)
        return;
    CString entry;
    entry.LoadString(IDS_ABOUTBOX);
    if (entry.IsEmpty())
        return;
    systemMenu->AppendMenu(MF_SEPARATOR);
    systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, entry);
}

void CZtUtilityDlg::AddTab(UINT textId, int templateId)
{
    CString text;
    text.LoadString(textId);
    // Inserting at the array's current size and then appending keeps tab i and
    // m_arrTabTemplateIds[i] in step; the second call, for example, inserts at index 1 and stores
    // its template number at index 1.
    m_tabCtrl.InsertItem(TCIF_TEXT, static_cast<int>(m_arrTabTemplateIds.GetSize()), text, 0, 0);
    m_arrTabTemplateIds.Add(templateId);
}

POINT CZtUtilityDlg::PageCorner()
{
    RECT area;
    m_tabCtrl.GetWindowRect(&area);
    ScreenToClient(&area);
    // With FALSE, AdjustRect turns the control's window rectangle, now in client coordinates, into
    // its display area below the tab headers.
    m_tabCtrl.AdjustRect(FALSE, &area);
    RECT page;
    m_pageClean.GetWindowRect(&page);
    ScreenToClient(&page);
    return {CentredLeft(area, page.right - page.left), area.top};
}

CWnd* CZtUtilityDlg::PageOf(int templateId)
{
    switch (templateId) {
    case IDD_CLEAN_PAGE:
        return &m_pageClean;
    case IDD_FILECLEAN_PAGE:
        return &m_pageFileClean;
    default:
        return nullptr;
    }
}

void CZtUtilityDlg::OnTcnSelchangeTab(NMHDR*, LRESULT* pResult)
{
    const int selected = m_tabCtrl.GetCurSel();
    // Guards against no selection (-1) and against an index without a template number; only then
    // are both pages hidden and the matched one shown.
    if (selected >= 0 && selected < m_arrTabTemplateIds.GetSize()) {
        m_pageClean.ShowWindow(SW_HIDE);
        m_pageFileClean.ShowWindow(SW_HIDE);
        if (CWnd* page = PageOf(m_arrTabTemplateIds[selected]))
            page->ShowWindow(SW_SHOW);
    }
    *pResult = 0;
}

void CZtUtilityDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits of a system command are the system's own.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CZtUtilityDlg::OnPaint()
{
    // When the dialog is not minimized, painting is the dialog's own; when it is minimized, the
    // icon is drawn at the offsets IconOffset gives for each axis.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    dc.DrawIcon(IconOffset(client.right - client.left, iconWidth),
                IconOffset(client.bottom - client.top, iconHeight), m_hIcon);
}

HCURSOR CZtUtilityDlg::OnQueryDragIcon()
{
    // An HICON serves as the cursor the system shows while the minimized window is dragged.
    return static_cast<HCURSOR>(m_hIcon);
}
