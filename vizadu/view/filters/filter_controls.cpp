/*
 * Helpers the filter dialogs call to move values between controls and a CFiltreEcritures: loops
 * over control ids, list builders whose item data or index encodes the stored value, and text
 * conversions. Each Fill function resets its list before adding items, so it can run again when a
 * dependent choice changes, as the rate list must after a code change. Reading back mirrors
 * filling: SelectedVatCode, SelectedVatRate and SelectedPeriode decode what FillVatCodes,
 * FillVatRates and FillPeriodes encoded.
 */
#include "vizadu/view/filters/filter_controls.h"

#include <climits>
#include <cmath>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/vat/entries.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/params/filtre_ecritures.h"

namespace vfilter {
namespace {

constexpr unsigned kIdsNombreEntier = 61712;  // "Tapez un nombre entier."

}  // namespace

void EnableIds(ui::Dialog& dialog, std::initializer_list<int> ids, bool enable)
{
    for (int id : ids) dialog.EnableDlgItem(id, enable);
}

void ShowIds(ui::Dialog& dialog, std::initializer_list<int> ids, bool show)
{
    for (int id : ids) dialog.ShowDlgItem(id, show);
}

void CheckIds(ui::Dialog& dialog, std::initializer_list<int> ids, int check)
{
    for (int id : ids) dialog.CheckDlgButton(id, check);
}

void CheckRadio(ui::Dialog& dialog, std::initializer_list<int> group, int checked)
{
    // Each id is set explicitly, so a group with scattered ids still ends with only `checked` on.
    for (int id : group) dialog.CheckDlgButton(id, id == checked ? 1 : 0);
}

void EmptyIds(ui::Dialog& dialog, std::initializer_list<int> ids)
{
    for (int id : ids) dialog.SetDlgItemText(id, "");
}

bool ModeCodesTVA(const CVedrinDoc& doc) { return (doc.Options().options & OptionsFichier::kTVACodes) != 0; }

bool AnciensNouveauxTaux(const CVedrinDoc& doc) { return GestionAnciensNouveaux(doc); }

void FillVatCodes(const CVedrinDoc& doc, ui::ComboBox& combo, int code)
{
    combo.ResetContent();
    // Item data carries the code: -1 for the empty item, 0 for no VAT, the record's id for each
    // code.
    combo.SetItemData(combo.AddString(""), kCodeTous);
    combo.SetItemData(combo.AddString(rc::LoadString(kIdsPasDeTVA)), kCodeSansTVA);
    for (const CIDObject* record : doc.Listes().codesTVA)
        combo.SetItemData(combo.AddString(record->GetName()), record->GetId());
    // Index 0, the empty item, stays selected when no data matches; with duplicate data the last
    // match wins.
    int selected = 0;
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<int>(combo.GetItemData(i)) == code) selected = i;
    combo.SetCurSel(selected);
}

int SelectedVatCode(const ui::ComboBox& combo)
{
    const int index = combo.GetCurSel();
    // Index -1 (nothing selected) and 0 (the empty item) both read as any code.
    return index <= 0 ? kCodeTous : static_cast<int>(combo.GetItemData(index));
}

std::string TauxTexte(float rate)
{
    // Trailing zeros, then a bare point, are dropped: 19.6 gives 19.6000 then 19.6, and 20 gives
    // 20.0000, 20. then 20.
    std::string text = plat::FormatC("%.4f", static_cast<double>(rate));
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void FillVatRates(const CVedrinDoc& doc, ui::ComboBox& rates, int code, float rate)
{
    rates.ResetContent();
    rates.AddString("");
    // Only positive codes are looked up, so any, none and unconverted leave just the empty item; a
    // record that is not a CTVACode does too.
    const auto* record = code > 0 ? dynamic_cast<const CTVACode*>(doc.Listes().codesTVA.GetById(static_cast<std::uint16_t>(code))) : nullptr;
    int selected = 0;
    if (record != nullptr) {
        const TauxPaire pair = GetTVACodeTauxPair(doc.TauxTVA(), *record);
        for (float value : {pair.ancien, pair.nouveau}) {
            const int index = rates.AddString(TauxTexte(value));
            // Only the first rate within 0.001 is selected, so equal old and new rates select the
            // old one; a rate of 0 selects nothing.
            if (rate != 0 && selected == 0 && std::fabs(value - rate) < 0.001f) selected = index;
        }
    }
    rates.SetCurSel(selected);
}

float SelectedVatRate(const ui::ComboBox& rates)
{
    const int index = rates.GetCurSel();
    if (index <= 0) return 0;
    // The rate is parsed back from the item's text, so it carries at most the four decimals
    // TauxTexte kept.
    return static_cast<float>(plat::ParseDoubleC(rates.GetLBText(index)));
}

std::string BorneTexte(const CVedrinDoc& doc, std::int64_t value, bool quantity)
{
    // A zero bound also shows empty, so it reads back through TexteBorne as the no-value marker.
    if (value == 0 || value == CFiltreEcritures::kMontantAbsent) return {};
    std::string text;
    if (quantity) FormatQuantite(doc, value, text, -1, true);
    else FormatMontant(doc, value, text, -1, true);
    return text;
}

std::int64_t TexteBorne(const CVedrinDoc& doc, const std::string& text, bool quantity)
{
    if (Trim(text).empty()) return CFiltreEcritures::kMontantAbsent;
    Montant value = 0;
    // Quantities use the document's quantity decimals, amounts pass -1; value starts at 0, which
    // is returned if the parse leaves it unset.
    ParseMontantAuto(doc, text.c_str(), &value, quantity ? doc.Formats().quantite.decimals : -1);
    return value;
}

bool HavePeriodes(CVedrinDoc& doc) { return doc.Fichier().nbPeriodes > 1; }

void FillPeriodes(CVedrinDoc& doc, ui::Dialog& dialog, int fromId, int toId, int from, int to)
{
    ui::ComboBox* first = dialog.GetComboBox(fromId);
    ui::ComboBox* last = dialog.GetComboBox(toId);
    if (first == nullptr || last == nullptr) return;
    first->ResetContent();
    last->ResetContent();
    FillPeriodeCombos(doc, *first, *last);
    // Period n sits at index n-1, so a stored 0 gives index -1.
    first->SetCurSel(from - 1);
    last->SetCurSel(to - 1);
}

std::uint16_t SelectedPeriode(const ui::Dialog& dialog, int id)
{
    const ui::ComboBox* combo = dialog.GetComboBox(id);
    return combo != nullptr && combo->GetCurSel() >= 0 ? static_cast<std::uint16_t>(combo->GetCurSel() + 1) : 0;
}

bool ReadIntField(ui::Dialog& dialog, int id, int& out)
{
    if (Trim(dialog.GetDlgItemText(id)).empty()) {
        out = 0;
        return true;
    }
    bool good = false;
    const long long value = dialog.GetDlgItemInt(id, &good);
    // Reading into a long long lets a number outside the int range be refused like a non-number.
    if (!good || value < INT32_MIN || value > INT32_MAX) {
        ui::AfxMessageBox(kIdsNombreEntier, ui::MB_OK | ui::MB_ICONWARNING);
        dialog.GotoDlgCtrl(dialog.GetDlgItem(id));
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

std::string TrimRight(const std::string& text)
{
    // Only spaces and tabs count as blanks; an all-blank text gives an empty string.
    const auto end = text.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string Trim(const std::string& text)
{
    const std::string right = TrimRight(text);
    const auto start = right.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : right.substr(start);
}

}  // namespace vfilter
