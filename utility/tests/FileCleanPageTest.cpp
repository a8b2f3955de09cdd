// The work-file-removal page in a real window over a per-user folder of its
// own: its texts and boxes, and what its clean button deletes, leaves and
// reports for each state of the folder. The boxes it shows are captured
// through the class library's message-box seam.
#include "FileCleanPage.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

#include "support/TestFiles.h"
#include "support/UiScript.h"

#include <classlib/StandardIds.h>

#include <gtest/gtest.h>
#include "zt_testing/CStringText.h"
#include "zt_testing/Display.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using utiltest::TempFolder;

// The name filter on its own: "*.mof" as the user means it, whatever
// else the system's search matched.
TEST(MofFileName, EndsInDotMofIgnoringLetterCase)
{
    struct Case {
        const wchar_t* name;
        bool matches;
    };
    const Case cases[] = {
        // Matches, in any letter case:
        {L"a.mof", true},
        {L"B.MOF", true},
        {L"name with spaces.Mof", true},
        {L"x.mof.mof", true},
        {L".mof", true},
        {L"\u4f5c\u696d.mof", true},  // a Japanese name
        // What a search for "*.mof" also returns through 8.3 short names:
        {L"data.mofx", false},
        {L"Long Name.MOFabc", false},
        // Other near misses:
        {L"a.mof.txt", false},
        {L"amof", false},
        {L"mof", false},
        {L"a.mo", false},
        {L"", false},
        {L"a.\uff4d\uff4f\uff46", false},  // full-width letters are other letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(IsMofFileName(c.name), c.matches);
    }
}

// What the user can see of a message box that the page asked for.
struct BoxSeen {
    std::wstring text;
    UINT type;
    DWORD helpContext;
};

class FileCleanPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZT_REQUIRE_DISPLAY();
        ztures_ = LoadLibraryW(L"ztures.dll");
        ASSERT_NE(ztures_, nullptr);
        AfxSetResourceHandle(ztures_);
        AfxSetMessageBoxHandler([this](const CMessageBoxRequest& box) {
            boxes_.push_back({zt_testing::WholeText(box.text), box.type, box.helpContext});
            return IDOK;
        });
        theApp.m_nEditionFlags = 8;
        theApp.m_strUserFolder = (folder_.Path() + L"\\").c_str();
    }

    void TearDown() override
    {
        page_.reset();
        if (host_ != nullptr)
            DestroyWindow(host_);
        for (HANDLE lock : locks_)
            CloseHandle(lock);
        AfxSetMessageBoxHandler(nullptr);
        AfxSetResourceHandle(AfxGetInstanceHandle());
        if (ztures_ != nullptr)
            FreeLibrary(ztures_);
    }

    // The page as the main dialog makes it: a child window, here of a
    // window of the test's own.
    HWND MakePage()
    {
        if (host_ == nullptr)
            host_ = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                                    nullptr);
        page_ = std::make_unique<CFileCleanPage>();
        CWnd host;
        host.m_hWnd = host_;
        EXPECT_TRUE(page_->Create(IDD_FILECLEAN_PAGE, &host));
        host.m_hWnd = nullptr;
        return page_->GetSafeHwnd();
    }

    HWND Item(int id) const { return GetDlgItem(page_->GetSafeHwnd(), id); }
    bool Checked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(int id, bool checked) const
    {
        SendMessageW(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    bool ShownByPage(int id) const { return (GetWindowLongW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    // As a click on the clean button; boxes shown meanwhile are in boxes_.
    void ClickClean() const { SendMessageW(Item(IDC_CLEAN), BM_CLICK, 0, 0); }

    std::wstring ZturesText(UINT id) const
    {
        const wchar_t* text = nullptr;
        const int length = LoadStringW(ztures_, id, reinterpret_cast<LPWSTR>(&text), 0);
        return std::wstring(text, length);
    }

    // Entries of the per-user folder, by relative path, folders with a final
    // backslash.
    void MakeFile(const std::wstring& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const
    {
        const std::wstring path = folder_.PathOf(name);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make " << testing::PrintToString(name);
        CloseHandle(file);
    }
    void MakeFolder(const std::wstring& name) const { ASSERT_TRUE(CreateDirectoryW(folder_.PathOf(name).c_str(), nullptr)); }
    // Made and held open without FILE_SHARE_DELETE, as a program using it would.
    void MakeLockedFile(const std::wstring& name)
    {
        HANDLE file = CreateFileW(folder_.PathOf(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        locks_.push_back(file);
    }
    void Make(const std::vector<std::wstring>& names) const
    {
        for (const std::wstring& name : names) {
            if (name.back() == L'\\')
                MakeFolder(name.substr(0, name.size() - 1));
            else
                MakeFile(name);
        }
    }
    std::vector<std::wstring> Entries() const
    {
        std::vector<std::wstring> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
            std::wstring name = entry.path().lexically_relative(folder_.Path()).wstring();
            if (entry.is_directory())
                name += L"\\";
            entries.push_back(name);
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    TempFolder folder_;
    HMODULE ztures_ = nullptr;
    HWND host_ = nullptr;
    std::unique_ptr<CFileCleanPage> page_;
    std::vector<HANDLE> locks_;
    std::vector<BoxSeen> boxes_;
};

TEST_F(FileCleanPageTest, ShowsItsTextsAndOnlyTheBoxesThatHaveAUse)
{
    for (int flags : {8, 0}) {
        SCOPED_TRACE("edition flags " + std::to_string(flags));
        theApp.m_nEditionFlags = flags;
        MakePage();

        EXPECT_EQ(utiltest::TextOf(Item(IDC_CLEAN)), ZturesText(IDS_CLEAN));
        EXPECT_EQ(utiltest::TextOf(Item(IDC_CHECK_KEEP)), ZturesText(IDS_CHECK_KEEP));
        EXPECT_EQ(utiltest::TextOf(Item(IDC_CHECK_MOF)), ZturesText(IDS_CHECK_MOF));
        EXPECT_TRUE(ShownByPage(IDC_CLEAN));
        EXPECT_EQ(ShownByPage(IDC_CHECK_KEEP), flags != 0);
        EXPECT_EQ(ShownByPage(IDC_CHECK_MOF), flags != 0);
        for (int spare : {IDC_CHECK_SPARE1, IDC_CHECK_SPARE2}) {
            EXPECT_FALSE(ShownByPage(spare));
            EXPECT_FALSE(Checked(spare));
        }

        // Without the usable boxes, the button can only say that nothing was chosen.
        ClickClean();
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].helpContext, static_cast<DWORD>(IDS_NOTHING_SELECTED));
        boxes_.clear();
        page_.reset();
    }
}

// The state of keep.zelx in a row of the clean table.
enum class Keep { Missing, File, ReadOnly, Locked, Folder };

enum class Box { NothingSelected, Done, FileError };

struct CleanCase {
    const char* name;
    Keep keep;
    bool keepChecked;
    bool mofChecked;
    // What follows:
    Box box;
    bool keepGone;
    bool matchesGone;
    // With Box::FileError: the class library's standard text for the cause.
    UINT fileErrorText = 0;
};

void PrintTo(const CleanCase& row, std::ostream* out) { *out << row.name; }

const CleanCase kCleanCases[] = {
    {"NothingChecked", Keep::File, false, false, Box::NothingSelected, false, false},
    {"KeepChecked", Keep::File, true, false, Box::Done, true, false},
    {"KeepCheckedWithoutKeepFile", Keep::Missing, true, false, Box::Done, false, false},
    {"MofChecked", Keep::File, false, true, Box::Done, false, true},
    {"BothChecked", Keep::File, true, true, Box::Done, true, true},
    // keep.zelx there but not deletable: the class library's error box, and
    // the "*.mof" files are not even looked for.
    {"BothCheckedKeepLocked", Keep::Locked, true, true, Box::FileError, false, false,
     IDS_CLASSLIB_FILE_SHARING_VIOLATION},
    {"BothCheckedKeepReadOnly", Keep::ReadOnly, true, true, Box::FileError, false, false,
     IDS_CLASSLIB_FILE_ACCESS_DENIED},
    {"BothCheckedKeepIsAFolder", Keep::Folder, true, true, Box::FileError, false, false,
     IDS_CLASSLIB_FILE_ACCESS_DENIED},
    {"MofCheckedKeepLocked", Keep::Locked, false, true, Box::Done, false, true},
};

class CleanCommand : public FileCleanPageTest, public testing::WithParamInterface<CleanCase> {
protected:
    void MakeKeep(Keep keep)
    {
        switch (keep) {
        case Keep::Missing:
            break;
        case Keep::File:
            MakeFile(L"keep.zelx");
            break;
        case Keep::ReadOnly:
            MakeFile(L"keep.zelx", FILE_ATTRIBUTE_READONLY);
            break;
        case Keep::Locked:
            MakeLockedFile(L"keep.zelx");
            break;
        case Keep::Folder:
            MakeFolder(L"keep.zelx");
            break;
        }
    }
};

TEST_P(CleanCommand, DeletesWhatIsCheckedAndReports)
{
    const CleanCase& row = GetParam();

    // The folder's own "*.mof" files, enough of them that deleting while
    // searching would show.
    std::vector<std::wstring> matches = {L"B.MOF", L"a.mof", L"name with spaces.Mof", L"x.mof.mof"};
    for (int i = 0; i < 40; ++i)
        matches.push_back(L"work" + std::to_wstring(100 + i) + L".mof");
    // What stays whatever is checked: other names (data.mofx is also found
    // by a "*.mof" search, through its 8.3 short name), sub-folders and
    // what they hold, and a read-only match.
    const std::vector<std::wstring> others = {
        L"a.mof.txt", L"data.mofx", L"notes.txt", L"sub\\", L"sub\\deep.mof", L"sub.mof\\", L"sub.mof\\inner.mof",
    };
    Make(matches);
    Make(others);
    MakeFile(L"readonly.mof", FILE_ATTRIBUTE_READONLY);
    MakeKeep(row.keep);

    MakePage();
    SetChecked(IDC_CHECK_KEEP, row.keepChecked);
    SetChecked(IDC_CHECK_MOF, row.mofChecked);
    // The boxes without a function count as no selection, and are cleared with the others.
    SetChecked(IDC_CHECK_SPARE1, true);
    SetChecked(IDC_CHECK_SPARE2, true);

    ClickClean();

    std::vector<std::wstring> expected = others;
    expected.push_back(L"readonly.mof");
    if (!row.matchesGone)
        expected.insert(expected.end(), matches.begin(), matches.end());
    if (row.keep == Keep::Folder)
        expected.push_back(L"keep.zelx\\");
    else if (row.keep != Keep::Missing && !row.keepGone)
        expected.push_back(L"keep.zelx");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);

    ASSERT_EQ(boxes_.size(), 1u);
    const BoxSeen& box = boxes_[0];
    switch (row.box) {
    case Box::NothingSelected:
        EXPECT_EQ(box.text, ZturesText(IDS_NOTHING_SELECTED));
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(box.helpContext, static_cast<DWORD>(IDS_NOTHING_SELECTED));
        break;
    case Box::Done:
        EXPECT_EQ(box.text, ZturesText(IDS_CLEAN_DONE));
        EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(box.helpContext, static_cast<DWORD>(IDS_CLEAN_DONE));
        break;
    case Box::FileError: {
        EXPECT_NE(box.text.find(folder_.PathOf(L"keep.zelx")), std::wstring::npos)
            << "the error box does not name the file: " << testing::PrintToString(box.text);
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
        // In ztures' words, since start-up made it the resource handle.
        std::wstring text = ZturesText(row.fileErrorText);
        const size_t path = text.find(L"%s");
        ASSERT_NE(path, std::wstring::npos) << testing::PrintToString(text);
        EXPECT_EQ(box.text, text.replace(path, 2, folder_.PathOf(L"keep.zelx")));
        break;
    }
    }

    // A completed clean clears every box; otherwise they stay as the user left them.
    const bool cleared = row.box == Box::Done;
    EXPECT_EQ(Checked(IDC_CHECK_KEEP), row.keepChecked && !cleared);
    EXPECT_EQ(Checked(IDC_CHECK_MOF), row.mofChecked && !cleared);
    EXPECT_EQ(Checked(IDC_CHECK_SPARE1), !cleared);
    EXPECT_EQ(Checked(IDC_CHECK_SPARE2), !cleared);
}

INSTANTIATE_TEST_SUITE_P(Rows, CleanCommand, testing::ValuesIn(kCleanCases),
                         [](const testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

TEST_F(FileCleanPageTest, MofCheckedWithoutMatchesStillReportsDone)
{
    Make({L"notes.txt"});
    MakePage();
    SetChecked(IDC_CHECK_MOF, true);

    ClickClean();

    EXPECT_EQ(Entries(), std::vector<std::wstring>{L"notes.txt"});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].helpContext, static_cast<DWORD>(IDS_CLEAN_DONE));
    EXPECT_FALSE(Checked(IDC_CHECK_MOF));
}

TEST_F(FileCleanPageTest, RefusesWhileZtcoreRuns)
{
    utiltest::RunningProgram core(utiltest::BinFile(L"ztcore.exe"));
    ASSERT_TRUE(core.WaitUntilLoaded());
    Make({L"keep.zelx", L"a.mof"});
    MakePage();
    SetChecked(IDC_CHECK_KEEP, true);
    SetChecked(IDC_CHECK_MOF, true);

    ClickClean();

    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"a.mof", L"keep.zelx"}));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"ztcore.exe running");
    EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes_[0].helpContext, 0u);
    EXPECT_TRUE(Checked(IDC_CHECK_KEEP));
    EXPECT_TRUE(Checked(IDC_CHECK_MOF));
}

}  // namespace
