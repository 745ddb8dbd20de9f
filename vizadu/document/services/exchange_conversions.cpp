/*
 * Converts foreign-currency amounts to and from the base currency. Each conversion computes in
 * double precision on the raw fixed-point integers, working on the magnitude of the amount. It
 * then rounds the result through its six-decimal text to tenths of a hundredth, and from there
 * half up to hundredths. The sign is put back after rounding, so rounding is symmetric around
 * zero.
 */
#include "vizadu/document/services/exchange_conversions.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/base/cformat.h"

namespace {

// Tenths of a hundredth to hundredths, a remainder of 5 or more rounding up (the value is not negative).
Montant DixiemesEnCentiemes(Montant tenths)
{
    // The value is never negative here, so the remainder test rounds half up. For example, 1234
    // tenths gives 123, and 1235 gives 124.
    return tenths / 10 + (tenths % 10 >= 5 ? 1 : 0);
}

}  // namespace

Montant PartieEntiereSixDecimales(double x)
{
    // The value goes through text so that rounding at the sixth decimal happens before the whole
    // part is cut off, matching the stored books.
    const std::string text = plat::FormatC("%.6f", x);
    const std::size_t point = text.find('.');
    Montant value = 0;
    const char* last = text.data() + (point == std::string::npos ? text.size() : point);
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<Montant>::max();
    // When the text does not start with a digit, nothing is parsed and the result is 0.
    return ptr == text.data() ? 0 : value;
}

Montant ConvertToBase(Montant currencyAmount, Montant rate, std::int32_t unit)
{
    // A unit of 0 counts as 1, which keeps the division below from dividing by zero.
    if (unit == 0) unit = 1;
    const bool negative = currencyAmount < 0;
    const double a = negative ? -static_cast<double>(currencyAmount) : static_cast<double>(currencyAmount);
    const double r = static_cast<double>(rate) / static_cast<double>(kCoursUnite);
    // The order of the operations fixes the last digit, as the stored books were computed.
    const double x = r * a * 10 / unit;
    // Take an amount of 10000 (100.00) at rate 1050000 with unit 1. Then x = 1.05 × 10000 × 10 =
    // 105000 tenths, which gives 10500, that is 105.00.
    const Montant result = DixiemesEnCentiemes(PartieEntiereSixDecimales(x < 0 ? -x : x));
    // The result is negative when exactly one of the amount and the rate over the unit is
    // negative.
    return negative != (x < 0) ? -result : result;
}

Montant ConvertFromBase(Montant baseAmount, Montant rate, std::int32_t unit)
{
    const double r = static_cast<double>(rate) / static_cast<double>(kCoursUnite);
    // A zero rate returns 0 rather than dividing by zero.
    if (r == 0) return 0;
    const bool negative = baseAmount < 0;
    const double a = negative ? -static_cast<double>(baseAmount) : static_cast<double>(baseAmount);
    // Take a base amount of 10500 at rate 1.05 with unit 1. Then x = 10500 / 1.05 × 10 = 100000
    // tenths, which gives 10000. A unit of 0 is not replaced here, so it gives 0.
    const double x = unit * a / r * 10;
    const Montant result = DixiemesEnCentiemes(PartieEntiereSixDecimales(x < 0 ? -x : x));
    return negative != (x < 0) ? -result : result;
}
