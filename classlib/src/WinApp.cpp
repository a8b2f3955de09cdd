/*
 * Implements the thread message loop and the application object that registers itself in the
 * module state. Run pumps messages until WM_QUIT or an error. PreTranslateMessage first gives the
 * main window dialog-style keyboard handling, and Run then returns ExitInstance, which yields the
 * WM_QUIT exit code. A CWinApp constructor claims the module state's application slot only when it
 * is empty, and its destructor clears only its own claim. AfxGetApp, AfxGetMainWnd and
 * AfxGetAppName read through that slot, falling back to the module's file name for the name.
 */
#include "classlib/WinApp.h"

#include "classlib/ModuleState.h"
#include "classlib/Wnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)
IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

const CMessageMap CWinApp::messageMap{&CCmdTarget::messageMap};

namespace {

// The file name of a module without folder and extension.
CString ModuleBaseName(HMODULE module)
{
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // On truncation GetModuleFileNameW returns MAX_PATH, so the length is clipped to MAX_PATH - 1
    // and the terminating NUL is not taken; a failure returns 0 and gives an empty name.
    CString name(path, static_cast<int>(length < MAX_PATH ? length : MAX_PATH - 1));
    const int slash = name.ReverseFind(L'\\');
    // Without a backslash ReverseFind gives -1, so Mid(0) keeps the whole name.
    name = name.Mid(slash + 1);
    const int dot = name.ReverseFind(L'.');
    // dot > 0 keeps a name whose only dot is its first character whole; "app.exe" gives "app",
    // ".profile" stays ".profile".
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // A modeless dialog as main window gets its keyboard navigation.
    const HWND main = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    // TRUE means IsDialogMessageW consumed the message, so Run skips translating and dispatching
    // it.
    return main != nullptr && IsDialogMessageW(main, pMsg);
}

int CWinThread::Run()
{
    // GetMessageW: 0 for WM_QUIT, -1 on an error, which also ends the loop.
    while (GetMessageW(&m_msgCur, nullptr, 0, 0) > 0) {
        if (!PreTranslateMessage(&m_msgCur)) {
            TranslateMessage(&m_msgCur);
            DispatchMessageW(&m_msgCur);
        }
    }
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    // After WM_QUIT the exit code is its wParam; if the loop ended on a GetMessageW error the last
    // message is something else and 0 is returned.
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName)
{
    // One application object per module; the first one made keeps the place.
    CModuleState* state = AfxGetModuleState();
    if (state->m_pCurrentWinApp == nullptr)
        state->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    CModuleState* state = AfxGetModuleState();
    // Only the object that holds the slot clears it, so destroying a second application object
    // leaves the first one registered.
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

CString CWinApp::GetAppName() const
{
    if (!m_strAppName.IsEmpty())
        return m_strAppName;
    // Without a name from the constructor, the name comes from the object's own instance handle if
    // set, else from the module's.
    return ModuleBaseName(m_hInstance != nullptr ? m_hInstance : AfxGetInstanceHandle());
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

CWinAppEx::CWinAppEx(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate) {}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

CString AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    // A null module handle makes GetModuleFileNameW name the process's executable, so this works
    // before any application object exists.
    return app != nullptr ? app->GetAppName() : ModuleBaseName(nullptr);
}
