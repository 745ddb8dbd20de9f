// Helpers shared by the value types of this folder only.
#pragma once

#include <string_view>

namespace Corvant::WebServices::Types::detail {

// The text without the C locale's white space at either end.
inline std::string_view TrimBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace Corvant::WebServices::Types::detail
