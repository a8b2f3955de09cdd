// The application object of ztres_ja. Constructing it hands the library's
// three message tables to ztdll; starting it sets the C runtime's locale.
#pragma once

#include "classlib/WinApp.h"

class CZtResApp : public CWinApp {
public:
    CZtResApp();

    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CZtResApp theApp;
