// The check that ztcore is not running, made before anything is changed:
// the settings and files that the utility removes belong to ztcore while it runs.
#pragma once

#include <windows.h>

// What the check asks of the system about its processes. The program uses
// the system's own answers; tests stand in for them to reach every path.
class CProcessQueries {
public:
    virtual ~CProcessQueries() = default;
    // K32EnumProcesses: fills ids (bytes long); bytesWritten receives what it wrote.
    virtual BOOL ListProcessIds(DWORD* ids, DWORD bytes, DWORD* bytesWritten) = 0;
    virtual HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD id) = 0;
    // K32EnumProcessModules with room for `bytes` of module handles.
    virtual BOOL ListModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded) = 0;
    virtual DWORD ModuleBaseName(HANDLE process, HMODULE module, wchar_t* name, DWORD size) = 0;
    virtual BOOL CloseHandle(HANDLE handle) = 0;
};

// FALSE when a process that may be opened for querying and reading has a
// first module whose base name contains "ztcore.exe" (letter case counts).
BOOL CheckCoreNotRunning();
BOOL CheckCoreNotRunning(CProcessQueries& system);

// Tells the user why nothing was done: "ztcore.exe running".
void ReportCoreRunning();
