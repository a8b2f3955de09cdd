// A DLL with its own application object, to watch the DLL entry: it records
// each event of its life through a function that the loading test program
// exports, and reports its own module state.
#include <classlib/ModuleState.h>
#include <classlib/String.h>
#include <classlib/WinApp.h>

#include "../TestResources.h"

namespace {

void Record(const wchar_t* event)
{
    using RecordFn = void (*)(const wchar_t*);
    auto record = reinterpret_cast<RecordFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), "ClassLibProbeRecord")));
    if (record != nullptr)
        record(event);
}

// A static object defined before the application object: both are made
// before the DLL entry runs InitInstance, and go after ExitInstance.
struct StaticProbe {
    StaticProbe() { Record(L"static constructed"); }
    ~StaticProbe() { Record(L"static destroyed"); }
} g_staticProbe;

class CProbeDllApp : public CWinApp {
public:
    CProbeDllApp() { Record(L"app constructed"); }
    ~CProbeDllApp() override { Record(L"app destroyed"); }

    BOOL InitInstance() override
    {
        Record(L"InitInstance");
        CWinApp::InitInstance();
        wchar_t fail[8] = L"";
        return GetEnvironmentVariableW(L"CLASSLIB_PROBE_FAIL_INIT", fail, 8) == 0;
    }

    int ExitInstance() override
    {
        Record(L"ExitInstance");
        return CWinApp::ExitInstance();
    }
};

CProbeDllApp theApp;

}  // namespace

// What the DLL's module state holds, as the DLL sees it.
extern "C" __declspec(dllexport) void ProbeDllModuleState(CModuleState** state, HINSTANCE* instance,
                                                          HINSTANCE* resources, BOOL* ownApp, HINSTANCE* appInstance)
{
    *state = AfxGetModuleState();
    *instance = AfxGetInstanceHandle();
    *resources = AfxGetResourceHandle();
    *ownApp = AfxGetApp() == &theApp;
    *appInstance = theApp.m_hInstance;
}

// String IDS_TEST_TEXT as the DLL loads it from its own resource handle.
extern "C" __declspec(dllexport) void ProbeDllLoadString(wchar_t* buffer, int size)
{
    CString text;
    text.LoadString(IDS_TEST_TEXT);
    lstrcpynW(buffer, text, size);
}
