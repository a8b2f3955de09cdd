// The work-file-removal page, a child dialog that the main dialog shows
// under its second tab when the per-user folder is known.
#pragma once

#include <classlib/ClassLib.h>

class CFileCleanPage : public CDialog {
public:
    DECLARE_DYNAMIC(CFileCleanPage)

    CFileCleanPage();
    ~CFileCleanPage() override;
};
