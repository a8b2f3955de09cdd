// Checks of the test harness itself.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>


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

}  // namespace
