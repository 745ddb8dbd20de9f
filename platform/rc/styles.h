// Window, dialog and control style bits, menu flags, accelerator flags, virtual-key codes, the
// standard dialog ids and the framework's own commands, with their Windows values. The resource compiler reads the same list to know the
// names a script may use, so a value lives in one place only.
#pragma once

#include <cstdint>

// X(name, value) for every constant a resource script may name.
#define RC_WINDOW_STYLES(X)                                                                        \
    X(WS_OVERLAPPED, 0x00000000u) X(WS_POPUP, 0x80000000u) X(WS_CHILD, 0x40000000u)                 \
    X(WS_MINIMIZE, 0x20000000u) X(WS_VISIBLE, 0x10000000u) X(WS_DISABLED, 0x08000000u)              \
    X(WS_CLIPSIBLINGS, 0x04000000u) X(WS_CLIPCHILDREN, 0x02000000u) X(WS_MAXIMIZE, 0x01000000u)     \
    X(WS_CAPTION, 0x00C00000u) X(WS_BORDER, 0x00800000u) X(WS_DLGFRAME, 0x00400000u)                \
    X(WS_VSCROLL, 0x00200000u) X(WS_HSCROLL, 0x00100000u) X(WS_SYSMENU, 0x00080000u)                \
    X(WS_THICKFRAME, 0x00040000u) X(WS_SIZEBOX, 0x00040000u) X(WS_GROUP, 0x00020000u)               \
    X(WS_TABSTOP, 0x00010000u) X(WS_MINIMIZEBOX, 0x00020000u) X(WS_MAXIMIZEBOX, 0x00010000u)        \
    X(WS_OVERLAPPEDWINDOW, 0x00CF0000u) X(WS_POPUPWINDOW, 0x80880000u)                              \
    X(WS_EX_DLGMODALFRAME, 0x00000001u) X(WS_EX_NOPARENTNOTIFY, 0x00000004u)                        \
    X(WS_EX_TOPMOST, 0x00000008u) X(WS_EX_ACCEPTFILES, 0x00000010u) X(WS_EX_TRANSPARENT, 0x00000020u)\
    X(WS_EX_MDICHILD, 0x00000040u) X(WS_EX_TOOLWINDOW, 0x00000080u) X(WS_EX_WINDOWEDGE, 0x00000100u)\
    X(WS_EX_CLIENTEDGE, 0x00000200u) X(WS_EX_CONTEXTHELP, 0x00000400u) X(WS_EX_RIGHT, 0x00001000u)  \
    X(WS_EX_RTLREADING, 0x00002000u) X(WS_EX_LEFTSCROLLBAR, 0x00004000u)                            \
    X(WS_EX_CONTROLPARENT, 0x00010000u) X(WS_EX_STATICEDGE, 0x00020000u) X(WS_EX_APPWINDOW, 0x00040000u)

// Dialog style bits share the 32-bit style with the window bits above and sit in its low word.
// DS_SHELLFONT, 0x0048, is not a bit of its own but DS_SETFONT (0x0040) with DS_FIXEDSYS (0x0008).
// The parser ORs DS_SETFONT in by itself whenever FONT names a face, and adds WS_CAPTION whenever
// CAPTION appears; WS_CAPTION is WS_BORDER | WS_DLGFRAME, 0x00800000 | 0x00400000.
#define RC_DIALOG_STYLES(X)                                                                        \
    X(DS_ABSALIGN, 0x0001u) X(DS_SYSMODAL, 0x0002u) X(DS_3DLOOK, 0x0004u) X(DS_FIXEDSYS, 0x0008u)    \
    X(DS_NOFAILCREATE, 0x0010u) X(DS_LOCALEDIT, 0x0020u) X(DS_SETFONT, 0x0040u)                     \
    X(DS_MODALFRAME, 0x0080u) X(DS_NOIDLEMSG, 0x0100u) X(DS_SETFOREGROUND, 0x0200u)                 \
    X(DS_CONTROL, 0x0400u) X(DS_CENTER, 0x0800u) X(DS_CENTERMOUSE, 0x1000u)                         \
    X(DS_CONTEXTHELP, 0x2000u) X(DS_SHELLFONT, 0x0048u)

