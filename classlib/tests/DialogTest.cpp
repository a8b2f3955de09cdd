// Dialogs in real windows: the modal run and how it ends, a child page made
// by Create, data exchange, the message map with chained tables, default
// processing, the exception guard, the tab control, painting and the system
// menu. Each modal run is driven by messages posted from OnInitDialog, with
// a timer that ends a run which would otherwise wait for a person.
#include "MessageBoxRecorder.h"
#include "TestResources.h"

#include <classlib/ClassLib.h>
#include <zt_testing/Display.h>

#include <gtest/gtest.h>

#include "zt_testing/CStringText.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Dialog result for a run ended by the safety timer; it differs from IDOK, IDCANCEL and -1, so a
// stuck run fails its result expectation.
constexpr INT_PTR kTimedOut = 0x7E57;
// Timer id of the safety timer, set on each test dialog in OnInitDialog.
constexpr UINT_PTR kSafetyTimer = 0x7E57;

// Kills the timer first so it cannot fire again, then ends the modal run with kTimedOut.
void CALLBACK EndStuckDialog(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(hwnd, kSafetyTimer);
    ::EndDialog(hwnd, kTimedOut);
}

// A base dialog whose table handles button 1000 and a row that the derived
// table shadows; a script runs at the end of OnInitDialog.
class CBaseTestDialog : public CDialog {
public:
    explicit CBaseTestDialog(UINT nIDTemplate) : CDialog(nIDTemplate) {}

    // Names of the handlers that ran, in order; the tests compare the whole list.
    std::vector<std::wstring> calls;
    // Set before DoModal; runs inside the modal run once the controls are bound.
    std::function<void()> script;

    BOOL OnInitDialog() override
    {
        // The base call comes first so data exchange binds the controls before the script uses
        // them; the timer then ends any run still open after five seconds.
        CDialog::OnInitDialog();
        ::SetTimer(m_hWnd, kSafetyTimer, 5000, &EndStuckDialog);
        if (script)
            script();
        // TRUE lets the dialog manager set the initial focus.
        return TRUE;
    }

protected:
    void OnBaseClean() { calls.push_back(L"base clean"); }
    void OnBaseShadowed() { calls.push_back(L"base shadowed"); }

    DECLARE_MESSAGE_MAP()
};

// IDC_TEST_SHADOWED appears here and in the derived table; the derived row is found first, so this
// base handler never runs for it.
const CMessageMapEntry CBaseTestDialog::messageEntries[] = {
    ON_BN_CLICKED(IDC_TEST_CLEAN, &CBaseTestDialog::OnBaseClean),
    ON_BN_CLICKED(IDC_TEST_SHADOWED, &CBaseTestDialog::OnBaseShadowed),
};
const CMessageMap CBaseTestDialog::messageMap{&CDialog::messageMap, messageEntries};

class CTestDialog : public CBaseTestDialog {
public:
    CTestDialog() : CBaseTestDialog(IDD_TEST_DIALOG) {}
    // Takes any template id, including one that does not exist, for the failure tests.
    explicit CTestDialog(UINT nIDTemplate) : CBaseTestDialog(nIDTemplate) {}

    CButton m_btnClean;
    CTabCtrl m_tabCtrl;
    CButton m_check;
    CStatic m_static;

    // File that OnRemove deletes; a missing folder in this path makes CFile::Remove throw.
    std::wstring removePath;
    // Every WM_SYSCOMMAND id seen, including those passed on to the default.
    std::vector<UINT> sysCommands;
    int paints = 0;
    // When true, OnPaint leaves the painting to the default instead of opening a CPaintDC.
    bool paintByDefault = false;
    bool paintDcValid = false;
    HICON dragIcon = nullptr;
    // Tab index read in OnSelChange; -1 until a change arrives.
    int selectionSeen = -1;
    // Value OnSelChanging stores as the notification's result; a nonzero value asks the tab
    // control to refuse the change.
    LRESULT selChangingAnswer = 0;

