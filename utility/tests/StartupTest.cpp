// Start-up in this process: each outcome of InitInstance with the message
// it shows, whether the main dialog is made, the state it leaves, and the
// release of ztures by ExitInstance. The machine's answers that a test
// cannot bring about for real come from a scripted system and loader.
#include "StartupSystem.h"
#include "ZtUtilityApp.h"
#include "ZturesIds.h"

#include "support/ScriptedEnvLoad.h"
#include "support/TestFiles.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>
#include "zt_testing/CStringText.h"
#include "zt_testing/Display.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using utiltest::TheEnvLoadScript;

// Tests set libraryToLoad, coreRunning, appDataResult and appData before start-up runs, and read
// librariesAsked and coreChecks afterwards.
class ScriptedSystem : public CStartupSystem {
public:
    const wchar_t* libraryToLoad = L"ztures.dll";  // nullptr: the load fails
    bool coreRunning = false;
    HRESULT appDataResult = S_OK;
    std::wstring appData;

    std::vector<std::wstring> librariesAsked;
    int coreChecks = 0;

    // Records the name asked but loads libraryToLoad. This lets a test substitute another DLL
    // while start-up still asks for ztures.dll.
    HMODULE LoadResourceLibrary(const wchar_t* name) override
    {
        librariesAsked.push_back(name);
        return libraryToLoad != nullptr ? LoadLibraryW(libraryToLoad) : nullptr;
    }
    BOOL CoreNotRunning() override
    {
        ++coreChecks;
        return coreRunning ? FALSE : TRUE;
    }
    // On failure the buffer is left untouched. On success the copy is cut to MAX_PATH-1 characters
    // rather than failing.
    HRESULT GetAppDataFolder(wchar_t (&path)[MAX_PATH]) override
    {
        if (SUCCEEDED(appDataResult))
            wcsncpy_s(path, MAX_PATH, appData.c_str(), _TRUNCATE);
        return appDataResult;
    }
};

// What the main dialog showed while it ran.
struct DialogSeen {
    bool shown = false;
    std::wstring title;
    // -1 stays when the tab count was never read.
    int tabs = -1;
    bool loaderAlive = false;
};

