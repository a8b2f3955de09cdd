#include "CleanPage.h"

#include "ZturesIds.h"

IMPLEMENT_DYNAMIC(CCleanPage, CDialog)

CCleanPage::CCleanPage() : CDialog(IDD_CLEAN_PAGE) {}

CCleanPage::~CCleanPage() = default;
