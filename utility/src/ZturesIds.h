// Numbers of what the utility takes from its resource library ztures.dll.
// Plain #defines: the resource compiler reads this header too.
#pragma once

// Dialog templates
#define IDD_ABOUTBOX          100
#define IDD_ZTUTILITY_DIALOG  102
#define IDD_CLEAN_PAGE        129
#define IDD_FILECLEAN_PAGE    130

// The main dialog's icon
#define IDR_MAINFRAME         128

// Controls
#define IDC_CLEAN             1000
#define IDC_TAB               1001
#define IDC_CHECK_CORE        1002
#define IDC_CHECK_BATCH       1003
#define IDC_CHECK_JOBMARSHAL  1004
#define IDC_CLEAN_NOTE        1005
#define IDC_CHECK_SPARE1      1006
#define IDC_VERSION           1007
#define IDC_CHECK_SPARE2      1008
#define IDC_CHECK_KEEP        1009
#define IDC_CHECK_MOF         1013

// Strings
#define IDS_ABOUT_TITLE       100
#define IDS_ABOUTBOX          101
#define IDS_TITLE             102
#define IDS_CLEAN             1000
#define IDS_CLEAN_NOTE        1005
#define IDS_CHECK_MOF         1013
#define IDS_TAB_CLEAN         5000
#define IDS_TAB_FILECLEAN     5001
#define IDS_CHECK_KEEP        5002
#define IDS_OK                5003
#define IDS_CLEAN_DONE        6000
#define IDS_NOTHING_SELECTED  6001
