// Reads the family name of a TrueType/OpenType font file from its "name" table (big-endian numbers),
// so that the copy step can tell whether an installed font is the same font.
//
//   offset table   12 bytes: version(4) numTables(2) searchRange(2) entrySelector(2) rangeShift(2)
//   directory      16 bytes per table: tag(4) checksum(4) offset(4) length(4)
//   name table     format(2) count(2) stringOffset(2), then count records of 12 bytes:
//                  platform(2) encoding(2) language(2) nameId(2) length(2) offset(2)
#pragma once

#include <optional>
#include <string>

namespace inst {

// The text of the first name record after the table's first one with this platform and name id;
// platform 3 strings are UTF-16BE and come back as cp1252. Nothing when the file is no font or has
// no such record.
std::optional<std::string> FindFontName(const std::string& path, int platform = 3, int nameId = 1);

}  // namespace inst
