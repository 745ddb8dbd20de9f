// The painting routines of one cell that the view and the printing share: the text of a cell with its
// background, the tab split and the truncation triangle, and the separator lines between cells and
// rows.
#pragma once

#include <string_view>

#include "platform/ui/dc.h"

namespace vview {

// Draws text in textRect over its background (filled in backRect unless white). A tab splits it: the
// part after the tab is drawn right-aligned. Answers true when the text fitted; a text wider than the
// cell answers false and, with markTruncated, shows a small red triangle at the right edge of the cell
// (the left edge for right-aligned text), half a row high.
bool DrawCellText(ui::DC& dc, std::string_view text, const ui::Rect& textRect, const ui::Rect& backRect,
                  unsigned format, ui::Colour background, bool markTruncated);

// The colours of the two separators the document chooses.
struct SeparatorColours {
    ui::Colour dates = 0xC0C0C0;
    ui::Colour multiples = 0xC0C0C0;
};

// A separator line of width (vertical) or height (horizontal) 1: style 1 light, 2 dark, 0 with
// groupStart the date separator; a style without colour draws nothing.
void FillCellBackground(ui::DC& dc, int x, int y, int width, int height, int style, bool groupStart,
                        const SeparatorColours& colours);

}  // namespace vview
