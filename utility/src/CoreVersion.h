// Where ztcore lies and which major version it has: the registry keys, the
// window title and the About line are named after that version.
#pragma once

#include <windows.h>

// The version assumed when ztcore's file gives none.
constexpr int kDefaultCoreVersion = 28;

// "ztcore.exe" in the folder of the given module's file, cut at MAX_PATH - 1 characters.
void CoreFileBeside(HMODULE module, wchar_t (&path)[MAX_PATH]);

// The first of the four file version numbers of the file at path; the
// default version when that number is 0 or the file has no version resource.
int ReadCoreMajorVersion(const wchar_t* path);
