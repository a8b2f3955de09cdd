// The real program, staged in a folder of its own with ztures.dll and a
// ztcore stand-in as an installation holds them, run and looked at from
// outside: the version in its title, the boxes with which it ends, the About
// box over its main dialog, and the work files it removes from the user's
// own per-user folder of the prefix.
#include "ZturesIds.h"

#include "support/ProcessWindows.h"
#include "support/TestFiles.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>
#include "zt_testing/Display.h"

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using utiltest::RunningProgram;
using utiltest::TempFolder;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Puts a folder first on this process's PATH, which the programs it starts
// inherit, for as long as it lives.
class FolderFirstOnPath {
public:
    explicit FolderFirstOnPath(const std::wstring& folder)
    {
        const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
        hadPath_ = size != 0;
        if (hadPath_) {
            before_.resize(size);
            before_.resize(GetEnvironmentVariableW(L"PATH", before_.data(), size));
        }
        SetEnvironmentVariableW(L"PATH", (folder + L";" + before_).c_str());
    }
    ~FolderFirstOnPath() { SetEnvironmentVariableW(L"PATH", hadPath_ ? before_.c_str() : nullptr); }
    FolderFirstOnPath(const FolderFirstOnPath&) = delete;
    FolderFirstOnPath& operator=(const FolderFirstOnPath&) = delete;

private:
    bool hadPath_ = false;
    std::wstring before_;
};

