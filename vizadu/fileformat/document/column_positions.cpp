// The column-layout reader of the file readers.
#include "vizadu/fileformat/document/column_positions.h"

#include <algorithm>

#include "platform/base/archive.h"

namespace fileformat {

namespace {
constexpr std::int32_t kRightEdge = 1000;
}

bool ReadColumnPositions(plat::Archive& ar, int columnCount, ColumnLayout& target)
{
    ColumnLayout read{};
    // All ten words are read before any check, so the archive always moves past the whole layout,
    // whether it is accepted or refused.
    for (std::int32_t& p : read) p = ar.ReadWord();
    const bool allZero = std::all_of(read.begin(), read.end(), [](std::int32_t p) { return p == 0; });
    if (allZero || columnCount < 0 || columnCount >= kColumnPositions) return false;
    // For example, a columnCount of 3 needs read[3] to be 1000; otherwise target keeps its layout.
    if (read[static_cast<std::size_t>(columnCount)] != kRightEdge) return false;
    target = read;
    return true;
}

}  // namespace fileformat
