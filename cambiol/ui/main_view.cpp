/*
 * The rate list view draws a header row and one row for each currency of the current year, with
 * widths_ giving each column's width. It relies on logic_ for cell texts, the current line and
 * column, marks and command states. The edit bar mirrors the current line and sends the user's
 * edits back through onCellEdited. OnUpdate reloads codes_ from the document after each change,
 * and SelectCell keeps logic_, the edit bar and the drawing in step. The constructor registers all
 * commands and gives most of them an enable handler that asks logic_.
 */
#include "cambiol/ui/main_view.h"

#include <algorithm>

#include "cambiol/cambiol_ids.h"
#include "cambiol/ui/currency_dialogs.h"
#include "cambiol/ui/parsed_edit.h"
#include "platform/base/cformat.h"
#include "platform/base/clock.h"
#include "platform/rc/module.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dc.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace {

constexpr int kCharWidth = 7;  // average character width of the list's font, in pixels
constexpr ui::Colour kGrid = ui::Rgb(220, 220, 220);
constexpr ui::Colour kHeader = ui::Rgb(240, 240, 240);
constexpr ui::Colour kRowColour = ui::Rgb(240, 240, 240);  // the menus' colour: the row under work
constexpr ui::Colour kSelection = ui::Rgb(0, 120, 215);
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;

// The selected text of the field that has the focus goes to the clipboard; cutting also removes it.
void CopyFocusedSelection(bool cut) {
    // Only edit controls are handled; an empty selection does nothing.
    auto* field = dynamic_cast<ui::Edit*>(ui::GetFocus());
    if (!field || field->GetSelStart() == field->GetSelEnd()) return;
    const std::string text = field->GetWindowText();
    ui::CurrentClipboard().SetText(text.substr(static_cast<std::size_t>(field->GetSelStart()),
                                               static_cast<std::size_t>(field->GetSelEnd() - field->GetSelStart())));
    // Text is copied from a read-only field but never cut from it.
    if (cut && !field->IsReadOnly()) field->ReplaceSel("");
}

std::string ColumnTitle(int column) {
    if (column == 0) return rc::LoadString(IDS_COL_ISO);
    if (column == 1) return rc::LoadString(IDS_COL_UNIT);
    if (column == CMainViewLogic::kColumnCount - 1) return rc::LoadString(IDS_COL_COUNTRY);
    // Month columns map to consecutive string ids: the first month column gives IDS_COL_JANUARY,
    // the next one the id after it.
    return rc::LoadString(IDS_COL_JANUARY + column - CMainViewLogic::kFirstMonthColumn);
}

bool Ask(int stringId, const std::string& argument) {
    std::string text = rc::LoadString(stringId);
    // The argument is inserted only when the text holds "%1"; No is the default button.
    text = text.find("%1") != std::string::npos ? ui::FormatMessageText(text, {argument}) : text;
    return ui::AfxMessageBox(text, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) == ui::IDYES;
}

}  // namespace

CMainView::CMainView(CMainDoc& doc, CEditBar& editBar) : doc_(doc), editBar_(editBar), logic_(doc) {
    // The standard widths are set first, so the profile's widths replace them only when
    // LoadColumnWidths accepts all of them.
    SetStandardWidths();
    editBar_.LoadColumnWidths(widths_);
    editBar_.onCellEdited = [this](int column, const std::string& text) {
        logic_.OnCellEdited(column, text);
        Invalidate();
    };
    RegisterCommands();
    // The list is filled once at construction, so the first paint already has rows.
    OnUpdate(nullptr, 0);
}

void CMainView::SetStandardWidths() {
    for (int column = 0; column < CMainViewLogic::kColumnCount; ++column)
        widths_[static_cast<std::size_t>(column)] =
            kCharWidth * (column == 0 ? 7 : column == 1 ? 6 : column == CMainViewLogic::kColumnCount - 1 ? 20 : 8);
}