    using CDialog::OnSysCommand;  // for the tests' own calls
    using CDialog::UpdateData;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CBaseTestDialog::DoDataExchange(pDX);
        // Binds each wrapper to its control by id; the tests compare these handles with
        // ::GetDlgItem.
        DDX_Control(pDX, IDC_TEST_CLEAN, m_btnClean);
        DDX_Control(pDX, IDC_TEST_TAB, m_tabCtrl);
        DDX_Control(pDX, IDC_TEST_CHECK, m_check);
        DDX_Control(pDX, IDC_TEST_STATIC, m_static);
    }

    void OnOK() override
    {
        calls.push_back(L"OnOK");
        // The base OnOK ends the run with IDOK, as the modal-run cases expect.
        CBaseTestDialog::OnOK();
    }

    void OnCancel() override
    {
        calls.push_back(L"OnCancel");
        // The base OnCancel ends the run with IDCANCEL.
        CBaseTestDialog::OnCancel();
    }

    void OnDerivedShadowed() { calls.push_back(L"derived shadowed"); }

    void OnRemove()
    {
        // Throws CFileException when the path cannot be removed; the push below is then skipped,
        // and the error box comes from the exception guard.
        CFile::Remove(removePath.c_str());
        calls.push_back(L"after remove");
    }

    void OnSelChanging(NMHDR* header, LRESULT* pResult)
    {
        // Records the sender's id, so the calls list shows which control notified.
        calls.push_back(L"selchanging " + std::to_wstring(header->idFrom));
        *pResult = selChangingAnswer;
    }

    void OnSelChange(NMHDR*, LRESULT* pResult)
    {
        selectionSeen = m_tabCtrl.GetCurSel();
        calls.push_back(L"selchange");
        *pResult = 0;
    }

    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        sysCommands.push_back(nID);
        // The mask drops the low four bits, so 0x0013 & 0xFFF0 gives 0x0010, the added menu entry,
        // which stops here. Any other id, such as SC_CLOSE, goes to the default, which acts on it.
        if ((nID & 0xFFF0) != 0x0010)
            CDialog::OnSysCommand(nID, lParam);
    }

    void OnPaint()
    {
        ++paints;
        if (paintByDefault) {
            // The base handler only asks for default processing, and that default paints and
            // validates the window.
            CDialog::OnPaint();
            return;
        }
        // The paint context begins painting and validates the update region; paintDcValid records
        // that it got a device context.
        CPaintDC dc(this);
        paintDcValid = dc.GetSafeHdc() != nullptr;
    }

    // The icon handle is the message result, returned directly rather than through DWLP_MSGRESULT.
    HCURSOR OnQueryDragIcon() { return dragIcon; }

    DECLARE_MESSAGE_MAP()
};

const CMessageMapEntry CTestDialog::messageEntries[] = {
    ON_WM_SYSCOMMAND(&CTestDialog::OnSysCommand),
    ON_WM_PAINT(&CTestDialog::OnPaint),
    ON_WM_QUERYDRAGICON(&CTestDialog::OnQueryDragIcon),
    ON_NOTIFY(TCN_SELCHANGING, IDC_TEST_TAB, &CTestDialog::OnSelChanging),
    ON_NOTIFY(TCN_SELCHANGE, IDC_TEST_TAB, &CTestDialog::OnSelChange),
    ON_BN_CLICKED(IDC_TEST_SHADOWED, &CTestDialog::OnDerivedShadowed),
    ON_BN_CLICKED(IDC_TEST_REMOVE, &CTestDialog::OnRemove),
};
// Chains to the base test table, so a lookup tries the derived rows, then the base rows, then
// CDialog's table.
const CMessageMap CTestDialog::messageMap{&CBaseTestDialog::messageMap, messageEntries};

class CTestPage : public CDialog {
public:
    CTestPage() : CDialog(IDD_TEST_PAGE) {}

    CButton m_btnClean;
    CButton m_check;
    std::vector<std::wstring> calls;

protected:
    // Binds only the page's own controls; its IDC_TEST_CLEAN is a different window from the
    // dialog's control with that id.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_TEST_CLEAN, m_btnClean);
        DDX_Control(pDX, IDC_TEST_PAGE_CHECK, m_check);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        calls.push_back(L"page init");
        // Checked here so the test can see that this ran inside Create.
        m_check.SetCheck(BST_CHECKED);
        return TRUE;
    }

    void OnClean() { calls.push_back(L"page clean"); }

    DECLARE_MESSAGE_MAP()
};

