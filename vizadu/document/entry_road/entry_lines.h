// Whole-book questions about entries (the dates of the first and last entry, multiple entries that mix
// sides), moving a line with its run, and the fields of a fixed-column import line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CVedrinDoc;
struct Vizadu;

// Moves the line at index of the current list, with its VAT-linked run or (wholeMultiple) its multiple
// entry, by one place in direction; the engine's count of places moved, non-zero marking the document
// modified.
int MoveMultipleEcriture(CVedrinDoc& doc, int index, int direction, bool wholeMultiple);
// Some multiple entry, pre-entered ones included, has lines with the placeholder as debit and lines
// without it.
bool HasMultipleMixte(const Vizadu* core);
// Date of the last entry in book order, pre-entered ones aside; 0 when none.
std::int32_t GetDateDerniereEcriture(const Vizadu* core);
// Earliest date of an entry that is not an opening entry; 2147483647 when none.
std::int32_t GetDatePremiereEcriture(const Vizadu* core);

// Longest field an import line may give; a longer one refuses the line.
inline constexpr std::size_t kChampImportMax = 255;
// The characters from..to (exclusive) of line, stopping at a line feed, without trailing blanks.
// False when the field is longer than kChampImportMax (out is then empty).
bool ExtraitChampTexte(std::string_view line, std::string& out, std::size_t from, std::size_t to);
// The non-blank characters from..to of line as a normalised number text. False as above.
bool ExtraitChampNombre(std::string_view line, std::string& out, std::size_t from, std::size_t to);
