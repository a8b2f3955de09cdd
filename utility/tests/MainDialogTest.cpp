// The main dialog and the About box in real windows: texts and icons from
// ztures, the tabs by the environment state, the placement of the pages,
// tab switching (as a log of the pages' show and hide messages), the
// system commands and minimised painting.
#include "Placement.h"
#include "ZtUtilityApp.h"
#include "ZtUtilityDlg.h"
#include "ZturesIds.h"

#include "support/ProcessWindows.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>
#include "zt_testing/Display.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using utiltest::TextOf;
using utiltest::UiScript;

// Messages that windows of a test received, in order, for the messages it watches.
class MessageLog {
public:
    // One record per watched message. Equality compares window, message and wParam but not lParam,
    // so a test's expected list needs no lParam values.
    struct Entry {
        HWND window;
        UINT message;
        WPARAM wParam;
        bool operator==(const Entry& o) const
        {
            return window == o.window && message == o.message && wParam == o.wParam;
        }
    };

    // The watched list is fixed here. Any message not in it passes through without being logged.
    explicit MessageLog(std::vector<UINT> watched) : watched_(std::move(watched)) {}
    // Each subclass is removed by the same pair it was installed with: the Logged procedure, and
    // this log's address as the id.
    ~MessageLog()
    {
        for (HWND window : windows_)
            RemoveWindowSubclass(window, Logged, reinterpret_cast<UINT_PTR>(this));
    }

    // The log's address is both the subclass id and the reference data. That lets Logged find its
    // log, and lets the destructor remove only this log's subclass.
    void Watch(HWND window)
    {
        windows_.push_back(window);
        SetWindowSubclass(window, Logged, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
    }

    // Public so that a test can compare the entries directly and clear them between steps.
    std::vector<Entry> entries;

private:
    // Logs the message before passing it on through DefSubclassProc. Entries therefore appear in
    // the order they were received, ahead of the window's own handling. A message listed twice in
    // watched_ is logged twice.
    static LRESULT CALLBACK Logged(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR self)
    {
        auto* log = reinterpret_cast<MessageLog*>(self);
        for (UINT watched : log->watched_)
            if (watched == message)
                log->entries.push_back({window, message, wParam});
        return DefSubclassProc(window, message, wParam, lParam);
    }

    std::vector<UINT> watched_;
    std::vector<HWND> windows_;
};

// Googletest uses this to print entries in a failed expectation. The message is printed in hex,
// and std::dec then restores the stream for later output.
void PrintTo(const MessageLog::Entry& e, std::ostream* out)
{
    *out << "{window " << e.window << ", message 0x" << std::hex << e.message << ", wParam " << e.wParam
         << std::dec << "}";
}

// Counts the top-level dialogs made on this thread while it lives.
class DialogsMade {
public:
    // The hook covers only the calling thread, which is the thread where DoModal builds its
    // dialogs. count_ is static and reset here, so two counters alive at once would share one
    // count and reset it.
    DialogsMade() : hook_(SetWindowsHookExW(WH_CBT, Created, nullptr, GetCurrentThreadId())) { count_ = 0; }
    ~DialogsMade() { UnhookWindowsHookEx(hook_); }
    int Count() const { return count_; }

private:
    // Counts a window only if it is created with the system dialog class, whether named by atom or
    // by string, and only if it is not WS_CHILD. Pages made as child dialogs are therefore left
    // out. Creation always goes on, because the hook only chains to the next one.
    static LRESULT CALLBACK Created(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            const bool dialogClass = IS_INTRESOURCE(cs->lpszClass)
                                         ? reinterpret_cast<UINT_PTR>(cs->lpszClass) == 0x8002
                                         : std::wstring(cs->lpszClass) == L"#32770";
            if (dialogClass && !(cs->style & WS_CHILD))
                ++count_;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because the hook procedure is static and has no way to reach an instance.
    static int count_;
    HHOOK hook_;
};
int DialogsMade::count_ = 0;

// Maps both corners of the screen rectangle in one call, giving the window's place in its parent's
// client coordinates.
RECT RectInParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Reads each item into a 128-character buffer, so a longer tab text comes back cut short.
std::vector<std::wstring> TabTexts(HWND tab)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = L"";
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

// Clicks a tab as the mouse would.
void ClickTab(HWND tab, int index)
{
    // Aims at the centre of the item's rectangle; for example, an item from x 2 to 60 is clicked
    // at x 31. The clicks are posted, so the dialog's loop handles them later, and callers wait on
    // TCM_GETCURSEL before checking anything.
    RECT item;
    SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(tab, WM_LBUTTONUP, 0, at);
}

class MainDialog : public testing::Test {
protected:
    // Every test starts from edition DRAVE, key version 28 and a loaded environment. The title the
    // script searches for is built from these values.
    void SetUp() override
    {
        ZT_REQUIRE_DISPLAY();
        UseResources(L"ztures.dll");
        theApp.m_strEdition = L"DRAVE";
        theApp.m_nKeyVersion = 28;
        theApp.m_bEnvLoaded = TRUE;
    }
    void TearDown() override { UseResources(nullptr); }

