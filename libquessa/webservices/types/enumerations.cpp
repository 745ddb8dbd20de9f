/*
 * Builds the table of one enumeration's texts from its comma-separated member list and maps
 * numbers to texts and back. Slots 0 and 1 are filled before any member, so "$true, $false, $auto"
 * gives _InternalError, the empty text, true, false, auto, with "true" at 2.
 */
#include "libquessa/webservices/types/enumerations.h"

#include <stdexcept>

#include "libquessa/webservices/types/types_internal.h"

namespace Corvant::WebServices::Types {

EnumTable::EnumTable(std::string_view memberList) : texts_{"_InternalError", ""}
{
    while (!memberList.empty()) {
        const std::size_t comma = memberList.find(',');
        std::string_view item = memberList.substr(0, comma);
        // With no comma left, substr takes the rest and the list becomes empty, which ends the
        // loop.
        memberList = comma == std::string_view::npos ? std::string_view() : memberList.substr(comma + 1);
        std::string text(detail::TrimBlanks(item));
        // Dropped before it takes a number, so "a, , b" numbers b as 3.
        if (text.empty()) continue;
        if (const auto dollar = text.find('$'); dollar != std::string::npos) text.erase(dollar, 1);
        texts_.push_back(std::move(text));
    }
}

const std::string& EnumTable::Text(std::int32_t value) const
{
    if (value < 0 || static_cast<std::size_t>(value) >= texts_.size())
        throw std::out_of_range("enumeration value without a text");
    return texts_[static_cast<std::size_t>(value)];
}

std::int32_t EnumTable::Find(std::string_view text) const
{
    // First match wins, so Find("") gives 1, kUnset.
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i] == text) return static_cast<std::int32_t>(i);
    return kInternalError;
}

}  // namespace Corvant::WebServices::Types
