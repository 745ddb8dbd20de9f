// The change log as the browser shows it: each line's kind and filter category, the text of each of
// its twelve columns, the lines a filter lets through, and the moves between related lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vizui {

inline constexpr int kLineWithoutKind = 35;
inline constexpr int kColumnCount = 12;

// The number after the first "(" of a line; an empty line is kind 27, a line without "(" kind 35.
int ChangeLogLineKind(const std::string& line);
// Tab-separated field n of the line, counted from 1; empty when the line has no such field.
std::string ChangeLogField(const std::string& line, int n);
// The text of column 0 to 11 for the line.
std::string ChangeLogCell(const std::string& line, int column);

class ChangeLogLines {
public:
    explicit ChangeLogLines(std::vector<std::string> lines) : lines_(std::move(lines)) { Rebuild(); }
    // The union of the category bits to show; separators never show.
    void SetFilter(int mask);
    int Filter() const { return filter_; }
    int Count() const { return static_cast<int>(visible_.size()); }
    const std::string& Line(int visibleIndex) const { return lines_[visible_[static_cast<std::size_t>(visibleIndex)]]; }

    // The nearest visible line of the kind from the selection (none: from the end going up, from the
    // start going down) in the direction (-1 up, +1 down); none when there is none.
    std::optional<int> NextOfKind(std::optional<int> selected, int direction, int kind) const;
    // The nearest visible line whose date (the text before the first blank) differs.
    std::optional<int> NextDay(int selected, int direction) const;

private:
    void Rebuild();
    std::vector<std::string> lines_;
    std::vector<std::size_t> visible_;
    int filter_ = 0x7F;
};

}  // namespace vizui
