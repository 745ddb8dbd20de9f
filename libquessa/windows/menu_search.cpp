// Top-level pop-ups are searched one level deep only.
#include "libquessa/windows/menu_search.h"

#include "platform/ui/menu.h"

int FindMenuPopupPos(const ui::Menu& menu, int commandId) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const ui::Menu* popup = menu.ItemAt(position).popup.get();
        if (popup == nullptr) continue;
        for (int item = 0; item < popup->GetMenuItemCount(); ++item) {
            const ui::Menu::Item& entry = popup->ItemAt(item);
            // Entries opening a sub-menu and separators are skipped, so a command found only in a
            // deeper pop-up, or an id matching a separator, gives no match.
            if (entry.popup == nullptr && !entry.IsSeparator() && entry.id == commandId) return position;
        }
    }
    return -1;
}
