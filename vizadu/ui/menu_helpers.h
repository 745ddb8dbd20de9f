// Menu items changed from command-update handlers: an update object that knows the menu and the
// item's position, removal of an item together with a separator it would leave doubled, shortcut and
// text changes, and the update pass run for a pop-up that opens over a dialog or another window.
#pragma once

#include <string_view>

#include "platform/ui/command.h"

namespace ui {
class Menu;
class ToolBar;
}

namespace vizui {

// The command-update object of one menu item: the update state, the menu holding the item (null for a
// tool-bar button) and the item's position in it.
struct MenuItemUpdate {
    ui::CmdUI& cmd;
    ui::Menu* menu = nullptr;
    int index = -1;
};

// The update object of the menu item that UpdateMenuPopupUI is updating with `cmd`; null when `cmd`
// is not that item's (a tool-bar button, a status pane). Update handlers take it to reach the menu.
MenuItemUpdate* MenuUpdateOf(ui::CmdUI& cmd);

// Position of the menu's own item with the command id (sub-menus are not searched), -1 when none.
int FindMenuItemPos(const ui::Menu& menu, int id);

// Replaces what follows the tab of the item's text by the shortcut; nothing without a tab, with an
// empty shortcut, or without a menu.
void SetMenuItemShortcutText(MenuItemUpdate& update, std::string_view shortcut);
// The item's text from the string table (empty for 0); nothing without a menu.
void SetMenuItemTextRes(MenuItemUpdate& update, unsigned stringId);

// Enables the item unless `keepState`; when `remove`, removes it and a separator it leaves doubled.
// Answers `remove`.
bool RemoveMenuItemIf(MenuItemUpdate& update, bool remove, bool keepState);
// When `remove`, removes the menu's item with the command id and a separator it leaves doubled.
// Answers `remove`.
bool RemoveMenuCommandIf(MenuItemUpdate& update, bool remove, int id);

// Runs the update handlers of `route` for the items of a pop-up that is opening: a sub-menu entry
// under its first item's command (disabled when no handler exists), a plain item under its own
// (left as it is when no handler exists). Items a handler removes leave the pop-up.
void UpdateMenuPopupUI(ui::CmdTarget& route, ui::Menu& popup);

// Gives the tool bar's button of the command the image of the strip, keeping its command and state.
// False when the bar has no button for the command or the strip no such image.
bool SetToolBarButtonImage(ui::ToolBar& bar, int id, int image);

}  // namespace vizui