const CMessageMapEntry CTestPage::messageEntries[] = {
    ON_BN_CLICKED(IDC_TEST_CLEAN, &CTestPage::OnClean),
};
const CMessageMap CTestPage::messageMap{&CDialog::messageMap, messageEntries};

using Calls = std::vector<std::wstring>;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { ZT_REQUIRE_DISPLAY(); }
};

TEST_F(DialogTest, ModalRunEndsThroughOkEscAndTheCloseCommand)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        int target;  // 0: the dialog itself
        INT_PTR result;
        Calls calls;
    };
    // Each case posts one message from the script; target 0 posts to the dialog, any other value
    // to the child with that id.
    const Case cases[] = {
        {"IDOK command", WM_COMMAND, IDOK, 0, IDOK, {L"OnOK"}},
        {"OK button clicked", BM_CLICK, 0, IDOK, IDOK, {L"OnOK"}},
        {"Esc on a control", WM_KEYDOWN, VK_ESCAPE, IDC_TEST_CLEAN, IDCANCEL, {L"OnCancel"}},
        {"close command", WM_SYSCOMMAND, SC_CLOSE, 0, IDCANCEL, {L"OnCancel"}},
        {"close message", WM_CLOSE, 0, 0, IDCANCEL, {L"OnCancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDialog dialog;
        // Captures c and dialog by reference; both outlive the modal run that calls the script.
        dialog.script = [&] {
            HWND target = c.target != 0 ? ::GetDlgItem(dialog.m_hWnd, c.target) : dialog.m_hWnd;
            ::PostMessageW(target, c.message, c.wParam, 0);
        };
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ(c.calls, dialog.calls);
        EXPECT_EQ(nullptr, dialog.m_hWnd) << "the window is gone after the run";
    }
}

TEST_F(DialogTest, MissingTemplateFailsWithoutAWindowAndClearsTheMainWindow)
{
    // The application object registers itself, so the dialog's window destructor can clear
    // m_pMainWnd.
    CWinApp app;
    {
        CTestDialog dialog(IDD_TEST_MISSING);
        app.m_pMainWnd = &dialog;
        // With no template to load, DoModal returns -1 and Create returns FALSE, and neither
        // leaves a handle.
        EXPECT_EQ(-1, dialog.DoModal());
        EXPECT_FALSE(dialog.Create(IDD_TEST_MISSING));
        EXPECT_EQ(nullptr, dialog.m_hWnd);
    }
    // Leaving the scope ran the CWnd destructor, which cleared the main window pointer that named
    // the dialog.
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST_F(DialogTest, DataExchangeBindsTheControlsInOnInitDialog)
{
    CTestDialog dialog;
    dialog.script = [&] {
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_TEST_CLEAN), dialog.m_btnClean.m_hWnd);
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_TEST_TAB), dialog.m_tabCtrl.m_hWnd);
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_TEST_CHECK), dialog.m_check.m_hWnd);
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_TEST_STATIC), dialog.m_static.m_hWnd);

        dialog.m_check.SetCheck(BST_CHECKED);
        // The bound wrapper and the raw API see the same check state in both directions.
        EXPECT_EQ(BST_CHECKED, static_cast<int>(::IsDlgButtonChecked(dialog.m_hWnd, IDC_TEST_CHECK)));
        ::CheckDlgButton(dialog.m_hWnd, IDC_TEST_CHECK, BST_UNCHECKED);
        EXPECT_EQ(BST_UNCHECKED, dialog.m_check.GetCheck());

        // Non-ASCII text checks that the wide string reaches the control unchanged.
        dialog.m_static.SetWindowText(L"\u30c6\u30b9\u30c8");
        wchar_t text[16] = L"";
        ::GetDlgItemTextW(dialog.m_hWnd, IDC_TEST_STATIC, text, 16);
        EXPECT_EQ(std::wstring(L"\u30c6\u30b9\u30c8"), text);

        // GetDlgItem hands out one object per item; a missing item gives nullptr.
        CWnd* item = dialog.GetDlgItem(IDC_TEST_CHECK);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(dialog.m_check.m_hWnd, item->m_hWnd);
        EXPECT_EQ(item, dialog.GetDlgItem(IDC_TEST_CHECK));
        // 4242 names no control, so ::GetDlgItem fails and nothing is cached.
        EXPECT_EQ(nullptr, dialog.GetDlgItem(4242));
        item->ShowWindow(SW_HIDE);
        // Hiding through the cached wrapper hides the same window the bound member wraps.
        EXPECT_FALSE(dialog.m_check.IsWindowVisible());

        // UpdateData binds again (the same windows).
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_TEST_CHECK), dialog.m_check.m_hWnd);
        ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
}

