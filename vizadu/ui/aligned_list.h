// Lines of a plain list box aligned on column controls of the dialog (typically the column titles
// above the list): each tab-separated part is shortened with "..." to its column's width, so that
// the list's tab stops keep the columns aligned. And a menu item kept aside to be put back later.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"

namespace vizui {

// Shortens `text` so that it fits `width` pixels in `font`: a text of at most width - 10 stays; a
// longer one gets "..." and loses one character at a time until it fits width - 6.
void FitTextToWidth(std::string& text, const ui::Font& font, int width);

// Adds one line: the parts of `text` fitted to the columns bounded by the left edges of the dialog
// controls `columns` (n ids give n - 1 columns), each followed by a tab; parts beyond the last column
// are dropped. Answers the list box's index of the line.
int AddAlignedListLine(ui::Dialog& dialog, ui::ListBox& list, std::string_view text, std::span<const int> columns,
                       const ui::Font& font);
// The same with the text of a string-table id.
int AddAlignedListLine(ui::Dialog& dialog, ui::ListBox& list, unsigned stringId, std::span<const int> columns,
                       const ui::Font& font);

// The text and command of a menu item, kept to insert the item again after it was removed.
class CMenuItemText {
public:
    // Reads the item at `item` (a position with `byPosition`, else a command id); an item without
    // text (a separator) leaves the record as it was.
    void Load(const ui::Menu& menu, int item, bool byPosition);
    // Inserts the item before `position` with `text`, or the kept text when `text` is empty.
    void Insert(ui::Menu& menu, int position, std::uint32_t flags, std::string_view text = {}) const;
    const std::string& Text() const { return text_; }
    int CommandId() const { return commandId_; }

private:
    std::string text_;
    int commandId_ = -1;
};

}  // namespace vizui