class Startup : public testing::Test {
protected:
    // Start-up is pointed at the scripted system, and every message box is recorded and answered
    // IDOK, so none blocks the test.
    void SetUp() override
    {
        ZT_REQUIRE_DISPLAY();
        system_.appData = appData_.Path();
        SetStartupSystem(&system_);
        AfxSetMessageBoxHandler([this](const CMessageBoxRequest& box) {
            boxes_.push_back(box);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Both hooks are cleared so later tests never reach this fixture's system or handler after
        // it is destroyed.
        AfxSetMessageBoxHandler(nullptr);
        SetStartupSystem(nullptr);
    }

    // Runs InitInstance, closing the main dialog once it has been looked at.
    void RunStartup()
    {
        utiltest::UiScript script;
        // Reports false while the thread has no dialog yet. Once one exists, it records what it
        // showed and closes it.
        script.Then([this] {
            const std::vector<HWND> dialogs = utiltest::ThreadDialogs();
            if (dialogs.empty())
                return false;
            const HWND dialog = dialogs.front();
            dialog_.shown = true;
            dialog_.title = utiltest::TextOf(dialog);
            // With no tab control, GetDlgItem gives null and the count comes back 0.
            dialog_.tabs = static_cast<int>(SendMessageW(GetDlgItem(dialog, IDC_TAB), TCM_GETITEMCOUNT, 0, 0));
            dialog_.loaderAlive = utiltest::EnvLoaderAlive();
            // Posted, so the dialog closes from its own message loop after this step returns.
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        // InitInstance returns FALSE in every case, whether or not the dialog ran.
        EXPECT_FALSE(theApp.InitInstance());
        EXPECT_EQ(theApp.m_pMainWnd, nullptr) << "the main-window pointer outlives the dialog";
    }

    std::wstring BaseFolder() const { return appData_.Path() + L"\\Brevik Technology\\ZELTRA\\"; }

    utiltest::TempFolder appData_;
    ScriptedSystem system_;
    std::vector<CMessageBoxRequest> boxes_;
    DialogSeen dialog_;
};

enum class Folder { Empty, Base, EditionFolder };

struct Outcome {
    const char* name;
    // The machine:
    bool zturesLoads;
    bool coreRunning;
    bool appDataKnown;
    bool loaderResult;
    // In loaded rows, 2 goes with the edition folder and 0 with the base folder.
    int loaderFlags;
    // What start-up does:
    const wchar_t* message;  // nullptr: none
    bool editionSet;
    Folder userFolder;
    bool envLoaded;
    int tabs;  // 0: no dialog
};

void PrintTo(const Outcome& row, std::ostream* out) { *out << row.name; }

// Core checks run only once ztures has loaded. An unknown application-data folder still sets the
// edition and shows one tab, but leaves both folders empty.
const Outcome kOutcomes[] = {
    {"ZturesCannotBeLoaded", false, false, true, true, 2, L"Cannot load ztures.dll", false, Folder::Empty, false, 0},
    {"CoreIsRunning", true, true, true, true, 2, L"ztcore.exe running", false, Folder::Empty, false, 0},
    {"AppDataFolderUnknown", true, false, false, true, 2, nullptr, true, Folder::Empty, false, 1},
    {"EnvironmentFileDoesNotLoad", true, false, true, false, 0, nullptr, true, Folder::Base, false, 1},
    {"SaveEachWatchOtherThan1", true, false, true, true, 0, nullptr, true, Folder::Base, true, 2},
    {"SaveEachWatch1", true, false, true, true, 2, nullptr, true, Folder::EditionFolder, true, 2},
};

class StartupOutcome : public Startup, public testing::WithParamInterface<Outcome> {};

TEST_P(StartupOutcome, ShowsItsMessageMakesTheDialogOrNotAndLeavesItsState)
{
    const Outcome& row = GetParam();
    system_.libraryToLoad = row.zturesLoads ? L"ztures.dll" : nullptr;
    system_.coreRunning = row.coreRunning;
    system_.appDataResult = row.appDataKnown ? S_OK : E_FAIL;
    TheEnvLoadScript().loaded = row.loaderResult;
    TheEnvLoadScript().flagsSet = row.loaderFlags;

    RunStartup();

    // Start-up asks for ztures.dll exactly once, even when the load fails.
    EXPECT_EQ(system_.librariesAsked, std::vector<std::wstring>{L"ztures.dll"});
    EXPECT_EQ(system_.coreChecks, row.zturesLoads ? 1 : 0);
    if (row.message != nullptr) {
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_CSTRING_EQ(boxes_[0].text, row.message);
        EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(boxes_[0].helpContext, 0u);
    } else {
        EXPECT_TRUE(boxes_.empty());
    }

    EXPECT_EQ(theApp.m_hResDll != nullptr, row.zturesLoads);
    // The ztcore.exe beside the tests is 28.0.0.0, its product version 31.0.0.0.
    EXPECT_EQ(theApp.m_nCoreVersion, 28);
    if (row.editionSet) {
        EXPECT_EQ(theApp.m_strEdition, L"DRAVE");
        EXPECT_EQ(theApp.m_nEditionFlags, 8);
        EXPECT_EQ(theApp.m_nEditionType, 2);
        EXPECT_EQ(theApp.m_nKeyVersion, 28);
    } else {
        EXPECT_TRUE(theApp.m_strEdition.IsEmpty());
        EXPECT_EQ(theApp.m_nEditionFlags, 0);
        EXPECT_EQ(theApp.m_nEditionType, 0);
        EXPECT_EQ(theApp.m_nKeyVersion, 0);
    }

    // The edition folder is the base folder plus "DRAVE", without a trailing backslash.
    const std::wstring editionFolder = BaseFolder() + L"DRAVE";
    switch (row.userFolder) {
    case Folder::Empty:
        EXPECT_TRUE(theApp.m_strUserFolder.IsEmpty());
        EXPECT_EQ(std::wstring(theApp.m_szEnvFolder), L"");
        EXPECT_EQ(TheEnvLoadScript().made, 0);
        break;
    case Folder::Base:
        EXPECT_EQ(theApp.m_strUserFolder, BaseFolder().c_str());
        break;
    case Folder::EditionFolder:
        EXPECT_EQ(theApp.m_strUserFolder, (editionFolder + L"\\").c_str());
        break;
    }
    // Whenever a user folder is set, the environment folder is the base folder, and the loader was
    // made once and given it.
    if (row.userFolder != Folder::Empty) {
        EXPECT_EQ(std::wstring(theApp.m_szEnvFolder), BaseFolder());
        EXPECT_EQ(TheEnvLoadScript().made, 1);
        EXPECT_EQ(TheEnvLoadScript().envFolderSeen, BaseFolder());
    }
    EXPECT_EQ(GetFileAttributesW(editionFolder.c_str()) != INVALID_FILE_ATTRIBUTES,
              row.userFolder == Folder::EditionFolder)
        << "the edition folder is made exactly when it becomes the user folder";
    EXPECT_EQ(theApp.m_bEnvLoaded != FALSE, row.envLoaded);

    // A dialog is expected exactly when its row names a tab count above 0.
    EXPECT_EQ(dialog_.shown, row.tabs > 0);
    if (dialog_.shown) {
        EXPECT_EQ(dialog_.tabs, row.tabs);
        // The loader must be gone by the time the dialog is up.
        EXPECT_FALSE(dialog_.loaderAlive) << "the loader outlived start-up's use of it";
    }

    // ExitInstance releases ztures, whichever way start-up ended, and
    // leaves no resource handle pointing at it.
    EXPECT_EQ(theApp.ExitInstance(), 0);
    // The handle is cleared, the DLL is no longer loaded, and resources come from the program
    // again.
    EXPECT_EQ(theApp.m_hResDll, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"ztures.dll"), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

// Test names come from each row's name, so row names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Rows, StartupOutcome, testing::ValuesIn(kOutcomes),
                         [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(Startup, LongAppDataPathCutsOnlyTheEnvironmentFolder)
{
    // The base folder adds 26 characters: 240 + 26 exceeds the 259 that fit.
    system_.appData = L"C:\\" + std::wstring(237, L'a');
    // "C:\" is 3 characters plus 237 letters, giving 240. With the 26 added, the base folder is
    // 266 characters.
    ASSERT_EQ(system_.appData.size(), 240u);
    // Takes the same loader flags as the SaveEachWatch1 row, so the edition folder becomes the
    // user folder.
    TheEnvLoadScript().flagsSet = 2;

    RunStartup();

    const std::wstring base = system_.appData + L"\\Brevik Technology\\ZELTRA\\";
    // The user folder keeps the whole path, while the environment folder and what the loader saw
    // are cut to 259 characters.
    EXPECT_CSTRING_EQ(theApp.m_strUserFolder, base + L"DRAVE\\");
    EXPECT_EQ(std::wstring(theApp.m_szEnvFolder), base.substr(0, MAX_PATH - 1));
    EXPECT_EQ(TheEnvLoadScript().envFolderSeen, base.substr(0, MAX_PATH - 1));
    EXPECT_TRUE(theApp.m_bEnvLoaded);
    // Called so that ztures is released before the next test.
    theApp.ExitInstance();
}

TEST_F(Startup, MainDialogMissingFromZturesLeavesNoMainWindowPointer)
{
    // Start-up still asks for ztures.dll, but gets a DLL without the main dialog's template.
    system_.libraryToLoad = L"ztures_no_main_dialog.dll";

    RunStartup();  // checks the pointer

    // Start-up shows neither a dialog nor a message box.
    EXPECT_FALSE(dialog_.shown);
    EXPECT_TRUE(boxes_.empty());
    theApp.ExitInstance();
    // The substitute is released by ExitInstance as ztures would be.
    EXPECT_EQ(GetModuleHandleW(L"ztures_no_main_dialog.dll"), nullptr);
}

}  // namespace