    // Points the class library back at the program before freeing the previous library, so the
    // resource handle never names a freed module. Passing nullptr only restores and frees.
    void UseResources(const wchar_t* library)
    {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        if (resources_ != nullptr)
            FreeLibrary(resources_);
        resources_ = library != nullptr ? LoadLibraryW(library) : nullptr;
        if (library != nullptr) {
            ASSERT_NE(resources_, nullptr);
            AfxSetResourceHandle(resources_);
        }
    }

    // With a buffer length of 0, LoadStringW returns a pointer into the resource itself plus the
    // string's length. That is why the length is passed explicitly. A missing string gives an
    // empty result.
    std::wstring Text(UINT id) const
    {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(resources_, id, reinterpret_cast<LPWSTR>(&text), 0);
        return std::wstring(text, length);
    }

    // With key version 28 this gives the IDS_TITLE text followed by " DRAVE [28]".
    std::wstring Title() const
    {
        return Text(IDS_TITLE) + L" DRAVE [" + std::to_wstring(theApp.m_nKeyVersion) + L"]";
    }

    // Runs the main dialog modally; `steps` adds what the test does once it
    // is there (dialog_ holds its window), then OK ends it.
    INT_PTR Run(const std::function<void(UiScript&)>& steps)
    {
        UiScript script;
        // Polls until a dialog with the title exists. It then caches the tab control and the two
        // pages, each page found by a control it holds.
        script.Then([this] {
            dialog_ = utiltest::FindThreadDialog(Title());
            if (dialog_ == nullptr)
                return false;
            tab_ = GetDlgItem(dialog_, IDC_TAB);
            cleanPage_ = utiltest::PageWith(dialog_, IDC_CHECK_CORE);
            fileCleanPage_ = utiltest::PageWith(dialog_, IDC_CHECK_KEEP);
            return true;
        });
        steps(script);
        // Posting OK last is what lets DoModal return once every other step has run.
        script.Do([this] { PostMessageW(dialog_, WM_COMMAND, IDOK, 0); });
        CZtUtilityDlg dialog;
        const INT_PTR result = dialog.DoModal();
        // Finished confirms that the script reached its end before the dialog closed.
        EXPECT_TRUE(script.Finished());
        return result;
    }

