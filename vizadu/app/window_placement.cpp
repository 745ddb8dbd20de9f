// The main window's placement in the profile.
#include "vizadu/app/window_placement.h"

#include <array>
#include <charconv>

#include "vizadu/app/app_settings.h"

namespace vapp {

namespace {

// One comma-separated whole number, spaces around it allowed; false when it is not one.
bool ReadPlacementNumber(const std::string& text, std::size_t& at, long long& value)
{
    while (at < text.size() && text[at] == ' ') ++at;
    // from_chars accepts no leading space or '+' sign, which is why the spaces are skipped first;
    // an empty rest or a number too large for long long fails.
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{}) return false;
    // The position moves past the digits, so the caller finds the next comma there.
    at = static_cast<std::size_t>(end - text.data());
    while (at < text.size() && text[at] == ' ') ++at;
    return true;
}

}  // namespace

std::string FormatWindowPos(const WindowPlacement& p)
{
    std::string text;
    // Every value is widened to long long so that one loop formats the unsigned and the signed
    // fields alike; the defaults give "0,1,-1,-1,-1,-1," followed by the rectangle.
    for (const long long value : {static_cast<long long>(p.flags), static_cast<long long>(p.showCmd),
                                  static_cast<long long>(p.minPosition.x), static_cast<long long>(p.minPosition.y),
                                  static_cast<long long>(p.maxPosition.x), static_cast<long long>(p.maxPosition.y),
                                  static_cast<long long>(p.normal.left), static_cast<long long>(p.normal.top),
                                  static_cast<long long>(p.normal.right), static_cast<long long>(p.normal.bottom)}) {
        // A comma goes only between values, never after the last one.
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return text;
}

std::optional<WindowPlacement> ParseWindowPos(const std::string& text)
{
    std::array<long long, 10> values{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            // From the second value on, a comma must come straight after the previous number and
            // its trailing spaces; text after the tenth number is not examined.
            if (at >= text.size() || text[at] != ',') return std::nullopt;
            ++at;
        }
        if (!ReadPlacementNumber(text, at, values[i])) return std::nullopt;
    }
    // The two unsigned words must not be negative; positions and rectangles fit a screen coordinate.
    if (values[0] < 0 || values[1] < 0 || values[0] > 0xFFFFFFFFLL || values[1] > 0xFFFFFFFFLL) return std::nullopt;
    // The bound is symmetric, so -2147483648 itself is refused although an int could hold it.
    for (std::size_t i = 2; i < values.size(); ++i)
        if (values[i] < -0x7FFFFFFFLL || values[i] > 0x7FFFFFFFLL) return std::nullopt;
    WindowPlacement p;
    // The checks above keep each narrowing cast within its type's range.
    p.flags = static_cast<unsigned>(values[0]);
    p.showCmd = static_cast<unsigned>(values[1]);
    p.minPosition = {static_cast<int>(values[2]), static_cast<int>(values[3])};
    p.maxPosition = {static_cast<int>(values[4]), static_cast<int>(values[5])};
    p.normal = {static_cast<int>(values[6]), static_cast<int>(values[7]), static_cast<int>(values[8]),
                static_cast<int>(values[9])};
    return p;
}

StoredPlacement ReadPlacement(const ProfileSection& settings)
{
    StoredPlacement stored;
    // A missing or garbled "WindowPos" leaves no placement and childrenMaximized false, without
    // reading the second key.
    stored.placement = ParseWindowPos(settings.GetString("WindowPos"));
    if (!stored.placement) return stored;
    stored.childrenMaximized = true;
    const std::string childMaximize = settings.GetString("WindowChildMaximize");
    int value = 0;
    const char* end = childMaximize.data() + childMaximize.size();
    // "0" gives false and "1abc" reads as 1; an empty or non-numeric value keeps the default true.
    if (const auto [ptr, error] = std::from_chars(childMaximize.data(), end, value);
        error == std::errc{} && ptr != childMaximize.data())
        stored.childrenMaximized = value != 0;
    return stored;
}

void WritePlacement(const ProfileSection& settings, const PlacementToWrite& layout)
{
    // An existing placement is overwritten as one complete ten-number text.
    settings.WriteString("WindowPos", FormatWindowPos(layout.placement));
    settings.WriteString("WindowChildMaximize", layout.childMaximized ? "1" : "0");
    settings.WriteString("ToolBar", layout.toolBarShown ? "1" : "0");
    settings.WriteString("StatusBar", layout.statusBarShown ? "1" : "0");
}

ui::Point PlaceNearClient(const ui::Rect& reference, const ui::Rect& limit, int width, int height)
{
    // Example: with reference.left 100, width 400 and limit.right 500, 100+80+400 passes 500, so x
    // becomes 500-400=100.
    constexpr int kIndent = 80;  // pixels right of the document area's left edge
    ui::Point at;
    // Each axis is taken on its own: first pushed right to the limit's left edge, otherwise pulled
    // back so the right or bottom edge meets the limit.
    if (reference.left + kIndent < limit.left) at.x = limit.left;
    else if (limit.right < reference.left + kIndent + width) at.x = limit.right - width;
    else at.x = reference.left + kIndent;
    if (reference.top < limit.top) at.y = limit.top;
    else if (limit.bottom < reference.top + height) at.y = limit.bottom - height;
    else at.y = reference.top;
    return at;
}

unsigned ChooseShowCommand(const StoredPlacement& stored, unsigned startShowCmd)
{
    // Example: with a stored placement whose show command is 3, a normal start (1) gives 3, a
    // minimised start (2) keeps 2, and no stored placement always keeps the start's command.
    if (!stored.placement || startShowCmd != kShowNormal) return startShowCmd;
    return stored.placement->showCmd;
}

}  // namespace vapp
