// The main function of every test program: GoogleTest's, run in a temporary
// folder of the program's own, and failing tests skipped not on purpose.
//
// Each test process makes a fresh folder in the prefix's temporary folder and
// points TMP and TEMP at it, for itself and the programs it starts. What an
// earlier, killed run left in the temporary folder (working copies whose
// names recur with Wine's small process ids, for one) is then never taken
// for this run's. Whatever the tests leave in the folder fails the program,
// and the folder stays for the suite's last check to show as well.
//
// GoogleTest marks every test of a suite whose set-up failed as skipped, and
// ctest counts a skipped test as neither passed nor failed: a set-up that
// throws would silence its whole suite. A test that ends skipped without
// ZT_SKIP therefore fails.
//
// platform_test's HarnessRules checks run a program that breaks each rule
// (tests/foundation/probe) and see it fail.
#include "zt_testing/Skip.h"
#include "zt_testing/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// The program's file name. ctest names only the test that ran, and the
// leftovers are the whole program's.
std::wstring ProgramName()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    return slash != nullptr ? slash + 1 : path;
}

class SkipsOnlyOnPurpose : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& test) override
    {
        const testing::TestResult& result = *test.result();
        if (!result.Skipped())
            return;
        for (int i = 0; i < result.total_part_count(); ++i) {
            const testing::TestPartResult& part = result.GetTestPartResult(i);
            if (part.skipped() && std::strncmp(part.message(), zt_testing::kSkippedOnPurpose,
                                               std::strlen(zt_testing::kSkippedOnPurpose)) == 0)
                return;
        }
        ADD_FAILURE_AT(test.file(), test.line())
            << "the test was skipped, not on purpose (ZT_SKIP): its suite's set-up failed, or GTEST_SKIP";
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::wstring folder;
    try {
        wchar_t base[MAX_PATH + 1] = L"";
        if (GetTempPathW(MAX_PATH + 1, base) == 0)
            throw std::runtime_error("no temporary folder");
        folder = zt_testing::CreateUniqueFolder(base, L"zt-run");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "test program: %s\n", error.what());
        return 1;
    }
    SetEnvironmentVariableW(L"TMP", folder.c_str());
    SetEnvironmentVariableW(L"TEMP", folder.c_str());

    testing::InitGoogleTest(&argc, argv);
    // Listeners hear of a test's end in the reverse order of their adding:
    // this one fails the test before the printer reports it.
    testing::UnitTest::GetInstance()->listeners().Append(new SkipsOnlyOnPurpose);
    const int result = RUN_ALL_TESTS();

    const std::vector<std::wstring> left = zt_testing::EntriesOf(folder);
    if (left.empty()) {
        RemoveDirectoryW(folder.c_str());
        return result;
    }
    std::fprintf(stderr, "%s left behind in its temporary folder %s:\n", Utf8(ProgramName()).c_str(),
                 Utf8(folder).c_str());
    for (const std::wstring& name : left)
        std::fprintf(stderr, "  %s\n", Utf8(name).c_str());
    return 1;
}
