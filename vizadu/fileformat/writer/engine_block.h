// Writing side of the engine block: every account of the chart and every entry of the master list in
// the record layouts chosen by the format generation, and the MD5 digest of the books.
//
// Block layout (little-endian, straight into the file archive):
//   W 2                       block marker
//   L next serial             generation >= 13 only
//   W 1, W account count      then the account records in chart order
//   W 1, entry count          W below generation 13, else L; then the entry records in list order
// The record fields each record version carries are listed beside the writers in engine_block.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vizadu/engine/core/records.h"

namespace plat {
class Archive;
}
struct Vizadu;

// The multiple entry being edited at the time of the save: its number (0 when none) and copies of
// its lines as they were before the edit (empty for a multiple entry that did not exist before).
struct MultipleEnEdition {
    std::int32_t number = 0;
    std::vector<Ecriture> preEditLines;
};

// Writes the engine block. The lines of the edited multiple entry are left out; their pre-edit
// copies, when there are any, are written in their place, so an autosave or a close during the edit
// keeps the lines that were already in the books. With anonymise, entry texts, comments, groups and
// references become "xxx", account titles "Compte <number>" and account comments keep only spaces and
// control characters. Accounts that are not mirrors lose their mirror-partner number in the core.
// Returns 0; archive failures (a full disk) are the archive's exceptions. More than 65,535 accounts,
// or more than 65,535 entries below generation 13, raise the archive's generic exception before
// anything is written, as those counts do not fit their fields.
int vedrin_fichier_ecrit(plat::Archive& ar, Vizadu* core, const MultipleEnEdition& edited,
                         std::uint16_t generation, bool anonymise, std::uint16_t version);

// MD5 of every entry (pre-entered ones included, list order) then every account (chart order), fed
// by the records' own digest feeders.
std::array<unsigned char, 16> ComputeVizaduDigest(Vizadu* core);
