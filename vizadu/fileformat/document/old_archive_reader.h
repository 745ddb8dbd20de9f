// The reader of accounting files written by the old programs of the municipal mode (revision 5.04
// and below). The file reader hands it the archive right after the two revision words. Its layout
// after them, in order (L the header layout, v the format version, major the file's word minus 2):
//
//   #   form                  content
//   1   WORD                  third header word, 0
//   2   WORD                  fourth header word, 0 or 1
//   3   WORD, WORD            (major >= 2 and minor >= 1) or major >= 3: generation, program mode
//   4   WORD                  header layout L
//   5   WORD                  presentation kind to show
//   6   STRING, STRING        two header texts (not used)
//   7   STRING LIST           model-entry texts
//   8   STRING LIST           L = 5 only: dropped
//   9   WORD, WORD, STRING    L >= 7: the two presentation option words, a dropped text
//   10  WORD, STRING LIST     L >= 9: current journal, journal lines "%d:%s"
//   11  text list             L = 4 or L >= 7: texts of the first plan language
//   12  STRING LIST           L >= 10: the account natures in their old form
//   13  DWORD, DWORD          L >= 11: the two presentation option words again
//   14  blocks 1 to 8         block 1 opens with the format version v; blocks 6 and 7 are read here
//   15  section after block 8 v > 74 only (OldSettingsSection)
//   16  engine block          the accounts and entries
//   17  bytes                 kept up to the end of the file and written back by every save
//
// Block 6 here: DWORD entry options (v > 73); zero area and the new-settings byte skipped together,
// 1,388 bytes in a file of version 70 and 1,346 in every other; above version 70 WORD n and, when n is
// not 0, a STRING LIST; FLOAT x 2; DWORD x 4; RAW 16 base currency. Block 7: DWORD frozen-period day,
// WORD count (not used), exactly four password records {WORD record version, STRING password, LONG
// rights, LONG journal-rights word from record version 3}.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "vizadu/fileformat/reader/accounting_reader.h"
#include "vizadu/fileformat/document/column_positions.h"
#include "vizadu/fileformat/document/doc_after_load.h"
#include "vizadu/fileformat/document/doc_blocks.h"
#include "vizadu/fileformat/document/opening_password.h"

class CVedrinDoc;

namespace fileformat {

inline constexpr int kOldBlock38Values = 29;

// The settings that follow block 8 in an old file, with the reader's value rules applied: inverted
// switches turned around, the year fixed, the counts written minus one given back, and the entry
// colours 5 and 6 defaulted when colour 5 is 0.
struct OldSettingsSection {
    std::array<std::string, 12> vatTexts;                // the first twelve texts of block 9
    std::array<std::uint32_t, 5> block37{};              // colour 4, extract mode, two task options, a column option
    std::array<ColumnLayout, 3> columns{};               // the three tables of block 37 (counts 4, 6, 4)
    std::array<bool, 3> columnsRead{};                   // the table passed the column-table rule
    std::array<std::uint32_t, kOldBlock38Values> block38{};  // block 38 up to the second DWORD after its third switch
    bool hasRateTail = false;                            // v > 76: the tail of block 45 follows
    std::array<std::uint32_t, 22> rateTail{};            // VAT setting, rate-set switch, 9 x (old, new), change day, kept value
};

// Indexes into OldSettingsSection::block38 of the values the reader changes.
inline constexpr int kOld38FirstSwitch = 8;
inline constexpr int kOld38Year = 9;
inline constexpr int kOld38Colour5 = 10;
inline constexpr int kOld38Colour6 = 11;
inline constexpr int kOld38SecondSwitch = 14;
inline constexpr int kOld38FirstPair = 15;   // 15, 16
inline constexpr int kOld38SecondPair = 18;  // 18, 19
inline constexpr int kOld38ThirdSwitch = 26;

// The road of an old-file reading, set by the document's open.
struct OldArchiveRoad {
    PasswordRoad password;                  // asked without the shared-password test
    bool settingsOnly = false;
    bool mergeSwitch = false;
    DocBlockSerializers blocks;             // blocks 1 to 5 and 8; without them old files are refused
    std::function<void(const OldSettingsSection&, CVedrinDoc&)> applySection;  // takes the section's settings
    AfterLoadNotes* notes = nullptr;        // what the repairs found
};

// Reads the rest of an old file into doc; on return state.version holds the file's version and, unless
// settings only, the books are the document's and the bytes after them are in result.keptTail.
// Archive exceptions: 101 (refusal flag 1) for a header that fails its checks, 100 (refusal flag -1)
// for a refused password, 3 for a file that ends early.
void ReadOldArchive(plat::Archive& ar, CVedrinDoc& doc, ReadState& state, ReadResult& result,
                    const OldArchiveRoad& road);

// Reads the section after block 8 of a file of version v (above 74).
OldSettingsSection ReadOldSettingsSection(plat::Archive& ar, std::uint16_t version);

}  // namespace fileformat