void CMainView::FitWidths(bool withTitles) {
    for (int column = 0; column < CMainViewLogic::kColumnCount; ++column) {
        // Without titles the width starts from one character. Example: a longest text of 8
        // characters gives (8 + 2) * 7 = 70 pixels.
        std::size_t longest = withTitles ? ColumnTitle(column).size() : 1;
        for (const std::string& code : codes_) longest = std::max(longest, logic_.CellText(code, column).size());
        widths_[static_cast<std::size_t>(column)] = static_cast<int>(longest + 2) * kCharWidth;
    }
    editBar_.LayOut(widths_, 0);
    Invalidate();
}

void CMainView::OnUpdate(ui::View*, ui::LPARAM) {
    codes_ = doc_.Tables().GetCurrencyCodes(doc_.GetCurrentYear());
    // A current line whose currency is gone from this year is dropped.
    if (std::find(codes_.begin(), codes_.end(), logic_.CurrentLine()) == codes_.end()) logic_.SetCurrentLine("");
    FillEditBar();
    editBar_.LayOut(widths_, 0);
    Invalidate();
}

void CMainView::FillEditBar() {
    const std::string& line = logic_.CurrentLine();
    // With no current line the fields are emptied and locked, and nothing is written to them.
    editBar_.SetEditable(!line.empty(), doc_.IsReadOnly());
    if (line.empty()) return;
    for (int column = 0; column < CMainViewLogic::kColumnCount; ++column)
        editBar_.SetFieldText(column, logic_.CellText(line, column));
}

void CMainView::SelectCell(const std::string& code, int column) {
    if (code != logic_.CurrentLine()) logic_.SetCurrentLine(code);
    logic_.SetCurrentColumn(column);
    FillEditBar();
    Invalidate();
}

void CMainView::SetCurrentYear(std::uint16_t year) {
    // The line is cleared before the year changes, because each year has its own codes.
    logic_.SetCurrentLine("");
    doc_.SetCurrentYear(year);
}