// The low four bits (BS_TYPEMASK) hold one button type as a number, 0 to 0xB here, not a set of
// bits, so ORing types merges them. A DEFPUSHBUTTON starts with BS_DEFPUSHBUTTON (1), and adding
// '| BS_CHECKBOX' (2) gives 3, BS_AUTOCHECKBOX. Change a type with NOT first, as in 'NOT
// BS_DEFPUSHBUTTON | BS_CHECKBOX', which gives 2. BS_PUSHBUTTON and BS_TEXT are 0 and add nothing,
// BS_LEFTTEXT and BS_RIGHTBUTTON share 0x0020, BS_CENTER is BS_LEFT | BS_RIGHT, and BS_VCENTER is
// BS_TOP | BS_BOTTOM.
#define RC_BUTTON_STYLES(X)                                                                        \
    X(BS_PUSHBUTTON, 0x0000u) X(BS_DEFPUSHBUTTON, 0x0001u) X(BS_CHECKBOX, 0x0002u)                  \
    X(BS_AUTOCHECKBOX, 0x0003u) X(BS_RADIOBUTTON, 0x0004u) X(BS_3STATE, 0x0005u)                    \
    X(BS_AUTO3STATE, 0x0006u) X(BS_GROUPBOX, 0x0007u) X(BS_USERBUTTON, 0x0008u)                     \
    X(BS_AUTORADIOBUTTON, 0x0009u) X(BS_PUSHBOX, 0x000Au) X(BS_OWNERDRAW, 0x000Bu)                  \
    X(BS_TYPEMASK, 0x000Fu) X(BS_LEFTTEXT, 0x0020u) X(BS_RIGHTBUTTON, 0x0020u) X(BS_TEXT, 0x0000u)  \
    X(BS_ICON, 0x0040u) X(BS_BITMAP, 0x0080u) X(BS_LEFT, 0x0100u) X(BS_RIGHT, 0x0200u)              \
    X(BS_CENTER, 0x0300u) X(BS_TOP, 0x0400u) X(BS_BOTTOM, 0x0800u) X(BS_VCENTER, 0x0C00u)           \
    X(BS_PUSHLIKE, 0x1000u) X(BS_MULTILINE, 0x2000u) X(BS_NOTIFY, 0x4000u) X(BS_FLAT, 0x8000u)

// ES_LEFT is 0, so 'NOT ES_LEFT' on an EDITTEXT removes nothing, and alignment changes only by
// adding ES_CENTER or ES_RIGHT. EDITTEXT starts from ES_LEFT | WS_BORDER | WS_TABSTOP, so a
// multi-line field must name its bits, e.g. 'ES_MULTILINE | ES_AUTOVSCROLL' sets the low bits to
// 0x0044.
#define RC_EDIT_STYLES(X)                                                                          \
    X(ES_LEFT, 0x0000u) X(ES_CENTER, 0x0001u) X(ES_RIGHT, 0x0002u) X(ES_MULTILINE, 0x0004u)         \
    X(ES_UPPERCASE, 0x0008u) X(ES_LOWERCASE, 0x0010u) X(ES_PASSWORD, 0x0020u)                       \
    X(ES_AUTOVSCROLL, 0x0040u) X(ES_AUTOHSCROLL, 0x0080u) X(ES_NOHIDESEL, 0x0100u)                  \
    X(ES_OEMCONVERT, 0x0400u) X(ES_READONLY, 0x0800u) X(ES_WANTRETURN, 0x1000u) X(ES_NUMBER, 0x2000u)