    HMODULE resources_ = nullptr;
    HWND dialog_ = nullptr;
    HWND tab_ = nullptr;
    HWND cleanPage_ = nullptr;
    HWND fileCleanPage_ = nullptr;
};

TEST_F(MainDialog, TakesTitleOkTextAndIconFromZtures)
{
    // Comparing handles works because LoadIconW returns the shared handle of the resource, and the
    // dialog is expected to use that same handle for both sizes and for dragging.
    const HICON icon = LoadIconW(resources_, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Run([&](UiScript& script) {
                  script.Do([&] {
                      EXPECT_EQ(TextOf(dialog_), Title());
                      EXPECT_EQ(TextOf(GetDlgItem(dialog_, IDOK)), Text(IDS_OK));
                      EXPECT_EQ(SendMessageW(dialog_, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
                      EXPECT_EQ(SendMessageW(dialog_, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(icon));
                      EXPECT_EQ(SendMessageW(dialog_, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(icon));
                  });
              }),
              IDOK);
}

TEST_F(MainDialog, TitleEndsWithTheKeyVersion)
{
    theApp.m_nKeyVersion = 31;
    Run([&](UiScript& script) {
        script.Do([&] { EXPECT_EQ(TextOf(dialog_), Text(IDS_TITLE) + L" DRAVE [31]"); });
    });
    // Shows that the script actually found the dialog, so the check inside Run was not skipped.
    EXPECT_NE(dialog_, nullptr);
}

TEST_F(MainDialog, SystemMenuGetsTheAboutEntryOnlyWhenString101HasText)
{
    for (const wchar_t* library : {L"ztures.dll", L"ztures_no_about_entry.dll"}) {
        SCOPED_TRACE(std::string(library, library + wcslen(library)));
        UseResources(library);
        const bool entryExpected = !Text(IDS_ABOUTBOX).empty();
        Run([&](UiScript& script) {
            script.Do([&] {
                const HMENU menu = GetSystemMenu(dialog_, FALSE);
                ASSERT_NE(menu, nullptr);
                const int count = GetMenuItemCount(menu);
                // GetMenuState returns -1 for an item that is absent, so this checks presence
                // against the string's text.
                EXPECT_EQ(GetMenuState(menu, IDM_ABOUTBOX, MF_BYCOMMAND) != static_cast<UINT>(-1), entryExpected);
                if (!entryExpected)
                    return;
                // The entry is expected as the last item, directly after a separator.
                EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
                wchar_t text[128] = L"";
                GetMenuStringW(menu, count - 1, text, 128, MF_BYPOSITION);
                EXPECT_EQ(std::wstring(text), Text(IDS_ABOUTBOX));
                EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
            });
        });
    }
    // After the loop, resources_ holds the second library. This check confirms that the variant
    // really lacks the string, so both branches were tested.
    EXPECT_TRUE(Text(IDS_ABOUTBOX).empty()) << "the variant without an About entry has string 101";
}

TEST_F(MainDialog, OffersTheWorkFileTabOnlyWhenTheEnvironmentLoaded)
{
    for (BOOL envLoaded : {FALSE, TRUE}) {
        SCOPED_TRACE(envLoaded ? "environment loaded" : "environment not loaded");
        theApp.m_bEnvLoaded = envLoaded;
        std::vector<std::wstring> expectedTabs = {Text(IDS_TAB_CLEAN)};
        if (envLoaded)
            expectedTabs.push_back(Text(IDS_TAB_FILECLEAN));
        Run([&](UiScript& script) {
            script.Do([&] {
                EXPECT_EQ(TabTexts(tab_), expectedTabs);
                EXPECT_EQ(SendMessageW(tab_, TCM_GETCURSEL, 0, 0), 0);
                ASSERT_NE(cleanPage_, nullptr);
                // Only the tab list depends on the environment. The page window exists in both
                // cases.
                ASSERT_NE(fileCleanPage_, nullptr) << "the work-file page is made in every case";
                EXPECT_TRUE(IsWindowVisible(cleanPage_));
                EXPECT_FALSE(IsWindowVisible(fileCleanPage_));
                if (!envLoaded) {
                    // When there is no tab for the page, it is never placed and stays at its
                    // origin.
                    const RECT unmoved = RectInParent(fileCleanPage_);
                    EXPECT_EQ(unmoved.left, 0);
                    EXPECT_EQ(unmoved.top, 0);
                }
            });
        });
    }
}

TEST_F(MainDialog, PlacesThePagesCentredAtTheTopOfTheDisplayAreaAboveTheTabs)
{
    Run([&](UiScript& script) {
        script.Do([&] {
            RECT area = RectInParent(tab_);
            // With FALSE, TCM_ADJUSTRECT turns the control's rectangle into its display area.
            SendMessageW(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
            const RECT clean = RectInParent(cleanPage_);
            const RECT fileClean = RectInParent(fileCleanPage_);
            EXPECT_EQ(clean.top, area.top);
            const int spaceLeft = clean.left - area.left;
            const int spaceRight = area.right - clean.right;
            EXPECT_GE(spaceLeft, 0);
            // An odd leftover puts the extra pixel on the right. For example, a 399-wide page in a
            // 400-wide area gets 0 pixels on the left and 1 on the right.
            EXPECT_TRUE(spaceRight - spaceLeft == 0 || spaceRight - spaceLeft == 1)
                << "left " << spaceLeft << ", right " << spaceRight;
            EXPECT_EQ(fileClean.left, clean.left);
            EXPECT_EQ(fileClean.top, clean.top);
            // Above the tab control: earlier among the dialog's children.
            for (HWND page : {cleanPage_, fileCleanPage_}) {
                bool tabBelow = false;
                // Walks the siblings that follow the page in Z order. Finding the tab among them
                // means the page lies above it.
                for (HWND c = GetWindow(page, GW_HWNDNEXT); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
                    tabBelow |= c == tab_;
                EXPECT_TRUE(tabBelow);
            }
        });
    });
}

TEST_F(MainDialog, SwitchingTabsHidesOnePageAndShowsTheOther)
{
    using Entry = MessageLog::Entry;
    MessageLog log({WM_SHOWWINDOW});
    Run([&](UiScript& script) {
        script
            .Do([&] {
                // Subclassed only after the dialog is up, so the log holds nothing from start-up
                // and only messages from the clicks.
                log.Watch(cleanPage_);
                log.Watch(fileCleanPage_);
                ClickTab(tab_, 1);
            })
            .Then([&] { return SendMessageW(tab_, TCM_GETCURSEL, 0, 0) == 1; })
            .Do([&] {
                // The page being left is hidden before the chosen page is shown.
                const std::vector<Entry> expected = {{cleanPage_, WM_SHOWWINDOW, FALSE},
                                                     {fileCleanPage_, WM_SHOWWINDOW, TRUE}};
                EXPECT_EQ(log.entries, expected);
                EXPECT_FALSE(IsWindowVisible(cleanPage_));
                EXPECT_TRUE(IsWindowVisible(fileCleanPage_));
                log.entries.clear();
                ClickTab(tab_, 0);
            })
            .Then([&] { return SendMessageW(tab_, TCM_GETCURSEL, 0, 0) == 0; })
            .Do([&] {
                const std::vector<Entry> expected = {{fileCleanPage_, WM_SHOWWINDOW, FALSE},
                                                     {cleanPage_, WM_SHOWWINDOW, TRUE}};
                EXPECT_EQ(log.entries, expected);
                EXPECT_TRUE(IsWindowVisible(cleanPage_));
                EXPECT_FALSE(IsWindowVisible(fileCleanPage_));
            });
    });
}

TEST_F(MainDialog, AboutCommandsOpenTheAboutBoxWithTheTitleLine)
{
    DialogsMade made;
    std::vector<UINT> opened;
    int madeBefore = 0;
    HWND about = nullptr;
    Run([&](UiScript& script) {
        // Sends the eighteen commands from 0x000F to 0x0020 in turn. Both ends lie one step
        // outside the sixteen commands that are expected to open the box.
        for (UINT command = 0x000F; command <= 0x0020; ++command) {
            script
                .Do([&, command] {
                    // The count is taken before each command, so a growth afterwards belongs to
                    // that command alone.
                    madeBefore = made.Count();
                    about = nullptr;
                    PostMessageW(dialog_, WM_SYSCOMMAND, command, 0);
                })
                .Do([&, command] {
                    // Posted input goes before timers: the command has been handled
                    // by now, and an About box it opens has been made (if not yet shown).
                    if (made.Count() > madeBefore)
                        opened.push_back(command);
                })
                .Then([&, command] {
                    // Commands that opened nothing go straight to the next one.
                    if (opened.empty() || opened.back() != command)
                        return true;
                    about = utiltest::FindThreadDialog(Text(IDS_ABOUT_TITLE));
                    if (about == nullptr)
                        return false;
                    EXPECT_EQ(TextOf(GetDlgItem(about, IDC_VERSION)), Title());
                    PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
                    return true;
                })
                .Then([&] { return about == nullptr || !IsWindow(about); });
        }
    });
    std::vector<UINT> expected;
    for (UINT command = 0x0010; command <= 0x001F; ++command)
        expected.push_back(command);
    EXPECT_EQ(opened, expected);
    // One main dialog plus one About box for each of the sixteen opening commands.
    EXPECT_EQ(made.Count(), 1 + 16);
}

TEST_F(MainDialog, CloseCommandEndsTheDialogWithoutTheAboutBox)
{
    DialogsMade made;
    UiScript script;
    HWND dialog = nullptr;
    script.WaitForDialog(Title(), dialog).Do([&] { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
    CZtUtilityDlg main;
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    // Only the main dialog was made, so closing opened no About box.
    EXPECT_EQ(made.Count(), 1);
}

TEST_F(MainDialog, MinimisedItErasesTheIconBackgroundBeforeDrawingItsIcon)
{
    MessageLog log({WM_ICONERASEBKGND});
    Run([&](UiScript& script) {
        script
            .Do([&] {
                log.Watch(dialog_);
                ShowWindow(dialog_, SW_MINIMIZE);
            })
            .Then([&] { return IsIconic(dialog_) != FALSE; })
            .Do([&] {
                // The system may not paint a minimised window itself; ask for it.
                InvalidateRect(dialog_, nullptr, TRUE);
                // Sent directly after invalidating. Exactly one icon background erase is expected,
                // carrying a nonzero wParam.
                SendMessageW(dialog_, WM_PAINT, 0, 0);
                ASSERT_EQ(log.entries.size(), 1u);
                EXPECT_NE(log.entries[0].wParam, 0u) << "the paint context goes with the message";
                log.entries.clear();
                ShowWindow(dialog_, SW_RESTORE);
                InvalidateRect(dialog_, nullptr, TRUE);
                // UpdateWindow paints synchronously, so by the next check any erase the restored
                // dialog makes would already be logged.
                UpdateWindow(dialog_);
                EXPECT_TRUE(log.entries.empty()) << "a restored dialog paints as any dialog";
            });
    });
}

TEST_F(MainDialog, MissingPageTemplateLeavesTheTabControlEmpty)
{
    // This library lacks the clean page's template. The tab control is expected to stay empty,
    // while the rest of the dialog and the work-file page are still made.
    UseResources(L"ztures_no_clean_page.dll");
    Run([&](UiScript& script) {
        script.Do([&] {
            EXPECT_EQ(SendMessageW(tab_, TCM_GETITEMCOUNT, 0, 0), 0);
            EXPECT_EQ(TextOf(GetDlgItem(dialog_, IDOK)), Text(IDS_OK));
            ASSERT_NE(fileCleanPage_, nullptr);
            EXPECT_FALSE(IsWindowVisible(fileCleanPage_));
        });
    });
}

TEST(Placement, CentresWithSignedDivisionTruncatingTowardZero)
{
    const RECT area = {10, 0, 410, 100};  // 400 wide
    struct Case {
        int width;
        int left;
    };
    // The left edge is 10 plus half of what remains, truncated toward zero. For 403 the remainder
    // is -3, half of it is -1, giving 9. For 401, half of -1 is 0, giving 10. For 800, half of
    // -400 is -200, giving -190.
    for (const Case& c : {Case{300, 60}, Case{403, 9}, Case{400, 10}, Case{401, 10}, Case{399, 10},
                          Case{0, 210}, Case{800, -190}}) {
        EXPECT_EQ(CentredLeft(area, c.width), c.left) << "width " << c.width;
    }
}

TEST(Placement, IconOffsetRoundsOddDifferencesUpAndTruncatesNegativeOnesTowardZero)
{
    struct Case {
        int extent;
        int icon;
        int offset;
    };
    // Traced cases: 33 against 32 differs by 1 and gives 1. 0 against 32 differs by -32 and gives
    // -15. 100 against 32 gives 34. 0 against 16 gives -7.
    for (const Case& c : {Case{0, 32, -15}, Case{100, 32, 34}, Case{32, 32, 0}, Case{33, 32, 1},
                          Case{31, 32, 0}, Case{1, 32, -15}, Case{0, 16, -7}}) {
        EXPECT_EQ(IconOffset(c.extent, c.icon), c.offset) << c.extent << " / " << c.icon;
    }
}

}  // namespace
