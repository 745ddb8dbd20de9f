// Menus as the window model holds them: loaded from a menu resource and changed at run time (insert,
// modify, delete, check, grey). Pop-ups are addressed by position, items by command id. Before a
// pop-up opens, UpdateMenuPopup runs the update handlers of its items through the command route.
// Accelerator tables turn a key with its modifiers into a command id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rc/resources.h"
#include "platform/ui/geometry.h"

namespace rc {
class Module;
}

namespace ui {

class CmdTarget;

// Item marks beyond MF_CHECKED that update handlers set: a radio bullet (MFT_RADIOCHECK) and the
// third check state, shown as a greyed check.
constexpr std::uint32_t kMenuRadio = 0x0200u;
constexpr std::uint32_t kMenuIndeterminate = 0x00010000u;

class Menu {
public:
    struct Item {
        std::string text;             // cp1252, "&" mnemonics, "\t" key text
        int id = 0;                   // command id; 0 for separators and pop-ups
        std::uint32_t flags = 0;      // MF_*
        std::unique_ptr<Menu> popup;  // the pop-up's menu, or null

        bool IsSeparator() const { return (flags & rc::MF_SEPARATOR) != 0; }
    };

    Menu() = default;
    static std::unique_ptr<Menu> FromResource(const rc::Menu& menu);
    static std::unique_ptr<Menu> FromItems(const std::vector<rc::MenuItem>& items);
    std::unique_ptr<Menu> Clone() const;

    int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
    const Item& ItemAt(int position) const { return items_.at(static_cast<std::size_t>(position)); }
    Item& ItemAt(int position) { return items_.at(static_cast<std::size_t>(position)); }
    // The command id at the position; -1 for a pop-up, 0 for a separator or a bad position.
    int GetMenuItemID(int position) const;
    Menu* GetSubMenu(int position) const;
    std::string GetMenuString(int position) const;

    // Inserts before the position (at the end when out of range).
    void InsertMenu(int position, std::uint32_t flags, int id, std::string text,
                    std::unique_ptr<Menu> popup = nullptr);
    void AppendMenu(std::uint32_t flags, int id, std::string text, std::unique_ptr<Menu> popup = nullptr);
    // By command id anywhere in this menu and its pop-ups; false when the id is not there.
    bool ModifyText(int id, std::string text);
    bool DeleteCommand(int id);
    bool DeletePosition(int position);
    bool CheckMenuItem(int id, bool checked);
    bool EnableMenuItem(int id, bool enabled);
    // MF_* state of the item with this id, or nullopt.
    std::optional<std::uint32_t> GetMenuState(int id) const;
    // The item with this id in this menu or its pop-ups.
    Item* FindCommand(int id);
    const Item* FindCommand(int id) const;

    // Drops separators that would show doubled, first or last (after items were removed).
    void TidySeparators();

private:
    std::vector<Item> items_;
};

// Runs the update handlers of a pop-up's command items through `route` (enable, check, radio, text,
// removal); removed items leave the menu and a separator doubled by a removal goes too. Sub-menus are
// left for their own opening.
void UpdateMenuPopup(Menu& popup, CmdTarget& route);

// A menu of the module, or null when it has none.
std::unique_ptr<Menu> LoadMenu(const rc::Module& module, int id);

// Shows a context menu at a screen point and answers the command chosen, 0 when none. The Qt peer
// installs a driver; with none nothing is chosen. Tests script the choice.
using PopupMenuDriver = std::function<int(const Menu& popup, Point at)>;
void SetPopupMenuDriver(PopupMenuDriver driver);
int ChoosePopupMenuItem(const Menu& popup, Point at);

// Modifier bits of a key press.
constexpr unsigned kShift = 0x04;    // FSHIFT
constexpr unsigned kControl = 0x08;  // FCONTROL
constexpr unsigned kAlt = 0x10;      // FALT

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    explicit AcceleratorTable(const rc::AcceleratorTable& table) : entries_(table.entries) {}
    // The module's table with this id; empty when it has none.
    static AcceleratorTable Load(const rc::Module& module, int id);
    const std::vector<rc::Accelerator>& Entries() const { return entries_; }
    void Add(const rc::Accelerator& entry) { entries_.push_back(entry); }
    // Removes every entry for this virtual key; answers how many went.
    int RemoveKey(std::uint16_t virtualKey);
    // The command of a virtual-key press with kShift/kControl/kAlt modifiers, or of a character
    // (non-virtual entries); the first matching entry wins.
    std::optional<int> TranslateKey(int virtualKey, unsigned modifiers) const;
    std::optional<int> TranslateChar(int character) const;

private:
    std::vector<rc::Accelerator> entries_;
};

}  // namespace ui
