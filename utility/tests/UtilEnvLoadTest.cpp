// The environment loader through start-up: for each environment file that
// a per-user folder may hold, or older ones in its place, which file is read
// and what start-up makes of it (the per-user folder, the edition folder,
// the work-file tab). The application-data folder is a temporary one.
#include "StartupSystem.h"
#include "UtilEnvLoad.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

#include "support/TestFiles.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>
#include "zt_testing/Display.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using utiltest::TempFolder;

const std::wstring kBase = L"Brevik Technology\\ZELTRA\\";
const std::wstring kFormerBase = L"Brevik Products\\ZELTRA\\";
const std::wstring kCurrent = kBase + L"ztcore2026.xml";

// The environment file as ztcore writes it, with one entry Common/SaveEachWatch.
std::string EnvFile(const std::string& saveEachWatch, const std::string& root = "config",
                    const std::string& section = "Common", const std::string& key = "SaveEachWatch")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + root + ">\r\n  <" + section + ">\r\n    <" + key +
           ">" + saveEachWatch + "</" + key + ">\r\n  </" + section + ">\r\n</" + root + ">\r\n";
}

TEST(FileExists, FindsFilesAndFoldersByTheirPath)
{
    TempFolder folder;
    std::ofstream(std::filesystem::path(folder.PathOf(L"file.xml"))) << "x";
    ASSERT_TRUE(CreateDirectoryW(folder.PathOf(L"folder.xml").c_str(), nullptr));

    EXPECT_TRUE(FileExists(folder.PathOf(L"file.xml").c_str()));
    EXPECT_TRUE(FileExists(folder.PathOf(L"folder.xml").c_str()));
    EXPECT_FALSE(FileExists(folder.PathOf(L"missing.xml").c_str()));
    EXPECT_FALSE(FileExists(folder.PathOf(L"missing\\file.xml").c_str()));
}

// A machine whose application-data folder is the test's own, where
// ztcore never runs; ztures is the build's.
class TemporaryAppData : public CStartupSystem {
public:
    explicit TemporaryAppData(std::wstring folder) : folder_(std::move(folder)) {}

    BOOL CoreNotRunning() override { return TRUE; }
    HRESULT GetAppDataFolder(wchar_t (&path)[MAX_PATH]) override
    {
        wcsncpy_s(path, MAX_PATH, folder_.c_str(), _TRUNCATE);
        return S_OK;
    }

private:
    std::wstring folder_;
};

// What start-up left and showed.
struct StartupSeen {
    std::wstring userFolder;
    bool envLoaded = false;
    bool editionFolderMade = false;
    int tabs = 0;
};

