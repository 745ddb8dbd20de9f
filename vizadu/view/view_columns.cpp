/*
 * Turns the shown presentation's column boundaries into a table of columns, and turns a run of
 * columns in a row into a pixel rectangle. Boundaries are in thousandths of the row's width. Each
 * column also carries a type: numeric or icon. MergeCellSpan reads the table that ReadColumnTable
 * built; with merging on, it widens a cell over the narrow columns that follow it and says whether
 * the requested columns are wide enough to show.
 */
#include "vizadu/view/view_columns.h"

#include <algorithm>
#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/column_layouts.h"

namespace vview {
namespace {

// Per kind, which columns hold amounts and which one holds the status letter drawn as an icon.
ColumnInfo InfoOf(int kind, int column)
{
    // Every column of any other kind, and every unlisted column, keeps the default-built info.
    ColumnInfo info;
    switch (kind) {
    case presentation::kJournal:
        if (column == 5) info.cellType = kCellNumeric;
        if (column == 6) info.cellType = kCellIcon;
        break;
    case presentation::kBalance:
        if (column >= 2 && column <= 5) info.cellType = kCellNumeric;
        break;
    default: break;
    }
    return info;
}

}  // namespace

ColumnTable ReadColumnTable(const CVedrinDoc& doc)
{
    ColumnTable table;
    // The positions are boundaries, so n positions give n - 1 columns; for example {0, 100, 400,
    // 1000} gives three columns starting at 0, 100 and 400, with 1000 as the right edge.
    const std::vector<std::int32_t> positions = pres::GetColumnPositions(doc);
    // With fewer than two boundaries there is no column, and the table is answered as
    // default-built.
    if (positions.size() < 2) return table;
    table.count = std::min(kMaxColumns, static_cast<int>(positions.size()) - 1);
    // Fills count + 1 starts, the last being the right edge of the last column; the count is
    // capped at kMaxColumns.
    for (int i = 0; i <= table.count; ++i) table.start[i] = positions[static_cast<std::size_t>(i)];
    for (int i = 0; i < table.count; ++i) table.info[i] = InfoOf(doc.GetPresentationKind(), i);
    return table;
}

bool MergeCellSpan(const ui::Rect& row, int index, int& span, const ColumnTable& columns, bool merge,
                   ui::Rect& cell)
{
    // span is in and out: the caller's span may grow, while the answer is judged on the span first
    // asked for.
    const int requested = span;
    int first = index;
    if (merge) {
        const int end = index + span;
        // Cells whose column is marked always drawn are never swallowed into the span before them.
        if (end < columns.count && !columns.info[end].alwaysDrawn) {
            // Widens the span over each following column no wider than kNarrowColumn, up to the
            // last column.
            for (int i = end; i < columns.count && columns.Width(i) <= kNarrowColumn; ++i) ++span;
        }
        // Column 1 takes over a narrow column 0 by starting its rectangle at the row's first
        // boundary.
        if (index == 1 && columns.count > 0 && columns.Width(0) <= kNarrowColumn) first = 0;
    }
    const int width = row.Width();
    const int last = std::min(columns.count, index + span);
    // Thousandths become pixels, plus one: with a row 760 wide, a start of 100 gives row.left +
    // 77.
    cell = {row.left + 1 + columns.start[first] * width / 1000, row.top,
            row.left + 1 + columns.start[last] * width / 1000, row.bottom};
    if (!merge) return true;
    // The width check uses the requested columns from index, not the widened span or the shifted
    // first column.
    const int together = columns.start[std::min(columns.count, index + requested)] - columns.start[index];
    const int before = std::min(columns.count, index + requested) - 1;
    // False only when the requested columns together are no wider than kNarrowColumn and their
    // last one is not always drawn.
    return !(together <= kNarrowColumn && !columns.info[before].alwaysDrawn);
}

}  // namespace vview
