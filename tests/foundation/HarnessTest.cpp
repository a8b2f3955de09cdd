// Checks of the test harness itself.
#include "zt_testing/TempFolder.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int ThreadsOfThisProcess()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    }
    CloseHandle(snapshot);
    return count;
}

// A thread still starting when the process exits can crash it under Wine,
// so GoogleTest is built to start none, even once a test has used its
// per-thread state (traces and results).
TEST(TestHarness, GoogleTestStartsNoThread)
{
    SCOPED_TRACE("uses GoogleTest's per-thread state");
    SUCCEED();
    EXPECT_EQ(ThreadsOfThisProcess(), 1);
}

// The user's temporary folder as the prefix sets it for every process.
std::wstring UsersTemporaryFolder()
{
    wchar_t value[MAX_PATH] = L"";
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Environment", L"TEMP", RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return L"";
    return value;
}

// Each test program works in a folder of its own inside the user's temporary
// folder, so that what an earlier run left there is never taken for its own.
TEST(TestHarness, TheTemporaryFolderIsTheProgramsOwn)
{
    wchar_t temp[MAX_PATH + 1] = L"";
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
    const std::wstring users = UsersTemporaryFolder();
    ASSERT_FALSE(users.empty());
    const std::wstring own = temp;
    EXPECT_EQ(own.rfind(users + L"\\zt-run-", 0), 0u) << "temporary folder " << own << ", the user's " << users;
    const DWORD attributes = GetFileAttributesW(own.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << own;
}

// A folder of the name tried first may be there already, a killed run's
// kept for a look: it is passed over, never handed out again.
TEST(TestHarness, CreateUniqueFolderPassesOverAFolderThatIsThere)
{
    const zt_testing::TempFolder base(L"zt-unique");
    const std::wstring there = base.PathOf(L"zt-run-7");
    ASSERT_TRUE(CreateDirectoryW(there.c_str(), nullptr));
    const HANDLE file = CreateFileW((there + L"\\earlier.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    const std::wstring made = zt_testing::CreateUniqueFolder(base.Path() + L"\\", L"zt-run", 7);
    EXPECT_NE(made, there);
    EXPECT_EQ(made.rfind(base.PathOf(L"zt-run-"), 0), 0u) << made;
    EXPECT_EQ(zt_testing::EntriesOf(base.Path()).size(), 2u) << "a new folder beside the one there";
    const DWORD attributes = GetFileAttributesW(made.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << made;
    EXPECT_EQ(zt_testing::EntriesOf(made), std::vector<std::wstring>{});
}

}  // namespace
