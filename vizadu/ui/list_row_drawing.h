// A report list that draws its rows itself: full-row selection colours, a thin separator line under
// every row, and texts that end with an ellipsis when they do not fit their column.
#pragma once

#include "platform/ui/dc.h"
#include "platform/ui/listview.h"
#include "vizadu/ui/system_colours.h"

namespace vizui {

inline constexpr ui::Colour kRowLineColour = kInactiveCaptionColour;

// LVIS_DROPHILITED: the row under a drag.
inline constexpr unsigned LVIS_DROPHILITED = 0x0008u;

class CMyListCtrl : public ui::ListView {
public:
    // Draws row `item` in `row` (the list's client pixels); cells whose right edge lies beyond the
    // client area are filled but get no text.
    void DrawItem(ui::DC& dc, int item, const ui::Rect& row) const;
};

}  // namespace vizui
