// Measures how long programs take from their process's start to the first
// paint of their dialog, taking turns between them, and prints the median
// of each and their ratio to the first.
//
// startup_bench.exe ROUNDS PROGRAM...
//
// "Painted" means: the program's first visible top-level window has been
// shown and no longer waits for WM_PAINT (its update region is empty). Each
// program is then closed with WM_CLOSE and waited for before the next run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One run: milliseconds to the first paint, or a negative number on failure.
double TimeToFirstPaint(const std::wstring& program)
{
    LARGE_INTEGER frequency, start, painted;
    QueryPerformanceFrequency(&frequency);
    std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};

    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return -1;
    CloseHandle(info.hThread);

    double result = -1;
    Search search{info.dwProcessId, nullptr};
    const DWORD deadline = GetTickCount() + 30000;
    while (GetTickCount() < deadline) {
        if (search.found == nullptr)
            EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr && !GetUpdateRect(search.found, nullptr, FALSE)) {
            QueryPerformanceCounter(&painted);
            result = Milliseconds(start, painted, frequency);
            break;
        }
        if (WaitForSingleObject(info.hProcess, 1) == WAIT_OBJECT_0)
            break;
    }
    if (search.found != nullptr)
        PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: startup_bench.exe ROUNDS PROGRAM...\n");
        return 2;
    }
    const int rounds = std::max(1, _wtoi(argv[1]));
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());

    // Taking turns spreads the machine's changing load over all programs.
    for (int round = 0; round < rounds; ++round) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const double ms = TimeToFirstPaint(programs[p]);
            if (ms < 0) {
                std::fwprintf(stderr, L"%ls: no painted window\n", programs[p].c_str());
                return 1;
            }
            times[p].push_back(ms);
        }
    }

    const double baseline = Median(times[0]);
    std::wprintf(L"%-28ls %10ls %10ls %10ls %8ls\n", L"program", L"median ms", L"min ms", L"max ms", L"ratio");
    for (size_t p = 0; p < programs.size(); ++p) {
        const std::wstring name = programs[p].substr(programs[p].find_last_of(L'\\') + 1);
        const auto [low, high] = std::minmax_element(times[p].begin(), times[p].end());
        const double median = Median(times[p]);
        std::wprintf(L"%-28ls %10.1f %10.1f %10.1f %8.2f\n", name.c_str(), median, *low, *high, median / baseline);
    }
    std::wprintf(L"%d rounds, programs taking turns; ratio: median over the first program's median\n", rounds);
    return 0;
}
