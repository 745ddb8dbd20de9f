// The saved VAT statements of the statement sequence in block 33 (from format version 101): a text
// block, then the business-reference counters and the current index straight in the archive.
//
// Text block (every value as hexadecimal text, a string as its length then its characters):
//   STRING "DecomptesTVANew" (read back, not checked); WORD count (concordance statements are left
//   out below version 102); per statement: DWORD code-line count; per code line: set 0 turnover and
//   tax (each DWORD low, LONG high), WORD code id, sets 2 and 1 (turnover, tax; 8 x 32-bit);
//   DWORD start, DWORD end (day numbers); STRING name; STRINGs contact, date prefix, phone; STRING
//   date text; STRING state keys ("finalized", "businessReference", "finalizeddate", "lastMode",
//   "HasBeenPrinted", "HasBeenSent", "DatePrinted", "DateSent"); STRING extra text.
// After it: DWORD counter count, per counter STRING key and DWORD value (key order); DWORD current
// index.
#pragma once

#include <cstdint>

struct DocDecomptesEnreg;
class CDualArchive;
namespace plat {
class Archive;
}

namespace fileformat {

// The text block of the sequence; anonymise replaces the contact texts.
void StoreDecomptesNew(CDualArchive& ar, const DocDecomptesEnreg& decomptes, std::uint16_t version, bool anonymise);
// Appends the statements read to the sequence.
void LoadDecomptesNew(CDualArchive& ar, DocDecomptesEnreg& decomptes);
// The counters and the current index after the text block.
void WriteDeclarationTVA(plat::Archive& ar, const DocDecomptesEnreg& decomptes);
void ReadDeclarationTVA(plat::Archive& ar, DocDecomptesEnreg& decomptes);

}  // namespace fileformat
