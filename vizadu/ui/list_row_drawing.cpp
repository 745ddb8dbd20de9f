#include "vizadu/ui/list_row_drawing.h"

#include "platform/ui/window.h"

namespace vizui {

void CMyListCtrl::DrawItem(ui::DC& dc, int item, const ui::Rect& row) const {
    const unsigned state = GetItemState(item, ~0u);
    const int padding = 2 * dc.GetTextExtent(" ").cx;
    const bool focused = ui::GetFocus() == this;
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
        if (cell.right > clientRight) continue;
        const std::string text = GetItemText(item, column);
        if (text.empty()) continue;
        const int format = GetColumn(column).format;
        const unsigned align = format == 1 ? ui::DT_RIGHT : format == 2 ? ui::DT_CENTER : ui::DT_LEFT;
        dc.DrawText(text, ui::Rect{cell.left + 2 * padding, cell.top, cell.right - padding, cell.bottom},
                    ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX | ui::DT_END_ELLIPSIS | align);
    }
    dc.SelectPen({ui::PS_SOLID, 1, kRowLineColour});
    dc.MoveTo(0, row.bottom - 1);
    dc.LineTo(clientRight, row.bottom - 1);
    if ((state & ui::LVIS_FOCUSED) != 0 && focused) dc.FrameRect(row, ui::Brush{false, kWindowTextColour});
    dc.RestoreDC(saved);
}

}  // namespace vizui
