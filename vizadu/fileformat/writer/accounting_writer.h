// The accounting file writer: chooses the format version, writes the header, hands the body blocks
// 1 to 49 to their writers in their fixed order, writes the engine block with the books and the kept
// tail, and saves the whole through a buffered archive over a disk file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/writer/file_header.h"
#include "vizadu/fileformat/writer/format_version.h"

namespace plat {
class Archive;
}
struct Vizadu;

namespace fileformat {

// Writes body block n (1 to 49, never 44) of the given format version.
using BodyBlockWriter = std::function<void(plat::Archive& ar, int block, std::uint16_t version)>;

// What one save needs besides the books.
struct SaveInput {
    FileHeaderData header;
    FormatFeatures features;
    std::vector<std::uint32_t> attachmentSets;  // numbers of the document's attachment-set list
    MultipleEnEdition edited;                   // multiple entry being edited, number 0 when none
    bool anonymise = false;
    std::vector<std::uint8_t> keptTail;         // bytes the reader found after the engine block
    BodyBlockWriter bodyBlocks;                 // null: no body blocks (engine exchange files)
};

// What a save leaves for the document.
struct SaveResult {
    std::uint16_t version = 0;       // format version written
    std::uint16_t need = 0;          // minimum version of the document after the save
    std::uint16_t needBase = 0;      // lowest version it can be written in, 0 without limit
};

// Writes the whole file into a storing archive; archive exceptions pass through.
SaveResult WriteToArchive(plat::Archive& ar, Vizadu* core, VersionState& versions, const SaveInput& input);

// Blocks in the order they are written, for a format version (no 44; 34 is traced from 101 on only,
// below that its content follows block 33 directly).
std::vector<int> BodyBlockOrder();

// Creates (or truncates) the file and writes it through a buffered archive. 0, or 41228 when creating,
// writing, flushing or closing fails (a full disk included); errorText then receives the cause.
int SaveToFile(const std::filesystem::path& path, const std::function<void(plat::Archive&)>& write,
               std::string* errorText = nullptr);

}  // namespace fileformat
