// The About box: its one line repeats the main window's title.
#pragma once

#include <classlib/ClassLib.h>

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()

private:
    CStatic m_staticVersion;
};