// Combo box, list box, list view and tree view styles reuse the same low values, so a name only
// makes sense for its own class. CBS_DROPDOWNLIST (3) is CBS_SIMPLE | CBS_DROPDOWN, and COMBOBOX
// starts with CBS_SIMPLE, so 'COMBOBOX ..., CBS_DROPDOWN' ends as 3; write 'NOT CBS_SIMPLE |
// CBS_DROPDOWN' to get 2. LBS_STANDARD, 0x00A00003, already carries WS_BORDER (0x00800000) and
// WS_VSCROLL (0x00200000) with LBS_NOTIFY | LBS_SORT.
#define RC_LIST_STYLES(X)                                                                          \
    X(CBS_SIMPLE, 0x0001u) X(CBS_DROPDOWN, 0x0002u) X(CBS_DROPDOWNLIST, 0x0003u)                    \
    X(CBS_OWNERDRAWFIXED, 0x0010u) X(CBS_OWNERDRAWVARIABLE, 0x0020u) X(CBS_AUTOHSCROLL, 0x0040u)    \
    X(CBS_OEMCONVERT, 0x0080u) X(CBS_SORT, 0x0100u) X(CBS_HASSTRINGS, 0x0200u)                      \
    X(CBS_NOINTEGRALHEIGHT, 0x0400u) X(CBS_DISABLENOSCROLL, 0x0800u) X(CBS_UPPERCASE, 0x2000u)      \
    X(CBS_LOWERCASE, 0x4000u)                                                                       \
    X(LBS_NOTIFY, 0x0001u) X(LBS_SORT, 0x0002u) X(LBS_NOREDRAW, 0x0004u) X(LBS_MULTIPLESEL, 0x0008u)\
    X(LBS_OWNERDRAWFIXED, 0x0010u) X(LBS_OWNERDRAWVARIABLE, 0x0020u) X(LBS_HASSTRINGS, 0x0040u)     \
    X(LBS_USETABSTOPS, 0x0080u) X(LBS_NOINTEGRALHEIGHT, 0x0100u) X(LBS_MULTICOLUMN, 0x0200u)        \
    X(LBS_WANTKEYBOARDINPUT, 0x0400u) X(LBS_EXTENDEDSEL, 0x0800u) X(LBS_DISABLENOSCROLL, 0x1000u)   \
    X(LBS_NODATA, 0x2000u) X(LBS_NOSEL, 0x4000u) X(LBS_STANDARD, 0x00A00003u)                       \
    X(LVS_ICON, 0x0000u) X(LVS_REPORT, 0x0001u) X(LVS_SMALLICON, 0x0002u) X(LVS_LIST, 0x0003u)      \
    X(LVS_TYPEMASK, 0x0003u) X(LVS_SINGLESEL, 0x0004u) X(LVS_SHOWSELALWAYS, 0x0008u)                \
    X(LVS_SORTASCENDING, 0x0010u) X(LVS_SORTDESCENDING, 0x0020u) X(LVS_SHAREIMAGELISTS, 0x0040u)    \
    X(LVS_NOLABELWRAP, 0x0080u) X(LVS_AUTOARRANGE, 0x0100u) X(LVS_EDITLABELS, 0x0200u)              \
    X(LVS_OWNERDRAWFIXED, 0x0400u) X(LVS_ALIGNLEFT, 0x0800u) X(LVS_OWNERDATA, 0x1000u)              \
    X(LVS_NOSCROLL, 0x2000u) X(LVS_NOCOLUMNHEADER, 0x4000u) X(LVS_NOSORTHEADER, 0x8000u)            \
    X(TVS_HASBUTTONS, 0x0001u) X(TVS_HASLINES, 0x0002u) X(TVS_LINESATROOT, 0x0004u)                 \
    X(TVS_EDITLABELS, 0x0008u) X(TVS_DISABLEDRAGDROP, 0x0010u) X(TVS_SHOWSELALWAYS, 0x0020u)        \
    X(TVS_NOTOOLTIPS, 0x0080u) X(TVS_CHECKBOXES, 0x0100u) X(TVS_TRACKSELECT, 0x0200u)               \
    X(TVS_SINGLEEXPAND, 0x0400u) X(TVS_INFOTIP, 0x0800u) X(TVS_FULLROWSELECT, 0x1000u)              \
    X(TVS_NOSCROLL, 0x2000u) X(TVS_NOHSCROLL, 0x8000u)

