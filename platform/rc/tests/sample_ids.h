// Ids of the sample resource module used by the round-trip tests.
#pragma once

#define IDS_TITLE 2
#define IDS_GREETING 40000
#define IDS_FRENCH_ONLY 40001
#define IDD_SAMPLE 0x64
#define IDC_NAME 1001
#define IDC_KIND 1002
#define IDC_LIST 1003
#define IDM_MAIN 3
#define ID_FILE_SAVE 57603
#define ID_APP_EXIT 57665
#define IDR_KEYS 12
#define IDR_BAR 3
#define IDB_LOGO 446
