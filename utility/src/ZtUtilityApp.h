// The application object of ZtUtilityDRAVE: start-up checks, the state that
// the dialog and its pages read through theApp, and the release of ztures.
#pragma once

#include <classlib/ClassLib.h>

class CStartupSystem;

class CZtUtilityApp : public CWinAppEx {
public:
    CZtUtilityApp();
    ~CZtUtilityApp() override;

    // Checks the surroundings, fixes the state below and runs the main
    // dialog; FALSE in every case, so no message loop follows.
    BOOL InitInstance() override;
    // Releases ztures; the base's result is the exit code.
    int ExitInstance() override;

    // Written by InitInstance only (and m_hResDll by ExitInstance).
    int m_nEditionFlags = 0;
    int m_nEditionType = 0;
    int m_nCoreVersion = 0;        // ztcore's major version
    int m_nKeyVersion = 0;         // version in registry keys, title and About line
    CString m_strEdition;          // edition word
    CString m_strUserFolder;       // per-user folder, with a final backslash; empty when unknown
    wchar_t m_szEnvFolder[MAX_PATH] = {};  // where the environment file lies
    BOOL m_bEnvLoaded = FALSE;     // the environment file was read; offers the work-file tab
    HINSTANCE m_hResDll = nullptr; // ztures

protected:
    DECLARE_MESSAGE_MAP()

private:
    void SetEditionState();
    void SetUserFolder(CStartupSystem& system);
    void RunMainDialog();
};

extern CZtUtilityApp theApp;
