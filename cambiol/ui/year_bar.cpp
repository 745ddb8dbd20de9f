/*
 * Runs the dialog bar holding the year and reference-currency combo boxes. Each year entry stores
 * the year as item data. The selecting_ flag stops SelectYear's own selection from being reported
 * through onYearSelected. Reference picks, renames and removals all end in ReferencePicked, which
 * passes the selected code to onReferenceSelected.
 */
#include "cambiol/ui/year_bar.h"

#include "cambiol/cambiol_ids.h"
#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kYearList = 57645;
constexpr int kReferenceList = 57646;

rc::DialogTemplate YearBarTemplate() {
    const rc::DialogTemplate* found = rc::FindDialog(IDD_YEAR_BAR);
    // A missing IDD_YEAR_BAR resource gives an empty template rather than failing.
    return found ? *found : rc::DialogTemplate{};
}

}  // namespace

CToolBarEx::CToolBarEx() : ui::DialogBar(YearBarTemplate(), ui::BarAlign::Top) {}

ui::ComboBox* CToolBarEx::Years() const { return GetComboBox(kYearList); }
ui::ComboBox* CToolBarEx::References() const { return GetComboBox(kReferenceList); }

void CToolBarEx::FillYears(const std::vector<std::uint16_t>& years, std::uint16_t selected) {
    ui::ComboBox* list = Years();
    if (!list) return;
    list->ResetContent();
    // The year goes in as item data, so lookups compare numbers, not text.
    for (std::uint16_t year : years) list->SetItemData(list->AddString(std::to_string(year)), year);
    SelectYear(selected);
}

void CToolBarEx::SelectYear(std::uint16_t year) {
    ui::ComboBox* list = Years();
    if (!list || selecting_) return;
    // While selecting_ is set, OnCommand ignores selection changes of the year list. A
    // programmatic selection is therefore never reported as a user pick.
    selecting_ = true;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == year) list->SetCurSel(i);
    selecting_ = false;
}

bool CToolBarEx::YearListed(std::uint16_t year) const {
    ui::ComboBox* list = Years();
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetItemData(i) == year) return true;
    return false;
}

int CToolBarEx::YearCount() const { return Years() ? Years()->GetCount() : 0; }

void CToolBarEx::FillReferences(const std::vector<std::string>& codes, const std::string& selected) {
    ui::ComboBox* list = References();
    if (!list) return;
    list->ResetContent();
    for (const std::string& code : codes) list->AddString(code);
    list->SetCurSel(list->FindStringExact(-1, selected));
}

void CToolBarEx::ReferencePicked() {
    ui::ComboBox* list = References();
    // The handler is called only when the list has a selection and a handler is set.
    if (list && list->GetCurSel() >= 0 && onReferenceSelected) onReferenceSelected(list->GetLBText(list->GetCurSel()));
}

void CToolBarEx::RenameSelectedReference(const std::string& code) {
    ui::ComboBox* list = References();
    if (!list || list->GetCurSel() < 0) return;
    list->DeleteString(list->GetCurSel());
    // The index returned by AddString becomes the selection, and the pick is reported as if the
    // user had made it.
    list->SetCurSel(list->AddString(code));
    ReferencePicked();
}

void CToolBarEx::RemoveReference(const std::string& code) {
    ui::ComboBox* list = References();
    const int at = list ? list->FindStringExact(-1, code) : -1;
    if (at < 0) return;
    // DeleteString returns the count left. Removing index 2 of 3 leaves 2 and selects index 1.
    // Removing index 0 selects the entry that moved into place 0. Removing the only entry selects
    // -1, and ReferencePicked then reports nothing.
    const int left = list->DeleteString(at);
    list->SetCurSel(at < left ? at : left - 1);
    ReferencePicked();
}

int CToolBarEx::ReferenceCount() const { return References() ? References()->GetCount() : 0; }

void CToolBarEx::EnableReferenceList(bool enable) { EnableDlgItem(kReferenceList, enable); }

bool CToolBarEx::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) {
    // Every selection change is consumed here, including those of the year list while selecting_
    // is set.
    if (ui::HighWord(wParam) == ui::CBN_SELCHANGE) {
        if (ui::LowWord(wParam) == kYearList && !selecting_ && Years()->GetCurSel() >= 0 && onYearSelected)
            onYearSelected(static_cast<std::uint16_t>(Years()->GetItemData(Years()->GetCurSel())));
        if (ui::LowWord(wParam) == kReferenceList) ReferencePicked();
        return true;
    }
    return ui::DialogBar::OnCommand(wParam, lParam);
}
