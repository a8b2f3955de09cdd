// A program with its own application object, to watch the program entry.
// CLASSLIB_PROBE_MODE chooses the path:
//   decline  InitInstance returns FALSE: the exit code is ExitInstance's, 7.
//   loop     InitInstance posts WM_QUIT with 5 and returns TRUE: the message
//            loop ends with it and ExitInstance returns 100 + 5.
// An entry that does not behave gives exit code 99 or 98.
#include <classlib/ModuleState.h>
#include <classlib/WinApp.h>

#include <string>

namespace {

bool g_constructedBeforeEntry = false;

std::wstring Mode()
{
    wchar_t mode[16] = L"";
    GetEnvironmentVariableW(L"CLASSLIB_PROBE_MODE", mode, 16);
    return mode;
}

class CProbeApp : public CWinAppEx {
public:
    CProbeApp() { g_constructedBeforeEntry = true; }

    BOOL InitInstance() override
    {
        const bool entryReady = g_constructedBeforeEntry && AfxGetApp() == this &&
                                m_hInstance == GetModuleHandleW(nullptr) &&
                                AfxGetInstanceHandle() == m_hInstance && AfxGetResourceHandle() == m_hInstance;
        if (!entryReady)
            ExitProcess(99);
        m_initialized = true;
        if (Mode() == L"loop") {
            PostQuitMessage(5);
            return TRUE;
        }
        return FALSE;
    }

    int ExitInstance() override
    {
        if (!m_initialized)
            return 98;
        const int loopResult = CWinAppEx::ExitInstance();
        return Mode() == L"loop" ? 100 + loopResult : 7;
    }

private:
    bool m_initialized = false;
};

CProbeApp theApp;

}  // namespace
