#include "libquessa/webservices/types/enumerations.h"

#include <stdexcept>

namespace Corvant::WebServices::Types {

EnumTable::EnumTable(std::string_view memberList) : texts_{"_InternalError", ""}
{
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    while (!memberList.empty()) {
        const std::size_t comma = memberList.find(',');
        std::string_view item = memberList.substr(0, comma);
        memberList = comma == std::string_view::npos ? std::string_view() : memberList.substr(comma + 1);
        const auto first = item.find_first_not_of(kBlanks);
        if (first == std::string_view::npos) continue;
        item = item.substr(first, item.find_last_not_of(kBlanks) - first + 1);
        std::string text(item);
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
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i] == text) return static_cast<std::int32_t>(i);
    return kInternalError;
}

}  // namespace Corvant::WebServices::Types
