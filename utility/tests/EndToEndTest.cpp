// The real program, staged in a folder of its own with ztures.dll and a
// ztcore stand-in as an installation holds them, run and looked at from
// outside: the version in its title, and the boxes with which it ends.
#include "ZturesIds.h"

#include "support/ProcessWindows.h"
#include "support/TestFiles.h"
#include "support/UiScript.h"

#include <gtest/gtest.h>
#include "zt_testing/Display.h"

#include <commctrl.h>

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

}  // namespace
