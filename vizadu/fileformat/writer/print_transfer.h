// Moving the print options of a presentation kind between its page set-up record and the document's
// current print settings, the ones block 1 of the accounting file holds.
//
// Print option word bits: presentation name 0x1, accounting title 0x2, page numbers 0x4, print date
// 0x8, column names 0x10, frames 0x20, carried-forward totals 0x40, balance in the heading 0x80,
// orientation 0x400, period 0x800, filter 0x10000, no vertical lines 0x20000, no horizontal lines
// 0x40000, print time 0x80000. The two line bits mean "lines off" in both directions, so the default
// word 0x8083F and a new record (lines on) agree and repeated transfers change nothing.
#pragma once

#include <array>
#include <cstdint>

#include "vizadu/document/core/parts.h"
#include "vizadu/engine/records/presentation_layout.h"

namespace fileformat {

// The document's current print settings as block 1 stores them.
struct CurrentPrintSettings {
    std::array<float, 5> margins{1.0f, 1.0f, 0.0f, 1.0f, 1.0f};  // cm: top, bottom, binding, left, right
    std::uint32_t optionWord = 0x0008083F;
    std::uint16_t lineSpacing = 0;
    std::array<FontRecord, 4> fonts;
    std::array<std::uint8_t, 4> switches{};  // same widths, colours, marks, attachment icons
};

inline constexpr int kLayoutOfSpreadsheet = -1;

// The page set-up record a presentation kind uses: kind 11 shares the record of kind 12, kind 21
// (the spreadsheet) uses its spreadsheet's own record (kLayoutOfSpreadsheet), every other kind its own.
int LayoutKindFor(int kind);

// toDocument: record -> current settings; otherwise current settings -> record.
void TransferPresentationParams(bool toDocument, PresentationLayout& record, CurrentPrintSettings& current);

// A document font as the file's font record describes it, and back; the record's precision, quality
// and pitch bytes are not kept (a read drops them).
FontRecord FontRecordOf(const DocFont& font);
DocFont DocFontOf(const FontRecord& record);

}  // namespace fileformat
