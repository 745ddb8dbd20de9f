// Where the entry line's fields go: under the view's columns, and which fields a kind of the line
// shows at all. The geometry is the view's own: the columns span the bar's width less the view's left
// margin of one line height and its vertical scroll bar, so that each field ends where its column
// ends.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ventry {

// The width the columns' thousandths are taken of, for a bar of barWidth pixels.
int ColumnAreaWidth(int barWidth, int lineHeight);

// The left and right edges of the field under `column`: position[column] to position[column + 1] of
// the area's width, moved right by the margin. Integer arithmetic, truncating.
std::pair<int, int> FieldSpanUnderColumn(const std::vector<std::int32_t>& positions, int column, int width,
                                         int lineHeight);

// What decides which fields of the line show.
struct FieldShowRules {
    int kind = 0;                // the presentation kind the line was made for
    bool costAccounting = false; // the file keeps cost centres
    bool textFields = false;     // the journal's text-fields option
    int columnCount = 0;         // columns of the presentation shown
    int budgetMode = 0;          // the budget parameters' mode, 0 to 4
};

// The fields the kind shows (true) or hides (false); fields it does not name keep their state.
std::vector<std::pair<int, bool>> FieldVisibility(const FieldShowRules& rules);

}  // namespace ventry