TEST_F(DialogTest, ChildPageIsCreatedIntoTheParentWithItsOnInitDialogInsideCreate)
{
    CTestDialog dialog;
    CTestPage page;
    CTestPage missing;
    dialog.script = [&] {
        // With a parent, Create makes the page a child window of the dialog.
        EXPECT_TRUE(page.Create(IDD_TEST_PAGE, &dialog));
        EXPECT_EQ(Calls{L"page init"}, page.calls) << "OnInitDialog ran inside Create";
        ASSERT_NE(nullptr, page.m_hWnd);
        EXPECT_EQ(dialog.m_hWnd, ::GetParent(page.m_hWnd));
        EXPECT_TRUE(::GetWindowLongW(page.m_hWnd, GWL_STYLE) & WS_CHILD);
        EXPECT_EQ(::GetDlgItem(page.m_hWnd, IDC_TEST_PAGE_CHECK), page.m_check.m_hWnd);
        EXPECT_EQ(BST_CHECKED, page.m_check.GetCheck());

        // A missing template fails without leaving a handle, even with a parent.
        EXPECT_FALSE(missing.Create(IDD_TEST_MISSING, &dialog));
        EXPECT_EQ(nullptr, missing.m_hWnd);

        // The page's own button reaches the page's table, not the dialog's.
        ::PostMessageW(page.m_btnClean.m_hWnd, BM_CLICK, 0, 0);
        ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((Calls{L"page init", L"page clean"}), page.calls);
    EXPECT_EQ(Calls{L"OnOK"}, dialog.calls);
    EXPECT_EQ(nullptr, page.m_hWnd) << "the page went with its parent";
}

TEST_F(DialogTest, ModelessDialogGoesWithItsObjectAndItsParentStays)
{
    CWnd parent;
    // A bare STATIC popup serves as parent; no CWnd code destroys it, so the test does so at the
    // end.
    parent.m_hWnd = ::CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, parent.m_hWnd);
    HWND window = nullptr;
    {
        CTestPage page;
        ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &parent));
        window = page.m_hWnd;
        EXPECT_EQ(parent.m_hWnd, ::GetParent(window));
    }
    // Leaving the scope destroyed the page's window but not its parent.
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(::IsWindow(parent.m_hWnd));
    ::DestroyWindow(parent.m_hWnd);
    // Cleared so the object holds no handle of the destroyed window.
    parent.m_hWnd = nullptr;
}

TEST_F(DialogTest, ClicksAndNotificationsReachTheirHandlersThroughChainedTables)
{
    CTestDialog dialog;
    // FALSE lets the tab control accept the selection change that the click makes.
    dialog.selChangingAnswer = FALSE;
    dialog.script = [&] {
        dialog.m_tabCtrl.InsertItem(TCIF_TEXT, 0, L"first", 0, 0);
        dialog.m_tabCtrl.InsertItem(TCIF_TEXT, 1, L"second", 0, 0);
        RECT item;
        // Item 1's rectangle gives a click point at its centre; for example, left 50 and right 110
        // give x 80.
        dialog.m_tabCtrl.SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);

        ::PostMessageW(dialog.m_btnClean.m_hWnd, BM_CLICK, 0, 0);                                     // base table
        ::PostMessageW(::GetDlgItem(dialog.m_hWnd, IDC_TEST_SHADOWED), BM_CLICK, 0, 0);              // derived row wins
        ::PostMessageW(::GetDlgItem(dialog.m_hWnd, IDC_TEST_CHECK), BM_CLICK, 0, 0);                 // no row
        ::PostMessageW(dialog.m_tabCtrl.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, point);                  // a user's tab change
        ::PostMessageW(dialog.m_tabCtrl.m_hWnd, WM_LBUTTONUP, 0, point);
        ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);                                     // CDialog's table
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The check box click adds nothing because no table has a row for it; 1001 is the idFrom of
    // the tab notification, which matched the IDC_TEST_TAB row.
    EXPECT_EQ((Calls{L"base clean", L"derived shadowed", L"selchanging 1001", L"selchange", L"OnOK"}), dialog.calls);
    // The click selected the second tab, index 1.
    EXPECT_EQ(1, dialog.selectionSeen);
}

