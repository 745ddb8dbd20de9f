// A look into another accounting file without loading its books: the reader stops after the
// settings blocks and the after-load pass never runs. The merge dialog and the creation of a new
// file from a model read the title, the merge record and the settings they need this way. Also the
// relative path between two files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/records/fusion_file_record.h"
#include "vizadu/fileformat/reader/accounting_reader.h"

class CVedrinDoc;

// Gives the reader of the body blocks over the temporary document. Without one, the program's own
// block serializers read them, the opening-password question left out.
using DocBlockReaderFactory = std::function<fileformat::BodyBlockReader(CVedrinDoc& doc)>;

// What a look into a file copies out.
struct PeekInfo {
    std::string titre;                  // the accounting's title
    std::array<std::uint32_t, 4> identite{};  // the file's identifier
    FusionFileRecord fusion;            // the merge record of the header
    int nbFusions = 0;                  // member files of a merge listed in the file
    bool sansCodesTVA = false;          // the file is not in VAT-codes mode
    std::uint16_t versionMajeure = 0;   // revision words of the header
    std::uint16_t versionMineure = 0;
    std::uint16_t version = 0;          // format version
    std::string monnaieBase;            // reference currency
    std::int32_t dateMin = 0, dateMax = 0;  // the accounting year, day numbers
    std::int32_t nbComptes = 0;         // accounts of the books when the file was saved
    bool plusieursLangues = false;      // the chart has more than one plan language
    std::int32_t langueCourante = 0;    // its current plan language
    std::vector<int> languesStandard;   // its plan languages that stand for a standard language
};

// True and the settings when the file was read; false (and an empty title) when it cannot be opened
// or its header or settings are damaged or of a newer program.
bool PeekAccountingFile(const std::string& path, PeekInfo& out, const DocBlockReaderFactory& blocks = {});

// The path of the target relative to the folder of the base file, with '/' between its parts and no
// leading "./"; empty when there is none (one path relative and the other not, or another drive).
// Both separators are accepted.
std::string RelativePathTo(const std::string& target, const std::string& base);
