#include "vizadu/ui/text_line_printer.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/print.h"
#include "platform/ui/services.h"
#include "platform/ui/view.h"

namespace vizui {

namespace {

constexpr int kSlotPoints[4] = {10, 10, 12, 14};
constexpr int kSlotWeights[4] = {ui::FW_NORMAL, ui::FW_BOLD, ui::FW_BOLD, ui::FW_BOLD};
// Logical units of the page layout on a real job: thousandths of an inch.
constexpr int kJobUnitsPerInch = 1000;

// The columns of a line: at most one more than there are tab stops; a surplus of tabs stays in the
// last column as blanks.
std::vector<std::string> SplitColumns(std::string_view text, std::size_t maxColumns) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    while (columns.size() + 1 < maxColumns) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos) break;
        columns.emplace_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    std::string last(text.substr(start));
    std::replace(last.begin(), last.end(), '\t', ' ');
    columns.push_back(std::move(last));
    return columns;
}

// Draws the lines page by page inside a print job; the job's DC is in thousandths of an inch.
class LinePrintView : public ui::View {
public:
    LinePrintView(const std::deque<std::string>& lines, const std::vector<int>& tabStops) : lines_(lines) {
        printer_.SetTabStops(tabStops);
    }
    void OnDraw(ui::DC&) override {}
    bool OnPreparePrinting(ui::PrintInfo& info) override {
        info.mapMode = ui::MapMode::HiEnglish;
        info.maxPage = lines_.empty() ? 0 : 0xFFFF;
        return true;
    }
    // The page count is known only once the last line is drawn: OnPrint ends the job then.
    void OnPrepareDC(ui::DC&, ui::PrintInfo*) override {}
    void OnBeginPrinting(ui::DC&, ui::PrintInfo& info) override {
        printer_.Setup(kJobUnitsPerInch, {info.pageRect.Width(), info.pageRect.Height()});
    }
    void OnPrint(ui::DC& dc, ui::PrintInfo& info) override {
        next_ = printer_.PrintPage(dc, lines_, next_);
        if (next_ >= lines_.size()) info.continuePrinting = false;
    }

private:
    const std::deque<std::string>& lines_;
    CTextLinePrinter printer_;
    std::size_t next_ = 0;
};

}  // namespace

void CTextLinePrinter::Setup(int dpi, ui::Size printable, ui::Point offset) {
    dpi_ = dpi;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        FontSlot& slot = slots_[i];
        slot.font = ui::Font{};
        slot.font.face = "Arial";
        slot.font.height = -ui::MulDiv(kSlotPoints[i], dpi, 72);
        slot.font.weight = kSlotWeights[i];
        slot.height = -slot.font.height;
        slot.lineHeight = slot.height * 7 / 6;
    }
    margin_ = dpi * 150 / 254;
    pageRect_ = {margin_ - offset.x, margin_ - offset.y, printable.cx - margin_, printable.cy + offset.y - margin_};
    limit_ = pageRect_.bottom;
    line_ = pageRect_;
    slot_ = 0;
}

int CTextLinePrinter::TabX(int stop) const {
    return tabStops_.at(static_cast<std::size_t>(stop)) * dpi_ * 10 / 254;
}

int CTextLinePrinter::ColumnWidth(int column) const {
    const int n = static_cast<int>(tabStops_.size());
    const int right = column >= n ? pageRect_.right : pageRect_.left + TabX(column);
    const int start = column == 0 ? 0 : TabX(std::min(column, n) - 1);
    return right - pageRect_.left - start;
}

int CTextLinePrinter::ApplyLineFormat(ui::DC& dc, std::string& line) {
    bool bold = false;
    int larger = 0;
    std::size_t pos = 0;
    while (pos + 1 < line.size() && line[pos] == '\\' && (line[pos + 1] == 'b' || line[pos + 1] == '+')) {
        if (line[pos + 1] == 'b')
            bold = true;
        else
            ++larger;
        pos += 2;
    }
    line.erase(0, pos);
    slot_ = larger == 2 ? 3 : larger == 1 ? 2 : bold ? 1 : 0;
    dc.SelectFont(slots_[static_cast<std::size_t>(slot_)].font);
    return slot_;
}

bool CTextLinePrinter::DrawColumns(ui::DC& dc, std::string_view text, bool wrapLast) {
    return Draw(dc, text, wrapLast, true);
}

bool CTextLinePrinter::Draw(ui::DC& dc, std::string_view text, bool wrapLast, bool mustFit) {
    const int n = static_cast<int>(tabStops_.size());
    const std::vector<std::string> columns = SplitColumns(text, tabStops_.size() + 1);
    const int count = static_cast<int>(columns.size());
    int height = 0;
    for (int i = 0; i < count; ++i) {
        const bool wrap = !wrapLast || i == n;
        ui::Rect r{0, 0, ColumnWidth(i), 0};
        dc.DrawText(columns[static_cast<std::size_t>(i)], r,
                    ui::DT_CALCRECT | ui::DT_NOPREFIX | ui::DT_NOCLIP | (wrap ? ui::DT_WORDBREAK : 0u));
        height = std::max(height, r.Height());
        if (mustFit && line_.top + height > pageRect_.bottom) return false;
    }
    const int keptLeft = line_.left;
    int left = keptLeft;
    for (int i = 0; i < count; ++i) {
        const int right = wrapLast && i < n - 1 ? pageRect_.right : left + ColumnWidth(i);
        dc.DrawText(columns[static_cast<std::size_t>(i)], ui::Rect{left, line_.top, right, line_.top + height},
                    ui::DT_WORDBREAK | ui::DT_NOPREFIX | ui::DT_NOCLIP);
        if (i < n) left = keptLeft + TabX(i);
    }
    line_.top += height;
    return true;
}

std::size_t CTextLinePrinter::PrintPage(ui::DC& dc, const std::deque<std::string>& lines, std::size_t next) {
    dc.SetBkMode(ui::OPAQUE);
    line_ = pageRect_;
    for (bool first = true; next < lines.size(); first = false) {
        // The line's box is measured with the previous line's font, as it starts where that one ended.
        line_.bottom = line_.top + slots_[static_cast<std::size_t>(slot_)].lineHeight;
        std::string text = lines[next];
        ApplyLineFormat(dc, text);
        if (!DrawColumns(dc, text, true)) {
            // A line that does not fit moves whole to the next page; on an empty page it is drawn
            // all the same and runs past the bottom margin.
            if (!first) return next;
            Draw(dc, text, true, false);
        }
        ++next;
        if (line_.bottom > limit_) return next;
    }
    return next;
}

ListPrintResult PrintTextLines(const std::deque<std::string>& lines, const std::vector<int>& tabStops) {
    LinePrintView view(lines, tabStops);
    ui::PrintJob job(view, rc::LoadString(57344));
    const ui::PrintJob::Result result = job.Print();
    switch (result) {
        case ui::PrintJob::Result::Printed: return ListPrintResult::Printed;
        case ui::PrintJob::Result::Cancelled: return ListPrintResult::Cancelled;
        case ui::PrintJob::Result::Failed:
        case ui::PrintJob::Result::NoRoom: break;
    }
    ui::AfxMessageBox(kPrintFailedString, ui::MB_OK | ui::MB_ICONERROR, 0);
    return ListPrintResult::Failed;
}

}  // namespace vizui
