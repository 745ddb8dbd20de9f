// Shared pieces of the body-block writers and readers; no other folder includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/document/core/blocks.h"
#include "vizadu/fileformat/reader/accounting_reader.h"

class CVedrinDoc;
class CDualArchive;

namespace fileformat::detail {

inline constexpr int kMotsDePasse = 4;  // the passwords a file keeps, each with its journals and rights

struct WriteCtx {
    plat::Archive& ar;
    CVedrinDoc& doc;
    DocBlocsFichier& b;
    std::uint16_t version;
    bool anonymise;
};

struct ReadCtx {
    plat::Archive& ar;
    CVedrinDoc& doc;
    DocBlocsFichier& b;
    ReadState& state;
    std::uint16_t v() const { return state.version; }
};

// The block groups, one per source file.
void WriteSettingsGroup(WriteCtx& c, int block);   // 1 to 4
void ReadSettingsGroup(ReadCtx& c, int block);
void WriteVatGroup(WriteCtx& c, int block);        // 5 to 8
void ReadVatGroup(ReadCtx& c, int block);
void WriteTextsGroup(WriteCtx& c, int block);      // 9 to 16
void ReadTextsGroup(ReadCtx& c, int block);
void WriteTextBlocksGroup(WriteCtx& c, int block); // 17 to 28
void ReadTextBlocksGroup(ReadCtx& c, int block);
void WriteHistoryGroup(WriteCtx& c, int block);    // 29 to 36
void ReadHistoryGroup(ReadCtx& c, int block);
void WriteLateGroup(WriteCtx& c, int block);       // 46 to 49
void ReadLateGroup(ReadCtx& c, int block);

// Reads values from the file and copies each into a second archive, so that a body this program does
// not hold in its own form can be written back byte for byte.
class Tee {
public:
    explicit Tee(plat::Archive& in);
    std::uint8_t Byte();
    std::uint16_t Word();
    std::uint32_t Dword();
    std::string String();
    std::uint32_t Count();
    void Raw(std::size_t n);
    // The bytes copied so far; ends the copy.
    std::vector<std::uint8_t> Take();

private:
    plat::Archive& in_;
    plat::MemFile file_;
    plat::Archive out_;
};

// Raises the archive's generic exception for a body this program cannot read past.
[[noreturn]] void Unreadable(const char* what);

// The version from which block 5 and the first DWORD of block 6 are in the file.
bool HasVatBlock(std::uint16_t version, bool municipal);

// A column table: `count` values from the layout's first one as WORDs.
void WriteColumnWords(plat::Archive& ar, const DocColonnes& colonnes, int layout, int count);
// Reads `count` WORDs of a layout; the table replaces the document's when it is not all zeros and,
// when the layout's column count is known, holds 1000 at that index.
void ReadColumnWords(plat::Archive& ar, DocColonnes& colonnes, int layout, int count);

}  // namespace fileformat::detail
