// The calls into the machine where an answer changes start-up's course.
// The program uses the system's own; tests put theirs in place to reach
// outcomes they cannot bring about for real.
#pragma once

#include <windows.h>

class CStartupSystem {
public:
    virtual ~CStartupSystem() = default;

    // LoadLibraryW with the bare file name, so the system's search finds it;
    // start-up has limited that search to the program's and the system's folders.
    virtual HMODULE LoadResourceLibrary(const wchar_t* name);
    // CheckCoreNotRunning.
    virtual BOOL CoreNotRunning();
    // SHGetFolderPathW of the user's roaming application-data folder.
    virtual HRESULT GetAppDataFolder(wchar_t (&path)[MAX_PATH]);
};

// What start-up uses.
CStartupSystem& StartupSystem();
// Puts another in place (nullptr: the system's own) and returns the one before.
CStartupSystem* SetStartupSystem(CStartupSystem* system);
