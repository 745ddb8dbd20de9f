// Ids of Faultpost's dialogs, controls and strings. German strings sit 100 above the French ones,
// English 200 above.
#pragma once

#define IDD_CRASH_REPORT 129
#define IDD_SHOW_DUMP 131

#define IDC_DESCRIPTION 1000
#define IDC_HEADLINE 1004
#define IDC_EXPLANATION 1005
#define IDC_INVITATION 1006
#define IDC_NAME 1010
#define IDC_MAIL 1011
#define IDC_PHONE 1012
#define IDC_NAME_LABEL 1013
#define IDC_MAIL_LABEL 1014
#define IDC_PHONE_LABEL 1015
#define IDC_SHOW_REPORT 1016

#define IDS_SENT 200
#define IDS_NOT_SENT 201
#define IDS_REPORT_TITLE 217
