/*
 * Implements the entry line's list pickers on one base, CChoixDansListeDlg. The base keeps OK
 * enabled only while list 117 has a selection, treats a double click as OK, and on OK hands the
 * selected line to the subclass's Prend before closing. Each subclass fills the list from the
 * document in OnInitDialog and selects the line that matches its input field. The item data it
 * stores (an id, a period number or a month) is what Prend turns back into the output field. The
 * rate picker also refills its months whenever its year combo changes.
 */
#include "vizadu/view/entry_line/list_pickers.h"

#include "platform/base/cformat.h"
#include "platform/ui/lists.h"
#include <algorithm>

#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/rate_table_reader.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/langue_texte.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/amount_text.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

constexpr int kPremierMois = 56007;  // "janvier"; the months follow

// Strips zeros at both ends so that rate texts compare by their digits: "0.500000" and "0.5" both
// become ".5", and "0" becomes empty.
std::string SansZerosAuxBouts(std::string text)
{
    text.erase(0, text.find_first_not_of('0'));
    if (const std::size_t last = text.find_last_not_of('0'); last != std::string::npos) text.erase(last + 1);
    return text;
}

}  // namespace

std::string TexteCoursMensuel(double rate)
{
    std::string text;
    // The rate passes through float before formatting, so only float precision reaches the text.
    vizui::FormatFloat(text, static_cast<float>(rate), true, 6);
    return text;
}

CChoixDansListeDlg::CChoixDansListeDlg(int templateId) : ui::Dialog(TemplateOf(templateId)) {}

void CChoixDansListeDlg::EnableOk()
{
    const ui::ListBox* list = GetListBox(kPickerListe);
    EnableDlgItem(ui::IDOK, list != nullptr && list->GetCurSel() >= 0);
}

bool CChoixDansListeDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (ui::LowWord(wParam) == kPickerListe && ui::HighWord(wParam) == ui::LBN_SELCHANGE) {
        EnableOk();
        return true;
    }
    if (ui::LowWord(wParam) == kPickerListe && ui::HighWord(wParam) == ui::LBN_DBLCLK) {
        OnOK();
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CChoixDansListeDlg::OnOK()
{
    const ui::ListBox* list = GetListBox(kPickerListe);
    // With no line selected, OK leaves the dialog open and Prend is never called.
    if (list == nullptr || list->GetCurSel() < 0) return;
    Prend(*list);
    EndDialog(ui::IDOK);
}

CListCentresDlg::CListCentresDlg(const CVedrinDoc& doc) : CChoixDansListeDlg(IDD_LIST_CENTRES), m_doc(doc) {}

bool CListCentresDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (ui::ListBox* list = GetListBox(kPickerListe))
        for (const CIDObject* record : m_doc.Listes().centres) {
            const auto* centre = dynamic_cast<const CCentreCharge*>(record);
            // Only records that are cost centres with the manual flag set are skipped; any other
            // record is listed.
            if (centre != nullptr && centre->manuel != 0) continue;
            const int at = list->AddString(record->GetName());
            // The line whose name equals code is selected; with no match the list starts
            // unselected and OK disabled.
            if (record->GetName() == code) list->SetCurSel(at);
        }
    ShowDlgItem(kCentresManuel, manuelPropose);
    EnableOk();
    return true;
}

bool CListCentresDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (ui::LowWord(wParam) == kCentresManuel && ui::HighWord(wParam) == ui::BN_CLICKED) {
        // "Manuel..." ends with IDOK without calling Prend, so code keeps its input value; the
        // caller has to test manuelChoisi first.
        manuelChoisi = true;
        EndDialog(ui::IDOK);
        return true;
    }
    return CChoixDansListeDlg::OnCommand(wParam, lParam);
}

void CListCentresDlg::Prend(const ui::ListBox& list) { code = list.GetText(list.GetCurSel()); }

CChoixMonnaieSimpleDlg::CChoixMonnaieSimpleDlg(const CVedrinDoc& doc)
    : CChoixDansListeDlg(IDD_CHOIX_MONNAIE_SIMPLE), m_doc(doc)
{
}

bool CChoixMonnaieSimpleDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (ui::ListBox* list = GetListBox(kPickerListe))
        for (const CIDObject* record : m_doc.Listes().monnaies) {
            const auto* currency = dynamic_cast<const CMonnaie*>(record);
            std::string row = record->GetName();
            // cours is held in millionths, so 1085000 shows as 1.085; a record that is not a
            // CMonnaie shows only its name.
            if (currency != nullptr) row += "\t" + TexteCoursMensuel(static_cast<double>(currency->cours) / 1e6);
            const int at = list->AddString(row);
            // The item data is the currency's id, which Prend reads back as a 16-bit value.
            list->SetItemData(at, record->GetId());
            if (record->GetId() == monnaie) list->SetCurSel(at);
        }
    EnableOk();
    return true;
}

