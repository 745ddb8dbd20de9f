// Grouped integers, trimmed decimal texts, percentage sums and hexadecimal word lists.
#include "vizadu/text/amount_text.h"

#include "platform/base/cformat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vizui {
namespace {

// Both '.' and ',' count as decimal point, so texts written either way are trimmed alike.
bool IsDecimalSeparator(char c) { return c == '.' || c == ','; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string FormatIntGrouped(std::int32_t value, bool grouped) {
    const std::string plain = std::to_string(value);
    if (!grouped) return plain;
    // The sign is copied first and only digits are grouped; an apostrophe follows each digit that
    // still has a multiple of three digits behind it, so -1234567 gives "-1'234'567".
    const std::size_t sign = plain[0] == '-' ? 1 : 0;
    std::string out = plain.substr(0, sign);
    for (std::size_t i = sign; i < plain.size(); ++i) {
        out += plain[i];
        const std::size_t toCome = plain.size() - i - 1;
        if (toCome > 0 && toCome % 3 == 0) out += '\'';
    }
    return out;
}

void TrimDecimalZeros(std::string& text) {
    if (text.find_first_of(".,") == std::string::npos) return;
    // A separator at the very end goes alone ("12." -> "12"). Otherwise zeros go one by one until
    // a non-zero digit or the separator is reached, so "100.0" ends as "100" and its integer zeros
    // stay.
    if (IsDecimalSeparator(text.back())) {
        text.pop_back();
        return;
    }
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
        if (!text.empty() && IsDecimalSeparator(text.back())) {
            text.pop_back();
            return;
        }
    }
}

float TextToFloat(std::string_view text) {
    return plat::ParseFloatC(text);
}

std::int64_t IntPower(std::int64_t base, int exponent) {
    std::int64_t result = 1;
    // A negative exponent also gives 1, since the loop does not run.
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

std::int32_t MulDivDouble(std::int32_t a, std::int32_t b, std::int32_t c) {
    // The product is formed in double, so it cannot overflow 32 bits before the division: 7 * 3 /
    // 2 = 10.5 gives 10, and -10.5 gives -10.
    const double q = std::trunc(static_cast<double>(a) * b / c);
    // Out of range the conversion would be undefined: the nearest 32-bit value stands for it.
    if (q >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (q <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<std::int32_t>(q);
}

void Int64Sub(std::int64_t a, std::int64_t b, std::int64_t& out) {
    // Subtracting as unsigned wraps modulo 2^64 instead of overflowing a signed value: INT64_MIN -
    // 1 yields INT64_MAX.
    out = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

bool ShowListPercentSum(const std::vector<float>& percentages, std::string& sumText) {
    float sum = 0;
    for (float p : percentages) sum += p;
    sumText = plat::FormatC("%.2f", static_cast<double>(sum));
    // Comparing the two-decimal texts accepts any sum that rounds to 100.00, such as 99.996, but
    // not 99.99.
    return sumText == plat::FormatC("%.2f", 100.0);
}

void ParseHexWords(std::string_view text, std::vector<std::uint32_t>& words) {
    if (text.empty()) return;
    words.clear();
    // Each group starts eight characters after the previous one, whatever its content:
    // "1234567890ab" gives 0x12345678 and 0x90ab. A bad character cuts only its own group short.
    for (std::size_t start = 0; start < text.size(); start += 8) {
        std::uint32_t value = 0;
        for (std::size_t i = start; i < std::min(start + 8, text.size()); ++i) {
            const int digit = HexValue(text[i]);
            if (digit < 0) break;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        words.push_back(value);
    }
}

std::string IntsToHex(const std::vector<std::int32_t>& values) {
    std::string out;
    char buf[16];
    for (std::int32_t v : values) {
        // The unsigned cast writes negative values in two's complement, so -1 becomes "ffffffff".
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
        out += buf;
    }
    return out;
}

void FormatFloat(std::string& out, float value, bool keepPointZero, int decimals) {
    // A value that only rounds to zero, such as 0.00001 with four decimals, becomes "0.0000", then
    // "0.", and ends as "0.0" or "0".
    if (value == 0) {
        out = "0";
        return;
    }
    out = decimals == -1 ? plat::FormatC("%2.4f", static_cast<double>(value))
                         : plat::FormatC("%2.*f", decimals, static_cast<double>(value));
    // Zeros are only useless after the point: 10 written without decimals keeps its zero.
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
    }
    if (!out.empty() && out.front() == '.') out.insert(0, "0");
    // With decimals 2 the value 3 is written "3.00" and trimmed to "3.", then leaves as "3.0" or
    // "3".
    if (!out.empty() && out.back() == '.') {
        if (keepPointZero) {
            out += '0';
        } else {
            out.pop_back();
        }
    }
}

bool FloatEquals(float a, float b) { return std::fabs(a - b) < 0.001f; }

}  // namespace vizui
