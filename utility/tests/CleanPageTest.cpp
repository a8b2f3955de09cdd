// The settings-reset page in a real window: its texts, which check boxes it
// shows and labels for each set of edition flags, and its clean command on
// Wine's registry with a populated tree (the keys of the checked boxes go,
// nothing else does) and with the ztcore stand-in running.
#include "CleanPage.h"
#include "Edition.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

#include "support/RegistryTree.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include "zt_testing/CStringText.h"
#include "zt_testing/Display.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using utiltest::Difference;
using utiltest::kFamilyRoots;
using utiltest::kUserRoot;
using utiltest::ReadTree;
using utiltest::RegistryTree;
using utiltest::Without;

// The three boxes in the order the tests index them: bit i of a checked mask and labels[i] both
// refer to kCheckBoxes[i].
constexpr int kCheckBoxes[] = {IDC_CHECK_CORE, IDC_CHECK_BATCH, IDC_CHECK_JOBMARSHAL};

// The last text each control of this thread was given, by control id, while it lives.
class TextsSet {
public:
    // Hooks the window-procedure calls of this thread and empties the shared map, so each TextsSet
    // sees only texts set after it was made.
    TextsSet() : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Seen, nullptr, GetCurrentThreadId())) { texts_.clear(); }
    ~TextsSet() { UnhookWindowsHookEx(hook_); }
    bool Has(int id) const { return texts_.count(id) != 0; }
    // A control that was never given text reads as "(none set)", which a failed EXPECT_EQ then
    // prints.
    std::wstring Of(int id) const { return Has(id) ? texts_.at(id) : L"(none set)"; }

private:
    // Runs before each window procedure of this thread and records the text of every WM_SETTEXT
    // sent to a child window under that window's control id, so a later text replaces an earlier
    // one.
    static LRESULT CALLBACK Seen(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_SETTEXT && (GetWindowLongW(message->hwnd, GWL_STYLE) & WS_CHILD))
            texts_[GetDlgCtrlID(message->hwnd)] = reinterpret_cast<const wchar_t*>(message->lParam);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static std::map<int, std::wstring> texts_;
    HHOOK hook_;
};
std::map<int, std::wstring> TextsSet::texts_;

class CleanPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZT_REQUIRE_DISPLAY();
        resources_ = LoadLibraryW(L"ztures.dll");
        ASSERT_NE(resources_, nullptr);
        AfxSetResourceHandle(resources_);
        // Each message box the page asks for is recorded instead of shown and answered with IDOK,
        // so the clean command never waits for a user.
        AfxSetMessageBoxHandler([this](const CMessageBoxRequest& box) {
            boxes_.push_back(box);
            return IDOK;
        });
        // A plain top-level window to parent the page; hostWnd_ only borrows its handle, and
        // TearDown clears that handle before destroying the window itself.
        host_ = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                nullptr, nullptr, nullptr);
        hostWnd_.m_hWnd = host_;
        // The default edition for tests that set none of their own: DRAVE's flag and type, with
        // key version 28.
        SetEdition(kEditionFlagDrave, kEditionTypeDrave, 28);
    }
    void TearDown() override
    {
        // The page goes before its host window, and the resource handle is put back before
        // ztures.dll is freed.
        page_.reset();
        hostWnd_.m_hWnd = nullptr;
        DestroyWindow(host_);
        AfxSetMessageBoxHandler(nullptr);
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(resources_);
    }

    static void SetEdition(int flags, int type, int version)
    {
        theApp.m_nEditionFlags = flags;
        theApp.m_nEditionType = type;
        theApp.m_nKeyVersion = version;
    }

    // A fresh page, made and shown as the main dialog makes and shows it.
    void MakePage()
    {
        page_ = std::make_unique<CCleanPage>();
        ASSERT_TRUE(page_->Create(IDD_CLEAN_PAGE, &hostWnd_));
        page_->ShowWindow(SW_SHOW);
    }

    HWND Item(int id) const { return ::GetDlgItem(page_->GetSafeHwnd(), id); }
    // As a click of the mouse: a check box toggles, the clean button notifies the page.
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    LRESULT CheckOf(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0); }

    std::wstring Text(UINT id) const
    {
        const wchar_t* text = nullptr;
        // With a buffer length of 0, LoadStringW stores a pointer to the string inside the module
        // and returns its length; that string need not end in a null, hence the length-bounded
        // constructor.
        const int length = LoadStringW(resources_, id, reinterpret_cast<LPWSTR>(&text), 0);
        return std::wstring(text, length);
    }

    // The one message box that the clean command showed.
    void ExpectOneBox(const std::wstring& text, UINT type, DWORD helpContext)
    {
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_CSTRING_EQ(boxes_[0].text, text);
        EXPECT_EQ(boxes_[0].type, type);
        EXPECT_EQ(boxes_[0].helpContext, helpContext);
    }

    // Declared first, so it is built before and destroyed after every other member, around the
    // whole test including TearDown.
    const utiltest::RegistryRestorer restorer_{kFamilyRoots};
    HMODULE resources_ = nullptr;
    HWND host_ = nullptr;
    CWnd hostWnd_;
    std::unique_ptr<CCleanPage> page_;
    std::vector<CMessageBoxRequest> boxes_;
};

