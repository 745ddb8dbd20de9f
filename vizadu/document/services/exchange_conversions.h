// The two conversions between a foreign-currency amount and the base currency at a rate quoted for a
// number of currency units. Rates are 64-bit fixed-point numbers with 6 decimals (1.05 is 1050000);
// amounts are hundredths. Both compute in floating point on the raw integers, take the whole part of
// the six-decimal text of the result (tenths of a hundredth) and divide it by 10, a remainder of 5 or
// more rounding away from zero; the sign is the converted amount's. The stored books were computed
// this way, so the last digit must come out the same.
#pragma once

#include <cstdint>

#include "vizadu/engine/core/montant.h"

inline constexpr Montant kCoursUnite = 1000000;  // a rate of 1.000000

// rate x |currencyAmount| x 10 / unit, rounded as above. A unit of 0 counts as 1.
Montant ConvertToBase(Montant currencyAmount, Montant rate, std::int32_t unit);
// |baseAmount| x unit / rate x 10, rounded as above; 0 when the rate is 0.
Montant ConvertFromBase(Montant baseAmount, Montant rate, std::int32_t unit);
// The whole part of a non-negative double as its six-decimal text gives it (the text rounds at the
// sixth decimal first, so 104999.9999999 reads as 105000); saturates beyond the 64-bit range.
Montant PartieEntiereSixDecimales(double x);
