/*
 * Builds menu trees from resource items and keeps them as vectors of items, each owning its
 * pop-up's menu. Lookups by command id search depth-first through the pop-ups; lookups by position
 * stay on one level. UpdateMenuPopup asks the command route about each command item, rewrites its
 * flags and text, deletes the items marked removed and then tidies the separators. The pop-up
 * driver is one process-wide function. Accelerator lookups scan the entries in order.
 */
#include "platform/ui/menu.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/command.h"

namespace ui {

std::unique_ptr<Menu> Menu::FromItems(const std::vector<rc::MenuItem>& items) {
    auto menu = std::make_unique<Menu>();
    for (const rc::MenuItem& item : items)
        menu->AppendMenu(item.flags, item.id, item.text, item.IsPopup() ? FromItems(item.items) : nullptr);
    return menu;
}

std::unique_ptr<Menu> Menu::FromResource(const rc::Menu& menu) { return FromItems(menu.items); }

std::unique_ptr<Menu> Menu::Clone() const {
    auto copy = std::make_unique<Menu>();
    for (const Item& item : items_)
        copy->AppendMenu(item.flags, item.id, item.text, item.popup ? item.popup->Clone() : nullptr);
    return copy;
}

int Menu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return 0;
    const Item& item = items_[static_cast<std::size_t>(position)];
    // A pop-up answers -1 whatever id it carries; other items answer their stored id.
    return item.popup ? -1 : item.id;
}

Menu* Menu::GetSubMenu(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return nullptr;
    return items_[static_cast<std::size_t>(position)].popup.get();
}

std::string Menu::GetMenuString(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return {};
    return items_[static_cast<std::size_t>(position)].text;
}

void Menu::InsertMenu(int position, std::uint32_t flags, int id, std::string text, std::unique_ptr<Menu> popup) {
    // Giving a pop-up menu forces id 0 and adds MF_POPUP, even when the flags passed did not have
    // it.
    Item item{std::move(text), popup ? 0 : id, flags, std::move(popup)};
    if (item.popup) item.flags |= rc::MF_POPUP;
    // Negative and too-large positions both append.
    if (position < 0 || position > GetMenuItemCount()) position = GetMenuItemCount();
    items_.insert(items_.begin() + position, std::move(item));
}

void Menu::AppendMenu(std::uint32_t flags, int id, std::string text, std::unique_ptr<Menu> popup) {
    InsertMenu(GetMenuItemCount(), flags, id, std::move(text), std::move(popup));
}

Menu::Item* Menu::FindCommand(int id) {
    for (Item& item : items_) {
        if (item.popup) {
            // Search is depth-first in item order and the first match wins, so a duplicate id in
            // an earlier pop-up hides later ones. Separators never match, and neither do pop-up
            // items.
            if (Item* found = item.popup->FindCommand(id)) return found;
        } else if (!item.IsSeparator() && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// Reuses the non-const search; the search itself changes nothing.
const Menu::Item* Menu::FindCommand(int id) const { return const_cast<Menu*>(this)->FindCommand(id); }

bool Menu::ModifyText(int id, std::string text) {
    Item* item = FindCommand(id);
    if (item == nullptr) return false;
    item->text = std::move(text);
    return true;
}

bool Menu::DeleteCommand(int id) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->popup) {
            // Only the first match is deleted; returning straight after the erase keeps the
            // invalidated iterator unused.
            if (it->popup->DeleteCommand(id)) return true;
        } else if (!it->IsSeparator() && it->id == id) {
            items_.erase(it);
            return true;
        }
    }
    return false;
}

bool Menu::DeletePosition(int position) {
    if (position < 0 || position >= GetMenuItemCount()) return false;
    items_.erase(items_.begin() + position);
    return true;
}

bool Menu::CheckMenuItem(int id, bool checked) {
    Item* item = FindCommand(id);
    if (item == nullptr) return false;
    item->flags = checked ? (item->flags | rc::MF_CHECKED) : (item->flags & ~rc::MF_CHECKED);
    return true;
}

bool Menu::EnableMenuItem(int id, bool enabled) {
    Item* item = FindCommand(id);
    if (item == nullptr) return false;
    item->flags = enabled ? (item->flags & ~rc::MF_GRAYED) : (item->flags | rc::MF_GRAYED);
    return true;
}

std::optional<std::uint32_t> Menu::GetMenuState(int id) const {
    const Item* item = FindCommand(id);
    if (item == nullptr) return std::nullopt;
    return item->flags;
}