TEST_F(DialogTest, ResultsFollowTheDialogProcedureContractAndUnhandledMessagesTakeDefaults)
{
    CTestDialog dialog;
    dialog.dragIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    dialog.script = [&] {
        // WM_NOTIFY answers through DWLP_MSGRESULT.
        NMHDR header{dialog.m_tabCtrl.m_hWnd, IDC_TEST_TAB, static_cast<UINT>(TCN_SELCHANGING)};
        dialog.selChangingAnswer = TRUE;
        // The handler's *pResult comes back as the SendMessage result, both for TRUE and for
        // another value such as 0x1234.
        EXPECT_EQ(TRUE, dialog.SendMessage(WM_NOTIFY, IDC_TEST_TAB, reinterpret_cast<LPARAM>(&header)));
        dialog.selChangingAnswer = 0x1234;
        EXPECT_EQ(0x1234, dialog.SendMessage(WM_NOTIFY, IDC_TEST_TAB, reinterpret_cast<LPARAM>(&header)));
        // A notification of another control matches no row.
        NMHDR other{dialog.m_tabCtrl.m_hWnd, 4242, static_cast<UINT>(TCN_SELCHANGING)};
        // No row matches, so the result is 0 and OnSelChanging is not called, as the final calls
        // list shows.
        EXPECT_EQ(0, dialog.SendMessage(WM_NOTIFY, 4242, reinterpret_cast<LPARAM>(&other)));
        // WM_QUERYDRAGICON returns its result directly.
        EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.dragIcon), dialog.SendMessage(WM_QUERYDRAGICON));
        // No row: the dialog manager's default sets the text.
        dialog.SetWindowText(L"Changed");
        wchar_t title[16] = L"";
        ::GetWindowTextW(dialog.m_hWnd, title, 16);
        EXPECT_EQ(std::wstring(L"Changed"), title);

        // Painting: the handler's paint context, then the default painting
        // asked for by the base handler; both validate the window.
        dialog.ShowWindow(SW_SHOW);
        // Each pass invalidates and then updates at once, so exactly one WM_PAINT is counted per
        // pass.
        for (bool byDefault : {false, true}) {
            dialog.paintByDefault = byDefault;
            const int before = dialog.paints;
            ::InvalidateRect(dialog.m_hWnd, nullptr, TRUE);
            ::UpdateWindow(dialog.m_hWnd);
            EXPECT_EQ(before + 1, dialog.paints);
            // No update region remains, so each path validated the window.
            EXPECT_FALSE(::GetUpdateRect(dialog.m_hWnd, nullptr, FALSE));
        }
        // Set by the first pass, the one that opened a paint context.
        EXPECT_TRUE(dialog.paintDcValid);
        EXPECT_FALSE(dialog.IsIconic());
        ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Two selchanging entries come from the two matching sends; the send for 4242 adds none.
    EXPECT_EQ((Calls{L"selchanging 1001", L"selchanging 1001", L"OnOK"}), dialog.calls);
}

