// The header of the accounting file: the revision words derived from the format version, the merge
// record, and the presentation and journal data that lead the file.
//
//   #  type          content
//   1  WORD          program major revision   (8 from version 85 on)
//   2  WORD          program minor revision   (18 from version 85 on)
//   3  WORD          0
//   4  WORD          0
//   5  WORD          format generation        (27 for 97, 98, 101, 102)
//   6  WORD          program mode: 1 municipal, 2 otherwise
//   7  merge record  from version 90 only:
//                      BYTE number, BYTE second byte, RAW 260 parent path, BYTE merged flag,
//                      DWORD marker 0x478ACF9E, RAW 756 merge data
//   8  WORD          9, the header layout
//   9  WORD          presentation kind shown (24 stored as 14, other kinds of 20 or more as 0)
//  10  STRING        account of the account extract
//  11  STRING        key of the account extract
//  12  STRING LIST   model-entry texts (empty in an anonymised copy)
//  13  WORD          option word of the current presentation
//  14  WORD          option word of the balance sheet
//  15  STRING        empty
//  16  WORD          last journal
//  17  STRING LIST   the journals as "%d:%s" lines
//  18  text list     WORD count, then per text WORD id and STRING: texts of the first plan language
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/engine/records/fusion_file_record.h"

namespace plat {
class Archive;
}

namespace fileformat {

inline constexpr std::uint32_t kMergeMarker = 0x478ACF9E;
inline constexpr std::uint16_t kHeaderLayout = 9;

// What the header carries besides the revision words.
struct FileHeaderData {
    bool municipal = false;
    FusionFileRecord merge;
    std::int32_t presentationKind = -1;
    std::string compteExtrait;
    std::string extraitCle;
    std::vector<std::string> modelTexts;
    std::uint16_t presentationFlags = 0;
    std::uint16_t balanceFlags = 0;
    std::uint16_t lastJournal = 0;
    std::vector<std::string> journalLines;                      // "%d:%s"
    std::vector<std::pair<std::uint16_t, std::string>> texts;   // translatable texts, plan language 1
};

// The kind stored in the header word: 24 becomes 14, any other kind of 20 or more 0.
std::uint16_t HeaderPresentationKind(std::int32_t kind);

// Writes the merge record; the marker is always the valid one.
void SerializeFusionRecord(plat::Archive& ar, const FusionFileRecord& record);
// WORD count, then per text WORD id and STRING.
void TextListSerialize(plat::Archive& ar, const std::vector<std::pair<std::uint16_t, std::string>>& texts);
// Writes the header of a file of the given format version.
void WriteFileHeader(plat::Archive& ar, std::uint16_t version, bool needsEntryRecord24,
                     const FileHeaderData& data, bool anonymise);

}  // namespace fileformat
