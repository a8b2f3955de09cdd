// The settings-reset page, a child dialog that the main dialog shows under
// its first tab.
#pragma once

#include <classlib/ClassLib.h>

class CCleanPage : public CDialog {
public:
    DECLARE_DYNAMIC(CCleanPage)

    CCleanPage();
    ~CCleanPage() override;
};