TEST_F(CleanPageTest, ButtonAndNoteTakeTheirTextsFromZtures)
{
    TextsSet set;
    MakePage();
    EXPECT_EQ(set.Of(IDC_CLEAN), Text(IDS_CLEAN));
    EXPECT_EQ(set.Of(IDC_CLEAN_NOTE), Text(IDS_CLEAN_NOTE));
}

TEST_F(CleanPageTest, FirstSetFlagInItsOrderChoosesLabelsAndHiddenBoxes)
{
    struct Case {
        int flags;
        const wchar_t* labels[3];  // of 1002, 1003, 1004; nullptr: hidden, with its template's text
    };
    // The first set flag, in the page's own order, decides. For example, 9 = 1|8 gives KAVEN's
    // labels, so flag 1 is tried before 8, and 12 = 4|8 gives DRAVE's, so 8 is tried before 4.
    // Flags 0 and 64|128 show no box at all.
    const Case cases[] = {
        {8, {L"ZELTRA DRAVEsentry", nullptr, nullptr}},
        {9, {L"ZELTRA KAVENsentry", L"Batch KAVEN", L"JobMarshal KAVEN"}},
        {12, {L"ZELTRA DRAVEsentry", nullptr, nullptr}},
        {0, {nullptr, nullptr, nullptr}},
        {16, {L"ZELTRA Veko", L"Batch Veko", L"JobMarshal Veko"}},
        {32, {L"ZELTRA KT9", L"Batch KT9", L"JobMarshal KT9"}},
        {2 | 4 | 8, {L"ZELTRA PIRSENsentry", L"Batch PIRSEN", L"JobMarshal PIRSEN"}},
        {4, {L"ZELTRA ORLOsentry", nullptr, nullptr}},
        {16 | 32, {L"ZELTRA Veko", L"Batch Veko", L"JobMarshal Veko"}},
        {64 | 128, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        SetEdition(c.flags, kEditionTypeDrave, 28);
        // A fresh TextsSet for each case, made before the page, so texts set on the previous
        // case's page do not count.
        TextsSet set;
        MakePage();
        for (int i = 0; i < 3; ++i) {
            const int box = kCheckBoxes[i];
            SCOPED_TRACE("box " + std::to_string(box));
            // A shown box must have been given its label; a hidden one must never have been sent
            // any text.
            EXPECT_EQ(IsWindowVisible(Item(box)) != FALSE, c.labels[i] != nullptr);
            if (c.labels[i] != nullptr)
                EXPECT_EQ(set.Of(box), c.labels[i]);
            else
                EXPECT_FALSE(set.Has(box)) << "a hidden box keeps its template's text";
        }
    }
}

TEST_F(CleanPageTest, CleanDeletesTheKeysOfTheCheckedBoxesAndClearsThem)
{
    // KAVEN shows all three boxes; each stands for one key.
    SetEdition(kEditionFlagKaven, kEditionTypeKaven, 28);
    const std::wstring keys[] = {kUserRoot + L"\\ztcore\\KAVEN\\28.0", kUserRoot + L"\\ztcore\\KAVEN\\Batch\\28.0",
                                 kUserRoot + L"\\JobMarshal\\KAVEN\\3.0"};
    // Every subset of the three boxes is tried. For example, checked = 5 (binary 101) clicks 1002
    // and 1004 and expects the ztcore and JobMarshal keys gone and the Batch key kept.
    for (int checked = 0; checked < 8; ++checked) {
        SCOPED_TRACE("boxes checked (bits of 1002, 1003, 1004): " + std::to_string(checked));
        utiltest::PlantPopulatedTree();
        // Plants the Batch key on top of the populated tree, so it is there whether or not that
        // tree holds it.
        utiltest::PlantKey(keys[1]);
        const RegistryTree before = ReadTree(kFamilyRoots);
        RegistryTree after = before;
        MakePage();
        for (int i = 0; i < 3; ++i) {
            if (checked & (1 << i)) {
                Click(kCheckBoxes[i]);
                after = Without(after, keys[i]);
            }
        }
        // Only the boxes that the clean command shows are counted.
        boxes_.clear();
        Click(IDC_CLEAN);

        // Nothing checked gives the nothing-selected box with MB_OK; anything checked gives the
        // done box with an information icon. Each box carries its own string id as its help
        // context.
        if (checked != 0)
            ExpectOneBox(Text(IDS_CLEAN_DONE), MB_ICONINFORMATION, IDS_CLEAN_DONE);
        else
            ExpectOneBox(Text(IDS_NOTHING_SELECTED), MB_OK, IDS_NOTHING_SELECTED);
        for (int box : kCheckBoxes)
            EXPECT_EQ(CheckOf(box), BST_UNCHECKED) << "box " << box;
        // An empty difference means the registry equals the expected tree, so nothing beyond the
        // checked keys was removed.
        EXPECT_EQ(Difference(ReadTree(kFamilyRoots), after), "");
    }
}

TEST_F(CleanPageTest, DraveBoxDeletesTheKeyOfTheVersionOrNothingAndReportsDoneAlike)
{
    struct Case {
        int version;
        const wchar_t* deleted;  // below the user's root; nullptr: nothing
    };
    // The key of the edition's version is deleted when it is present. The 31.0 key is planted
    // every time, yet it survives the version 31 case, and a missing 5.0 key changes nothing; both
    // cases still report done.
    const Case cases[] = {
        {28, L"\\ztcore\\DRAVE\\28.0"},
        {8, L"\\ztcore\\DRAVE\\8.0"},
        {5, nullptr},   // no such key
        {31, nullptr},  // beyond the versions that DRAVE's key may carry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        SetEdition(kEditionFlagDrave, kEditionTypeDrave, c.version);
        utiltest::PlantPopulatedTree();
        utiltest::PlantKey(kUserRoot + L"\\ztcore\\DRAVE\\31.0");
        const RegistryTree before = ReadTree(kFamilyRoots);
        MakePage();
        Click(IDC_CHECK_CORE);
        boxes_.clear();
        Click(IDC_CLEAN);

        ExpectOneBox(Text(IDS_CLEAN_DONE), MB_ICONINFORMATION, IDS_CLEAN_DONE);
        EXPECT_EQ(CheckOf(IDC_CHECK_CORE), BST_UNCHECKED);
        EXPECT_EQ(Difference(ReadTree(kFamilyRoots), c.deleted ? Without(before, kUserRoot + c.deleted) : before), "");
    }
}

TEST_F(CleanPageTest, WhileZtcoreRunsNothingIsDeletedAndTheBoxesStayChecked)
{
    SetEdition(kEditionFlagKaven, kEditionTypeKaven, 28);
    utiltest::PlantPopulatedTree();
    const RegistryTree before = ReadTree(kFamilyRoots);
    utiltest::RunningProgram core(utiltest::BinFile(L"ztcore.exe"));
    ASSERT_TRUE(core.WaitUntilLoaded());
    MakePage();
    for (int box : kCheckBoxes)
        Click(box);
    Click(IDC_CLEAN);

    ExpectOneBox(L"ztcore.exe running", MB_OK, 0);
    for (int box : kCheckBoxes)
        EXPECT_EQ(CheckOf(box), BST_CHECKED) << "box " << box;
    EXPECT_EQ(Difference(ReadTree(kFamilyRoots), before), "");
}

}  // namespace
