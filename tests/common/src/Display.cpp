#include "zt_testing/Display.h"

#include <windows.h>

namespace zt_testing {

bool DisplayAvailable()
{
    // Wine without an X display refuses to create windows.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr)
        return false;
    DestroyWindow(probe);
    return true;
}

}  // namespace zt_testing
