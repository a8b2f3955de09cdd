// Loads ztres_ja.dll beside the ztdll stand-in for the length of a test, and
// reads back what the stand-in received while the library loaded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ztdll_standin.h"

namespace ztres_testing {

// A table as ztdll received it: the address of its first record and its count.
struct ReceivedTable {
    const zelConstLanguageTag* records = nullptr;
    int32_t count = 0;

    const zelConstLanguageTag* begin() const { return records; }
    const zelConstLanguageTag* end() const { return records + count; }
};

// The calls ztdll received, in order.
std::vector<ZtdllCall> RecordedCalls();

class LoadedResLibrary {
public:
    // Clears the stand-in's record first, so that it holds only this load.
    LoadedResLibrary();
    ~LoadedResLibrary();
    LoadedResLibrary(const LoadedResLibrary&) = delete;
    LoadedResLibrary& operator=(const LoadedResLibrary&) = delete;

    HMODULE Module() const { return module_; }
    DWORD LoadError() const { return loadError_; }
    // True when the library was loaded and is now gone from the process.
    bool Unload();

private:
    HMODULE module_ = nullptr;
    DWORD loadError_ = 0;
};

}  // namespace ztres_testing
