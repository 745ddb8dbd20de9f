// Ids of Quillon's dialog and controls.
#pragma once

#define IDD_LAUNCHER 129

#define IDC_BROWSE 3
#define IDC_FOLDER 1000
#define IDC_DESKTOP 1001
#define IDC_START_MENU_SUBFOLDER 1002
#define IDC_START_MENU_TOP 1003
#define IDC_SUBFOLDER_NAME 1006
#define IDC_INTRODUCTION 1007
