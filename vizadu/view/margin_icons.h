// The program's margin and cell icons: their pictures, drawn once per size, the large variants of the
// cell icons, the icons the status letters of icon cells stand for, and where the view draws them.
#pragma once

#include <string_view>

#include "platform/ui/dc.h"

namespace vview {

// The picture of an icon at a square size in pixels; null for an id without picture.
const ui::Image* IconImage(int id, int pixels);
// The large variant of a cell icon, 0 when it has none.
int LargeIconOf(int id);
// The icon of a status letter of an icon cell ("B" and "O" are the document's closing and opening
// letters), 0 for any other text.
int CellIconOf(std::string_view letter, char closingLetter, char openingLetter);

// Margin icons are drawn in a square of this many pixels at 96 dpi, which fits the 18-pixel margin
// and the row of the smallest normal font.
inline constexpr int kMarginIconBox = 14;
// A margin icon at x = 2, centred vertically in the row.
void DrawMarginIcon(ui::DC& dc, const ui::Rect& row, int icon, int dpi);
// A cell icon centred in the cell: the large variant when the cell is wider and higher than 32 scaled
// pixels, else the icon itself when the cell is at least 17 pixels wide.
void DrawCellIcon(ui::DC& dc, const ui::Rect& cell, int icon, int dpi);

}  // namespace vview
