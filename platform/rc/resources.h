// The resource types of a program: dialog templates, string tables, menus, accelerator tables, tool
// bars and image entries. The resource compiler turns .rc scripts into one rc::Tables per module; the
// window layer builds its dialogs, menus and bars from these records. Texts are code-page 1252.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/rc/styles.h"

namespace rc {

// What a control is, from its window class.
enum class ControlKind {
    Static,         // "Static"
    Button,         // "Button": push, check, radio, group box (see style & BS_TYPEMASK)
    Edit,           // "Edit"
    ComboBox,       // "ComboBox"
    ListBox,        // "ListBox"
    ScrollBar,      // "ScrollBar"
    ListView,       // "SysListView32"
    TreeView,       // "SysTreeView32"
    Tab,            // "SysTabControl32"
    Progress,       // "msctls_progress32"
    Spin,           // "msctls_updown32"
    MonthCalendar,  // "SysMonthCal32"
    DatePicker,     // "SysDateTimePick32"
    Custom,         // any other class name, kept in ControlTemplate::className
};

// The kind of a window class name (case-insensitive); Custom for a name it does not know.
ControlKind ControlKindOfClass(const std::string& className);

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    std::string className;       // window class as written, e.g. "Button", "SysListView32"
    int id = IDC_STATIC;         // control id; -1 for a static without id
    std::string text;            // cp1252; "&" marks the mnemonic; "#<id>" names an icon or bitmap
    int x = 0, y = 0;            // dialog units from the dialog's client origin
    int cx = 0, cy = 0;          // dialog units
    std::uint32_t style = 0;     // WS_* | class styles (BS_*, ES_*, ...)
    std::uint32_t exStyle = 0;   // WS_EX_*
    std::uint32_t helpId = 0;    // context help id, 0 when none
};

struct DialogTemplate {
    int id = 0;
    std::string caption;         // cp1252
    std::uint32_t style = 0;     // WS_* | DS_*
    std::uint32_t exStyle = 0;   // WS_EX_*
    std::string fontName;        // face name, e.g. "MS Sans Serif"; empty when no FONT statement
    int fontSize = 0;            // points
    int fontWeight = 0;          // 0 = normal, 700 = bold
    bool fontItalic = false;
    int x = 0, y = 0;            // dialog units
    int cx = 0, cy = 0;          // dialog units
    std::vector<ControlTemplate> controls;  // in tab order (script order)

    // The first control with this id, or null.
    const ControlTemplate* FindControl(int controlId) const;
};

struct MenuItem {
    std::string text;            // cp1252 with "&" and "\t" key text; empty for a separator
    int id = 0;                  // command id; 0 for separators and pop-ups
    std::uint32_t flags = 0;     // MF_* (MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, ...)
    std::vector<MenuItem> items; // the pop-up's items

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
};

struct Menu {
    int id = 0;
    std::vector<MenuItem> items; // the bar's items, usually pop-ups
};

struct Accelerator {
    std::uint16_t key = 0;       // VK_* code with FVIRTKEY, else the character code
    std::uint8_t flags = 0;      // FVIRTKEY | FSHIFT | FCONTROL | FALT | FNOINVERT
    int command = 0;             // command id sent
};

struct AcceleratorTable {
    int id = 0;
    std::vector<Accelerator> entries;  // in script order; the first match wins
};

struct ToolBar {
    int id = 0;                  // also the id of the bitmap that holds the button images
    int buttonWidth = 0;         // pixels of one button image
    int buttonHeight = 0;        // pixels
    std::vector<int> buttons;    // command ids in order; 0 = separator
};

enum class ImageKind { Bitmap, Icon, Cursor };

struct ImageEntry {
    ImageKind kind = ImageKind::Bitmap;
    int id = 0;
    std::string file;            // image file name as written in the script, '/'-separated
};

// One compiled set of resources: what a module (the program's French set, or a language library)
// holds. Ids are unique within each table.
struct Tables {
    std::map<int, std::string> strings;  // string id -> cp1252 text
    std::vector<DialogTemplate> dialogs;
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<ToolBar> toolBars;
    std::vector<ImageEntry> images;
};

}  // namespace rc
