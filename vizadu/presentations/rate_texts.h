// The text forms of exchange rates and quantities (six decimals): as the document's amount format
// writes them, optionally without trailing zeros, and the plain form of the description file.
#pragma once

#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;

namespace pres {

// The value with 6 decimals in the document's amount format, zeros written as digits. With strip,
// trailing '0's go while the text is longer than 2 characters and the character before the last is
// not the decimal character: 1.500000 gives 1.5, 2.000000 gives 2.0, 12.345678 stays.
std::string FormatMontantSansZeros(const CVedrinDoc& doc, Montant value, bool strip);
// The rate with 6 decimals, '.' before them and a leading '-' when negative: 1.05 gives 1.050000.
std::string CoursToCString(Montant rate);

}  // namespace pres
