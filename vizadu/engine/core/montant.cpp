/*
 * Implements the amount helpers as plain 64-bit integer arithmetic on hundredths. The rounding
 * helpers set the sign aside, round the magnitude and put the sign back. The range helpers rely on
 * the GCC/Clang overflow built-ins, so that reading a number digit by digit stops at the first
 * step that leaves the range.
 */
#include "vizadu/engine/core/montant.h"

#include <cmath>

Montant MontantFromInt(std::int32_t n) { return static_cast<Montant>(n); }
Montant MontantAdd(Montant a, Montant b) { return a + b; }
Montant MontantSub(Montant a, Montant b) { return a - b; }
Montant MontantNeg(Montant a) { return -a; }
Montant MontantAddTo(Montant& a, Montant b) { return a += b; }
Montant MontantSubFrom(Montant& a, Montant b) { return a -= b; }
Montant MontantNegate(Montant& a) { return a = -a; }
Montant MontantMul(Montant a, Montant b) { return a * b; }
Montant MontantMulBy(Montant& a, Montant b) { return a *= b; }
Montant MontantDiv(Montant a, Montant b) { return a / b; }
Montant MontantDivBy(Montant& a, Montant b) { return a /= b; }
Montant MontantMod(Montant a, Montant b) { return a % b; }
Montant MontantDivSafe(Montant a, Montant b) { return b == 0 ? 0 : a / b; }

Montant MontantMulDivInt(Montant& a, std::int32_t n, bool multiply)
{
    if (multiply)
        return a *= n;
    return a /= n;
}

Montant MontantAbs(Montant a) { return a < 0 ? -a : a; }
int MontantSigne(Montant a) { return a < 0 ? -1 : (a > 0 ? 1 : 0); }
int MontantCompare(Montant a, Montant b) { return a < b ? -1 : (a > b ? 1 : 0); }

Montant MontantArrondiUnite(Montant& a)
{
    const bool negative = a < 0;
    Montant m = negative ? -a : a;
    // Example: 1250 leaves r = 50 and becomes 1300, -1249 becomes -1200.
    const Montant r = m % 100;
    m -= r;
    if (r >= 50)
        m += 100;
    return a = negative ? -m : m;
}

Montant MontantArrondi4Dec(Montant& a, bool toCent)
{
    const bool negative = a < 0;
    Montant m = negative ? -a : a;
    if (toCent) {
        const Montant r = m % 10000;
        if (r > 5000)
            m = m - r + 10000;
    } else {
        const Montant r = m % 100000;
        m -= r;
        if (r >= 25000)
            m += 50000;
        if (r >= 75000)
            m += 50000;
    }
    m /= 10000;
    return a = negative ? -m : m;
}

Montant MontantPourcent(Montant a, Montant b)
{
    // p counts hundredths of a percent: a = 1, b = 3 gives 3333, rounded to 3300, returned as 33.
    Montant p = a * 10000 / b;
    return MontantArrondiUnite(p) / 100;
}

double DoubleArrondi(double x)
{
    const double t = std::trunc(x);
    const double d = x - t;
    if (d >= 0.5 || d <= -0.5)
        return x >= 0 ? t + 1 : t - 1;
    return t;
}

// Only the lower bound is tested, since kMontantMax is INT64_MAX and no value lies above it.
bool MontantDansPlage(Montant a) { return a >= kMontantMin; }

bool MontantAddDansPlage(Montant a, Montant b, Montant* out)
{
    Montant sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || !MontantDansPlage(sum))
        return false;
    *out = sum;
    return true;
}

bool MontantMulDansPlage(Montant a, Montant b, Montant* out)
{
    Montant product = 0;
    if (__builtin_mul_overflow(a, b, &product) || !MontantDansPlage(product))
        return false;
    *out = product;
    return true;
}

bool MontantAjouteChiffre(Montant* value, int digit)
{
    // Example: 922337203685477580 with digit 8 overflows on the addition, so the result is false.
    return MontantMulDansPlage(*value, 10, value) && MontantAddDansPlage(*value, digit, value);
}
