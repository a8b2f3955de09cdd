// Resource numbers of the test programs' resource scripts.
#pragma once

#define IDD_TEST_DIALOG 200   // modal, with system menu: IDOK, IDCANCEL, 1000-1005
#define IDD_TEST_PAGE 201     // child page: 1000 button, 1009 check box
#define IDD_TEST_MISSING 299  // no such template

#define IDC_TEST_CLEAN 1000
#define IDC_TEST_TAB 1001
#define IDC_TEST_CHECK 1002
#define IDC_TEST_SHADOWED 1003
#define IDC_TEST_REMOVE 1004
#define IDC_TEST_STATIC 1005
#define IDC_TEST_PAGE_CHECK 1009

#define IDS_TEST_TEXT 300
#define IDS_TEST_MISSING 399
