/*
 * Draws one row of CMyListCtrl by hand. Each column's cell is filled with the highlight or window
 * colour, then gets the state image, the small image and the text, aligned per the column's format
 * and ended with an ellipsis when too long. A line along the row's bottom and a focus frame
 * follow. The DC's state is saved first and restored at the end, so colour, mode and pen changes
 * do not leak to other drawing.
 */
#include "vizadu/ui/list_row_drawing.h"

#include "platform/ui/window.h"

namespace vizui {

namespace {

constexpr int kImageWidth = 16;

void DrawImageAt(ui::DC& dc, const ui::Image& image, int left, int top) {
    dc.DrawImage(image, {left, top, left + image.width, top + image.height});
}

}  // namespace

void CMyListCtrl::DrawItem(ui::DC& dc, int item, const ui::Rect& row) const {
    const unsigned state = GetItemState(item, ~0u);
    // Twice a space's width, used before the images and on both sides of the text.
    const int padding = 2 * dc.GetTextExtent(" ").cx;
    const bool focused = ui::GetFocus() == this;
    // A drop target is always highlighted; a selected row is highlighted only while the list has
    // focus or when LVS_SHOWSELALWAYS is set.
    const bool highlighted = (state & LVIS_DROPHILITED) != 0 ||
                             ((state & ui::LVIS_SELECTED) != 0 && (focused || (GetStyle() & ui::LVS_SHOWSELALWAYS) != 0));
    const ui::Colour back = highlighted ? kHighlightColour : kWindowColour;
    const ui::Colour fore = highlighted ? kHighlightTextColour : kWindowTextColour;
    const int clientRight = GetRect().Width();
    const int saved = dc.SaveDC();
    dc.SetTextColor(fore);
    dc.SetBkMode(ui::TRANSPARENT);
    int left = row.left;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = GetColumnWidth(column);
        const ui::Rect cell{left, row.top, left + width, row.bottom};
        left += width;
        dc.FillSolidRect(cell, back);
        // A cell reaching past the client's right edge is filled but gets no images or text.
        if (cell.right > clientRight) continue;
        int textLeft = cell.left + padding;
        // The state image does not push the text; the item's own image does.
        const std::vector<ui::Image>& stateImages = GetImageList(ui::LVSIL_STATE);
        // The state image number sits in the bits of LVIS_STATEIMAGEMASK and counts from 1, with 0
        // meaning none; for example, number 2 draws stateImages[1].
        const unsigned stateImage = (state & ui::LVIS_STATEIMAGEMASK) >> 12;
        if (column == 0 && cell.right > 0 && stateImage > 0 && stateImage <= stateImages.size())
            DrawImageAt(dc, stateImages[stateImage - 1], textLeft, cell.top);
        const std::vector<ui::Image>& images = GetImageList(ui::LVSIL_SMALL);
        const int image = column == 0 ? GetItemImage(item) : -1;
        // Whenever small images exist and column 0 has an image other than -1, the text moves
        // right by kImageWidth, even if the index is out of range and nothing is drawn.
        if (!images.empty() && image != -1) {
            if (image >= 0 && image < static_cast<int>(images.size()))
                DrawImageAt(dc, images[static_cast<std::size_t>(image)], textLeft, cell.top);
            textLeft += kImageWidth;
        }
        const std::string text = GetItemText(item, column);
        if (text.empty()) continue;
        const int format = GetColumn(column).format;
        // Format 1 aligns right, 2 centres, and any other value aligns left.
        const unsigned align = format == 1 ? ui::DT_RIGHT : format == 2 ? ui::DT_CENTER : ui::DT_LEFT;
        dc.DrawText(text, ui::Rect{textLeft + padding, cell.top, cell.right - padding, cell.bottom},
                    ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX | ui::DT_END_ELLIPSIS | align);
    }
    dc.SelectPen({ui::PS_SOLID, 1, kRowLineColour});
    // The line spans the whole client width, not just the columns, one pixel above the row's
    // bottom.
    dc.MoveTo(0, row.bottom - 1);
    dc.LineTo(clientRight, row.bottom - 1);
    // The focus frame is drawn only while the list itself has the focus.
    if ((state & ui::LVIS_FOCUSED) != 0 && focused) dc.FrameRect(row, ui::Brush{false, kWindowTextColour});
    dc.RestoreDC(saved);
}

}  // namespace vizui
