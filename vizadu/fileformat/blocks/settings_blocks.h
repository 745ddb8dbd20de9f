// The settings blocks 37 to 45 of the accounting file (there is no block 44): plain runs of values
// written straight into the archive, one after the other, with no count, tag or separator. Most are
// settings of the presentations, the general definitions, the municipal presentations, the VAT
// statement, the imports and the fiduciary link; block 43 also carries the save counters and the MD5
// digest of the accounts and entries.
//
// Forms: BYTE, WORD, DWORD, FLOAT, DOUBLE little-endian; STRING the archive's string. A switch stored
// inverted travels as 1 when it is 0 and as 0 otherwise; a count stored minus 1 travels as the count
// minus 1 in a WORD. The reader repairs a few values (defaults for 0, limits, markers, days outside the
// accounting year); the run of each block is listed beside it in settings_blocks.cpp and
// settings_blocks_vat.cpp.
#pragma once

#include <cstdint>

#include "vizadu/fileformat/reader/accounting_reader.h"

namespace plat {
class Archive;
}
class CVedrinDoc;

namespace fileformat {

// Writes settings block `block` (37 to 43, or 45) of the given format version; anonymise changes
// nothing in these blocks. Any other block number writes nothing. Archive failures are its exceptions.
void WriteSettingsBlock(plat::Archive& ar, int block, CVedrinDoc& doc, std::uint16_t version, bool anonymise);

// Reads settings block `block` of a file of version state.version into the document; files of
// version 74 and below have no settings blocks and read nothing. A file that ends inside a block
// raises the archive's end-of-file exception.
void ReadSettingsBlock(plat::Archive& ar, int block, CVedrinDoc& doc, ReadState& state);

}  // namespace fileformat
