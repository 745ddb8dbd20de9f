/*
 * Paints one cell's text and the separator lines between cells. DrawCellText measures the text
 * against the text rectangle and fills the background unless it is white. It then draws the text
 * over a transparent background, splitting it at the first tab into a left part and a
 * right-aligned rest, and when the text overflows it can add the triangle drawn by
 * DrawTruncationMark. FillCellBackground picks a colour from the style, the strip's orientation
 * and the group start, then fills the strip.
 */
#include "vizadu/view/cell_painting.h"

#include <string>

#include "vizadu/view/view_colours.h"

namespace vview {
namespace {

// A right triangle whose right angle sits in the top corner of the cell on the given side.
void DrawTruncationMark(ui::DC& dc, const ui::Rect& cell, bool atLeft)
{
    // The triangle is half the cell high, and each one-pixel row i is size - i wide: a 20-pixel
    // cell gives 10 rows, 10 pixels wide down to 1, pressed against the chosen edge.
    const int size = cell.Height() / 2;
    for (int i = 0; i < size; ++i) {
        const int width = size - i;
        const int y = cell.top + i;
        const ui::Rect row = atLeft ? ui::Rect{cell.left, y, cell.left + width, y + 1}
                                    : ui::Rect{cell.right - width, y, cell.right, y + 1};
        dc.FillSolidRect(row, kTruncationColour);
    }
}

}  // namespace

bool DrawCellText(ui::DC& dc, std::string_view text, const ui::Rect& textRect, const ui::Rect& backRect,
                  unsigned format, ui::Colour background, bool markTruncated)
{
    if (text.empty()) {
        if (background != kWhite) dc.FillSolidRect(backRect, background);
        return true;
    }
    // Fit is measured on the whole string, tab included, before anything is drawn.
    const bool fits = dc.GetTextExtent(text).cx <= textRect.Width();
    // Overflowing text that stayed centred would be clipped at both ends; dropping DT_CENTER keeps
    // its start in view.
    if ((format & ui::DT_CENTER) != 0 && !fits) format &= ~ui::DT_CENTER;
    // Transparent mode lets the filled background show through the glyphs; the previous mode is
    // restored after drawing.
    const int mode = dc.SetBkMode(ui::TRANSPARENT);
    if (background != kWhite) dc.FillSolidRect(backRect, background);
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) {
        dc.DrawText(text, textRect, format);
    } else {
        dc.DrawText(text.substr(0, tab), textRect, format);
        // Only the first tab splits the text; the rest is drawn with DT_RIGHT alone, not with the
        // caller's other format flags.
        dc.DrawText(text.substr(tab + 1), textRect, ui::DT_RIGHT);
    }
    dc.SetBkMode(mode);
    if (fits) return true;
    // Right-aligned text loses its left end, so the mark goes at the left edge; any other text
    // gets it at the right.
    if (markTruncated) DrawTruncationMark(dc, backRect, (format & ui::DT_RIGHT) != 0);
    return false;
}

void FillCellBackground(ui::DC& dc, int x, int y, int width, int height, int style, bool groupStart,
                        const SeparatorColours& colours)
{
    // Only a strip one pixel wide and more than one pixel tall counts as vertical; everything
    // else, a 1x1 strip included, takes the horizontal branch.
    const bool vertical = width == 1 && height > 1;
    ui::Colour colour = 0;
    if (style == 2) {
        colour = kDarkShadowColour;
    } else if (vertical) {
        if (style == 1)
            colour = kLightGreyColour;
        else if (style == 0 && groupStart)
            colour = kDarkGreyColour;
        else
            return;
    } else {
        if (style == 1)
            colour = colours.multiples;
        else if (style == 0 && groupStart)
            colour = colours.dates;
        else
            return;
        // Horizontal separators whose document colour is white are skipped.
        if (colour == kWhite) return;
    }
    dc.FillSolidRect({x, y, x + width, y + height}, colour);
}

}  // namespace vview
