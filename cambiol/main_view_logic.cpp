/*
 * Turns the document's line for a code in the shown year into cell texts and marks, and keeps the
 * row, column and edit state of the main view. An edit starts with the first typed change in a
 * month column, which records the cell's previous text for Escape. Each keystroke then goes
 * straight to the document through SetRate. Moving to another row or column, Enter and Escape all
 * end the edit.
 */
#include "cambiol/main_view_logic.h"

#include "cambiol/cambiol_ids.h"
#include "cambiol/rate_text.h"

namespace {

bool IsMonthColumn(int column) {
    return column >= CMainViewLogic::kFirstMonthColumn && column <= CMainViewLogic::kLastMonthColumn;
}

std::size_t MonthIndex(int column) { return static_cast<std::size_t>(column - CMainViewLogic::kFirstMonthColumn); }

}  // namespace

// A code without a line in the shown year gives empty text in every column, even column 0.
std::string CMainViewLogic::CellText(const std::string& code, int column) const {
    const CCurrencyLine* line = doc_.Tables().GetLine(code, doc_.GetCurrentYear());
    if (!line) return {};
    if (column == 0) return code;
    if (column == 1) return std::to_string(line->unit);
    if (column == kColumnCount - 1) return line->country;
    if (!IsMonthColumn(column)) return {};
    const std::int32_t rate = line->rates[MonthIndex(column)];
    return rate == 0 ? std::string() : FormatRateText(rate);
}

bool CMainViewLogic::IsCellMarked(const std::string& code, int column) const {
    if (!doc_.ShowsChfRates()) return false;
    const CCurrencyLine* line = doc_.Tables().GetLine(code, doc_.GetCurrentYear());
    if (!line) return false;
    if (column == 0) return line->downloaded == 0;
    return IsMonthColumn(column) && line->rates[MonthIndex(column)] != line->proposedRates[MonthIndex(column)];
}

void CMainViewLogic::SetCurrentLine(const std::string& code) {
    line_ = code;
    editing_ = false;
    if (code.empty()) column_ = -1;
}

void CMainViewLogic::SetCurrentColumn(int column) {
    if (line_.empty()) return;
    column_ = column;
    editing_ = false;
}

// The first change in a column saves the text the cell showed, which Escape replays; later changes
// in the same column keep that saved text. Column 2 passes 1 as the month to SetRate.
void CMainViewLogic::OnCellEdited(int column, const std::string& text) {
    if (line_.empty() || !IsMonthColumn(column) || doc_.IsReadOnly()) return;
    if (!editing_ || column != column_) {
        savedText_ = CellText(line_, column);
        column_ = column;
        editing_ = true;
    }
    std::int32_t unit = 1;
    doc_.Tables().GetUnit(line_, unit, doc_.GetCurrentYear());
    doc_.SetRate(line_, column - 1, {ParseRateText(text), unit});
}

std::string CMainViewLogic::Escape() {
    if (!editing_) return CellText(line_, column_);
    const std::string saved = savedText_;
    // The same column is still being edited, so this stores the old text as the rate again without
    // overwriting savedText_.
    OnCellEdited(column_, saved);
    editing_ = false;
    return saved;
}

bool CMainViewLogic::IsCommandEnabled(int commandId, int listedYears) const {
    const bool writable = !doc_.IsReadOnly();
    switch (commandId) {
        case ID_NEW_CURRENCY:
        case ID_NEW_YEAR:
        case ID_DELETE_ALL: return writable;
        case ID_ENTER:
        case ID_ESCAPE: return writable && editing_ && !line_.empty() && column_ >= 0;
        case ID_DELETE_CURRENCY:
        case ID_CHANGE_CURRENCY: return writable && !line_.empty();
        // A year can only be deleted while at least one other remains.
        case ID_DELETE_YEAR: return writable && listedYears >= 2;
        case ID_WIDTHS_MINIMAL:
        case ID_WIDTHS_IDEAL:
        case ID_WIDTHS_STANDARD: return true;
        default: return false;
    }
}