// Static types up to SS_TYPEMASK (0x1F) are numbers as well, so CTEXT's SS_CENTER (1) | SS_BITMAP
// (0xE) gives 0xF, SS_ENHMETAFILE, and a type change needs NOT. SS_WORDELLIPSIS (0xC000) is
// SS_ENDELLIPSIS | SS_PATHELLIPSIS. TCS_TABS, TCS_SINGLELINE, DTS_SHORTDATEFORMAT and SBS_HORZ are
// 0: naming them adds nothing and NOT removes nothing, so a SCROLLBAR stays horizontal until
// SBS_VERT is added.
#define RC_OTHER_CONTROL_STYLES(X)                                                                 \
    X(SS_LEFT, 0x0000u) X(SS_CENTER, 0x0001u) X(SS_RIGHT, 0x0002u) X(SS_ICON, 0x0003u)              \
    X(SS_BLACKRECT, 0x0004u) X(SS_GRAYRECT, 0x0005u) X(SS_WHITERECT, 0x0006u)                       \
    X(SS_BLACKFRAME, 0x0007u) X(SS_GRAYFRAME, 0x0008u) X(SS_WHITEFRAME, 0x0009u)                    \
    X(SS_SIMPLE, 0x000Bu) X(SS_LEFTNOWORDWRAP, 0x000Cu) X(SS_OWNERDRAW, 0x000Du)                    \
    X(SS_BITMAP, 0x000Eu) X(SS_ETCHEDHORZ, 0x0010u) X(SS_ETCHEDVERT, 0x0011u)                       \
    X(SS_ETCHEDFRAME, 0x0012u) X(SS_TYPEMASK, 0x001Fu) X(SS_NOPREFIX, 0x0080u) X(SS_NOTIFY, 0x0100u)\
    X(SS_USERITEM, 0x000Au) X(SS_ENHMETAFILE, 0x000Fu) X(SS_REALSIZECONTROL, 0x0040u)               \
    X(SS_CENTERIMAGE, 0x0200u) X(SS_RIGHTJUST, 0x0400u) X(SS_REALSIZEIMAGE, 0x0800u)                \
    X(SS_SUNKEN, 0x1000u) X(SS_EDITCONTROL, 0x2000u)                                                \
    X(SS_ENDELLIPSIS, 0x4000u) X(SS_PATHELLIPSIS, 0x8000u) X(SS_WORDELLIPSIS, 0xC000u)              \
    X(TCS_BOTTOM, 0x0002u) X(TCS_MULTISELECT, 0x0004u) X(TCS_FLATBUTTONS, 0x0008u)                  \
    X(TCS_HOTTRACK, 0x0040u) X(TCS_VERTICAL, 0x0080u) X(TCS_TABS, 0x0000u) X(TCS_BUTTONS, 0x0100u)  \
    X(TCS_SINGLELINE, 0x0000u) X(TCS_MULTILINE, 0x0200u) X(TCS_FIXEDWIDTH, 0x0400u)                 \
    X(TCS_RAGGEDRIGHT, 0x0800u) X(TCS_FOCUSONBUTTONDOWN, 0x1000u) X(TCS_OWNERDRAWFIXED, 0x2000u)    \
    X(TCS_TOOLTIPS, 0x4000u) X(TCS_FOCUSNEVER, 0x8000u)                                             \
    X(PBS_SMOOTH, 0x0001u) X(PBS_VERTICAL, 0x0004u) X(PBS_MARQUEE, 0x0008u)                         \
    X(UDS_WRAP, 0x0001u) X(UDS_SETBUDDYINT, 0x0002u) X(UDS_ALIGNRIGHT, 0x0004u)                     \
    X(UDS_ALIGNLEFT, 0x0008u) X(UDS_AUTOBUDDY, 0x0010u) X(UDS_ARROWKEYS, 0x0020u)                   \
    X(UDS_HORZ, 0x0040u) X(UDS_NOTHOUSANDS, 0x0080u) X(UDS_HOTTRACK, 0x0100u)                       \
    X(MCS_DAYSTATE, 0x0001u) X(MCS_MULTISELECT, 0x0002u) X(MCS_WEEKNUMBERS, 0x0004u)                \
    X(MCS_NOTODAYCIRCLE, 0x0008u) X(MCS_NOTODAY, 0x0010u)                                           \
    X(DTS_SHORTDATEFORMAT, 0x0000u) X(DTS_UPDOWN, 0x0001u) X(DTS_SHOWNONE, 0x0002u)                 \
    X(DTS_LONGDATEFORMAT, 0x0004u) X(DTS_TIMEFORMAT, 0x0009u) X(DTS_SHORTDATECENTURYFORMAT, 0x000Cu)\
    X(DTS_APPCANPARSE, 0x0010u) X(DTS_RIGHTALIGN, 0x0020u) X(SBS_HORZ, 0x0000u) X(SBS_VERT, 0x0001u)

