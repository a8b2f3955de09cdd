/*
 * Keeps the start-up system in use, the built-in one unless a test has put another in place, and
 * forwards each built-in call to the matching system function.
 */
#include "StartupSystem.h"

#include "CoreProcessCheck.h"

#include <shlobj.h>

namespace {

CStartupSystem theSystem;
CStartupSystem* current = &theSystem;

}  // namespace

HMODULE CStartupSystem::LoadResourceLibrary(const wchar_t* name)
{
    return LoadLibraryW(name);
}

BOOL CStartupSystem::CoreNotRunning()
{
    return CheckCoreNotRunning();
}

HRESULT CStartupSystem::GetAppDataFolder(wchar_t (&path)[MAX_PATH])
{
    return SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, path);
}

CStartupSystem& StartupSystem()
{
    return *current;
}

CStartupSystem* SetStartupSystem(CStartupSystem* system)
{
    // Returns nullptr while the built-in one is in place, so handing the result back restores it.
    CStartupSystem* before = current == &theSystem ? nullptr : current;
    current = system != nullptr ? system : &theSystem;
    return before;
}
