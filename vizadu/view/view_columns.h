// The column table of the shown presentation as the view paints it: the column starts in thousandths
// of the width right of the margin and, per column, its cell type, the separator of its right border
// and whether it is drawn however narrow it is; and the merging of narrow columns into their neighbour.
#pragma once

#include <array>

#include "platform/ui/geometry.h"

class CVedrinDoc;

namespace vview {

inline constexpr int kMaxColumns = 20;
inline constexpr int kCellIcon = 7;        // the text is a letter drawn as an icon
inline constexpr int kCellNumeric = 3;     // 3 and 4: right-aligned
inline constexpr int kCellNumeric2 = 4;
inline constexpr int kNarrowColumn = 20;   // thousandths: a column this narrow merges into its neighbour

struct ColumnInfo {
    int cellType = 0;
    int separatorStyle = 1;   // right border: 0 none, 1 light, 2 dark
    bool alwaysDrawn = false;
};

struct ColumnTable {
    int count = 0;
    std::array<int, kMaxColumns + 1> start{};  // count + 1 positions, the last 1000
    std::array<ColumnInfo, kMaxColumns> info{};

    int Width(int column) const { return start[column + 1] - start[column]; }
    bool IsNumeric(int column) const
    {
        return info[column].cellType == kCellNumeric || info[column].cellType == kCellNumeric2;
    }
};

// The column table of the document's shown presentation.
ColumnTable ReadColumnTable(const CVedrinDoc& doc);

// The x extent of cell `index` spanning `span` columns in the row rectangle. With merge, the narrow
// columns that follow it (up to the first wider one, unless the next column is always drawn) join its
// span, and a narrow column 0 joins cell 1. Answers false when the requested columns are too narrow to
// be drawn alone; span receives the columns from index on that the cell covers (a merged column 0 widens
// the rectangle, not the span).
bool MergeCellSpan(const ui::Rect& row, int index, int& span, const ColumnTable& columns, bool merge,
                   ui::Rect& cell);

}  // namespace vview