// Menu item flags as stored in rc::MenuItem::flags.
#define RC_MENU_FLAGS(X)                                                                           \
    X(MF_STRING, 0x0000u) X(MF_ENABLED, 0x0000u) X(MF_UNCHECKED, 0x0000u) X(MF_GRAYED, 0x0001u)     \
    X(MF_DISABLED, 0x0002u) X(MF_CHECKED, 0x0008u) X(MF_POPUP, 0x0010u) X(MF_MENUBARBREAK, 0x0020u) \
    X(MF_MENUBREAK, 0x0040u) X(MF_SEPARATOR, 0x0800u) X(MF_HELP, 0x4000u)

// Accelerator flags as stored in rc::Accelerator::flags.
#define RC_ACCELERATOR_FLAGS(X)                                                                    \
    X(FVIRTKEY, 0x01u) X(FNOINVERT, 0x02u) X(FSHIFT, 0x04u) X(FCONTROL, 0x08u) X(FALT, 0x10u)

// Only keys without a printable character are named here. Letters and digits have no VK_ names; an
// accelerator gives them as a one-character string with VIRTKEY, which KeyOfText turns into the
// upper-case character code, e.g. "s" into 0x53. A named key is written as a plain expression, as
// in 'VK_F5, 101, VIRTKEY'. VK_MENU is the Alt key.
#define RC_VIRTUAL_KEYS(X)                                                                         \
    X(VK_CANCEL, 0x03u) X(VK_BACK, 0x08u) X(VK_TAB, 0x09u) X(VK_CLEAR, 0x0Cu) X(VK_RETURN, 0x0Du)   \
    X(VK_SHIFT, 0x10u) X(VK_CONTROL, 0x11u) X(VK_MENU, 0x12u) X(VK_PAUSE, 0x13u)                    \
    X(VK_CAPITAL, 0x14u) X(VK_ESCAPE, 0x1Bu) X(VK_SPACE, 0x20u) X(VK_PRIOR, 0x21u)                  \
    X(VK_NEXT, 0x22u) X(VK_END, 0x23u) X(VK_HOME, 0x24u) X(VK_LEFT, 0x25u) X(VK_UP, 0x26u)          \
    X(VK_RIGHT, 0x27u) X(VK_DOWN, 0x28u) X(VK_SELECT, 0x29u) X(VK_PRINT, 0x2Au)                     \
    X(VK_EXECUTE, 0x2Bu) X(VK_SNAPSHOT, 0x2Cu) X(VK_INSERT, 0x2Du) X(VK_DELETE, 0x2Eu)              \
    X(VK_HELP, 0x2Fu) X(VK_LWIN, 0x5Bu) X(VK_RWIN, 0x5Cu) X(VK_APPS, 0x5Du)                         \
    X(VK_NUMPAD0, 0x60u) X(VK_NUMPAD1, 0x61u) X(VK_NUMPAD2, 0x62u) X(VK_NUMPAD3, 0x63u)             \
    X(VK_NUMPAD4, 0x64u) X(VK_NUMPAD5, 0x65u) X(VK_NUMPAD6, 0x66u) X(VK_NUMPAD7, 0x67u)             \
    X(VK_NUMPAD8, 0x68u) X(VK_NUMPAD9, 0x69u) X(VK_MULTIPLY, 0x6Au) X(VK_ADD, 0x6Bu)                \
    X(VK_SEPARATOR, 0x6Cu) X(VK_SUBTRACT, 0x6Du) X(VK_DECIMAL, 0x6Eu) X(VK_DIVIDE, 0x6Fu)           \
    X(VK_F1, 0x70u) X(VK_F2, 0x71u) X(VK_F3, 0x72u) X(VK_F4, 0x73u) X(VK_F5, 0x74u)                 \
    X(VK_F6, 0x75u) X(VK_F7, 0x76u) X(VK_F8, 0x77u) X(VK_F9, 0x78u) X(VK_F10, 0x79u)                \
    X(VK_F11, 0x7Au) X(VK_F12, 0x7Bu) X(VK_F13, 0x7Cu) X(VK_F14, 0x7Du) X(VK_F15, 0x7Eu)            \
    X(VK_F16, 0x7Fu) X(VK_F17, 0x80u) X(VK_F18, 0x81u) X(VK_F19, 0x82u) X(VK_F20, 0x83u)            \
    X(VK_F21, 0x84u) X(VK_F22, 0x85u) X(VK_F23, 0x86u) X(VK_F24, 0x87u)                             \
    X(VK_NUMLOCK, 0x90u) X(VK_SCROLL, 0x91u) X(VK_OEM_1, 0xBAu) X(VK_OEM_PLUS, 0xBBu)               \
    X(VK_OEM_COMMA, 0xBCu) X(VK_OEM_MINUS, 0xBDu) X(VK_OEM_PERIOD, 0xBEu) X(VK_OEM_2, 0xBFu)        \
    X(VK_OEM_3, 0xC0u) X(VK_OEM_4, 0xDBu) X(VK_OEM_5, 0xDCu) X(VK_OEM_6, 0xDDu) X(VK_OEM_7, 0xDEu)

