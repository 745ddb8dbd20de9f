/*
 * Converts rate texts to counts of millionths and back. Both parsers share ReadMillionths, which
 * reads a sign, integer digits and up to six decimals into 64 bits. ParseRateText clamps the
 * result for typed input, while TryParseRateText refuses anything but a whole number within range.
 */
#include "cambiol/rate_text.h"

#include <limits>

#include "platform/base/cformat.h"

namespace {

constexpr int kDecimals = 6;

std::int32_t Clamp(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}


// Integer part and the first six decimals as one count of millionths, 64 bits wide so that the caller
// can judge the range; *rest receives the position after the last character read.
std::int64_t ReadMillionths(std::string_view text, std::size_t* rest, bool* anyDigit) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t value = 0;
    // Digits past this bound are still read but no longer added, so "99999999999999" ends far
    // above the 32-bit range without overflowing and is then clamped or refused.
    const std::int64_t limit = std::int64_t{1} << 40;  // far beyond any 32-bit rate, far below overflow
    *anyDigit = false;
    for (; at < text.size() && plat::IsAsciiDigit(text[at]); ++at) {
        *anyDigit = true;
        if (value < limit) value = value * 10 + (text[at] - '0');
    }
    int decimals = 0;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && plat::IsAsciiDigit(text[at]); ++at) {
            *anyDigit = true;
            if (decimals < kDecimals) {
                if (value < limit) value = value * 10 + (text[at] - '0');
                ++decimals;
            }
        }
    }
    // Pads the value to six decimals: "1.25" is read as 125 with two decimals and becomes 1250000.
    for (; decimals < kDecimals; ++decimals)
        if (value < limit) value *= 10;
    *rest = at;
    return negative ? -value : value;
}

}  // namespace

std::int32_t ParseRateText(std::string_view text) {
    std::size_t rest = 0;
    bool anyDigit = false;
    const std::int64_t value = ReadMillionths(text, &rest, &anyDigit);
    return anyDigit ? Clamp(value) : 0;
}

std::optional<std::int32_t> TryParseRateText(std::string_view text) {
    if (text.empty()) return 0;
    // ReadMillionths accepts a leading "+", but the stored form does not.
    if (text[0] == '+') return std::nullopt;
    std::size_t rest = 0;
    bool anyDigit = false;
    const std::int64_t value = ReadMillionths(text, &rest, &anyDigit);
    // Trailing text such as "1.5x" and a lone "-" are refused here, whereas ParseRateText gives
    // 1500000 and 0 for them.
    if (!anyDigit || rest != text.size()) return std::nullopt;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string FormatRateText(std::int32_t millionths) {
    const bool negative = millionths < 0;
    // Negating through 64 bits keeps the lowest 32-bit value from overflowing.
    std::uint64_t value = negative ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(millionths))
                                   : static_cast<std::uint64_t>(millionths);
    int stripped = 0;
    while (value != 0 && stripped < kDecimals && value % 10 == 0) {
        value /= 10;
        ++stripped;
    }
    std::string digits = std::to_string(value);
    // -7 keeps all six decimals: "7" is padded to "0000007", the point goes before the last six
    // digits, and the result is "-0.000007".
    const std::size_t wanted = static_cast<std::size_t>(kDecimals + 1 - stripped);
    if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
    if (stripped < kDecimals) digits.insert(digits.size() - static_cast<std::size_t>(kDecimals - stripped), 1, '.');
    return negative ? "-" + digits : digits;
}
