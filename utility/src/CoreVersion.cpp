/*
 * Finds ztcore.exe in the folder of a module's file and reads its major file version, falling back
 * to the default version when none can be read.
 */
#include "CoreVersion.h"

#include <shlwapi.h>

#include <cwchar>
#include <vector>

void CoreFileBeside(HMODULE module, wchar_t (&path)[MAX_PATH])
{
    wchar_t program[MAX_PATH] = L"";
    GetModuleFileNameW(module, program, MAX_PATH);
    wchar_t folder[MAX_PATH] = L"";
    wcsncpy_s(folder, MAX_PATH, program, _TRUNCATE);
    // "C:\Apps\ZtUtility.exe" becomes "C:\Apps", and the core's name is then appended after a
    // backslash.
    PathRemoveFileSpecW(folder);
    wcsncpy_s(path, MAX_PATH, folder, _TRUNCATE);
    wcsncat_s(path, MAX_PATH, L"\\", _TRUNCATE);
    wcsncat_s(path, MAX_PATH, L"ztcore.exe", _TRUNCATE);
}

int ReadCoreMajorVersion(const wchar_t* path)
{
    int major = 0;
    DWORD ignored = 0;
    // The size is 0 when the file or its version resource is missing, and the default is returned.
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size != 0) {
        std::vector<BYTE> block(size);
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT fixedSize = 0;
        if (GetFileVersionInfoW(path, 0, size, block.data())
            && VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize)
            && fixed != nullptr && fixedSize >= sizeof(VS_FIXEDFILEINFO)) {
            major = HIWORD(fixed->dwFileVersionMS);
        }
    }
    return major != 0 ? major : kDefaultCoreVersion;
}
