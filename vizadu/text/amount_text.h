// Number texts of dialogs, lists and printed headings: grouped integers with the apostrophe, decimal
// texts without useless zeros, the sum check of percentage lists and hexadecimal word lists. Money
// amounts in the document's own format are the engine's; these helpers never hold money in floats
// except where a list of percentages is summed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vizui {

// Decimal digits, with `grouped` an apostrophe between groups of three from the right (1'234'567).
// A minus sign stays in front of the grouped digits.
std::string FormatIntGrouped(std::int32_t value, bool grouped);
// Removes trailing zeros after the decimal separator ('.' or ','), and the separator when nothing
// follows it: 12.500 -> 12.5, 12.000 -> 12. A text without separator is left alone.
void TrimDecimalZeros(std::string& text);
float TextToFloat(std::string_view text);  // "%f" in the C locale; 0 when the text holds no number
std::int64_t IntPower(std::int64_t base, int exponent);  // 1 for exponent 0
// a * b / c in double precision, truncated towards zero and kept within the 32-bit range.
std::int32_t MulDivDouble(std::int32_t a, std::int32_t b, std::int32_t c);
void Int64Sub(std::int64_t a, std::int64_t b, std::int64_t& out);  // two's complement a - b
// Sums the percentages in single precision and writes the sum with "%.2f"; true when that text is
// "100.00". The caller shows the text in its control.
bool ShowListPercentSum(const std::vector<float>& percentages, std::string& sumText);
// Refills the list from groups of eight hexadecimal digits (the last may be shorter; each group is
// read up to its first non-hex character). An empty text leaves the list as it was.
void ParseHexWords(std::string_view text, std::vector<std::uint32_t>& words);
std::string IntsToHex(const std::vector<std::int32_t>& values);  // concatenated "%08x" texts

// A float with "%2.4f", or "%2.<decimals>f" when decimals is not -1, without trailing zeros after the
// point; a point left at the end becomes ".0" with `keepPointZero`, else it goes. 0 gives "0".
void FormatFloat(std::string& out, float value, bool keepPointZero, int decimals);
bool FloatEquals(float a, float b);  // |a - b| < 0.001

}  // namespace vizui
