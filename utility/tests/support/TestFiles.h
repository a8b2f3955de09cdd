// Files and processes for the utility's tests: the build's programs, a
// temporary folder of their own for each test, and programs started there.
#pragma once

#include <windows.h>

#include "zt_testing/TempFolder.h"

#include <string>

namespace utiltest {

// The folder of the running test program, where the build puts every program.
std::wstring BinFolder();
std::wstring BinFile(const std::wstring& name);
// String `id` of the build's ztures.dll, read without running the library.
std::wstring BinZturesString(UINT id);

// A test's own temporary folder, where programs of the build can be staged.
class TempFolder : public zt_testing::TempFolder {
public:
    TempFolder() : zt_testing::TempFolder(L"zt-utility-test") {}

    // Copies a program of the build into this folder under the given name.
    void CopyFromBin(const std::wstring& binName, const std::wstring& asName) const;
};

// A program started with no window of its own to wait for; it is ended
// when this object goes, and with the test program should that die first.
// It starts in the given folder, or else in its own.
class RunningProgram {
public:
    explicit RunningProgram(const std::wstring& path, const std::wstring& startFolder = L"");
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return process_ != nullptr; }
    HANDLE Handle() const { return process_; }
    DWORD Id() const { return id_; }
    // Waits until the process's first module can be read from outside.
    bool WaitUntilLoaded(DWORD timeoutMs = 10000) const;
    // The exit code, or STILL_ACTIVE when it has not ended within the time.
    DWORD WaitForExit(DWORD timeoutMs) const;

private:
    HANDLE job_ = nullptr;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

}  // namespace utiltest