// A folder of the prefix's user as the environment names it, the way the
// seed scripts find it, not through the lookup the program makes.
std::wstring FolderNamedBy(const wchar_t* variable)
{
    wchar_t folder[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(variable, folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? folder : L"";
}

// Files and folders of the user's per-user folders that a test writes, put
// back as the test found them when it ends: a file that was there gets its
// content back, one that was not goes, and so do the folders the test made
// (once empty). The prefix is the developer's too: scripts/run.sh seeds the
// same folders.
class PerUserFiles {
public:
    PerUserFiles() = default;
    PerUserFiles(const PerUserFiles&) = delete;
    PerUserFiles& operator=(const PerUserFiles&) = delete;

    ~PerUserFiles()
    {
        for (const auto& [path, before] : files_) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (before)
                Put(path, *before);
            else
                DeleteFileW(path.c_str());
        }
        for (auto made = foldersMade_.rbegin(); made != foldersMade_.rend(); ++made)
            RemoveDirectoryW(made->c_str());
    }

    // Makes the folder and the missing ones above it.
    void MakeFolder(const std::wstring& folder)
    {
        const std::filesystem::path path(folder);
        if (std::filesystem::is_directory(path))
            return;
        MakeFolder(path.parent_path().wstring());
        if (CreateDirectoryW(folder.c_str(), nullptr))
            foldersMade_.push_back(folder);
    }
    // Notes what the file holds now, or that it is missing, to be put back.
    void Keep(const std::wstring& path)
    {
        if (files_.count(path) != 0)
            return;
        std::optional<std::string> before;
        if (std::filesystem::is_regular_file(std::filesystem::path(path)))
            before = Content(path);
        files_.emplace(path, before);
    }
    // Notes every file of the folder that matches the pattern.
    void KeepMatches(const std::wstring& folder, const std::wstring& pattern)
    {
        for (const std::wstring& name : Matches(folder, pattern))
            Keep(folder + L"\\" + name);
    }
    void Write(const std::wstring& path, const std::string& content)
    {
        Keep(path);
        Put(path, content);
    }

    static std::string Content(const std::wstring& path)
    {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names of the folder's files that match, sorted.
    static std::vector<std::wstring> Matches(const std::wstring& folder, const std::wstring& pattern)
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void Put(const std::wstring& path, const std::string& content)
    {
        std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << content;
    }

    std::map<std::wstring, std::optional<std::string>> files_;
    std::vector<std::wstring> foldersMade_;
};

// Picks the last entry of the program's system menu, the About entry, with
// the keyboard as a user would: Alt+Space opens the menu on its first entry,
// Up wraps round to the last, Enter picks it. The keys go once the menu is
// open, so that its own loop takes them.
bool PickLastSystemMenuEntry(const RunningProgram& program, HWND window)
{
    PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, L' ');
    const HWND menu = utiltest::WaitForWindowOf(program, [](HWND w) {
        wchar_t name[16] = L"";
        GetClassNameW(w, name, 16);
        return std::wstring(name) == L"#32768";  // the system's menu windows
    });
    if (menu == nullptr)
        return false;
    PostMessageW(window, WM_KEYDOWN, VK_UP, 0);
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    return true;
}

class EndToEnd : public testing::Test {
protected:
    void SetUp() override { ZT_REQUIRE_DISPLAY(); }

    // The program, with ztures when asked, and the ztcore variant as ztcore.exe when named.
    static void Stage(const TempFolder& folder, bool withZtures, const wchar_t* coreVariant)
    {
        folder.CopyFromBin(L"ZtUtilityDRAVE.exe", L"ZtUtilityDRAVE.exe");
        if (withZtures)
            folder.CopyFromBin(L"ztures.dll", L"ztures.dll");
        if (coreVariant != nullptr)
            folder.CopyFromBin(coreVariant, L"ztcore.exe");
    }

    // The program as installed (ztures and the ztcore stand-in beside it),
    // started; returns its main dialog, or nullptr when none is shown.
    HWND StartInstalled()
    {
        Stage(installed_, true, L"ztcore.exe");
        program_ = std::make_unique<RunningProgram>(installed_.PathOf(L"ZtUtilityDRAVE.exe"));
        if (!program_->Started())
            return nullptr;
        return utiltest::WaitForWindowOf(*program_, utiltest::IsDialogWindow);
    }

    TempFolder installed_;
    std::unique_ptr<RunningProgram> program_;
};

TEST_F(EndToEnd, TitleCarriesTheMajorVersionOfTheZtcoreBesideIt)
{
    struct Case {
        const wchar_t* variant;  // nullptr: no ztcore.exe
        int version;
    };
    const Case cases[] = {
        {L"ztcore_v31_2.exe", 31},
        {L"ztcore.exe", 28},  // product version 31: the file version names the major version
        {L"ztcore_v0_9.exe", 28},
        {L"ztcore_unversioned.exe", 28},
        {nullptr, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant != nullptr ? Narrow(c.variant) : "no ztcore.exe");
        TempFolder folder;
        Stage(folder, true, c.variant);
        RunningProgram program(folder.PathOf(L"ZtUtilityDRAVE.exe"));
        ASSERT_TRUE(program.Started());
        const HWND dialog = utiltest::WaitForWindowOf(program, utiltest::IsDialogWindow);
        ASSERT_NE(dialog, nullptr) << "no main dialog";
        EXPECT_EQ(utiltest::TextOf(dialog),
                  utiltest::BinZturesString(IDS_TITLE) + L" DRAVE [" + std::to_wstring(c.version) + L"]");
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_TAB), TCM_GETITEMCOUNT, 0, 0), 2);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(program.WaitForExit(10000), 0u);
    }
}

