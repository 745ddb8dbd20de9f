// The text form of a monthly rate. A rate is a signed count of millionths of the reference currency
// (1.25 is 1250000); its text has at most six decimals, further ones are cut off, never rounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rate of a typed text: the decimal number at its start, cut after six decimals (".5" gives
// 500000, "1.1234567" gives 1123456). A text holding no number gives 0; a value beyond the 32-bit range
// is held at its nearest end.
std::int32_t ParseRateText(std::string_view text);

// The strict form for stored tables: empty (no rate) or an optional "-", digits and an optional point
// with digits, the whole text and within 32 bits; nothing for anything else.
std::optional<std::int32_t> TryParseRateText(std::string_view text);

// The fewest decimals that keep the value: 0 is "0.000000", 1000000 is "1", 500000 is "0.5",
// 100500000 is "100.5"; a negative rate carries a leading "-".
std::string FormatRateText(std::int32_t millionths);
