// The rules of the test programs' main (tests/common/src/Main.cpp) are code
// like any other. harness_probe breaks each of them on purpose, one case a
// run: each run must end as ctest counts a failure and say what failed. Its
// cases that keep the rules are the controls, so the check fails either way.
#include "zt_testing/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

std::wstring ProbePath()
{
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return (std::filesystem::path(path).parent_path() / L"harness_probe.exe").wstring();
}

// This process's environment, for CreateProcessW, with the temporary folder
// moved to <folder>. Main sets TMP and TEMP, so both are there to replace.
std::wstring EnvironmentWithTemp(const std::wstring& folder)
{
    std::wstring block;
    wchar_t* const strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring variable = entry;
        // A name may start with '=' ("=C:=C:\..."): the first '=' after that ends it.
        const std::wstring name = variable.substr(0, variable.find(L'=', 1));
        if (_wcsicmp(name.c_str(), L"TMP") == 0 || _wcsicmp(name.c_str(), L"TEMP") == 0)
            block += name + L"=" + folder;
        else
            block += variable;
        block.push_back(L'\0');
    }
    FreeEnvironmentStringsW(strings);
    block.push_back(L'\0');
    return block;
}

struct ProbeRun {
    DWORD exitCode = 0;
    std::wstring output;  // stdout and stderr
};

// Runs the probe's case <test>, with <temp> as the temporary folder it makes
// its own folder in.
ProbeRun RunProbe(const std::wstring& test, const std::wstring& temp)
{
    const zt_testing::TempFolder outputFolder(L"zt-probe-output");
    const std::wstring outputPath = outputFolder.PathOf(L"output.txt");
    SECURITY_ATTRIBUTES inherited = {sizeof(inherited), nullptr, TRUE};
    const HANDLE output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create the probe's output file");
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::wstring commandLine = L"\"" + ProbePath() + L"\" --gtest_filter=" + test;
    std::wstring environment = EnvironmentWithTemp(temp);
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process);
    CloseHandle(output);
    if (!started)
        throw std::runtime_error("cannot start harness_probe.exe");
    CloseHandle(process.hThread);
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    ProbeRun run;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    if (!ended)
        throw std::runtime_error("harness_probe.exe did not end within a minute");

    std::ifstream printed(std::filesystem::path(outputPath), std::ios::binary);
    run.output = Wide(std::string(std::istreambuf_iterator<char>(printed), {}));
    return run;
}

// GoogleTest's test discovery has ctest count a test whose output shows this
// as skipped, whatever the exit code.
constexpr std::wstring_view kSkippedMarker = L"[  SKIPPED ]";

// What ctest makes of a run.
std::string CtestVerdict(const ProbeRun& run)
{
    if (run.output.find(kSkippedMarker) != std::wstring::npos)
        return "skipped";
    return run.exitCode == 0 ? "passed" : "failed";
}

// The probe's output as this test shows it when it fails: with the skip
// marker quoted, else ctest would count this test, failing, as skipped.
std::wstring Shown(const ProbeRun& run)
{
    std::wstring shown = run.output;
    for (size_t at = shown.find(kSkippedMarker); at != std::wstring::npos; at = shown.find(kSkippedMarker, at))
        shown.replace(at, kSkippedMarker.size(), L"[  \"SKIPPED\" ]");
    return shown;
}

TEST(HarnessRules, EachBrokenRuleFailsTheProgramSayingWhat)
{
    struct Case {
        const wchar_t* test;
        const char* verdict;
        std::vector<std::wstring> saying;  // in the output
        const wchar_t* leftBehind;         // in the probe's temporary folder, which then stays
    };
    static const Case cases[] = {
        // The controls: a probe that keeps the rules.
        {L"ProbeKeepsTheRules.Passes", "passed", {L"[       OK ] ProbeKeepsTheRules.Passes"}, nullptr},
        {L"ProbeKeepsTheRules.SkipsOnPurpose", "skipped", {L"skipped on purpose: the probe's skip on purpose"},
         nullptr},
        // Skipped not on purpose: GTEST_SKIP, or a suite whose set-up threw.
        {L"ProbeBreaksTheRules.SkipsWithPlainGtestSkip",
         "failed",
         {L"[  FAILED  ] ProbeBreaksTheRules.SkipsWithPlainGtestSkip", L"skipped, not on purpose"},
         nullptr},
        {L"ProbeSetUpThrows.NeverRuns",
         "failed",
         {L"[  FAILED  ] ProbeSetUpThrows.NeverRuns", L"skipped, not on purpose"},
         nullptr},
        // A test passes but leaves a file.
        {L"ProbeBreaksTheRules.LeavesAFileInTheTemporaryFolder",
         "failed",
         {L"[       OK ] ProbeBreaksTheRules.LeavesAFileInTheTemporaryFolder", L"\n  leftover.txt"},
         L"leftover.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        // Goes with the probe's folder, should the probe leave it.
        const zt_testing::TempFolder temp(L"zt-probe");
        const ProbeRun run = RunProbe(c.test, temp.Path());
        EXPECT_EQ(CtestVerdict(run), c.verdict) << "exit code " << run.exitCode << ", output:\n" << Shown(run);
        std::vector<std::wstring> unsaid;
        for (const std::wstring& text : c.saying) {
            if (run.output.find(text) == std::wstring::npos)
                unsaid.push_back(text);
        }
        EXPECT_EQ(unsaid, std::vector<std::wstring>{}) << "output:\n" << Shown(run);

        const std::vector<std::wstring> folders = zt_testing::EntriesOf(temp.Path());
        if (c.leftBehind == nullptr) {
            EXPECT_EQ(folders, std::vector<std::wstring>{}) << "the probe's folder stayed";
            continue;
        }
        ASSERT_EQ(folders.size(), 1u) << "the probe's folder, and nothing else";
        const std::wstring folder = temp.PathOf(folders.front());
        EXPECT_NE(run.output.find(L"harness_probe.exe left behind in its temporary folder " + folder + L":"),
                  std::wstring::npos)
            << Shown(run);
        EXPECT_EQ(zt_testing::EntriesOf(folder), std::vector<std::wstring>{c.leftBehind});
    }
}

}  // namespace