// A ztures.dll in the folder the program is started from, or in a folder on
// PATH, is not the installation's and must not run in a maintenance tool that
// may run elevated.
TEST_F(EndToEnd, EndsWithAPlainBoxWhenZturesIsNotBesideItOrZtcoreRuns)
{
    enum class Ztures { Beside, Missing, OnlyInStartFolder, OnlyOnPath };
    struct Case {
        const char* what;
        Ztures ztures;
        bool coreRunning;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"ztures missing", Ztures::Missing, false, L"Cannot load ztures.dll"},
        {"ztures only in the folder it is started from", Ztures::OnlyInStartFolder, false,
         L"Cannot load ztures.dll"},
        {"ztures only in a folder on PATH", Ztures::OnlyOnPath, false, L"Cannot load ztures.dll"},
        {"ztcore running", Ztures::Beside, true, L"ztcore.exe running"},
        {"ztures missing, checked before ztcore", Ztures::Missing, true, L"Cannot load ztures.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Stage(folder, c.ztures == Ztures::Beside, L"ztcore.exe");
        TempFolder startFolder;
        TempFolder pathFolder;
        std::optional<FolderFirstOnPath> onPath;
        if (c.ztures == Ztures::OnlyInStartFolder)
            startFolder.CopyFromBin(L"ztures.dll", L"ztures.dll");
        if (c.ztures == Ztures::OnlyOnPath) {
            pathFolder.CopyFromBin(L"ztures.dll", L"ztures.dll");
            onPath.emplace(pathFolder.Path());
        }
        std::unique_ptr<RunningProgram> core;
        if (c.coreRunning) {
            core = std::make_unique<RunningProgram>(folder.PathOf(L"ztcore.exe"));
            ASSERT_TRUE(core->WaitUntilLoaded());
        }

        RunningProgram program(folder.PathOf(L"ZtUtilityDRAVE.exe"), startFolder.Path());
        ASSERT_TRUE(program.Started());
        const HWND box = utiltest::WaitForWindowOf(program, utiltest::IsDialogWindow);
        ASSERT_NE(box, nullptr) << "no message box";
        const utiltest::MessageBoxSeen seen = utiltest::ReadMessageBox(box);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.caption, L"ZtUtilityDRAVE");
        EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
        EXPECT_FALSE(seen.hasIcon);
        EXPECT_EQ(utiltest::VisibleWindowsOf(program.Id()), std::vector<HWND>{box}) << "a window besides the box";

        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(program.WaitForExit(10000), 0u);
    }
}

// About, opened as a user opens it, belongs to the main dialog: while it is
// open the main dialog takes no input (no Clean, no second About) and About
// stays above it; when About closes the main dialog takes input again.
TEST_F(EndToEnd, AboutBoxIsOwnedByTheMainDialogWhichItDisablesWhileOpen)
{
    const HWND dialog = StartInstalled();
    ASSERT_NE(dialog, nullptr) << "no main dialog";
    EXPECT_TRUE(IsWindowEnabled(dialog));

    ASSERT_TRUE(PickLastSystemMenuEntry(*program_, dialog)) << "the system menu did not open";
    const HWND about = utiltest::WaitForDialogOver(*program_, dialog);
    ASSERT_NE(about, nullptr) << "no About box";
    EXPECT_EQ(utiltest::TextOf(about), utiltest::BinZturesString(IDS_ABOUT_TITLE));
    EXPECT_EQ(GetWindow(about, GW_OWNER), dialog);
    EXPECT_EQ(GetParent(about), dialog);
    // The system disables the owner as it shows the box.
    EXPECT_TRUE(utiltest::WaitUntil([&] { return !IsWindowEnabled(dialog); }, 3000))
        << "the main dialog still takes input";

    PostMessageW(about, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(utiltest::WaitUntil([&] { return !IsWindow(about); })) << "About did not close";
    EXPECT_TRUE(IsWindowEnabled(dialog));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program_->WaitForExit(10000), 0u);
}

