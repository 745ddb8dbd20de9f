// The program's fixed identifiers and start-up tables.
#include "vizadu/app/startup_tables.h"

#include <map>
#include <mutex>
#include <string>

namespace vapp {

namespace {

// Each pair is a small icon id and its large icon id, searched front to back by LargeIconOf; a
// small id not listed here has no large icon.
constexpr std::pair<int, int> kLargeIcons[] = {{131, 135}, {132, 136}, {133, 138}, {142, 144}, {143, 145},
                                               {147, 146}, {148, 149}, {150, 151}, {152, 153}, {154, 155},
                                               {158, 159}, {312, 313}, {315, 314}, {481, 486}, {482, 483}};

// Entry 0 lists the characters that can begin an operator and is skipped by FormulaOperatorText;
// every later entry's code equals its index, so "%" at index 3 has code 3.
constexpr FormulaOperator kFormulaOperators[kFormulaOperatorCount] = {
    {"<>!=*/%+-^&|,", -1, -1},
    {"*", 19, 1}, {"/", 19, 2}, {"%", 18, 3}, {"-", 16, 4}, {"+", 16, 5}, {"^", 15, 6}, {"&", 15, 7},
    {"|", 15, 8}, {"&&", 14, 9}, {"||", 14, 10}, {"==", 13, 11}, {"<", 13, 12}, {">", 13, 13},
    {">=", 13, 14}, {"!=", 13, 15}, {"<=", 13, 16}, {",", 12, 17},
};

}  // namespace

unsigned RegisterWindowMessageName(std::string_view name)
{
    static std::mutex guard;
    static std::map<std::string, unsigned, std::less<>> registered;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = registered.find(name);
    if (found != registered.end()) return found->second;
    // The count is read before emplace: the first name gets 0xC000, a second distinct name 0xC001,
    // and a repeat of the first returns 0xC000 from the lookup above.
    const unsigned number = 0xC000u + static_cast<unsigned>(registered.size());
    registered.emplace(std::string(name), number);
    return number;
}

std::optional<int> LargeIconOf(int smallIcon)
{
    // The first matching pair wins: 131 gives 135, while 134 gives nothing.
    for (const auto& [small, large] : kLargeIcons)
        if (small == smallIcon) return large;
    return std::nullopt;
}

const FormulaOperator* FormulaOperators() { return kFormulaOperators; }

const char* FormulaOperatorText(int code)
{
    // Starting at 1 skips entry 0, so code -1 and any code outside 1 to 17 give null.
    for (int i = 1; i < kFormulaOperatorCount; ++i)
        if (kFormulaOperators[i].code == code) return kFormulaOperators[i].text;
    return nullptr;
}

}  // namespace vapp