void CMainView::OnDraw(ui::DC& dc) {
    const ui::Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    dc.FillSolidRect(client, ui::Rgb(255, 255, 255));
    dc.SetBkMode(ui::TRANSPARENT);
    int left = 0;
    for (int column = 0; column < CMainViewLogic::kColumnCount; ++column) {
        const int width = widths_[static_cast<std::size_t>(column)];
        const ui::Rect header{left, 0, left + width, kHeaderHeight};
        dc.FillSolidRect(header, kHeader);
        dc.Draw3dRect(header, ui::Rgb(255, 255, 255), ui::Rgb(160, 160, 160));
        ui::Rect text{left + 4, 0, left + width - 2, kHeaderHeight};
        dc.SetTextColor(ui::Rgb(0, 0, 0));
        dc.DrawText(ColumnTitle(column), text, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
        int top = kHeaderHeight;
        for (const std::string& code : codes_) {
            const ui::Rect cell{left, top, left + width, top + kLineHeight};
            const bool currentRow = code == logic_.CurrentLine();
            const bool currentCell = currentRow && column == logic_.CurrentColumn();
            // The current cell is drawn blue with white text, the rest of its row grey, and marked
            // cells in kMarkColour unless they are the current cell.
            ui::Colour background = currentCell ? kSelection : currentRow ? kRowColour : ui::Rgb(255, 255, 255);
            if (!currentCell && logic_.IsCellMarked(code, column)) background = kMarkColour;
            dc.FillSolidRect(cell, background);
            dc.FrameRect(cell, ui::Brush{false, kGrid});
            dc.SetTextColor(currentCell ? ui::Rgb(255, 255, 255) : ui::Rgb(0, 0, 0));
            ui::Rect inner{left + 4, top, left + width - 2, top + kLineHeight};
            dc.DrawText(logic_.CellText(code, column), inner, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
            top += kLineHeight;
        }
        left += width;
    }
}

bool CMainView::OnInput(const ui::InputMessage& input) {
    if (input.message != ui::WM_LBUTTONDOWN && input.message != ui::WM_LBUTTONDBLCLK) return ui::View::OnInput(input);
    const int row = (input.point.y - kHeaderHeight) / kLineHeight;
    // Clicks on the header or below the last row are taken but do nothing.
    if (input.point.y < kHeaderHeight || row >= static_cast<int>(codes_.size())) return true;
    int column = 0;
    // The column is found by adding widths until x falls inside one; a click past the last column
    // lands on it. Example: with widths 49 and 42, x = 60 passes 49 and stops before 91, giving
    // column 1.
    for (int left = widths_[0]; column < CMainViewLogic::kColumnCount - 1 && input.point.x >= left;)
        left += widths_[static_cast<std::size_t>(++column)];
    SelectCell(codes_[static_cast<std::size_t>(row)], column);
    // The focus goes to the edit field under the clicked column.
    editBar_.FocusField(column);
    return true;
}

void CMainView::MoveLine(int delta) {
    auto at = std::find(codes_.begin(), codes_.end(), logic_.CurrentLine());
    if (at == codes_.end()) return;
    const long index = (at - codes_.begin()) + delta;
    // On the first or last line a move past the end does nothing.
    if (index < 0 || index >= static_cast<long>(codes_.size())) return;
    SelectCell(codes_[static_cast<std::size_t>(index)], logic_.CurrentColumn());
}

void CMainView::Escape() {
    const int column = logic_.CurrentColumn();
    // logic_.Escape gives the text to restore; it goes back into the field as a program write, so
    // it is not reported as an edit.
    const std::string restored = logic_.Escape();
    editBar_.SetFieldText(column, restored);
    editBar_.FocusField(column);
    Invalidate();
}

void CMainView::NewCurrency() {
    CNewLineDlg dlg(doc_);
    if (dlg.DoModal() != ui::IDOK) return;
    doc_.SetCountry(dlg.code, dlg.country);
    doc_.SetUnit(dlg.code, static_cast<std::int32_t>(dlg.unit));
    OnUpdate(nullptr, 0);
    SelectCell(dlg.code, 0);
}

void CMainView::ChangeCurrency() {
    const std::string old = logic_.CurrentLine();
    if (old.empty()) return;
    CNewLineDlg dlg(doc_);
    dlg.changeMode = true;
    dlg.code = old;
    // The unit starts at 1 before the table is asked.
    std::int32_t unit = 1;
    doc_.Tables().GetUnit(old, unit, doc_.GetCurrentYear());
    dlg.unit = static_cast<unsigned>(unit);
    doc_.Tables().GetCountry(old, dlg.country, doc_.GetCurrentYear());
    if (dlg.DoModal() != ui::IDOK) return;
    // Country and unit are set under the old code before the rename, so they move with it.
    doc_.SetCountry(old, dlg.country);
    doc_.SetUnit(old, static_cast<std::int32_t>(dlg.unit));
    if (dlg.code != old) doc_.RenameCurrency(old, dlg.code);
    OnUpdate(nullptr, 0);
    SelectCell(dlg.code, logic_.CurrentColumn());
}

void CMainView::DeleteCurrency() {
    const std::string code = logic_.CurrentLine();
    if (code.empty() || !Ask(IDS_ASK_DELETE_CURRENCY, code)) return;
    // The position is kept, so the selection stays in place or moves to the new last line.
    // Example: deleting index 3 of 4 lines selects index 2.
    const long index = std::find(codes_.begin(), codes_.end(), code) - codes_.begin();
    doc_.RemoveCurrency(code);
    codes_ = doc_.Tables().GetCurrencyCodes(doc_.GetCurrentYear());
    logic_.SetCurrentLine("");
    if (!codes_.empty())
        SelectCell(codes_[static_cast<std::size_t>(std::min<long>(index, static_cast<long>(codes_.size()) - 1))], 0);
    OnUpdate(nullptr, 0);
}

void CMainView::DeleteAllCurrencies() {
    if (ui::AfxMessageBox(rc::LoadString(IDS_ASK_DELETE_ALL), ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) !=
        ui::IDYES)
        return;
    // Every code loaded for the current year is removed.
    for (const std::string& code : codes_) doc_.RemoveCurrency(code);
    logic_.SetCurrentLine("");
    OnUpdate(nullptr, 0);
}

void CMainView::NewYear() {
    CNewYearDlg dlg(doc_);
    const int last = doc_.Tables().LastYear();
    // The suggested year is one after the table's last, or the next calendar year when the table
    // has no years.
    dlg.year = last < 0 ? plat::Now().year + 1 : last + 1;
    if (dlg.DoModal() != ui::IDOK) return;
    doc_.AddYear(static_cast<std::uint16_t>(dlg.year));
    // The frame's handler refills the year list and shows the new year.
    if (yearChanged) yearChanged(static_cast<std::uint16_t>(dlg.year));
}

void CMainView::DeleteYear() {
    const std::uint16_t year = doc_.GetCurrentYear();
    // With several references, the question names the reference as well.
    const std::string text = doc_.IsMultiRef()
        ? plat::FormatText(rc::LoadString(IDS_ASK_DELETE_YEAR_REF), {static_cast<int>(year), doc_.GetCurrentRef()})
        : plat::FormatText(rc::LoadString(IDS_ASK_DELETE_YEAR), {static_cast<int>(year)});
    if (ui::AfxMessageBox(text, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES) return;
    doc_.RemoveYear(year);
    logic_.SetCurrentLine("");
    // The year the document is left on after the removal is the one shown.
    if (yearChanged) yearChanged(doc_.GetCurrentYear());
}

void CMainView::RegisterCommands() {
    const auto enabledBy = [this](int id) {
        OnUpdateCommandUI(id, [this, id](ui::CmdUI& cmd) {
            // Without a provider, one listed year is assumed.
            cmd.Enable(logic_.IsCommandEnabled(id, listedYears ? listedYears() : 1));
        });
    };
    OnCommand(ID_NEW_CURRENCY, [this] { NewCurrency(); });
    OnCommand(ID_CHANGE_CURRENCY, [this] { ChangeCurrency(); });
    OnCommand(ID_DELETE_CURRENCY, [this] { DeleteCurrency(); });
    OnCommand(ID_DELETE_ALL, [this] { DeleteAllCurrencies(); });
    OnCommand(ID_NEW_YEAR, [this] { NewYear(); });
    OnCommand(ID_DELETE_YEAR, [this] { DeleteYear(); });
    OnCommand(ID_ESCAPE, [this] { Escape(); });
    OnCommand(ID_ENTER, [this] {
        logic_.Enter();
        editBar_.FocusField(logic_.CurrentColumn());
    });
    for (const auto& [id, direction] : {std::pair{ID_NEXT_FIELD, 1}, std::pair{ID_PREV_FIELD, -1}})
        OnCommand(id, [this, direction = direction] {
            const int column = editBar_.FocusNextMonthField(direction);
            // Moving onto a field that is not a month field leaves the current column unchanged.
            if (column < 0) return;
            logic_.SetCurrentColumn(column);
            Invalidate();
        });
    OnCommand(ID_NEXT_LINE, [this] { MoveLine(1); });
    OnCommand(ID_PREV_LINE, [this] { MoveLine(-1); });
    OnCommand(ID_WIDTHS_MINIMAL, [this] { FitWidths(false); });
    OnCommand(ID_WIDTHS_IDEAL, [this] { FitWidths(true); });
    OnCommand(ID_WIDTHS_STANDARD, [this] {
        SetStandardWidths();
        editBar_.LayOut(widths_, 0);
        Invalidate();
    });
    // The clipboard commands act on the field that has the focus; a paste passes the field's filter.
    OnCommand(kEditCopy, [] { CopyFocusedSelection(false); });
    OnCommand(kEditCut, [] { CopyFocusedSelection(true); });
    OnCommand(kEditPaste, [] {
        // A focused window that is not a parsed edit field ignores the paste.
        if (auto* field = dynamic_cast<CParsedEdit*>(ui::GetFocus())) field->Paste();
    });
    // Field movement, line movement and the clipboard commands get no enable handler here.
    for (int id : {ID_NEW_CURRENCY, ID_CHANGE_CURRENCY, ID_DELETE_CURRENCY, ID_DELETE_ALL, ID_NEW_YEAR, ID_DELETE_YEAR,
                   ID_ESCAPE, ID_ENTER, ID_WIDTHS_MINIMAL, ID_WIDTHS_IDEAL, ID_WIDTHS_STANDARD})
        enabledBy(id);
}
