// The accounting file reader: checks and reads the header, hands the body blocks 1 to 49 to their
// readers in the order they were written, reads the engine block into a fresh core and keeps every
// byte after it so the next save writes them back unchanged.
//
// Failures are archive exceptions: cause 101 for a damaged header, 100 for a file of a newer program,
// 3 for a file that ends before its known blocks do (the counts then say how far the books came).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/fileformat/reader/engine_block_reader.h"
#include "vizadu/fileformat/writer/file_header.h"

namespace plat {
class Archive;
}
struct Vizadu;

namespace fileformat {

inline constexpr std::uint16_t kNewestGeneration = 27;
inline constexpr std::size_t kKeptTailStep = 8192;

// What the reader has learnt so far; the body block readers read the file's version into it (block 1
// starts with it) and set the engine options that the settings of block 1 decide.
struct ReadState {
    std::uint16_t major = 0;       // program revision that wrote the file (header words 1, 2)
    std::uint16_t minor = 0;
    std::uint16_t generation = 0;  // 0 for files older than the generation word
    std::uint16_t version = 0;     // the file's format version
    bool municipal = false;        // municipal rules apply (program mode and no old-format bypass)
    bool oldArchive = false;       // an old municipal file: blocks 1 to 5 and 8 read with its variants
    EngineReadOptions engine;
};

// Reads body block n (1 to 49, never 44) of the file.
using BodyBlockReader = std::function<void(plat::Archive& ar, int block, ReadState& state)>;
// Reads a whole file of an old municipal program (revision 5.04 or below) from after its first two words.
using OldArchiveReader = std::function<void(plat::Archive& ar, ReadState& state)>;

// The road the reading takes.
struct ReadInput {
    bool municipal = false;         // the program runs in the municipal mode
    bool oldFormatBypass = false;   // read as outside the municipal mode (VAT definitions import)
    bool settingsOnly = false;      // stop after the settings, before the books
    bool qmMode = false;            // presentation kind 1 is shown as 0
    BodyBlockReader bodyBlocks;     // null: an engine exchange file without body blocks
    OldArchiveReader oldArchive;    // null: old municipal files are refused as damaged
};

// Everything the reading produced. The core belongs to the caller also when the reading failed.
struct ReadResult {
    ReadState state;
    FileHeaderData header;
    EngineReadCounts counts;
    std::unique_ptr<Vizadu, int (*)(Vizadu*)> core{nullptr, nullptr};
    std::vector<std::uint8_t> keptTail;  // bytes after the engine block
    int refusal = 0;                 // 1 damaged or newer, -1 password refused
    bool fallbackRequest = false;    // a settings-only read met a newer file
    bool newer = false;              // written by a newer program
    bool endReached = false;         // every known block was read
};

// Reads the whole file into result. Archive exceptions carry causes 3, 100 and 101 (see above).
void ReadFromArchive(plat::Archive& ar, const ReadInput& input, ReadResult& result);

// The header checks and fields (everything before block 1); raises 101 or 100.
void ReadFileHeader(plat::Archive& ar, const ReadInput& input, ReadResult& result);

// A text list: WORD count, then per text WORD id and STRING.
std::vector<std::pair<std::uint16_t, std::string>> ReadTextList(plat::Archive& ar);

// Empties tail and appends every byte the archive still delivers, up to its end.
void ReadKeptTail(plat::Archive& ar, std::vector<std::uint8_t>& tail);

// The lowest format version that writes a generation, for reading an engine block whose file has no
// block 1 to say its version; 0 for a generation no version writes.
std::uint16_t VersionOfGeneration(std::uint16_t generation);

}  // namespace fileformat
