// Resource ids of the exchange-rate program: strings, commands, dialogs and controls. Read by the
// resource compiler and by C++ code alike.
#pragma once

// Strings
#define IDS_TITLE                 1000   // window title
#define IDS_SITE_LETTER           1001   // language letter of the official rates page
#define IDS_SYNCHRONISED          1002   // table kept in step for an accounting file
#define IDS_COL_ISO               32775
#define IDS_COL_UNIT              32776
#define IDS_COL_COUNTRY           32778
#define IDS_COL_JANUARY           33012  // the other months follow
#define IDS_ASK_DELETE_CURRENCY   34000
#define IDS_LABEL_REFERENCE       34001
#define IDS_ASK_DELETE_REF        34002
#define IDS_ASK_DELETE_REF_SURE   34003
#define IDS_ASK_RENAME_REF        34004
#define IDS_ASK_DELETE_ALL        34007
#define IDS_ASK_DELETE_YEAR       34008
#define IDS_LABEL_YEAR            34009
#define IDS_READ_ONLY             34010
#define IDS_ASK_DELETE_YEAR_REF   34011
#define IDS_CODE_EXISTS           36000
#define IDS_UNIT_ZERO             36001
#define IDS_YEAR_EXISTS           36002
#define IDS_ISO_CODE_FORM         36004
#define IDS_REF_EXISTS            36005
#define IDS_CANNOT_DELETE         36006
#define IDS_FILE_EXISTS_CODE      36008
#define IDS_REF_EXISTS_CODE       36009
#define IDS_CANNOT_RENAME         36010
#define IDS_CANNOT_READ           36011
#define IDS_WEBSITE_FAILED        36012
#define IDS_NEED_CHF              36015
#define IDS_TABLES_EXIST          36016
#define IDS_FOLDER_NOT_WRITABLE   36017
#define IDS_CANNOT_WRITE          36018  // the table could not be written
#define IDS_TABLE_BUSY            36019  // another program kept the table too long
#define IDS_TABLE_DAMAGED         36020  // the file is no rate table
#define IDS_LEGAL_NOTICE          36031  // the About box's copyright line
#define IDS_LANGUAGE_CODE         36030  // code of the resource set's own language
#define IDS_APP_NAME              57344

// Commands
#define ID_NEXT_LINE              32771
#define ID_PREV_LINE              32772
#define ID_ENTER                  32773
#define ID_NEXT_FIELD             32776
#define ID_OPTIONS                32777
#define ID_NEW_CURRENCY           32781
#define ID_NEW_YEAR               32782
#define ID_DELETE_YEAR            32783
#define ID_DELETE_CURRENCY        32784
#define ID_CHANGE_CURRENCY        32785
#define ID_LANG_FRENCH            32786
#define ID_LANG_GERMAN            32787
#define ID_NEW_REFERENCE          32790
#define ID_DELETE_REFERENCE       32792
#define ID_RENAME_REFERENCE       32793
#define ID_WIDTHS_MINIMAL         32794
#define ID_WIDTHS_IDEAL           32795
#define ID_WIDTHS_STANDARD        32796
#define ID_DOWNLOAD               32797
#define ID_DELETE_ALL             32798
#define ID_PREV_FIELD             32799
#define ID_ESCAPE                 32801
#define ID_TROUBLESHOOT           32802
#define ID_APP_ABOUT              57664

// Dialogs and their controls
#define IDD_ABOUT                 100
#define IDD_EDIT_BAR              102
#define IDD_OPTIONS               130
#define IDD_NEW_LINE              132
#define IDD_NEW_YEAR              133
#define IDD_CONVERT               134
#define IDD_NEW_REF               135
#define IDD_RENAME_REF            136
#define IDD_DOWNLOAD              139
#define IDR_MAINFRAME             128
#define IDD_YEAR_BAR              140  // the bar of the year and reference lists