void Menu::TidySeparators() {
    std::vector<Item> kept;
    for (Item& item : items_) {
        // Example: [sep, A, sep, sep, B, sep] becomes [A, sep, B]. The first separator is skipped
        // because nothing is kept yet, the fourth because the last kept item is a separator, and
        // the trailing one is popped below.
        if (item.IsSeparator() && (kept.empty() || kept.back().IsSeparator())) continue;
        kept.push_back(std::move(item));
    }
    while (!kept.empty() && kept.back().IsSeparator()) kept.pop_back();
    items_ = std::move(kept);
}

void UpdateMenuPopup(Menu& popup, CmdTarget& route) {
    std::vector<int> removed;
    for (int pos = 0; pos < popup.GetMenuItemCount(); ++pos) {
        const int id = popup.GetMenuItemID(pos);
        // Skips pop-ups (-1) as well as separators and bad positions (0).
        if (id <= 0) continue;
        CmdUI cmd(id, true);
        route.UpdateCommandUI(cmd);
        if (cmd.Removed()) {
            removed.push_back(pos);
            continue;
        }
        Menu::Item& item = popup.ItemAt(pos);
        // The four marks are cleared and then set afresh. A check of 2 sets both MF_CHECKED and
        // kMenuIndeterminate, and a check of 1 sets only MF_CHECKED.
        item.flags = (item.flags & ~(rc::MF_GRAYED | rc::MF_CHECKED | kMenuRadio | kMenuIndeterminate)) |
                     (cmd.Enabled() ? 0u : rc::MF_GRAYED) | (cmd.Check() != 0 ? rc::MF_CHECKED : 0u) |
                     (cmd.Radio() ? kMenuRadio : 0u) | (cmd.Check() == 2 ? kMenuIndeterminate : 0u);
        if (cmd.Text()) item.text = *cmd.Text();
    }
    // Separators are tidied only when an item was removed, so an unchanged menu keeps its layout
    // as loaded.
    if (removed.empty()) return;
    // Removed items go by position, last first, so that positions stay valid.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) popup.DeletePosition(*it);
    popup.TidySeparators();
}

std::unique_ptr<Menu> LoadMenu(const rc::Module& module, int id) {
    const rc::Menu* menu = module.FindMenu(id);
    return menu != nullptr ? Menu::FromResource(*menu) : nullptr;
}

namespace {
PopupMenuDriver& Driver() {
    // Function-local static: one driver shared by every caller, built on first use.
    static PopupMenuDriver driver;
    return driver;
}
}  // namespace

void SetPopupMenuDriver(PopupMenuDriver driver) { Driver() = std::move(driver); }

// With no driver set, the answer is 0, which is no command.
int ChoosePopupMenuItem(const Menu& popup, Point at) { return Driver() ? Driver()(popup, at) : 0; }

AcceleratorTable AcceleratorTable::Load(const rc::Module& module, int id) {
    const rc::AcceleratorTable* table = module.FindAccelerators(id);
    return table != nullptr ? AcceleratorTable(*table) : AcceleratorTable();
}

int AcceleratorTable::RemoveKey(std::uint16_t virtualKey) {
    // std::erase_if answers the number of entries removed. Character entries are never removed
    // here.
    return static_cast<int>(std::erase_if(entries_, [&](const rc::Accelerator& a) {
        return (a.flags & rc::FVIRTKEY) != 0 && a.key == virtualKey;
    }));
}

std::optional<int> AcceleratorTable::TranslateKey(int virtualKey, unsigned modifiers) const {
    constexpr unsigned kMask = kShift | kControl | kAlt;
    for (const rc::Accelerator& a : entries_) {
        // Only virtual-key entries take part.
        if ((a.flags & rc::FVIRTKEY) == 0 || a.key != virtualKey) continue;
        // Shift, ctrl and alt must match exactly, and other bits of modifiers are ignored. An
        // entry for ctrl+K does not answer ctrl+shift+K.
        if ((a.flags & kMask) == (modifiers & kMask)) return a.command;
    }
    return std::nullopt;
}

std::optional<int> AcceleratorTable::TranslateChar(int character) const {
    for (const rc::Accelerator& a : entries_)
        if ((a.flags & rc::FVIRTKEY) == 0 && a.key == character) return a.command;
    return std::nullopt;
}

}  // namespace ui
