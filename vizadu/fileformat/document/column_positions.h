// The column-layout reader of the file readers: a stored layout of column positions (thousandths of
// the line width, 1000 being the right edge) replaces the document's only when it is sound.
#pragma once

#include <array>
#include <cstdint>

namespace plat {
class Archive;
}

namespace fileformat {

inline constexpr int kColumnPositions = 10;
using ColumnLayout = std::array<std::int32_t, kColumnPositions>;

// Reads ten WORD positions; they replace target only when not all of them are 0 and the position at
// columnCount is 1000 (a column count of -1, or one outside the table, never replaces). True when
// target was replaced.
bool ReadColumnPositions(plat::Archive& ar, int columnCount, ColumnLayout& target);

}  // namespace fileformat
