// The program's fixed identifiers and start-up tables.
#include "vizadu/app/startup_tables.h"

#include <map>
#include <mutex>
#include <string>

namespace vapp {

namespace {

constexpr std::pair<int, int> kLargeIcons[] = {{131, 135}, {132, 136}, {133, 138}, {142, 144}, {143, 145},
                                               {147, 146}, {148, 149}, {150, 151}, {152, 153}, {154, 155},
                                               {158, 159}, {312, 313}, {315, 314}, {481, 486}, {482, 483}};

constexpr ChangeLogEvent kChangeLogEvents[] = {
    {0, 45601, 1},  {1, 45602, 0},  {2, 45603, 0},  {3, 45604, 0},  {4, 45605, 0},  {5, 45606, 0},
    {6, 45607, 0},  {7, 45608, 0},  {8, 45609, 0},  {9, 45610, 0},  {10, 45611, 1}, {11, 45612, 1},
    {12, 45615, 1}, {13, 45616, 1}, {14, 45618, 1}, {15, 45617, 1}, {16, 45619, 1}, {17, 45620, 1},
    {18, 45614, 1}, {28, 45624, 0}, {30, 45625, 0}, {31, 45626, 0}, {32, 0, 0},     {33, 45627, 0},
    {34, 45628, 0}, {36, 45629, 0}, {37, 45649, 0}, {38, 45650, 0},
};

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
    const unsigned number = 0xC000u + static_cast<unsigned>(registered.size());
    registered.emplace(std::string(name), number);
    return number;
}

std::optional<int> LargeIconOf(int smallIcon)
{
    for (const auto& [small, large] : kLargeIcons)
        if (small == smallIcon) return large;
    return std::nullopt;
}

const std::regex& AttachmentNamePattern()
{
    static const std::regex pattern(
        "^A[0-9]+_[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}_.*$");
    return pattern;
}

std::optional<ChangeLogEvent> FindChangeLogEvent(int kind)
{
    for (const ChangeLogEvent& event : kChangeLogEvents)
        if (event.kind == kind) return event;
    return std::nullopt;
}

int ChangeLogEventTextId(int kind)
{
    const std::optional<ChangeLogEvent> event = FindChangeLogEvent(kind);
    return event ? event->stringId : kStrUnknownEvent;
}

const std::vector<int>& ChangeLogBrowserKinds()
{
    static const std::vector<int> kinds = [] {
        std::vector<int> list;
        for (const ChangeLogEvent& event : kChangeLogEvents)
            if (event.kind != 32) list.push_back(event.kind);
        return list;
    }();
    return kinds;
}

int ChangeLogCategory(std::optional<int> kind)
{
    if (!kind) return 64;
    const int k = *kind;
    if (k == 0) return 1;
    if (k == 1) return 2;
    if (k >= 3 && k <= 9) return 16;
    if ((k >= 10 && k <= 17) || k == 30 || k == 37 || k == 38) return 32;
    return 64;
}

const FormulaOperator* FormulaOperators() { return kFormulaOperators; }

const char* FormulaOperatorText(int code)
{
    for (int i = 1; i < kFormulaOperatorCount; ++i)
        if (kFormulaOperators[i].code == code) return kFormulaOperators[i].text;
    return nullptr;
}

}  // namespace vapp
