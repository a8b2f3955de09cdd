#include "FileCleanPage.h"

#include "ZturesIds.h"

IMPLEMENT_DYNAMIC(CFileCleanPage, CDialog)

CFileCleanPage::CFileCleanPage() : CDialog(IDD_FILECLEAN_PAGE) {}

CFileCleanPage::~CFileCleanPage() = default;