// Standard command and control ids shared by every dialog.
#define RC_STANDARD_IDS(X)                                                                         \
    X(IDOK, 1u) X(IDCANCEL, 2u) X(IDABORT, 3u) X(IDRETRY, 4u) X(IDIGNORE, 5u) X(IDYES, 6u)          \
    X(IDNO, 7u) X(IDCLOSE, 8u) X(IDHELP, 9u) X(ID_SEPARATOR, 0u)

// Commands the window model's application, frames and dialogs answer themselves; a program's menus,
// keys, bars and dialogs name them without defining them again.
#define RC_FRAMEWORK_COMMANDS(X)                                                                   \
    X(ID_FILE_NEW, 57600u) X(ID_FILE_OPEN, 57601u) X(ID_FILE_CLOSE, 57602u)                         \
    X(ID_FILE_PRINT, 57607u) X(ID_FILE_MRU_FILE1, 57616u) X(ID_HELP, 57670u)

// Each group above is expanded through this one list twice: below, into rc:: constants, and in the
// script parser's name table. A name added to any group is therefore declared for C++ code and
// accepted in scripts with one value. IDC_STATIC is not in the list because it is a signed -1; the
// parser adds it to its table by hand. Names must stay unique across groups, since a repeated
// inline constexpr declaration does not compile.
#define RC_ALL_CONSTANTS(X)                                                                        \
    RC_WINDOW_STYLES(X) RC_DIALOG_STYLES(X) RC_BUTTON_STYLES(X) RC_EDIT_STYLES(X) RC_LIST_STYLES(X) \
    RC_OTHER_CONTROL_STYLES(X) RC_MENU_FLAGS(X) RC_ACCELERATOR_FLAGS(X) RC_VIRTUAL_KEYS(X)          \
    RC_STANDARD_IDS(X) RC_FRAMEWORK_COMMANDS(X)

namespace rc {

// Each value becomes an unsigned 32-bit constant. The u suffixes keep WS_POPUP's 0x80000000
// unsigned, and the parser widens these to 64-bit signed values, where WS_POPUP is 2147483648, not
// negative.
#define RC_DECLARE_CONSTANT(name, value) inline constexpr std::uint32_t name = value;
RC_ALL_CONSTANTS(RC_DECLARE_CONSTANT)
#undef RC_DECLARE_CONSTANT

// A static control without an id of its own; scripts write IDC_STATIC or -1.
inline constexpr int IDC_STATIC = -1;

}  // namespace rc