class EnvStartup : public testing::Test {
protected:
    void SetUp() override
    {
        ZT_REQUIRE_DISPLAY();
        SetStartupSystem(&system_);
        AfxSetMessageBoxHandler([](const CMessageBoxRequest& box) {
            ADD_FAILURE() << "start-up showed a box: " << testing::PrintToString(std::wstring(box.text));
            return IDOK;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHandler(nullptr);
        SetStartupSystem(nullptr);
    }

    std::wstring PathOf(const std::wstring& relative) const { return appData_.PathOf(relative); }

    // Puts a file under the application-data folder, making its folders.
    void Put(const std::wstring& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = PathOf(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::wstring& relative) const
    {
        std::ifstream in(std::filesystem::path(PathOf(relative)), std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Runs start-up to its main dialog, looks at it and closes it.
    StartupSeen RunStartup()
    {
        StartupSeen seen;
        utiltest::UiScript script;
        script.Then([&seen] {
            const std::vector<HWND> dialogs = utiltest::ThreadDialogs();
            if (dialogs.empty())
                return false;
            seen.tabs = static_cast<int>(SendMessageW(GetDlgItem(dialogs.front(), IDC_TAB), TCM_GETITEMCOUNT, 0, 0));
            PostMessageW(dialogs.front(), WM_COMMAND, IDOK, 0);
            return true;
        });
        theApp.InitInstance();
        EXPECT_TRUE(script.Finished()) << "no main dialog";
        theApp.ExitInstance();

        seen.userFolder = theApp.m_strUserFolder.GetString();
        seen.envLoaded = theApp.m_bEnvLoaded != FALSE;
        seen.editionFolderMade = GetFileAttributesW(PathOf(kBase + L"DRAVE").c_str()) != INVALID_FILE_ATTRIBUTES;
        return seen;
    }

    // The per-user folder start-up should settle on.
    std::wstring UserFolder(bool editionFolder) const
    {
        return PathOf(kBase) + (editionFolder ? L"DRAVE\\" : L"");
    }

    TempFolder appData_;
    TemporaryAppData system_{appData_.Path()};
};

// The environment file's content and what start-up makes of it.
struct EnvCase {
    const char* name;
    const char* content;  // nullptr: no environment file, nor its folder
    bool loads;
    bool editionFolder;
    bool lockedWhileRead = false;  // held open without sharing, as a program writing it would
};

void PrintTo(const EnvCase& row, std::ostream* out) { *out << row.name; }

const std::string kSaveEachWatch1 = EnvFile("1");
const std::string kSaveEachWatch0 = EnvFile("0");
const std::string kSaveEachWatch7 = EnvFile("7");
const std::string kSaveEachWatchMinus1 = EnvFile("-1");
const std::string kOneThenLetters = EnvFile("1st");
const std::string kLettersOnly = EnvFile("yes");
const std::string kEmptyValue = EnvFile("");
const std::string kOtherSection = EnvFile("0", "config", "Display");
const std::string kOtherKey = EnvFile("0", "config", "Common", "SaveEveryWatch");
const std::string kNamesInOtherCase = EnvFile("0", "config", "COMMON", "saveeachwatch");
const std::string kRootInOtherCase = EnvFile("0", "Config");
const std::string kOtherRoot = EnvFile("0", "settings");
// A second Common stops the read; the first one still answers.
const std::string kDuplicateSection =
    "<config><Common><SaveEachWatch>0</SaveEachWatch></Common><common><SaveEachWatch>1</SaveEachWatch></common></config>";
const std::string kUnterminatedComment = "<config><!-- saved by 2026 <Common><SaveEachWatch>0</SaveEachWatch></Common></config>";
const std::string kNestedComment = "<config><!-- a <!-- b --> --><Common><SaveEachWatch>0</SaveEachWatch></Common></config>";
// Text files end at a Ctrl-Z: this one has no text.
const std::string kCtrlZFirst = "\x1a" + kSaveEachWatch0;

const EnvCase kEnvCases[] = {
    {"Missing", nullptr, true, true},
    {"Empty", "", true, true},
    {"SaveEachWatch1", kSaveEachWatch1.c_str(), true, true},
    {"SaveEachWatch0", kSaveEachWatch0.c_str(), true, false},
    {"SaveEachWatch7", kSaveEachWatch7.c_str(), true, false},
    {"SaveEachWatchMinus1", kSaveEachWatchMinus1.c_str(), true, false},
    {"OneThenLettersReadsAs1", kOneThenLetters.c_str(), true, true},
    {"LettersOnlyReadAs0", kLettersOnly.c_str(), true, false},
    {"EmptyValueGivesTheDefault", kEmptyValue.c_str(), true, true},
    {"NoSectionCommon", kOtherSection.c_str(), true, true},
    {"NoEntrySaveEachWatch", kOtherKey.c_str(), true, true},
    {"SectionAndKeyInOtherCase", kNamesInOtherCase.c_str(), true, false},
    {"RootInOtherCase", kRootInOtherCase.c_str(), true, true},
    {"OtherRoot", kOtherRoot.c_str(), true, true},
    {"DuplicateSection", kDuplicateSection.c_str(), true, false},
    {"UnterminatedComment", kUnterminatedComment.c_str(), false, false},
    {"NestedComment", kNestedComment.c_str(), false, false},
    {"NoTextBeforeCtrlZ", kCtrlZFirst.c_str(), false, false},
    {"CannotBeOpened", kSaveEachWatch0.c_str(), false, false, true},
};

class EnvFileOutcome : public EnvStartup, public testing::WithParamInterface<EnvCase> {};

TEST_P(EnvFileOutcome, SettlesTheUserFolderAndTheWorkFileTab)
{
    const EnvCase& row = GetParam();
    if (row.content != nullptr)
        Put(kCurrent, row.content);
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (row.lockedWhileRead) {
        lock = CreateFileW(PathOf(kCurrent).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    }

    const StartupSeen seen = RunStartup();
    if (lock != INVALID_HANDLE_VALUE)
        CloseHandle(lock);

    EXPECT_EQ(seen.envLoaded, row.loads);
    EXPECT_EQ(seen.tabs, row.loads ? 2 : 1);
    EXPECT_EQ(seen.userFolder, UserFolder(row.editionFolder));
    EXPECT_EQ(seen.editionFolderMade, row.editionFolder);
    // The loader only reads.
    if (row.content != nullptr)
        EXPECT_EQ(Read(kCurrent), std::string(row.content));
    else
        EXPECT_EQ(Read(kCurrent), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Rows, EnvFileOutcome, testing::ValuesIn(kEnvCases),
                         [](const testing::TestParamInfo<EnvCase>& info) { return std::string(info.param.name); });

// Environment files in the application-data folder, and which of them
// the current one is after start-up. Every file but the current one says
// SaveEachWatch 0, so start-up also shows whether one was read.
struct SearchCase {
    const char* name;
    std::vector<std::wstring> files;  // relative to the application-data folder
    std::wstring currentFrom;         // whose content the current file has; empty: it is missing
};

void PrintTo(const SearchCase& row, std::ostream* out) { *out << row.name; }

const SearchCase kSearchCases[] = {
    {"CurrentOneIsKept", {kCurrent, kBase + L"ztcore2022.xml", kBase + L"ztcore2020.xml"}, kCurrent},
    {"NewestOlderOneIsCopied", {kBase + L"ztcore2015.xml", kBase + L"ztcore2020.xml"}, kBase + L"ztcore2020.xml"},
    {"Year2022IsTheFirstTried", {kBase + L"ztcore2022.xml", kBase + L"ztcore2011.xml"}, kBase + L"ztcore2022.xml"},
    {"Year2011IsTheLastTried", {kBase + L"ztcore2011.xml", kBase + L"ztcore2010.xml"}, kBase + L"ztcore2011.xml"},
    {"Years2023To2025AndLaterAreNotTried",
     {kBase + L"ztcore2023.xml", kBase + L"ztcore2024.xml", kBase + L"ztcore2025.xml", kBase + L"ztcore2027.xml"},
     L""},
    {"Year2010IsNotTried", {kBase + L"ztcore2010.xml"}, L""},
    {"Version15OfTheFormerMakerFolder", {kFormerBase + L"ztcore15.xml"}, kFormerBase + L"ztcore15.xml"},
    {"AnyYearComesBeforeVersion15", {kFormerBase + L"ztcore15.xml", kBase + L"ztcore2011.xml"},
     kBase + L"ztcore2011.xml"},
    {"OnlyVersion15IsTakenFromTheFormerMakerFolder",
     {kFormerBase + L"ztcore2026.xml", kFormerBase + L"ztcore2022.xml", kBase + L"ztcore15.xml"},
     L""},
};

class SearchOrder : public EnvStartup, public testing::WithParamInterface<SearchCase> {
protected:
    // Each file's content names it, so that a copy shows its source.
    static std::string ContentOf(const std::wstring& file)
    {
        const std::string saveEachWatch = file == kCurrent ? "1" : "0";
        return EnvFile(saveEachWatch) + "<!-- " + std::string(file.begin(), file.end()) + " -->\r\n";
    }
};

TEST_P(SearchOrder, CopiesTheFirstOlderFileFoundWhenTheCurrentOneIsMissing)
{
    const SearchCase& row = GetParam();
    std::filesystem::create_directories(PathOf(kBase));
    for (const std::wstring& file : row.files)
        Put(file, ContentOf(file));

    const StartupSeen seen = RunStartup();

    if (row.currentFrom.empty())
        EXPECT_EQ(Read(kCurrent), std::nullopt);
    else
        EXPECT_EQ(Read(kCurrent), ContentOf(row.currentFrom));
    for (const std::wstring& file : row.files)
        EXPECT_EQ(Read(file), ContentOf(file)) << "an older file changed";
    // Only the current file says 1, and a missing one reads as 1 too.
    const bool editionFolder = row.currentFrom.empty() || row.currentFrom == kCurrent;
    EXPECT_TRUE(seen.envLoaded);
    EXPECT_EQ(seen.userFolder, UserFolder(editionFolder));
}

INSTANTIATE_TEST_SUITE_P(Rows, SearchOrder, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(EnvStartup, OlderFileThatCannotBeCopiedLeavesTheCurrentOneMissing)
{
    // No base folder to copy into: the copy fails, and the missing file
    // reads as the default.
    Put(kFormerBase + L"ztcore15.xml", kSaveEachWatch0);

    const StartupSeen seen = RunStartup();

    EXPECT_TRUE(seen.envLoaded);
    EXPECT_EQ(seen.userFolder, UserFolder(true));
    EXPECT_TRUE(seen.editionFolderMade);
    EXPECT_EQ(Read(kCurrent), std::nullopt);
}

TEST_F(EnvStartup, EveryMakerFolderInThePathBecomesTheFormerOne)
{
    // The application-data folder itself under a "Brevik Technology" folder.
    const std::wstring nested = appData_.Path() + L"\\Brevik Technology\\Roaming";
    TemporaryAppData system(nested);
    SetStartupSystem(&system);
    Put(L"Brevik Products\\Roaming\\" + kFormerBase + L"ztcore15.xml", kSaveEachWatch0);
    std::filesystem::create_directories(nested + L"\\" + kBase);

    const StartupSeen seen = RunStartup();

    EXPECT_EQ(Read(L"Brevik Technology\\Roaming\\" + kCurrent), kSaveEachWatch0);
    EXPECT_EQ(seen.userFolder, nested + L"\\" + kBase);
}

}  // namespace
