/*
 * Reads JSON texts into a property tree, tests the kind of a node from the tree's shape, and turns
 * a number's text into a 32-bit integer without floating point. ReadNumber follows JSON's number
 * grammar to split the text into a sign, significant digits and a power of ten. Scaled then shifts
 * that decimal by 6 places for millionths or by 0 for the whole part, and truncates. Plain values
 * are text in the tree, array children have empty keys and object children have named keys.
 */
#include "cambiol/json_reader.h"

#include <boost/property_tree/json_parser.hpp>

#include <limits>
#include <sstream>

#include "platform/base/cformat.h"

namespace {

// The digits of a JSON number and the power of ten that scales them: value = digits * 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading zeros
    long exponent = 0;
};

std::optional<Decimal> ReadNumber(std::string_view text) {
    Decimal number;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') number.negative = true, ++at;
    const std::size_t intStart = at;
    while (at < text.size() && plat::IsAsciiDigit(text[at])) number.digits += text[at++];
    // At least one integer digit is needed, and a leading zero only on its own: "0.5" passes,
    // while "05" and ".5" fail.
    if (at == intStart || (at - intStart > 1 && text[intStart] == '0')) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        // Each fractional digit joins the digits and lowers the exponent by one, so "0.8123" gives
        // digits 08123 and exponent -4.
        const std::size_t fracStart = ++at;
        while (at < text.size() && plat::IsAsciiDigit(text[at])) number.digits += text[at++], --number.exponent;
        if (at == fracStart) return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        const std::size_t expStart = at;
        long exponent = 0;
        while (at < text.size() && plat::IsAsciiDigit(text[at])) {
            // Digits past 100000 are still read but no longer added, so a huge exponent cannot
            // overflow long; Scaled then turns it into nothing or zero.
            if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
            ++at;
        }
        if (at == expStart) return std::nullopt;
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    // Any trailing text, spaces included, means the text is no number.
    if (at != text.size()) return std::nullopt;
    const std::size_t firstNonZero = number.digits.find_first_not_of('0');
    // Digits that are all zeros become empty, and Scaled reads that as 0 whatever the sign or
    // exponent, so "-0.0" gives 0.
    number.digits = firstNonZero == std::string::npos ? "" : number.digits.substr(firstNonZero);
    return number;
}

// digits * 10^(exponent + shift), truncated toward zero; nothing beyond the 31-bit range.
std::optional<std::int32_t> Scaled(const Decimal& number, long shift) {
    if (number.digits.empty()) return 0;
    // Any nonzero negative value is refused, since the accepted range starts at 0.
    if (number.negative) return std::nullopt;
    const long power = number.exponent + shift;
    // "0.8123" is held as 8123 with exponent -4; shifted by 6 it has power 2 and kept 6, so the
    // loop takes 8,1,2,3 and then two padding zeros: 812300.
    const long kept = static_cast<long>(number.digits.size()) + power;  // digits left of the point
    // After the shift the value is below one unit, so it truncates to 0, as "0.0000001" does for
    // millionths.
    if (kept <= 0) return 0;
    // Eleven or more digits always exceed 2147483647; ten digits may or may not, and the check
    // after the loop settles that case.
    if (kept > 10) return std::nullopt;
    std::int64_t value = 0;
    for (long i = 0; i < kept; ++i)
        value = value * 10 + (i < static_cast<long>(number.digits.size()) ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<JsonValue> JsonParse(std::string_view text) {
    std::istringstream in{std::string(text)};
    JsonValue tree;
    try {
        boost::property_tree::read_json(in, tree);
    } catch (const boost::property_tree::json_parser_error&) {
        return std::nullopt;
    }
    return tree;
}

// read_json keeps JSON null as a leaf with the text null, so a JSON string "null" reads the same.
bool JsonIsNull(const JsonValue& value) { return value.empty() && value.data() == "null"; }

bool JsonIsArray(const JsonValue& value) {
    // A node without data or children passes, so {}, [] and the string "" all count as arrays.
    if (!value.data().empty()) return false;
    for (const auto& [key, child] : value)
        if (!key.empty()) return false;
    return true;
}

bool JsonIsObject(const JsonValue& value) {
    // Only the first child's key is checked, and an empty object fails here because it has no
    // children.
    return value.data().empty() && !value.empty() && !value.begin()->first.empty();
}

std::optional<std::int32_t> JsonNumberToMillionths(std::string_view number) {
    const std::optional<Decimal> decimal = ReadNumber(number);
    // A shift of 6 multiplies by a million: "1.5" gives 1500000, and "0.0000019" gives 1 because
    // its seventh decimal is cut off.
    return decimal ? Scaled(*decimal, 6) : std::nullopt;
}

std::optional<std::int32_t> JsonNumberToWhole(std::string_view number) {
    const std::optional<Decimal> decimal = ReadNumber(number);
    return decimal ? Scaled(*decimal, 0) : std::nullopt;
}