TEST_F(DialogTest, SystemMenuTakesAnEntryWhoseCommandReachesTheHandler)
{
    CTestDialog dialog;
    dialog.script = [&] {
        // FALSE gives the window's own copy of the system menu, which can be changed.
        CMenu* menu = dialog.GetSystemMenu(FALSE);
        ASSERT_NE(nullptr, menu);
        const int before = ::GetMenuItemCount(menu->m_hMenu);
        EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
        // 0x0010 is the id that OnSysCommand keeps from the default.
        EXPECT_TRUE(menu->AppendMenu(MF_STRING, 0x0010, L"About..."));
        EXPECT_EQ(before + 2, ::GetMenuItemCount(menu->m_hMenu));
        // 0x0013 masks to 0x0010: handled without the default; then SC_CLOSE
        // is passed on to the default, which ends the run.
        ::PostMessageW(dialog.m_hWnd, WM_SYSCOMMAND, 0x0013, 0);
        ::PostMessageW(dialog.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    // SC_CLOSE passed on to the default ends the run as a cancel.
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ((std::vector<UINT>{0x0013, SC_CLOSE}), dialog.sysCommands);
}

TEST_F(DialogTest, TabControlInsertsSelectsAndGivesItsDisplayArea)
{
    CTestDialog dialog;
    dialog.script = [&] {
        CTabCtrl& tab = dialog.m_tabCtrl;
        // With no tabs there is no selection yet.
        EXPECT_EQ(-1, tab.GetCurSel());
        EXPECT_EQ(0, tab.InsertItem(TCIF_TEXT, 0, L"first", 0, 0));
        EXPECT_EQ(1, tab.InsertItem(TCIF_TEXT, 1, L"second", 0, 0));
        EXPECT_EQ(2, TabCtrl_GetItemCount(tab.m_hWnd));
        // The first inserted tab became the selection.
        EXPECT_EQ(0, tab.GetCurSel());
        // SetCurSel returns the previous selection, here 0.
        EXPECT_EQ(0, tab.SetCurSel(1));
        EXPECT_EQ(1, tab.GetCurSel());

        // The display area lies inside the window rectangle, in the dialog's
        // client coordinates.
        RECT window;
        tab.GetWindowRect(&window);
        // Converts both corners into the dialog's client coordinates, so the area compares with
        // child positions.
        dialog.ScreenToClient(&window);
        RECT area = window;
        // FALSE turns the window rectangle into the display area, which excludes the tab row above
        // it.
        tab.AdjustRect(FALSE, &area);
        EXPECT_GT(area.top, window.top);
        EXPECT_GE(area.left, window.left);
        EXPECT_LT(area.right, window.right);
        EXPECT_LT(area.bottom, window.bottom);

        // A page placed there, on top and without a size change.
        RECT before;
        dialog.m_check.GetWindowRect(&before);
        // A null insert-after moves the check box to HWND_TOP; SWP_NOSIZE ignores the zero width
        // and height.
        dialog.m_check.SetWindowPos(nullptr, area.left, area.top, 0, 0, SWP_NOSIZE);
        RECT after;
        dialog.m_check.GetWindowRect(&after);
        dialog.ScreenToClient(&after);
        EXPECT_EQ(area.left, after.left);
        EXPECT_EQ(area.top, after.top);
        EXPECT_EQ(before.right - before.left, after.right - after.left);
        // The first child in the list is the top of the Z order.
        EXPECT_EQ(dialog.m_check.m_hWnd, ::GetWindow(dialog.m_hWnd, GW_CHILD)) << "not at the top";

        RECT client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(0, client.left);
        // The client area reaches past the display area on the right.
        EXPECT_GT(client.right, area.right);
        ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
}

TEST_F(DialogTest, FileExceptionInAHandlerShowsTheStandardErrorBoxAndTheDialogGoesOn)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // Records each message box instead of showing it, so the run cannot block on one.
    MessageBoxRecorder recorder;
    CTestDialog dialog;
    // No folder of that name exists under the temp folder, so the remove fails with a path error.
    dialog.removePath = std::wstring(temp) + L"classlib-no-such-folder\\keep.zelx";
    dialog.script = [&] {
        ::PostMessageW(::GetDlgItem(dialog.m_hWnd, IDC_TEST_REMOVE), BM_CLICK, 0, 0);
        ::PostMessageW(dialog.m_btnClean.m_hWnd, BM_CLICK, 0, 0);
        ::PostMessageW(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The handler stopped at the exception; the later messages were handled.
    EXPECT_EQ((Calls{L"base clean", L"OnOK"}), dialog.calls);
    // Only the remove's error shows a box; the clean click and OK raise none.
    ASSERT_EQ(1u, recorder.boxes.size());
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), recorder.boxes[0].type);
    EXPECT_NE(std::wstring::npos, std::wstring(recorder.boxes[0].text).find(dialog.removePath));
    // No help context goes with the standard file error box.
    EXPECT_EQ(0u, recorder.boxes[0].helpContext);
}

}  // namespace
