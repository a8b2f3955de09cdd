#include "ZtResApp.h"

#include <locale.h>

#include "MessageTables.h"

const CMessageMap CZtResApp::messageMap{&CWinApp::messageMap};

// Runs while the library loads, before InitInstance. ztdll keeps the tables'
// addresses and is never told when they go: they are static, so they stay
// valid exactly as long as the library stays loaded.
CZtResApp::CZtResApp() : CWinApp(nullptr)
{
    Language_error(errorMessageTable, errorMessageCount);
    guiInitErrorMessLanguage(errorMessageTable, errorMessageCount, errorDetailTable, errorDetailCount);
    Language_wingui(guiMessageTable, guiMessageCount);
    guiInitMessLanguage(guiMessageTable, guiMessageCount);
}

BOOL CZtResApp::InitInstance()
{
    // The C runtime is shared, so this is the locale of the whole process.
    _wsetlocale(LC_ALL, L"");
    CWinApp::InitInstance();
    return TRUE;
}

CZtResApp theApp;
