#include "ZtUtilityApp.h"

#include "CoreProcessCheck.h"
#include "CoreVersion.h"
#include "Edition.h"
#include "StartupSystem.h"
#include "UtilEnvLoad.h"
#include "ZtUtilityDlg.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cwchar>

namespace {

constexpr const wchar_t* kResourceLibrary = L"ztures.dll";
constexpr const wchar_t* kProductFolder = L"\\Brevik Technology\\ZELTRA";

}  // namespace

CZtUtilityApp theApp;

const CMessageMap CZtUtilityApp::messageMap{&CWinApp::messageMap};

// TRUE: the base keeps the smart resource update on.
CZtUtilityApp::CZtUtilityApp() : CWinAppEx(TRUE) {}

CZtUtilityApp::~CZtUtilityApp() = default;

BOOL CZtUtilityApp::InitInstance()
{
    // Libraries loaded by name from now on, ztures and whatever the system
    // loads on the program's behalf, come only from the program's folder and
    // the system folder: never from the folder the program was started from
    // or from PATH, where anyone may have put a file of that name, in a tool
    // that may run elevated. The program's own imports are resolved already.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);

    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinAppEx::InitInstance();

    wchar_t corePath[MAX_PATH] = L"";
    CoreFileBeside(m_hInstance, corePath);
    m_nCoreVersion = ReadCoreMajorVersion(corePath);

    CStartupSystem& system = StartupSystem();
    m_hResDll = system.LoadResourceLibrary(kResourceLibrary);
    if (m_hResDll == nullptr) {
        AfxMessageBox(CString(L"Cannot load ") + kResourceLibrary, MB_OK);
        return FALSE;
    }
    AfxSetResourceHandle(m_hResDll);
    AfxEnableControlContainer();
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    CMFCButton::EnableWindowsTheming(TRUE);

    if (!system.CoreNotRunning()) {
        ReportCoreRunning();
        return FALSE;
    }

    SetEditionState();
    SetUserFolder(system);
    RunMainDialog();
    return FALSE;
}

int CZtUtilityApp::ExitInstance()
{
    if (m_hResDll != nullptr) {
        // Nothing may be taken from ztures once it is gone.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResDll);
        m_hResDll = nullptr;
    }
    return CWinAppEx::ExitInstance();
}

void CZtUtilityApp::SetEditionState()
{
    m_strEdition = kBuildEditionWord;
    m_nEditionFlags = kBuildEditionFlags;
    m_nEditionType = kBuildEditionType;
    m_nKeyVersion = m_nCoreVersion;
}

void CZtUtilityApp::SetUserFolder(CStartupSystem& system)
{
    wchar_t appData[MAX_PATH] = L"";
    if (FAILED(system.GetAppDataFolder(appData)))
        return;  // no folder, no environment file, no work-file tab
    m_strUserFolder = CString(appData) + kProductFolder + L"\\";
    wcsncpy_s(m_szEnvFolder, MAX_PATH, m_strUserFolder, _TRUNCATE);

    CUtilEnvLoad loader;
    int flags = 0;
    m_bEnvLoaded = loader.Load(&flags) ? TRUE : FALSE;
    if (m_bEnvLoaded && (flags & kEnvFlagEditionFolder)) {
        m_strUserFolder += m_strEdition;
        SHCreateDirectoryExW(nullptr, m_strUserFolder, nullptr);
        m_strUserFolder += L"\\";
    }
}

void CZtUtilityApp::RunMainDialog()
{
    CZtUtilityDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog object ends here. Its window may never have existed (a
    // template missing from ztures), so no window's end clears the pointer.
    m_pMainWnd = nullptr;
}
