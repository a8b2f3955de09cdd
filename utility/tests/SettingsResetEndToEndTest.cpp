// A settings reset as a user makes it: the real program, staged with ztures
// and the ztcore 28 stand-in (product version 31), over a populated
// registry. Checking the DRAVE box and pressing the clean button deletes
// ztcore's DRAVE key of version 28 and nothing else, and reports it with the
// information icon.
#include "ZturesIds.h"

#include "support/ProcessWindows.h"
#include "support/RegistryTree.h"
#include "support/TestFiles.h"
#include "support/UiScript.h"  // TextOf

#include <gtest/gtest.h>
#include "zt_testing/Display.h"

#include <string>
#include <vector>

namespace {

using utiltest::kFamilyRoots;
using utiltest::kUserRoot;
using utiltest::ReadTree;
using utiltest::RegistryTree;

TEST(SettingsResetEndToEnd, CleaningWithTheDraveBoxDeletesOnlyItsKeyOfZtcoresVersion)
{
    ZT_REQUIRE_DISPLAY();
    const utiltest::RegistryRestorer restorer(kFamilyRoots);
    utiltest::PlantPopulatedTree();
    const RegistryTree before = ReadTree(kFamilyRoots);

    utiltest::TempFolder folder;
    for (const wchar_t* file : {L"ZtUtilityDRAVE.exe", L"ztures.dll", L"ztcore.exe"})
        folder.CopyFromBin(file, file);
    utiltest::RunningProgram program(folder.PathOf(L"ZtUtilityDRAVE.exe"));
    ASSERT_TRUE(program.Started());
    const HWND dialog = utiltest::WaitForWindowOf(program, utiltest::IsDialogWindow);
    ASSERT_NE(dialog, nullptr) << "no main dialog";
    const HWND page = utiltest::PageWith(dialog, IDC_CHECK_CORE);
    ASSERT_NE(page, nullptr);
    const HWND box = GetDlgItem(page, IDC_CHECK_CORE);
    EXPECT_EQ(utiltest::TextOf(box), L"ZELTRA DRAVEsentry");
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_CHECK_BATCH)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_CHECK_JOBMARSHAL)));

    SendMessageW(box, BM_CLICK, 0, 0);
    PostMessageW(GetDlgItem(page, IDC_CLEAN), BM_CLICK, 0, 0);  // its message box waits for us
    const HWND done = utiltest::WaitForDialogOver(program, dialog);
    ASSERT_NE(done, nullptr) << "no message box";
    const utiltest::MessageBoxSeen seen = utiltest::ReadMessageBox(done);
    EXPECT_EQ(seen.text, utiltest::BinZturesString(IDS_CLEAN_DONE));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(utiltest::Difference(ReadTree(kFamilyRoots), utiltest::Without(before, kUserRoot + L"\\ztcore\\DRAVE\\28.0")),
              "");

    PostMessageW(done, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(utiltest::WaitUntil([&] { return !IsWindow(done); }));
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.WaitForExit(10000), 0u);
}

}  // namespace
