// Money amounts: signed 64-bit counts of hundredths (quantities count thousandths, rates on entries
// millionths). These helpers are the only arithmetic the engine and the presentations apply to
// amounts; each rounding helper is named for its rule and nothing here goes through floating point
// except DoubleArrondi, whose argument is already a double.
#pragma once

#include <cstdint>

using Montant = std::int64_t;  // hundredths of the currency unit; 1.00 is 100

Montant MontantFromInt(std::int32_t n);

Montant MontantAdd(Montant a, Montant b);
Montant MontantSub(Montant a, Montant b);
Montant MontantNeg(Montant a);
Montant MontantAddTo(Montant& a, Montant b);     // a += b, returns a
Montant MontantSubFrom(Montant& a, Montant b);   // a -= b, returns a
Montant MontantNegate(Montant& a);               // a = -a, returns a
Montant MontantMul(Montant a, Montant b);
Montant MontantMulBy(Montant& a, Montant b);

// Division truncates toward zero; the divisor must not be 0 (callers test it, or use MontantDivSafe).
Montant MontantDiv(Montant a, Montant b);
Montant MontantDivBy(Montant& a, Montant b);
Montant MontantMod(Montant a, Montant b);        // remainder with the sign of a
Montant MontantDivSafe(Montant a, Montant b);    // a / b, or 0 when b is 0
// a *= n when multiply, else a /= n truncated toward zero; n must not be 0 when dividing.
Montant MontantMulDivInt(Montant& a, std::int32_t n, bool multiply);

Montant MontantAbs(Montant a);
int MontantSigne(Montant a);                     // -1, 0 or 1
int MontantCompare(Montant a, Montant b);        // -1, 0 or 1, signed

// Rounds to a whole unit (multiple of 100): a magnitude remainder of 50 or more goes up, sign kept.
Montant MontantArrondiUnite(Montant& a);
// Brings an amount carrying four extra decimals (1.00 = 1,000,000) back to hundredths. To the cent:
// a remainder above half goes up, an exact half goes down. Otherwise to 0.05: 2.5 and 7.5 hundredths
// go up. The sign is set aside and put back, so negative values mirror positive ones.
Montant MontantArrondi4Dec(Montant& a, bool toCent);
// a as a whole percentage of b: hundredths of a percent truncated, then half away from zero.
// b must not be 0.
Montant MontantPourcent(Montant a, Montant b);
// x rounded to the nearest whole number, halves away from zero.
double DoubleArrondi(double x);

// The range of an amount from outside (typed, imported or read from a file): every 64-bit value
// whose negation is one too, so that an amount can always change sign. The smallest 64-bit value
// lies outside.
inline constexpr Montant kMontantMax = INT64_MAX;
inline constexpr Montant kMontantMin = -INT64_MAX;
bool MontantDansPlage(Montant a);
// Exact arithmetic within that range: true and the result in *out, or false (and *out untouched)
// when the exact result lies outside. No rounding and no wrap-around.
bool MontantAddDansPlage(Montant a, Montant b, Montant* out);
bool MontantMulDansPlage(Montant a, Montant b, Montant* out);
// Reading a number digit by digit: *value × 10 + digit, false (and *value unspecified) when that
// leaves the range.
bool MontantAjouteChiffre(Montant* value, int digit);
