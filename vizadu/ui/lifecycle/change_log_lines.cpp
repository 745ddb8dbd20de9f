// The browser's view of the change log.
#include "vizadu/ui/lifecycle/change_log_lines.h"

#include <cstdlib>

#include "vizadu/lifecycle/change_log_events.h"

namespace vizui {

int ChangeLogLineKind(const std::string& line)
{
    if (line.empty()) return lifecycle::kEventSeparator;
    const std::size_t open = line.find('(');
    if (open == std::string::npos) return kLineWithoutKind;
    // atoi reads the digits right after the first "(": "x(12) y" gives 12; a non-digit there gives
    // 0.
    return std::atoi(line.c_str() + open + 1);
}

std::string ChangeLogField(const std::string& line, int n)
{
    std::size_t start = 0;
    // Skips n-1 tabs: for "a\tb\tc", n = 2 starts after the first tab and returns "b"; n of 1 or
    // less returns the text before the first tab.
    for (int i = 1; i < n; ++i) {
        start = line.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = line.find('\t', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ChangeLogCell(const std::string& line, int column)
{
    // A line with no tab yields empty text in every column.
    if (line.find('\t') == std::string::npos) return {};  // fewer than two fields
    const int kind = ChangeLogLineKind(line);
    const bool entry = kind == 0 || kind == 1;
    switch (column) {
    case 0: return ChangeLogField(line, 1);
    case 1: {
        const std::string event = ChangeLogField(line, 2);
        // Only the text before the "(" of the second field is shown, without the kind number.
        return event.substr(0, event.find('('));
    }
    // Kinds 0 and 1 are shown with their booking fields; other kinds show only the third field
    // here and leave the later columns empty.
    case 2: return entry ? std::string() : ChangeLogField(line, 3);
    default: break;
    }
    if (!entry) return {};
    // Column to field number: column 9 shows field 15, column 11 field 24; the zeros for columns 0
    // to 2 are never reached, as the switch returns for them.
    static constexpr int kFields[kColumnCount] = {0, 0, 0, 3, 4, 5, 6, 7, 8, 15, 17, 24};
    return ChangeLogField(line, kFields[column]);
}

void ChangeLogLines::SetFilter(int mask)
{
    filter_ = mask;
    Rebuild();
}

void ChangeLogLines::Rebuild()
{
    visible_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int kind = ChangeLogLineKind(lines_[i]);
        if (kind == lifecycle::kEventSeparator) continue;
        // visible_ stores indices into lines_; separators are skipped whatever the mask, and other
        // lines pass when their category shares a bit with filter_.
        if (lifecycle::ChangeLogCategory(kind) & filter_) visible_.push_back(i);
    }
}

std::optional<int> ChangeLogLines::NextOfKind(std::optional<int> selected, int direction, int kind) const
{
    // Starts next to the selection; with none, at the last line going up or the first going down,
    // so that line itself can match.
    int i = selected ? *selected + direction : (direction < 0 ? Count() - 1 : 0);
    for (; i >= 0 && i < Count(); i += direction)
        if (ChangeLogLineKind(Line(i)) == kind) return i;
    return std::nullopt;
}

std::optional<int> ChangeLogLines::NextDay(int selected, int direction) const
{
    if (selected < 0 || selected >= Count()) return std::nullopt;
    // A line without a blank counts its whole text as its date.
    const auto date = [&](int i) { return Line(i).substr(0, Line(i).find(' ')); };
    const std::string day = date(selected);
    for (int i = selected + direction; i >= 0 && i < Count(); i += direction)
        if (date(i) != day) return i;
    return std::nullopt;
}

}  // namespace vizui
