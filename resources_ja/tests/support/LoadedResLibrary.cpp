/*
 * Loads the library as a real module and copies the calls that ztdll recorded, index by index,
 * into a vector.
 */
#include "LoadedResLibrary.h"

namespace ztres_testing {

namespace {
const wchar_t kLibraryName[] = L"ztres_ja.dll";
}

std::vector<ZtdllCall> RecordedCalls()
{
    std::vector<ZtdllCall> calls(ZtdllCallCount());
    for (int32_t i = 0; i < static_cast<int32_t>(calls.size()); ++i)
        ZtdllGetCall(i, &calls[i]);
    return calls;
}

LoadedResLibrary::LoadedResLibrary()
{
    ZtdllForgetCalls();
    module_ = LoadLibraryW(kLibraryName);
    if (!module_)
        loadError_ = GetLastError();
}

LoadedResLibrary::~LoadedResLibrary()
{
    Unload();
}

bool LoadedResLibrary::Unload()
{
    if (!module_)
        return false;
    FreeLibrary(module_);
    module_ = nullptr;
    // Freeing one reference leaves the module mapped if anything else holds it, so only a missing
    // handle counts as success.
    return GetModuleHandleW(kLibraryName) == nullptr;
}

}  // namespace ztres_testing
