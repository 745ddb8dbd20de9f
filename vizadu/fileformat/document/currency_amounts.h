// Currency conversions of entry amounts and the check of the file's currency definitions. Rates are
// millionths (1.000000 is 1,000,000) for `unit` units of the currency; amounts are hundredths.
//
// The conversions compute in floating point on the raw integers, write the result with six decimals,
// take its whole part and then divide it by 10, a remainder of 5 or more rounding away from zero; the
// sign comes from the converted amount.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;

namespace fileformat {

// A base-currency amount in the currency: |base| x unit / rate x 10, rounded as above; 0 when the
// rate is 0.
Montant ConvertFromBase(Montant base, Montant rate, std::uint32_t unit);

// The rate that turns foreign into base: base / foreign x unit x 1,000,000, whole part taken, signs
// kept; 0 when foreign is 0.
Montant ComputeRate(Montant base, Montant foreign, std::uint32_t unit);

// The number of currencies of the document whose rate or unit is 0 (a record without a rate counts); when there is one or more, text becomes message
// 41289 with that number, else it is left as it was.
int CountBadCurrencies(const CVedrinDoc& doc, std::string& text);

}  // namespace fileformat