void CChoixMonnaieSimpleDlg::Prend(const ui::ListBox& list)
{
    monnaie = static_cast<std::uint16_t>(list.GetItemData(list.GetCurSel()));
}

CPerVizadublesDlg::CPerVizadublesDlg(CVedrinDoc& doc) : CChoixDansListeDlg(IDD_PER_VIZADUBLES), m_doc(doc) {}

bool CPerVizadublesDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    const std::vector<PeriodeImputation>& periods = m_doc.PeriodesImputation();
    // Lists no more periods than the file declares or the document holds, so the index below stays
    // inside the vector.
    const int count = std::min<int>(m_doc.Fichier().nbPeriodes, static_cast<int>(periods.size()));
    if (ui::ListBox* list = GetListBox(kPickerListe))
        for (int number = 1; number <= count; ++number) {
            const PeriodeImputation& period = periods[static_cast<std::size_t>(number - 1)];
            const int at = list->AddString(plat::FormatC("%d", number) + "\t" + period.name.GetText() + "\t" +
                                           m_doc.FormatDate(period.start));
            // Item data is the period number counted from 1, the value Prend returns in periode.
            list->SetItemData(at, number);
            if (number == periode) list->SetCurSel(at);
        }
    EnableOk();
    return true;
}

void CPerVizadublesDlg::Prend(const ui::ListBox& list) { periode = static_cast<int>(list.GetItemData(list.GetCurSel())); }

CListTauxDlg::CListTauxDlg(CVedrinDoc& doc) : CChoixDansListeDlg(IDD_LIST_TAUX), m_doc(doc) {}
bool CListTauxDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kTauxMonnaie, code);
    if (ui::ComboBox* years = GetComboBox(kTauxAnnee)) {
        for (const auto& [year, table] : m_doc.TablesTaux().Annees()) {
            const int at = years->AddString(plat::FormatC("%d", static_cast<int>(year)));
            years->SetItemData(at, year);
            if (year == annee) years->SetCurSel(at);
        }
        // When annee is not among the table's years, the combo's last item is chosen; an empty
        // table leaves no year.
        if (years->GetCurSel() < 0) years->SetCurSel(years->GetCount() - 1);
    }
    Remplit();
    return true;
}

void CListTauxDlg::Remplit()
{
    ui::ListBox* list = GetListBox(kPickerListe);
    const ui::ComboBox* years = GetComboBox(kTauxAnnee);
    if (list == nullptr) return;
    list->ResetContent();
    // With no year chosen, the rates are requested for year 0.
    const int year = years != nullptr && years->GetCurSel() >= 0 ? static_cast<int>(years->GetItemData(years->GetCurSel())) : 0;
    // The entry line's rate without the zeros at its ends finds its month.
    const std::string shown = SansZerosAuxBouts(coursTexte);
    for (int month = 1; month <= 12; ++month) {
        CoursMensuel rate;
        // A month with no rate shows 0 instead of failing.
        if (m_doc.TablesTaux().GetRate(code, year, month, rate) == 0) rate.taux = 0.0;
        std::string name = rc::LoadString(kPremierMois + month - 1);
        // Only a lower-case ASCII first letter is capitalised; any other first byte stays as
        // loaded.
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
        const std::string rateText = TexteCoursMensuel(rate.taux);
        const int at = list->AddString(name + "\t" + rateText);
        list->SetItemData(at, month);
        // The first month whose rate text matches the entry line's rate, ignoring zeros at both
        // ends, is selected: "1.250000" in the line matches a month showing "1.25". An empty or
        // all-zero rate selects nothing.
        if (list->GetCurSel() < 0 && !shown.empty() && SansZerosAuxBouts(rateText) == shown) list->SetCurSel(at);
    }
    EnableOk();
}

bool CListTauxDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    // A new year refills the twelve months, and the month matching the rate text is selected
    // again.
    if (ui::LowWord(wParam) == kTauxAnnee && ui::HighWord(wParam) == ui::CBN_SELCHANGE) {
        Remplit();
        return true;
    }
    return CChoixDansListeDlg::OnCommand(wParam, lParam);
}

void CListTauxDlg::Prend(const ui::ListBox& list)
{
    const ui::ComboBox* years = GetComboBox(kTauxAnnee);
    CoursMensuel rate;
    // The rate is read again from the table for the chosen year and month, not parsed from the
    // list's text; a missing year or rate gives 0.
    if (years == nullptr || years->GetCurSel() < 0 ||
        m_doc.TablesTaux().GetRate(code, static_cast<int>(years->GetItemData(years->GetCurSel())),
                                   static_cast<int>(list.GetItemData(list.GetCurSel())), rate) == 0)
        rate.taux = 0.0;
    cours = rate.taux;
}

}  // namespace ventry
