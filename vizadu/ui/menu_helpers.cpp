#include "vizadu/ui/menu_helpers.h"

#include <algorithm>
#include <string>

#include "platform/rc/module.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/menu.h"

namespace vizui {

namespace {

// The item the pop-up pass is updating; update handlers reach it through MenuUpdateOf.
thread_local MenuItemUpdate* current = nullptr;

class CurrentUpdate {
public:
    explicit CurrentUpdate(MenuItemUpdate& update) : saved_(current) { current = &update; }
    ~CurrentUpdate() { current = saved_; }
    CurrentUpdate(const CurrentUpdate&) = delete;
    CurrentUpdate& operator=(const CurrentUpdate&) = delete;

private:
    MenuItemUpdate* saved_;
};

bool SeparatorOrMissing(const ui::Menu& menu, int position) {
    return position < 0 || position >= menu.GetMenuItemCount() || menu.ItemAt(position).IsSeparator();
}

// Removes the item and, when both its neighbours are separators (a missing one counts as one), one
// of them: the one before, or the one after when the item was the first. A lone item goes alone.
void RemoveAtWithSeparator(ui::Menu& menu, int position) {
    const int count = menu.GetMenuItemCount();
    if (position < 0 || position >= count) return;
    const bool doubled = SeparatorOrMissing(menu, position - 1) && SeparatorOrMissing(menu, position + 1);
    menu.DeletePosition(position);
    if (!doubled || count == 1) return;
    menu.DeletePosition(position > 0 ? position - 1 : position);
}

bool ValidItem(const MenuItemUpdate& update) {
    return update.menu != nullptr && update.index >= 0 && update.index < update.menu->GetMenuItemCount();
}

void ApplyState(const ui::CmdUI& cmd, ui::Menu::Item& item) {
    constexpr std::uint32_t kStateBits = rc::MF_GRAYED | rc::MF_CHECKED | ui::kMenuRadio | ui::kMenuIndeterminate;
    item.flags = (item.flags & ~kStateBits) | (cmd.Enabled() ? 0u : rc::MF_GRAYED) |
                 (cmd.Check() != 0 ? rc::MF_CHECKED : 0u) | (cmd.Radio() ? ui::kMenuRadio : 0u) |
                 (cmd.Check() == 2 ? ui::kMenuIndeterminate : 0u);
    if (cmd.Text()) item.text = *cmd.Text();
}

// Where the updated item is after its handlers ran: removals can only have moved it towards the
// start, by at most the number of items that went. -1 when it went itself.
int LocateAfterUpdate(const ui::Menu& popup, int position, int removed, int id, const ui::Menu* subMenu) {
    for (int pos = std::min(position, popup.GetMenuItemCount() - 1); pos >= 0 && pos >= position - removed; --pos) {
        const bool same = subMenu != nullptr ? popup.GetSubMenu(pos) == subMenu : popup.GetMenuItemID(pos) == id;
        if (same) return pos;
    }
    return -1;
}

// Updates the item at the position under `id` (a sub-menu entry under its first item's command) and
// applies what the handlers decided to it, wherever their removals moved it.
void UpdateItem(ui::CmdTarget& route, ui::Menu& popup, int position, int id, const ui::Menu* subMenu) {
    ui::CmdUI cmd(id, true);
    MenuItemUpdate update{cmd, &popup, position};
    const int before = popup.GetMenuItemCount();
    bool handled = true;
    {
        CurrentUpdate scope(update);
        if (subMenu != nullptr) {
            route.UpdateCommandUI(cmd, true);
        } else {
            handled = route.OnCmdMsg(id, ui::CmdMode::Update, &cmd);
        }
        if (cmd.Removed()) RemoveMenuItemIf(update, true, true);
    }
    if (!handled || cmd.Removed()) return;
    const int at = LocateAfterUpdate(popup, position, before - popup.GetMenuItemCount(), id, subMenu);
    if (at >= 0) ApplyState(cmd, popup.ItemAt(at));
}

}  // namespace

MenuItemUpdate* MenuUpdateOf(ui::CmdUI& cmd) {
    return current != nullptr && &current->cmd == &cmd ? current : nullptr;
}

int FindMenuItemPos(const ui::Menu& menu, int id) {
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        if (menu.GetMenuItemID(pos) == id) return pos;
    }
    return -1;
}

void SetMenuItemShortcutText(MenuItemUpdate& update, std::string_view shortcut) {
    if (!ValidItem(update) || shortcut.empty()) return;
    std::string& text = update.menu->ItemAt(update.index).text;
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) return;
    text.replace(tab + 1, std::string::npos, shortcut);
}

void SetMenuItemTextRes(MenuItemUpdate& update, unsigned stringId) {
    if (!ValidItem(update)) return;
    update.menu->ItemAt(update.index).text = stringId == 0 ? std::string() : rc::LoadString(static_cast<int>(stringId));
}

bool RemoveMenuItemIf(MenuItemUpdate& update, bool remove, bool keepState) {
    if (update.menu == nullptr) return remove;
    if (!keepState) {
        update.cmd.Enable(true);
        if (ValidItem(update)) update.menu->ItemAt(update.index).flags &= ~rc::MF_GRAYED;
    }
    if (remove) RemoveAtWithSeparator(*update.menu, update.index);
    return remove;
}

bool RemoveMenuCommandIf(MenuItemUpdate& update, bool remove, int id) {
    if (update.menu != nullptr && remove) RemoveAtWithSeparator(*update.menu, FindMenuItemPos(*update.menu, id));
    return remove;
}

void UpdateMenuPopupUI(ui::CmdTarget& route, ui::Menu& popup) {
    int count = popup.GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        const int itemId = popup.GetMenuItemID(pos);
        if (itemId == 0) continue;
        const ui::Menu* subMenu = itemId == -1 ? popup.GetSubMenu(pos) : nullptr;
        const int id = subMenu != nullptr ? subMenu->GetMenuItemID(0) : itemId;
        if (id == 0 || id == -1) continue;
        UpdateItem(route, popup, pos, id, subMenu);
        const int now = popup.GetMenuItemCount();
        if (now < count) {
            // Step back over what went, then past items that still carry this command.
            // pos ends on the last position already done.
            pos = std::max(pos - (count - now), -1);
            while (pos + 1 < now && popup.GetMenuItemID(pos + 1) == id) ++pos;
        }
        count = now;
    }
}

bool SetToolBarButtonImage(ui::ToolBar& bar, int id, int image) {
    const int index = bar.CommandToIndex(id);
    return index >= 0 && bar.SetButtonImage(index, image);
}

}  // namespace vizui
