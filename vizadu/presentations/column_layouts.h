// The column geometry of the presentations: the layout rows of column borders in thousandths of the
// view width (0 to 1000), the row each presentation kind uses, and the repair of stored rows. The
// document keeps the rows 0 to 60 with the file; the built-in rows are the defaults every stored row
// falls back on.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CVedrinDoc;

namespace pres {

inline constexpr int kLayoutRows = 62;          // built-in rows 0 to 61
inline constexpr int kLayoutMaxColumns = 19;

// A layout row: its column count and count + 1 increasing positions, the first 0 and the last 1000.
struct LayoutRow {
    int count = 0;
    std::array<std::int32_t, kLayoutMaxColumns + 1> positions{};
    std::vector<std::int32_t> Positions() const
    {
        return {positions.begin(), positions.begin() + count + 1};
    }
};

// The built-in row; an empty row outside 0 to 61.
const LayoutRow& DefaultLayoutRow(int row);

// The layout row of the shown presentation kind. Kinds whose row depends on the value columns their
// builder computes (16, 17, 23) and kinds without rows (18, 21, 24) answer their own number.
int GetLayoutIndex(const CVedrinDoc& doc);

// The row as the document keeps it: the stored one when it is sound, else the built-in one.
LayoutRow GetLayoutRow(const CVedrinDoc& doc, int row);

// The columns of the shown presentation. For the kinds that split the width after their third fixed
// position evenly (10 periodic summary, 18 and 24 budgets), evenColumns is the number of those columns
// their builder shows: position[i + 3] = fixed + (1000 - fixed) / n x (i + 1), so the last one may end
// short of 1000.
std::vector<std::int32_t> GetColumnPositions(const CVedrinDoc& doc, int evenColumns = 0);
// position[i + 3] of the even split after a fixed position (350 for the kinds above).
std::vector<std::int32_t> EvenSplitPositions(std::int32_t fixed, int evenColumns);

// Stores position i of the shown presentation's row and marks the document modified. False for a
// position outside the row, or the first or the last one.
bool SetColumnPosition(CVedrinDoc& doc, int i, std::int32_t value);

// Copies the built-in rows into the document's stored rows (a new document, or the default command).
void InitColumnLayouts(CVedrinDoc& doc);
// After loading a file: a stored row with at least one column whose positions go down somewhere or
// whose last position is not 1000 takes its built-in count and positions. The number of rows mended.
int CorrectColumns(CVedrinDoc& doc);

}  // namespace pres
