/*
 * Fits tab-separated texts into list-box columns measured from dialog controls, and keeps a menu
 * item's text and command so the item can be reinserted. AddAlignedListLine walks the column
 * controls in pairs and takes the distance between consecutive left edges as each column's width.
 * It shortens the matching part with FitTextToWidth and ends it with a tab. CMenuItemText is
 * filled by Load and used later by Insert, and it holds no reference to the menu.
 */
#include "vizadu/ui/aligned_list.h"

#include "platform/rc/module.h"

namespace vizui {

namespace {

constexpr std::size_t kMaxMenuText = 99;
constexpr std::string_view kEllipsis = "...";

int Extent(const ui::Font& font, std::string_view text) { return ui::CurrentFontMetrics().TextWidth(font, text); }

}  // namespace

void FitTextToWidth(std::string& text, const ui::Font& font, int width) {
    // Example with width 100: a text 95 pixels wide exceeds 90, so it gets "...". It is then cut
    // while it is wider than 94, and the loop also stops once only "..." is left.
    if (Extent(font, text) <= width - 10) return;
    text += kEllipsis;
    while (Extent(font, text) > width - 6 && text.size() > kEllipsis.size()) {
        // Removing four characters and putting the three dots back shortens the text by one
        // character per pass.
        text.resize(text.size() - 4);
        text += kEllipsis;
    }
}

int AddAlignedListLine(ui::Dialog& dialog, ui::ListBox& list, std::string_view text, std::span<const int> columns,
                       const ui::Font& font) {
    std::string line;
    std::string_view rest = text;
    // With no ids, or with the first control missing, the line added is empty.
    const ui::Window* previous = columns.empty() ? nullptr : dialog.GetDlgItem(columns.front());
    for (std::size_t k = 1; k < columns.size() && previous != nullptr; ++k) {
        const ui::Window* control = dialog.GetDlgItem(columns[k]);
        if (control == nullptr) break;
        // Example: controls with left edges 10, 110 and 200 give widths 100 and 90.
        // "Cash\t1200\tnote" then yields two fitted parts, and "note" is dropped.
        const int width = control->GetRect().left - previous->GetRect().left;
        previous = control;
        const std::size_t tab = rest.find('\t');
        std::string part(rest.substr(0, tab));
        FitTextToWidth(part, font, width);
        line += part;
        line += '\t';
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    return list.AddString(line);
}

int AddAlignedListLine(ui::Dialog& dialog, ui::ListBox& list, unsigned stringId, std::span<const int> columns,
                       const ui::Font& font) {
    return AddAlignedListLine(dialog, list, rc::LoadString(static_cast<int>(stringId)), columns, font);
}

void CMenuItemText::Load(const ui::Menu& menu, int item, bool byPosition) {
    int id = item;
    std::string text;
    if (byPosition) {
        text = menu.GetMenuString(item);
        id = menu.GetMenuItemID(item);
    } else if (const ui::Menu::Item* found = menu.FindCommand(item)) {
        text = found->text;
    }
    if (text.empty()) return;
    // Menu texts are cut to 99 characters, and the command id is stored only together with a
    // non-empty text.
    text_ = text.substr(0, kMaxMenuText);
    commandId_ = id;
}

void CMenuItemText::Insert(ui::Menu& menu, int position, std::uint32_t flags, std::string_view text) const {
    // commandId_ is still -1 when Load never found a text.
    menu.InsertMenu(position, flags, commandId_, std::string(text.empty() ? std::string_view(text_) : text));
}

}  // namespace vizui
