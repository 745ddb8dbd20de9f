// Reading side of the engine block: a fresh engine core filled with the accounts and entries of a
// file, every record parsed by its own record version and the file's format version (the layout is
// described in engine_block.h).
//
// Records the core refuses are never dropped silently: they are counted apart, with the reason of
// each refused account, so the document can tell the user and keep the next save from losing them
// unseen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Archive;
}
struct Vizadu;

namespace fileformat {

// How far the engine block reader came; kept even when the reading fails.
struct EngineReadCounts {
    std::uint32_t accountsAnnounced = 0;
    std::uint32_t accountsRead = 0;       // records read from the file
    std::uint32_t entriesAnnounced = 0;
    std::uint32_t entriesRead = 0;        // records read from the file
    std::uint32_t accountsRefused = 0;    // read but refused by the core
    std::uint32_t entriesRefused = 0;     // read but refused by the core
    std::vector<int> accountRefusals;     // the core's error number for each refused account
    std::vector<int> entryRefusals;       // the core's error number for each refused entry

    bool HasRefusals() const { return accountsRefused != 0 || entriesRefused != 0; }
};

// What the document passes to the engine block reader.
struct EngineReadOptions {
    std::uint16_t version = 0;         // the format version read from the file
    std::uint16_t creatorMajor = 8;    // program revision that created the file (header words 1, 2)
    std::uint16_t creatorMinor = 18;
    bool keepFileOrder = false;        // accounts appended in file order, not inserted by number
    bool zeroAmounts = false;          // file option bit 0x4000: entries may have a zero amount
    bool keepComments = false;         // file option bit 0x20000000 or 0x20: every entry keeps its comment
};

// Creates a core in *core and reads the engine block into it. 0, or 41206 (no core) when the core
// cannot be created. Archive exceptions (a short file) pass through with the core left in *core for
// the caller to free and the counts telling how far the reading came.
int vedrin_fichier_ouvre(plat::Archive& ar, Vizadu** core, const EngineReadOptions& options,
                         EngineReadCounts& counts);

// Puts the entries of every journal but the pre-entered one in date order (unsigned day numbers)
// when they are not; the pre-entered entries keep their places. True when something moved.
bool SortEntriesByDate(Vizadu* core);

}  // namespace fileformat
