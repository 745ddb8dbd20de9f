// Resource ids of the launcher's dialogs and controls; its texts are numbered in netholm/launcher_texts.h.
#pragma once

#define IDD_NETHOLM_DIALOG    102
#define IDD_DOWNLOAD          129
#define IDD_ERROR_BOX         131
#define IDD_WAIT_LAUNCHED     132

#define IDC_ACCEPT            1003
#define IDC_PROGRESS          1004
#define IDC_PAGE              1006
#define IDC_LIST_LABEL        1007
#define IDC_PROGRAM_LIST      1008
