// The body blocks 1 to 36 and 46 to 49 of the accounting file: the settings, texts, page set-up
// records, lists and kept bodies of the document, written and read block by block in the order the
// file holds them. Blocks 37 to 45 are the settings runs of settings_blocks.h.
//
// Forms: BYTE, WORD, DWORD, LONG, FLOAT and STRING as plat::Archive writes them; "text" is one STRING
// holding a hexadecimal CDualArchive block; "binary" the same values straight in the archive.
// Version thresholds (the version written, or the file's version when reading): block 5 and the
// first DWORD of block 6 from 72 (74 in a municipal file); block 46 from 85; block 47 from 86; block
// 48 from 87 (bit sets from 89, the rest from 90); block 49 from 93 (VAT mode and net-tax-rate
// rates), 94 (attachment sets) and 95 (plan languages and their texts); block 33 carries the new
// saved VAT statements from 101 and an empty STRING below.
#pragma once

#include <cstdint>

#include "vizadu/fileformat/reader/accounting_reader.h"

class CVedrinDoc;

namespace plat {
class Archive;
}

namespace fileformat {

// Writes body block n (1 to 36 or 46 to 49) of the given format version. An anonymised copy writes
// an empty title (1), an empty definitions text (3), the saved VAT statements and the company data
// anonymised (5, 13, 28, 33), empty kept entry texts (16) and an empty company reference (35).
// Writing may complete the document first: the file's unique id text is created when it is empty, the
// running program joins the history of programs that saved the file. Archive exceptions pass through.
void WriteBodyBlock(plat::Archive& ar, int block, CVedrinDoc& doc, std::uint16_t version, bool anonymise);

// Reads body block n of the file whose version block 1 put into state; block 1 sets the version and
// the engine options. What the file lacks keeps the document's value; a body this program cannot read
// past raises the archive's generic exception. Archive exceptions pass through.
void ReadBodyBlock(plat::Archive& ar, int block, CVedrinDoc& doc, ReadState& state);

}  // namespace fileformat
