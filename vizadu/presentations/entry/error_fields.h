// Which field of the entry line an error of the entry's commit points at, so that the focus goes
// back there once the message was shown.
#pragma once

namespace entryline {

// The combo of VAT codes: its errors put the focus there and move nothing else.
inline constexpr int kChampCodeTVA = 120;

// The field id (101 to 133, or the VAT combo 120) for an error number in the shown presentation
// kind; 0 when the error names no field (the focus stays where it is).
int ChampPourErreur(int error, int kind);

}  // namespace entryline
