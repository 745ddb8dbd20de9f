// The main window's keyboard tables.
#include "vizadu/app/keyboard_tables.h"

#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace vapp {

namespace {

constexpr std::uint16_t kKeyF1 = 112;
constexpr std::uint16_t kKeyF12 = 123;
constexpr std::uint8_t kVirtualKeyFlag = 0x01;  // FVIRTKEY

bool IsFunctionKeyF1ToF12(const rc::Accelerator& entry)
{
    // Only virtual-key entries count, so a character entry whose code lies in 112..123 is kept.
    return (entry.flags & kVirtualKeyFlag) != 0 && entry.key >= kKeyF1 && entry.key <= kKeyF12;
}

// The commands whose key the schemes give differently, with the string of their two shortcuts.
struct SchemeShortcut {
    int command;
    int text;
};
constexpr SchemeShortcut kSchemeShortcuts[] = {{57603, IDS_SHORTCUT_SAVE},
                                               {57607, IDS_SHORTCUT_PRINT},
                                               {32779, IDS_SHORTCUT_FIND_NEXT},
                                               {32778, IDS_SHORTCUT_FIND_PREVIOUS}};

}  // namespace

std::string SchemeShortcutText(int command, bool useOld)
{
    // A linear search over the four rows; a command outside them falls through to the empty
    // answer.
    for (const SchemeShortcut& row : kSchemeShortcuts) {
        if (row.command != command) continue;
        const std::string both = rc::LoadString(row.text);
        const std::size_t tab = both.find('\t');
        // A string without a tab serves both schemes whole.
        if (tab == std::string::npos) return both;
        // The part before the tab is the current scheme's shortcut and the part after it is the
        // old one's.
        return useOld ? both.substr(tab + 1) : both.substr(0, tab);
    }
    return {};
}

void UpdateAcceleratorText(ui::Menu& popup, bool useOld)
{
    // Outside French, the pop-up keeps its texts as loaded.
    if (rc::LoadString(IDS_LANGUAGE_CODE) != "FRA") return;
    for (int pos = 0; pos < popup.GetMenuItemCount(); ++pos) {
        const std::string shortcut = SchemeShortcutText(popup.GetMenuItemID(pos), useOld);
        std::string& text = popup.ItemAt(pos).text;
        const std::size_t tab = text.find('\t');
        // Only the part after the item's first tab is replaced; items without a tab, and commands
        // outside the table, keep their text.
        if (!shortcut.empty() && tab != std::string::npos) text.replace(tab + 1, std::string::npos, shortcut);
    }
}

ui::AcceleratorTable LoadMainKeyboardTable(bool useOld, bool withoutFKeys)
{
    const rc::AcceleratorTable* resource = rc::FindAccelerators(useOld ? kOldKeyboardTable : kNewKeyboardTable);
    ui::AcceleratorTable table;
    // A missing resource gives an empty table rather than a failure.
    if (resource == nullptr) return table;
    for (const rc::Accelerator& entry : resource->entries)
        if (!withoutFKeys || !IsFunctionKeyF1ToF12(entry)) table.Add(entry);
    return table;
}

}  // namespace vapp
