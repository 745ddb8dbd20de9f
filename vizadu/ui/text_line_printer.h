// Printing a list as plain text lines: tab-separated columns at tab stops in millimetres, fixed 15 mm
// margins, four Arial fonts chosen by format marks at the start of a line ("\b" bold, "\+" 12 pt bold,
// "\+\+" 14 pt bold), and a page break wherever the next line does not fit. No header, footer or page
// number.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dc.h"

namespace vizui {

// The text shown when a print job cannot start or ends aborted (an id of the program's own: the
// window layer takes the framework's id of this text for its save question).
inline constexpr unsigned kPrintFailedString = 49150;

// Lays out text lines on the pages of a printer whose device units are `dpi` per inch.
class CTextLinePrinter {
public:
    struct FontSlot {
        ui::Font font;
        int height = 0;      // device units (the font's character height)
        int lineHeight = 0;  // device units, height × 7 / 6
    };

    // Fonts and page geometry for a printer of `dpi` device units per inch whose printable area is
    // `printable` device units, `offset` from the paper's corner.
    void Setup(int dpi, ui::Size printable, ui::Point offset = {});
    void SetTabStops(std::vector<int> millimetres) { tabStops_ = std::move(millimetres); }

    // Draws lines from `next` on one page and answers the index of the first line left for the next
    // page (lines.size() when all are printed). The first line of a page is drawn even when it is
    // higher than the page.
    std::size_t PrintPage(ui::DC& dc, const std::deque<std::string>& lines, std::size_t next);

    // Reads and removes the format marks at the start of `line`, selects the slot's font and answers
    // the slot (0 regular, 1 bold, 2 12 pt bold, 3 14 pt bold).
    int ApplyLineFormat(ui::DC& dc, std::string& line);
    // Draws the line at the current position and moves down by its height; false, with nothing drawn,
    // when it does not fit above the page's bottom. `wrapLast` wraps the column after the last tab
    // stop only.
    bool DrawColumns(ui::DC& dc, std::string_view text, bool wrapLast);
    // Width of column i in device units.
    int ColumnWidth(int column) const;

    const FontSlot& Slot(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
    int Margin() const { return margin_; }
    const ui::Rect& PageRect() const { return pageRect_; }
    int CurrentTop() const { return line_.top; }

private:
    int TabX(int stop) const;  // device units from the page's left edge
    // DrawColumns; without `mustFit` the line is drawn whatever its height.
    bool Draw(ui::DC& dc, std::string_view text, bool wrapLast, bool mustFit);

    std::array<FontSlot, 4> slots_{};
    std::vector<int> tabStops_;  // millimetres from the page's left edge, ascending
    ui::Rect line_;              // current line; top = the current vertical position
    ui::Rect pageRect_;
    int slot_ = 0;
    int dpi_ = 0;
    int margin_ = 0;
    int limit_ = 0;  // a line ending below this makes the next line start a new page
};

// How a print job ended, for the caller.
enum class ListPrintResult { Printed, Cancelled, Failed };

// Lets the user choose a printer and prints the lines. A job that cannot start, or that ends
// aborted, shows the print error; a cancelled print dialog shows nothing.
ListPrintResult PrintTextLines(const std::deque<std::string>& lines, const std::vector<int>& tabStops);

}  // namespace vizui
