/*
 * Finds the build's programs beside the running test executable, copies them into a test's
 * temporary folder, and starts them as child processes. Each RunningProgram puts its child in a
 * job that kills the child when the job handle closes, so either the destructor or the test
 * process dying ends it. The process handle stays null if CreateProcessW fails, and Started
 * reports that.
 */
#include "TestFiles.h"

#include <psapi.h>

#include <filesystem>
#include <stdexcept>

namespace utiltest {

std::wstring BinFolder()
{
    wchar_t path[MAX_PATH] = L"";
    // With a null module, this is the path of the running test executable.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path().wstring();
}

std::wstring BinFile(const std::wstring& name) { return BinFolder() + L"\\" + name; }

std::wstring BinZturesString(UINT id)
{
    HMODULE ztures = LoadLibraryExW(BinFile(L"ztures.dll").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    const wchar_t* text = nullptr;
    // A buffer size of zero makes LoadStringW store a read-only pointer into the resource and
    // return its length, so the text need not end in a null and must be copied before FreeLibrary
    // unmaps it.
    const int length = LoadStringW(ztures, id, reinterpret_cast<LPWSTR>(&text), 0);
    std::wstring copy(text, length);
    FreeLibrary(ztures);
    return copy;
}

void TempFolder::CopyFromBin(const std::wstring& binName, const std::wstring& asName) const
{
    // FALSE lets the copy overwrite a file already staged under that name.
    if (!CopyFileW(BinFile(binName).c_str(), PathOf(asName).c_str(), FALSE))
        throw std::runtime_error("cannot copy a program of the build");
}

RunningProgram::RunningProgram(const std::wstring& path, const std::wstring& startFolder)
{
    // The job ends the program should the test die before it can do so itself.
    job_ = CreateJobObjectW(nullptr, nullptr);
    if (job_ != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }
    // Quoting keeps a path with spaces as one argument; CreateProcessW may write into this buffer,
    // hence a non-const string.
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    const std::wstring folder =
        startFolder.empty() ? std::filesystem::path(path).parent_path().wstring() : startFolder;
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    if (job_ != nullptr)
        AssignProcessToJobObject(job_, process_);
}

RunningProgram::~RunningProgram()
{
    if (process_ != nullptr) {
        // A zero wait only tests whether the process has already ended; after TerminateProcess the
        // destructor waits up to five seconds for it to go.
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
    }
    if (job_ != nullptr)
        CloseHandle(job_);
}

bool RunningProgram::WaitUntilLoaded(DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a tick-count wraparound.
    while (GetTickCount() - start < timeoutMs) {
        HMODULE first = nullptr;
        DWORD needed = 0;
        // Success means the process's module list can be read; one entry is enough, since only
        // success matters.
        if (K32EnumProcessModules(process_, &first, sizeof(first), &needed))
            return true;
        // This 10 ms wait is the polling interval and also catches a process that exits before
        // loading.
        if (WaitForSingleObject(process_, 10) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

DWORD RunningProgram::WaitForExit(DWORD timeoutMs) const
{
    // The code stays STILL_ACTIVE when the wait times out.
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_, &code);
    return code;
}

}  // namespace utiltest
