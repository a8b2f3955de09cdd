// The DLL entry. It sits alone in its object file so that only DLLs (whose
// start-up code asks for DllMain) take it from the library, in place of the
// C runtime's empty default.
//
// The C runtime's DLL start-up constructs the static objects, the
// application object among them, before it calls DllMain for the process
// attach, and destroys them after DllMain has seen the process detach.
#include "classlib/ModuleState.h"
#include "classlib/WinApp.h"

namespace {

// No message box here: the loader lock is held while DllMain runs, so an
// exception only makes the attach fail (or is dropped at detach).
//
// Set when InitInstance succeeded: only then does the detach run
// ExitInstance. (After a refused attach the system still sends a detach.)
bool g_initialized = false;

BOOL AttachProcess(HINSTANCE hInstance)
{
    CModuleState* state = AfxGetModuleState();
    state->m_bDLL = true;
    state->m_hCurrentInstanceHandle = hInstance;
    CWinApp* app = state->m_pCurrentWinApp;
    if (app == nullptr)
        return TRUE;
    app->m_hInstance = hInstance;
    try {
        if (!app->InitInstance()) {
            app->ExitInstance();
            return FALSE;
        }
    } catch (...) {
        return FALSE;
    }
    g_initialized = true;
    return TRUE;
}

void DetachProcess()
{
    CWinApp* app = AfxGetModuleState()->m_pCurrentWinApp;
    if (!g_initialized || app == nullptr)
        return;
    g_initialized = false;
    try {
        app->ExitInstance();
    } catch (...) {
    }
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        return AttachProcess(hInstance);
    case DLL_PROCESS_DETACH:
        DetachProcess();
        break;
    default:
        break;
    }
    return TRUE;
}
