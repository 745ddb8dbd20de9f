// Message numbers, notification codes, style bits and command ids of the window model. The values
// are Win32's, so that numbers written in resources, traces and stored settings keep their meaning.
#pragma once

#include <cstdint>

#include "platform/rc/styles.h"

namespace ui {

// Only declared here, so that NMHDR can point at the sending window.
class Window;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Each half is cut to 16 bits before packing: MakeWParam(3, 0x8001) is 0x80010003, and a low value
// of -1 becomes 0xFFFF.
constexpr WPARAM MakeWParam(int low, int high) {
    return static_cast<WPARAM>((static_cast<unsigned>(low) & 0xFFFF) | ((static_cast<unsigned>(high) & 0xFFFF) << 16));
}
// Answers 0 to 65535 and is never negative: LowWord(MakeWParam(-1, 0)) is 65535. A signed value
// packed into a word must be sign-extended by the reader.
constexpr int LowWord(WPARAM w) { return static_cast<int>(w & 0xFFFF); }
constexpr int HighWord(WPARAM w) { return static_cast<int>((w >> 16) & 0xFFFF); }
// A point of a mouse message: x in the low word, y in the high word.
constexpr LPARAM PointParam(int x, int y) { return static_cast<LPARAM>((static_cast<unsigned>(y) & 0xFFFF) << 16 | (static_cast<unsigned>(x) & 0xFFFF)); }

// Window messages
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_SIZE = 0x0005;  // lParam: new width (low word) and height (high word)
constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_SETTEXT = 0x000C;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_NOTIFY = 0x004E;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_HSCROLL = 0x0114;
constexpr unsigned WM_VSCROLL = 0x0115;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;
constexpr unsigned WM_MOUSELEAVE = 0x02A3;
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
// Wheel distances come in units where one notch is 120; a delta of -240 is two notches towards the
// user.
constexpr int WHEEL_DELTA = 120;
// WM_USER up to WM_APP - 1 is private to a window class, WM_APP up to kFirstRegisteredMessage - 1
// is free for the application, and registered messages take numbers from kFirstRegisteredMessage
// up.
constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_APP = 0x8000;
constexpr unsigned kFirstRegisteredMessage = 0xC000;

// Virtual keys the dialog manager, the views and the peer act on
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// VK_MENU is either Alt key; VK_LMENU is the left Alt only.
constexpr int VK_MENU = 0x12;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_LMENU = 0xA4;

// Scroll codes in the low word of WM_HSCROLL and WM_VSCROLL
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
// Codes 4 and 8 (SB_THUMBPOSITION, SB_ENDSCROLL) are defined further down but arrive in the same
// low word.
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;

// Command ids
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Taken from the resource layer, so a help button's id has one value in resources and in code.
constexpr int ID_HELP = rc::ID_HELP;
// Every control given IDC_STATIC shares -1, so such controls cannot be told apart by id.
constexpr int IDC_STATIC = -1;

// Window styles
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_CHILD = 0x40000000u;
constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
constexpr std::uint32_t WS_DISABLED = 0x08000000u;
// WS_CAPTION contains WS_BORDER's bit, so (style & WS_CAPTION) != 0 also holds for a window with
// only a border. Test (style & WS_CAPTION) == WS_CAPTION.
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
constexpr std::uint32_t WS_BORDER = 0x00800000u;
constexpr std::uint32_t WS_VSCROLL = 0x00200000u;
constexpr std::uint32_t WS_HSCROLL = 0x00100000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
constexpr std::uint32_t WS_GROUP = 0x00020000u;
constexpr std::uint32_t WS_TABSTOP = 0x00010000u;
constexpr std::uint32_t DS_SYSMODAL = 0x0002u;
constexpr std::uint32_t DS_SETFONT = 0x0040u;
constexpr std::uint32_t DS_MODALFRAME = 0x0080u;
constexpr std::uint32_t DS_CONTROL = 0x0400u;
constexpr std::uint32_t DS_CENTER = 0x0800u;

// Static
constexpr std::uint32_t SS_LEFT = 0x0000u;
constexpr std::uint32_t SS_CENTER = 0x0001u;
constexpr std::uint32_t SS_RIGHT = 0x0002u;
constexpr std::uint32_t SS_ICON = 0x0003u;
constexpr std::uint32_t SS_ETCHEDHORZ = 0x0010u;
// The type is a number in the low five bits, not a set of flags. SS_ICON (3) shares bits with
// SS_CENTER and SS_RIGHT, so compare (style & SS_TYPEMASK) with a type rather than test single
// bits.
constexpr std::uint32_t SS_TYPEMASK = 0x001Fu;
constexpr std::uint32_t SS_NOPREFIX = 0x0080u;
constexpr std::uint32_t SS_NOTIFY = 0x0100u;
constexpr std::uint32_t SS_SUNKEN = 0x1000u;
constexpr int STN_CLICKED = 0;

// Button
constexpr std::uint32_t BS_PUSHBUTTON = 0x0u;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1u;
constexpr std::uint32_t BS_CHECKBOX = 0x2u;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3u;
constexpr std::uint32_t BS_RADIOBUTTON = 0x4u;
constexpr std::uint32_t BS_3STATE = 0x5u;
constexpr std::uint32_t BS_AUTO3STATE = 0x6u;
constexpr std::uint32_t BS_GROUPBOX = 0x7u;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9u;
constexpr std::uint32_t BS_OWNERDRAW = 0xBu;
// The same holds for buttons. BS_AUTOCHECKBOX (3) contains BS_DEFPUSHBUTTON's bit and
// BS_PUSHBUTTON is 0, so only the masked value compared with == tells the type.
constexpr std::uint32_t BS_TYPEMASK = 0xFu;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
// A check of 2 is the third state; UpdateMenuPopup shows a CmdUI check of 2 as a greyed check.
constexpr int BST_INDETERMINATE = 2;
constexpr int BN_CLICKED = 0;
constexpr int BN_DOUBLECLICKED = 5;

// Edit
constexpr std::uint32_t ES_CENTER = 0x0001u;
constexpr std::uint32_t ES_RIGHT = 0x0002u;
constexpr std::uint32_t ES_MULTILINE = 0x0004u;
constexpr std::uint32_t ES_UPPERCASE = 0x0008u;
constexpr std::uint32_t ES_PASSWORD = 0x0020u;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080u;
constexpr std::uint32_t ES_READONLY = 0x0800u;
constexpr std::uint32_t ES_WANTRETURN = 0x1000u;
constexpr std::uint32_t ES_NUMBER = 0x2000u;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;
constexpr int EN_MAXTEXT = 0x0501;

// Combo box
constexpr std::uint32_t CBS_SIMPLE = 0x0001u;
constexpr std::uint32_t CBS_DROPDOWN = 0x0002u;
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003u;
// CBS_DROPDOWNLIST (3) has the bits of both CBS_SIMPLE and CBS_DROPDOWN; compare the masked style
// with ==.
constexpr std::uint32_t CBS_TYPEMASK = 0x0003u;
constexpr std::uint32_t CBS_OWNERDRAWFIXED = 0x0010u;
constexpr std::uint32_t CBS_SORT = 0x0100u;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int CBN_SETFOCUS = 3;
constexpr int CBN_KILLFOCUS = 4;
constexpr int CBN_EDITCHANGE = 5;
constexpr int CBN_EDITUPDATE = 6;
constexpr int CBN_DROPDOWN = 7;
constexpr int CBN_CLOSEUP = 8;
constexpr int CB_ERR = -1;

// List box
constexpr std::uint32_t LBS_NOTIFY = 0x0001u;
constexpr std::uint32_t LBS_SORT = 0x0002u;
constexpr std::uint32_t LBS_MULTIPLESEL = 0x0008u;
constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010u;
constexpr std::uint32_t LBS_EXTENDEDSEL = 0x0800u;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;
constexpr int LB_ERR = -1;

// List view
constexpr std::uint32_t LVS_REPORT = 0x0001u;
constexpr std::uint32_t LVS_SINGLESEL = 0x0004u;
constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x0008u;
constexpr std::uint32_t LVS_SORTASCENDING = 0x0010u;
constexpr std::uint32_t LVS_NOSORTHEADER = 0x8000u;
constexpr std::uint32_t LVS_EX_GRIDLINES = 0x0001u;
constexpr std::uint32_t LVS_EX_CHECKBOXES = 0x0004u;
constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x0020u;
constexpr std::uint32_t LVS_EX_DOUBLEBUFFER = 0x00010000u;
constexpr std::uint32_t LVS_EX_SUBITEMIMAGES = 0x0002u;
// ListView::GetImageList answers the small list for any kind other than LVSIL_STATE.
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;
constexpr unsigned LVIS_FOCUSED = 0x0001u;
constexpr unsigned LVIS_SELECTED = 0x0002u;
// Bits 12-15 of an item's state hold a state-image number; 0 means no state image.
constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000u;
constexpr unsigned LVIF_TEXT = 0x0001u;
constexpr unsigned LVIF_PARAM = 0x0004u;
constexpr unsigned LVIF_STATE = 0x0008u;
// Unchecked is state image 1 (0x1000) and checked is 2 (0x2000). Since state n draws image n - 1,
// these draw images 0 and 1. A state of 0 in these bits shows no check box image.
constexpr unsigned LvCheckState(bool checked) { return (checked ? 2u : 1u) << 12; }

// Tree view
constexpr std::uint32_t TVS_HASBUTTONS = 0x0001u;
constexpr std::uint32_t TVS_HASLINES = 0x0002u;
constexpr std::uint32_t TVS_LINESATROOT = 0x0004u;
constexpr int TVC_UNKNOWN = 0;
constexpr int TVC_BYMOUSE = 1;
constexpr int TVC_BYKEYBOARD = 2;
// TVE values share NMTREEVIEW::action with TVC values, and 1 is both TVC_BYMOUSE and TVE_COLLAPSE,
// so the notification code decides which meaning applies.
constexpr int TVE_COLLAPSE = 1;
constexpr int TVE_EXPAND = 2;

// Spin, progress, date controls
constexpr std::uint32_t UDS_SETBUDDYINT = 0x0002u;
constexpr std::uint32_t UDS_ALIGNRIGHT = 0x0004u;
constexpr std::uint32_t UDS_ARROWKEYS = 0x0020u;
constexpr std::uint32_t PBS_SMOOTH = 0x0001u;
constexpr std::uint32_t PBS_MARQUEE = 0x0008u;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_ENDSCROLL = 8;

// WM_NOTIFY codes
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
// A non-zero answer from the parent refuses the state change.
constexpr int LVN_ITEMCHANGING = -100;
constexpr int LVN_ITEMCHANGED = -101;
constexpr int LVN_INSERTITEM = -102;
constexpr int LVN_DELETEITEM = -103;
constexpr int LVN_DELETEALLITEMS = -104;
constexpr int LVN_COLUMNCLICK = -108;
constexpr int TVN_SELCHANGING = -401;
constexpr int TVN_SELCHANGED = -402;
constexpr int TVN_ITEMEXPANDING = -405;
constexpr int TVN_ITEMEXPANDED = -406;
constexpr int TTN_NEEDTEXT = -520;
constexpr int TCN_SELCHANGE = -551;
constexpr int TCN_SELCHANGING = -552;
constexpr int UDN_DELTAPOS = -722;
constexpr int MCN_SELECT = -746;
constexpr int MCN_SELCHANGE = -749;
constexpr int DTN_DATETIMECHANGE = -759;

// The suite's own WM_COMMAND codes that parsed fields and lists send to their parent.
constexpr int kCodeRefusedKey = 0x8000;
constexpr int kCodeListSelChange = 0x8001;
constexpr int kCodeDoubleClick = 0x8002;
constexpr int kCodeClick = 0x8003;

// Header of every WM_NOTIFY; lParam points at it (or at a struct that begins with it).
struct NMHDR {
    Window* hwndFrom = nullptr;
    int idFrom = 0;
    int code = 0;
};

// NMHDR is the first member, so a handler reads the header first and, by its code, treats the same
// pointer as the longer struct.
struct NMLISTVIEW {
    NMHDR hdr;
    // Starts at -1, meaning no item.
    int iItem = -1;
    int iSubItem = 0;
    unsigned uNewState = 0;
    unsigned uOldState = 0;
    unsigned uChanged = 0;  // LVIF_* of what changed
    LPARAM lParam = 0;      // the item's data
};

struct NMTREEVIEW {
    NMHDR hdr;
    int action = TVC_UNKNOWN;  // TVC_* cause, or TVE_* for expansion
    int itemOld = 0;           // item handles, 0 = none
    int itemNew = 0;
};

struct NMUPDOWN {
    NMHDR hdr;
    // For UDN_DELTAPOS, iPos is the position before the step and iDelta the step requested.
    int iPos = 0;
    int iDelta = 0;
};

}  // namespace ui