// Nothing redirected: the work files lie where a user has them, in the
// edition's sub-folder of the roaming application-data folder (as
// scripts/seed/files.sh puts them), and the work-file tab removes them there.
// Files of the same names in the local application-data folder are not the
// edition's and stay.
TEST_F(EndToEnd, WorkFileTabRemovesTheWorkFilesOfTheRoamingPerUserFolderOnly)
{
    const std::wstring roaming = FolderNamedBy(L"APPDATA");
    const std::wstring local = FolderNamedBy(L"LOCALAPPDATA");
    ASSERT_FALSE(roaming.empty());
    ASSERT_FALSE(local.empty());
    ASSERT_NE(roaming, local);
    const std::wstring base = roaming + L"\\Brevik Technology\\ZELTRA";
    const std::wstring userFolder = base + L"\\DRAVE";
    const std::wstring localFolder = local + L"\\Brevik Technology\\ZELTRA\\DRAVE";
    const std::vector<std::wstring> mofNames = {L"bracket-01.mof", L"bracket-02.mof", L"housing-rough.mof"};

    PerUserFiles files;
    files.MakeFolder(userFolder);
    files.MakeFolder(localFolder);
    // ztcore's environment file: the edition's files in a sub-folder of their own.
    files.Write(base + L"\\ztcore2026.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n  <Common>\r\n"
                "    <SaveEachWatch>1</SaveEachWatch>\r\n  </Common>\r\n</config>\r\n");
    files.KeepMatches(userFolder, L"*.mof");  // a user's own, put back afterwards
    files.Write(userFolder + L"\\keep.zelx", "kept work\r\n");
    for (const std::wstring& name : mofNames)
        files.Write(userFolder + L"\\" + name, "work file\r\n");
    files.Write(userFolder + L"\\notes.txt", "not a work file\r\n");
    files.KeepMatches(localFolder, L"*.mof");
    files.Write(localFolder + L"\\keep.zelx", "local work\r\n");
    files.Write(localFolder + L"\\" + mofNames[0], "local work file\r\n");

    const HWND dialog = StartInstalled();
    ASSERT_NE(dialog, nullptr) << "no main dialog";
    const HWND tab = GetDlgItem(dialog, IDC_TAB);
    ASSERT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2) << "no work-file tab";
    const HWND page = utiltest::PageWith(dialog, IDC_CHECK_KEEP);
    ASSERT_NE(page, nullptr);
    // The Right key on the tab control, as a user moves to the next tab. (Where
    // to click cannot be asked: the item rectangle that TCM_GETITEMRECT
    // fills is not carried across processes.)
    PostMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_TRUE(utiltest::WaitUntil([&] { return IsWindowVisible(page) != FALSE; }))
        << "the work-file page is not shown";
    SendMessageW(GetDlgItem(page, IDC_CHECK_KEEP), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(page, IDC_CHECK_MOF), BM_CLICK, 0, 0);
    PostMessageW(GetDlgItem(page, IDC_CLEAN), BM_CLICK, 0, 0);  // its message box waits for us

    const HWND done = utiltest::WaitForDialogOver(*program_, dialog);
    ASSERT_NE(done, nullptr) << "no message box";
    const utiltest::MessageBoxSeen seen = utiltest::ReadMessageBox(done);
    EXPECT_EQ(seen.text, utiltest::BinZturesString(IDS_CLEAN_DONE));
    EXPECT_TRUE(seen.hasIcon);

    EXPECT_EQ(PerUserFiles::Matches(userFolder, L"keep.zelx"), std::vector<std::wstring>{})
        << "keep.zelx stays in the roaming folder";
    EXPECT_EQ(PerUserFiles::Matches(userFolder, L"*.mof"), std::vector<std::wstring>{})
        << "work files stay in the roaming folder";
    EXPECT_EQ(PerUserFiles::Content(userFolder + L"\\notes.txt"), "not a work file\r\n");
    EXPECT_EQ(PerUserFiles::Content(localFolder + L"\\keep.zelx"), "local work\r\n")
        << "the local folder lost its keep.zelx";
    EXPECT_EQ(PerUserFiles::Content(localFolder + L"\\" + mofNames[0]), "local work file\r\n")
        << "the local folder lost its work file";

    PostMessageW(done, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(utiltest::WaitUntil([&] { return !IsWindow(done); }));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program_->WaitForExit(10000), 0u);
}

}  // namespace
