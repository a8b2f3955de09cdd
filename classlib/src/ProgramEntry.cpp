// The program entry. It sits alone in its object file so that only programs
// (whose start-up code asks for wWinMain) take it from the library.
#include "classlib/Exception.h"
#include "classlib/ModuleState.h"
#include "classlib/WinApp.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CModuleState* state = AfxGetModuleState();
    state->m_hCurrentInstanceHandle = hInstance;
    CWinApp* app = state->m_pCurrentWinApp;
    if (app == nullptr)
        return -1;
    app->m_hInstance = hInstance;

    try {
        if (!app->InitInstance())
            return app->ExitInstance();
        return app->Run();
    } catch (...) {
        classlib::ReportCurrentException();
        return -1;
    }
}
