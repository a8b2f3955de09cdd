// A test program whose cases break the rules of the test programs' main on
// purpose, each run alone (--gtest_filter) by the harness rules checks
// (HarnessRulesTest.cpp). It fails by design: it is built, never run as a
// test of its own.
#include "zt_testing/Skip.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

TEST(ProbeKeepsTheRules, Passes)
{
    SUCCEED();
}

TEST(ProbeKeepsTheRules, SkipsOnPurpose)
{
    ZT_SKIP() << "the probe's skip on purpose";
}

TEST(ProbeBreaksTheRules, SkipsWithPlainGtestSkip)
{
    GTEST_SKIP() << "no reason given";
}

TEST(ProbeBreaksTheRules, LeavesAFileInTheTemporaryFolder)
{
    wchar_t folder[MAX_PATH + 1] = L"";
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, folder), 0u);
    const HANDLE file = CreateFileW((std::wstring(folder) + L"leftover.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

class ProbeSetUpThrows : public testing::Test {
protected:
    static void SetUpTestSuite() { throw std::runtime_error("the probe's set-up throws"); }
};

TEST_F(ProbeSetUpThrows, NeverRuns)
{
    SUCCEED();
}

}  // namespace
