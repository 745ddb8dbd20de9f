/*
 * Keeps the entry road's working VAT state (code, rate, side, net or gross, entry type, Total
 * auto) and the bar's VAT controls in step. The bar calls OnInitDialog once after creation. It
 * then forwards notifications to OnCommand, edits of the amount fields to OnAmountFieldChange, and
 * exits from the account fields to ApplyAccountDefaults. Most of these paths end in
 * ComputeVATFields, which rebuilds the summary and the VAT field from the current texts. Until
 * OnInitDialog has run, or when the file has no VAT codes or the bar lacks the code combo, Active
 * is false and most entry points do nothing.
 */
#include "vizadu/view/entry_line/vat_panel.h"

#include "platform/rc/module.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/presentations/entry/field_ids.h"
#include "vizadu/presentations/entry/vat_panel.h"

namespace ventry {

namespace {

using entryline::kChampBase;
using entryline::kChampCredit;
using entryline::kChampDebit;
constexpr int kNoCodeText = 40973;  // "(pas de TVA)"
constexpr std::uint16_t kTypeAchat = 2, kTypeVente = 5;

}  // namespace

CVatPanel::CVatPanel(CVedrinDoc& doc, ui::Dialog& bar, entryline::CEntryCommit& commit)
    : m_doc(doc), m_bar(bar), m_commit(commit)
{
}

bool CVatPanel::Active() const
{
    // The panel works only after set-up, with the file's VAT-code option on, and in a template
    // that has the code combo.
    return m_ready && (m_doc.Options().options & OptionsFichier::kTVACodes) != 0 && m_bar.GetDlgItem(kComboCodeTVA) != nullptr;
}

const CTVACode* CVatPanel::Code(std::uint16_t id) const
{
    // Id 0 stands for "no code". An id whose object is not a CTVACode also gives null.
    return id == 0 ? nullptr : dynamic_cast<const CTVACode*>(m_doc.Listes().codesTVA.GetById(id));
}

void CVatPanel::Show(int id, bool show)
{
    if (ui::Window* control = m_bar.GetDlgItem(id)) control->ShowWindow(show);
}

void CVatPanel::Enable(int id, bool enable)
{
    if (ui::Window* control = m_bar.GetDlgItem(id)) control->EnableWindow(enable);
}

void CVatPanel::OnInitDialog()
{
    // The exchange of the line's texts at set-up reports changes before the panel has its template.
    m_resumeTemplate = m_bar.GetDlgItemText(kLabelResume);
    // The flag is raised only after the summary template has been read, so ComputeVATFields never
    // formats the summary with an empty template.
    m_ready = true;
    if (!Active()) return;
    FillVATCodeCombo();
    const LigneSaisie& state = m_doc.EntryRoad().Saisie();
    // setRate is false here, so the rate already held in the working state is kept rather than
    // replaced by the code's rate.
    SetTVACode(state.tva.codeTVA, false);
    SetVATSide(state.coteTVA);
    SetGrossNet(state.brut);
    ShowVATPanelControls(state.tva.codeTVA != 0);
    ComputeVATFields(false);
}

void CVatPanel::FillVATCodeCombo()
{
    ui::ComboBox* combo = m_bar.GetComboBox(kComboCodeTVA);
    if (combo == nullptr) return;
    combo->ResetContent();
    // Item 0 is "no code", with data 0, which GetSelectedVATCodeId also maps to 0.
    combo->SetItemData(combo->AddString(rc::LoadString(kNoCodeText)), 0);
    for (const CIDObject* object : m_doc.Listes().codesTVA) {
        const auto* code = dynamic_cast<const CTVACode*>(object);
        // A switched-off code cannot be chosen.
        if (code == nullptr || (code->flags & CTVACode::kDesactive) != 0) continue;
        combo->SetItemData(combo->AddString(code->GetName()), code->GetId());
    }
}

std::uint16_t CVatPanel::GetSelectedVATCodeId() const
{
    const ui::ComboBox* combo = m_bar.GetComboBox(kComboCodeTVA);
    if (combo == nullptr) return 0;
    const int selected = combo->GetCurSel();
    // No selection (-1) and item 0 both give 0 without reading the item data.
    return selected <= 0 ? 0 : static_cast<std::uint16_t>(combo->GetItemData(selected));
}

void CVatPanel::SetTVACode(std::uint16_t id, bool setRate)
{
    ui::ComboBox* combo = m_bar.GetComboBox(kComboCodeTVA);
    if (combo == nullptr) return;
    const CTVACode* code = Code(id);
    // A missing or switched-off code is handled as no code. The combo then falls back to item 0
    // and the state stores 0.
    if (code == nullptr || (code->flags & CTVACode::kDesactive) != 0) id = 0, code = nullptr;
    int item = 0;
    // Selects the last item whose data matches. Item 0 carries data 0, so it is the fallback.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetItemData(i) == static_cast<ui::LPARAM>(id)) item = i;
    combo->SetCurSel(item);
    LigneSaisie& state = m_doc.EntryRoad().Saisie();
    state.tva.codeTVA = id;
    // Both copies of the code are written so that they agree.
    state.ecriture.vatCode = id;
    if (setRate) state.tauxTVA = code != nullptr ? code->taux : 0.0f;
    // "Total auto" and a code exclude each other.
    Enable(kCheckTotalAuto, code == nullptr && m_doc.EntryRoad().GetStateMulti() != entryline::kMultiDerniere);
    // Without a code, the rate combo and its percent label are hidden. With a code, they are left
    // as they are.
    if (code == nullptr) {
        Show(kComboTaux, false);
        Show(kLabelPourcent, false);
    }
}

void CVatPanel::SetVATSide(int side)
{
    m_doc.EntryRoad().Saisie().coteTVA = side;
    // Side 0 checks Débit and side 1 checks Crédit. Any other value unchecks both.
    m_bar.CheckDlgButton(kRadioDebit, side == 0);
    m_bar.CheckDlgButton(kRadioCredit, side == 1);
}

void CVatPanel::SetGrossNet(int gross)
{
    // Stored as 0 or 1; for example, a gross value of 2 is stored as 1.
    m_doc.EntryRoad().Saisie().brut = static_cast<std::uint16_t>(gross != 0);
    m_bar.CheckDlgButton(kRadioNet, gross == 0);
    m_bar.CheckDlgButton(kRadioBrut, gross != 0);
}

void CVatPanel::ShowVATPanelControls(bool show)
{
    const bool netTaxMethod = (m_doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0;
    // With the net tax method, the summary, the VAT field and the net/gross radios stay hidden
    // even when a code is chosen.
    for (int id : {kLabelResume, kChampTVA, kLabelTVA, kRadioNet, kRadioBrut}) Show(id, show && !netTaxMethod);
    if (ui::Edit* vat = m_bar.GetEdit(kChampTVA)) vat->SetReadOnly((m_doc.Etat().optionsSaisie & 0x8000) == 0);
}

void CVatPanel::OnVATCodeSelChange()
{
    // The line is marked dirty even when the combo turns out to have no selection.
    m_commit.SetEntryDirty();
    ui::ComboBox* combo = m_bar.GetComboBox(kComboCodeTVA);
    if (combo == nullptr || combo->GetCurSel() < 0) return;
    const std::uint16_t id = GetSelectedVATCodeId();
    const CTVACode* code = Code(id);
    if (code != nullptr) {
        // Choosing a code unchecks Total auto in both the control and the state, because the two
        // exclude each other.
        m_bar.CheckDlgButton(kCheckTotalAuto, 0);
        m_doc.EntryRoad().Saisie().totalAuto = 0;
    }
    Enable(kCheckTotalAuto, code == nullptr);
    LigneSaisie& state = m_doc.EntryRoad().Saisie();
    state.tva.codeTVA = id;
    state.ecriture.vatCode = id;
    state.tauxTVA = code != nullptr ? code->taux : 0.0f;
    ShowVATPanelControls(code != nullptr);
    // The side follows the typed accounts.
    const entryline::MarquesCote marks = entryline::MarquesCoteCode(
        m_doc, m_bar.GetDlgItemText(kChampDebit), m_bar.GetDlgItemText(kChampCredit), code != nullptr ? code->flags : 0);
    m_bar.CheckDlgButton(kRadioDebit, marks.debit);
    m_bar.CheckDlgButton(kRadioCredit, marks.credit);
    // The working side follows whatever the marks computed from the typed accounts give.
    state.coteTVA = marks.Cote();
    ComputeVATFields(false);
}

void CVatPanel::ApplyAccountDefaults(int flags)
{
    if (!Active()) return;
    const entryline::DefautsComptes defaults = entryline::DefautsTVAComptes(
        m_doc, m_bar.GetDlgItemText(kChampDebit), m_bar.GetDlgItemText(kChampCredit), flags);
    // A negative side means the typed accounts leave the side unchanged.
    if (defaults.cote >= 0) SetVATSide(defaults.cote);
    // While a stored line is being modified, the typed accounts never change its code. Only the
    // side and the amounts are updated.
    if (!m_doc.EntryRoad().IsModifyingLine()) {
        if (defaults.code != entryline::kCodeInchange) {
            SetTVACode(static_cast<std::uint16_t>(defaults.code), true);
            ShowVATPanelControls(defaults.code != 0);
        } else if (!(defaults.debitACode && (flags & 2)) && !(defaults.creditACode && (flags & 1))) {
            SetTVACode(0, true);
            ShowVATPanelControls(false);
        }
    }
    ComputeVATFields(false);
}

void CVatPanel::ComputeVATFields(bool fromVATField)
{
    // Nothing is computed without the right to enter entries.
    if (!Active() || !m_doc.HaveRightEcritures()) return;
    // The counter stays raised while fields are written, so OnAmountFieldChange ignores the
    // changes that the computation itself causes.
    ++m_computing;
    const LigneSaisie& state = m_doc.EntryRoad().Saisie();
    const CTVACode* code = Code(GetSelectedVATCodeId());
    const std::string typed = m_bar.GetDlgItemText(kChampTVA);
    const entryline::ChampsTVA amounts = entryline::CalculeChampsTVA(
        m_doc, code, state.tauxTVA, state.brut != 0, m_bar.GetDlgItemText(kChampBase), m_bar.GetDlgItemText(kChampDebit),
        m_bar.GetDlgItemText(kChampCredit), fromVATField && code != nullptr ? &typed : nullptr);
    if (fromVATField && code != nullptr) {
        Montant vat = 0;
        // Only when TextToMontant returns 0 is the parsed amount handed to SetMontantEnAttente.
        if (TextToMontant(m_doc.Formats().montant, typed.c_str(), &vat, m_doc.Formats().montant.decimals) == 0)
            m_doc.EntryRoad().SetMontantEnAttente(vat);
    }
    if (ui::Window* summary = m_bar.GetDlgItem(kLabelResume))
        summary->SetWindowText(entryline::TexteResumeTVA(m_doc, m_resumeTemplate, amounts));
    // The VAT field is not rewritten while it is the source, because that would overwrite what is
    // being typed.
    if (!fromVATField && m_bar.GetDlgItem(kChampTVA) != nullptr) {
        const std::string text = entryline::TexteMontantPanneau(m_doc, amounts.tva);
        // When writeField is set, the bar writes the field so the change counts as the program's
        // and not as typing.
        if (writeField) writeField(kChampTVA, text);
        else m_bar.GetDlgItem(kChampTVA)->SetWindowText(text);
    }
    --m_computing;
}

void CVatPanel::OnAmountFieldChange(int id)
{
    // Example: the write to kChampTVA above raises a change while m_computing is 1, and the change
    // is ignored here.
    if (m_computing != 0 || !Active()) return;
    ComputeVATFields(id == kChampTVA);
}

void CVatPanel::ApplyEntryType(int type)
{
    LigneSaisie& state = m_doc.EntryRoad().Saisie();
    if (type == kTypeAchat || type == kTypeVente) {
        // A purchase or sale type with both boxes unchecked becomes 0. For example, a second click
        // on Vente gives typeTVA 0, a normal entry.
        if (!m_bar.IsDlgButtonChecked(kCheckAchat) && !m_bar.IsDlgButtonChecked(kCheckVente)) type = 0;
    } else {
        // Any other type clears both boxes.
        m_bar.CheckDlgButton(kCheckAchat, 0);
        m_bar.CheckDlgButton(kCheckVente, 0);
    }
    state.tva.typeTVA = static_cast<std::uint16_t>(type);
    for (int id : {108, 109, 110})
        if (ui::Edit* field = m_bar.GetEdit(id)) field->SetReadOnly(type == 0);
    ComputeVATFields(false);
}

void CVatPanel::OnTotalAuto()
{
    // The box is read after the click has toggled it.
    const bool on = m_bar.IsDlgButtonChecked(kCheckTotalAuto) != 0;
    m_doc.EntryRoad().Saisie().totalAuto = on ? 1 : 0;
    if (ui::Edit* amount = m_bar.GetEdit(kChampBase)) amount->SetReadOnly(on);
    Enable(kComboCodeTVA, !on);
    Enable(kComboTaux, !on);
    // Turning the box on clears the entry type and the code and hides the panel. Turning it off
    // only unlocks the amount and the combos.
    if (on) {
        m_bar.CheckDlgButton(kCheckAchat, 0);
        m_bar.CheckDlgButton(kCheckVente, 0);
        ApplyEntryType(0);
        SetTVACode(0, false);
        ShowVATPanelControls(false);
    }
    m_commit.SetEntryDirty();
}

void CVatPanel::ResetLine()
{
    if (!Active()) return;
    // setRate is true, so the rate also returns to 0 for the next line.
    SetTVACode(0, true);
    ShowVATPanelControls(false);
    ComputeVATFields(false);
}

bool CVatPanel::OnCommand(int id, int code)
{
    // An inactive panel returns false, so the bar handles the notification itself.
    if (!Active()) return false;
    if (id == kComboCodeTVA && code == ui::CBN_SELCHANGE) {
        OnVATCodeSelChange();
        return true;
    }
    if (code != ui::BN_CLICKED) return false;
    switch (id) {
    case kRadioDebit: SetVATSide(0); break;
    case kRadioCredit: SetVATSide(1); break;
    case kRadioNet: SetGrossNet(0); break;
    case kRadioBrut: SetGrossNet(1); break;
    case kCheckAchat:
    case kCheckVente:
        // The purchase and the sale boxes exclude each other.
        if (m_bar.IsDlgButtonChecked(id)) m_bar.CheckDlgButton(id == kCheckAchat ? kCheckVente : kCheckAchat, 0);
        ApplyEntryType(id == kCheckAchat ? kTypeAchat : kTypeVente);
        break;
    // OnTotalAuto marks the line dirty itself and needs no computation, so it returns here.
    case kCheckTotalAuto: OnTotalAuto(); return true;
    default: return false;
    }
    // Every other click handled above marks the line dirty and recomputes the amounts.
    m_commit.SetEntryDirty();
    ComputeVATFields(false);
    return true;
}

}  // namespace ventry
