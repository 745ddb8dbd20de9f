/*
 * A dialog bar built from a resource template, in which controls 1001 onward become parsed edit
 * fields, one for each list column. Program writes go through SetFieldText, which raises
 * settingText_ so that OnCommand swallows the change notice they cause; only the user's edits
 * reach onCellEdited. Column widths are kept as a comma-separated string in the user profile.
 */
#include "cambiol/ui/edit_bar.h"

#include "cambiol/cambiol_ids.h"
#include "cambiol/parsed_edit_filter.h"
#include "cambiol/registry_settings.h"
#include "cambiol/ui/parsed_edit.h"
#include "cambiol/utilities.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kFirstField = 1001;

// A missing template gives an empty one, so the bar can still be constructed.
rc::DialogTemplate EditBarTemplate() {
    const rc::DialogTemplate* found = rc::FindDialog(IDD_EDIT_BAR);
    return found ? *found : rc::DialogTemplate{};
}

// The settings key under the current user's hive that holds the column widths.
CRegistryKey Profile() {
    CRegistryKey profile;
    profile.SetCompany("Corvant");
    profile.SetProduct("ExchangeRates");
    profile.SetRoot(plat::Hive::CurrentUser);
    return profile;
}

}  // namespace

CEditBar::CEditBar() : ui::DialogBar(EditBarTemplate(), ui::BarAlign::Bottom) {}

std::unique_ptr<ui::Window> CEditBar::CreateControl(const rc::ControlTemplate& control) {
    // Example: control id 1003 gives column 2; ids below 1001 or past the last column are left to
    // the base class.
    const int column = control.id - kFirstField;
    if (column < 0 || column >= CMainViewLogic::kColumnCount) return ui::DialogBar::CreateControl(control);
    auto field = std::make_unique<CEditMultim>();
    const bool month = column >= CMainViewLogic::kFirstMonthColumn && column <= CMainViewLogic::kLastMonthColumn;
    // Month columns take unsigned amounts with six decimals, column 1 takes digits only, and the
    // others take any text without decimals.
    field->SetKind(month ? kKindAmountUnsigned : column == 1 ? kKindDigits : kKindAny);
    field->SetDecimals(month ? 6 : 0);
    return field;
}

bool CEditBar::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) {
    const int column = ui::LowWord(wParam) - kFirstField;
    if (ui::HighWord(wParam) == ui::EN_CHANGE && column >= 0 && column < CMainViewLogic::kColumnCount) {
        // A change raised by SetFieldText is not passed on, and the flag is lowered here as well.
        if (settingText_) {
            settingText_ = false;
            return true;
        }
        if (onCellEdited) onCellEdited(column, FieldText(column));
        return true;
    }
    return ui::DialogBar::OnCommand(wParam, lParam);
}

void CEditBar::LayOut(const Widths& widths, int scrollOffset) {
    // Starting at minus the scroll offset keeps the fields under the scrolled list columns.
    int left = -scrollOffset;
    for (int column = 0; column < CMainViewLogic::kColumnCount; ++column) {
        if (ui::Window* field = GetDlgItem(kFirstField + column)) {
            const ui::Rect r = field->GetRect();
            // Example: with widths 49 and 42 and no scroll, field 0 spans 3 to 47 and field 1
            // spans 52 to 89.
            field->MoveWindow({left + 3, r.top, left + widths[static_cast<std::size_t>(column)] - 2, r.bottom});
        }
        // The position advances even when a field is missing, so later fields keep their places.
        left += widths[static_cast<std::size_t>(column)];
    }
}

void CEditBar::SetEditable(bool lineCurrent, bool readOnly) {
    for (int column = 0; column < CMainViewLogic::kColumnCount; ++column) {
        auto* field = Item<CParsedEdit>(kFirstField + column);
        if (!field) continue;
        const bool month = column >= CMainViewLogic::kFirstMonthColumn && column <= CMainViewLogic::kLastMonthColumn;
        SetFieldText(column, "");
        // A field accepts input only in a month column, with a current line, on a writable table.
        field->SetReadOnly(!(lineCurrent && !readOnly && month));
    }
}

void CEditBar::SetFieldText(int column, const std::string& text) {
    ui::Window* field = GetDlgItem(kFirstField + column);
    // Unchanged text skips the write, so no change notice is raised and the flag is not needed.
    if (!field || field->GetWindowText() == text) return;
    settingText_ = true;
    field->SetWindowText(text);
    settingText_ = false;
}

std::string CEditBar::FieldText(int column) const {
    const std::string text = GetDlgItemText(kFirstField + column);
    // At most 199 characters are passed on.
    return text.substr(0, 199);
}

void CEditBar::FocusField(int column) {
    // A negative column focuses the first field.
    if (ui::Window* field = GetDlgItem(kFirstField + (column < 0 ? 0 : column))) GotoDlgCtrl(field);
}

int CEditBar::FocusNextMonthField(int direction) {
    if (direction < 0) PrevDlgCtrl();
    else NextDlgCtrl();
    ui::Window* focus = ui::GetFocus();
    // The column comes from the focused control's id; anything outside the month columns, or no
    // focus, gives -1.
    const int column = focus ? focus->GetDlgCtrlID() - kFirstField : -1;
    return column >= CMainViewLogic::kFirstMonthColumn && column <= CMainViewLogic::kLastMonthColumn ? column : -1;
}

bool CEditBar::LoadColumnWidths(Widths& widths) const {
    // The count must equal the number of columns and each entry must be 1 to 5 digits. Values go
    // into a copy first, so any failure leaves widths unchanged.
    const std::vector<std::string> parts = SplitText(Profile().ReadString("Settings", "ColWidths", ""), ',');
    if (parts.size() != widths.size()) return false;
    Widths read{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string text = TrimSpaces(parts[i]);
        if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
        read[i] = std::stoi(text);
    }
    widths = read;
    return true;
}

void CEditBar::SaveColumnWidths(const Widths& widths) const {
    std::string text;
    // Example: widths 49, 42 and 56 become "49, 42, 56"; the reader trims the blanks after each
    // comma.
    for (std::size_t i = 0; i < widths.size(); ++i) text += (i ? ", " : "") + std::to_string(widths[i]);
    Profile().WriteString("Settings", "ColWidths", text);
}
