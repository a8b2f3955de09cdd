// A DLL with an application object, a function of external linkage and
// nothing marked for export: it must export nothing.
#include <classlib/WinApp.h>

int QuietDllUnexported()
{
    return 1;
}

namespace {
CWinApp theApp;
}  // namespace
