/*
 * Drives the currency row of the entry bar. RefreshAccounts looks for a currency on the credit
 * account, then on the debit account; when it finds one the bar grows and the row shows, and when
 * it finds none the row hides and the bar shrinks back. Typed changes go through OnFieldChanged,
 * which runs CalculCroise and writes back only the fields it changed, through the writeField hook.
 * A file-wide counter stops the re-entry those writes cause, and it is shared by every panel. The
 * input side and the rate mode live in the document, and UpdateRadios mirrors them on the radios
 * and the controls' states.
 */
#include "vizadu/view/entry_line/currency_panel.h"

#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/rc/module.h"
#include "platform/ui/frame.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/entry/currency_entry.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/view/entry_line/entry_type_row.h"

namespace ventry {

namespace {

using namespace entryline;

// The currency row, in dialog units: left edge and width of each control.
struct PlaceDevise {
    // id is the control; x and cx are its left edge and width, in dialog units.
    int id, x, cx;
};
constexpr PlaceDevise kRangDevise[] = {{kLabelMonnaie, 3, 40},  {kRadioCoteBase, 46, 34},   {kRadioCoteDevise, 82, 34},
                                       {kRadioCoteDeux, 118, 62}, {kRadioAuto, 182, 46},      {kRadioManuel, 230, 40},
                                       {kChampDevise, 281, 48},   {kChampCours, 333, 40},     {kBoutonCours, 376, 70}};
constexpr int kHauteurRang = 14;  // dialog units
constexpr int kQuestionMemoriseCours = 44562;

// The nesting guard of the computation: its own writes raise change notifications.
int g_calculEnCours = 0;

}  // namespace

CCurrencyPanel::CCurrencyPanel(CVedrinDoc& doc, ui::Dialog& bar, entryline::CEntryCommit& commit)
    : m_doc(doc), m_bar(bar), m_commit(commit)
{
}

void CCurrencyPanel::OnInitDialog()
{
    // A template without the currency row leaves m_ready false, and RefreshAccounts then does
    // nothing. Otherwise the row starts hidden.
    m_ready = m_bar.GetDlgItem(kRadioCoteBase) != nullptr;
    if (m_ready) ShowControls(false);
}

std::int32_t CCurrencyPanel::Unit() const
{
    const auto* currency = dynamic_cast<const CMonnaie*>(m_doc.Listes().monnaies.GetById(m_currency));
    // A missing currency or a unit of 0 gives 1, so the computation never receives a zero unit.
    return currency != nullptr && currency->unite != 0 ? static_cast<std::int32_t>(currency->unite) : 1;
}

void CCurrencyPanel::RefreshAccounts()
{
    if (!m_ready || m_doc.GetVizadu() == nullptr) return;
    // The credit account's currency comes first.
    const Compte* found = nullptr;
    // The first account found with a non-zero currency wins. Empty text and unknown numbers are
    // skipped.
    for (int id : {kChampCredit, kChampDebit}) {
        Compte* account = nullptr;
        int index = -1;
        const std::string text = m_bar.GetDlgItemText(id);
        if (!text.empty() && vedrin_compte_cherche(text.c_str(), &account, m_doc.GetVizadu(), &index) == 0 &&
            account != nullptr && account->currency != 0) {
            found = account;
            break;
        }
    }
    // was records the panel's mode before this refresh; it decides whether to grow or shrink the
    // bar.
    const bool was = InCurrencyMode();
    // No currency account: the state is cleared, and the row is hidden and the bar shrunk only if
    // it was showing.
    if (found == nullptr) {
        m_currency = 0;
        m_account.clear();
        if (was) {
            ShowControls(false);
            ResizeForCurrency(false);
        }
        return;
    }
    const bool changed = m_account != found->number;
    m_account = found->number;
    m_currency = found->currency;
    // The side and the mode are reset only on entering currency mode, and not while an existing
    // line is modified.
    if (!was && !m_doc.EntryRoad().IsModifyingLine()) {
        // A currency of the monthly table starts on its monthly rate, any other on a manual rate.
        int mode = 0, side = 0;
        ModeInitialDevise(Mensuelle(), pres::GetSaisieSens(m_doc), mode, side);
        pres::SetSaisieAuto(m_doc, mode);
        pres::SetSaisieSens(m_doc, side);
    }
    const auto* currency = dynamic_cast<const CMonnaie*>(m_doc.Listes().monnaies.GetById(m_currency));
    const std::string name = currency != nullptr ? currency->GetName() : std::string();
    m_bar.SetDlgItemText(kLabelMonnaie, name);
    m_bar.SetDlgItemText(kRadioCoteBase, m_doc.MonnaieBase());
    m_bar.SetDlgItemText(kRadioCoteDevise, name);
    m_bar.SetDlgItemText(kRadioCoteDeux, name + " et " + m_doc.MonnaieBase());
    // On entering: the bar grows first so that Layout can place the row, then the row shows, then
    // the rate is written.
    if (!was) {
        ResizeForCurrency(true);
        ShowControls(true);
        // The line's rate is the currency's stored rate, or in Auto mode the monthly rate.
        if (currency != nullptr && writeField) writeField(kChampCours, TexteCours(m_doc, currency->cours));
    }
    UpdateMonthlyRate();
    UpdateRadios();
    // On the last line of a multi-currency entry the computation starts from the base amount;
    // otherwise an account change starts it from the foreign amount.
    if (m_doc.EntryRoad().GetStateMulti() == kMultiDerniere) OnFieldChanged(kChampBase, kChampBase);
    else if (changed) OnFieldChanged(kChampDevise, kChampDevise);
}

void CCurrencyPanel::OnFieldChanged(int id, int origin)
{
    // The counter is raised before CalculCroise and the writes, and lowered after. Each writeField
    // raises a change notification that comes back here, and without the counter that notification
    // would compute again over the values just written.
    if (!InCurrencyMode() || g_calculEnCours != 0) return;
    ++g_calculEnCours;
    // Another date may fall into another month of the table.
    if (id == kChampDate) UpdateMonthlyRate();
    ChampsDevise io{m_bar.GetDlgItemText(kChampBase), m_bar.GetDlgItemText(kChampDevise),
                    m_bar.GetDlgItemText(kChampCours)};
    ContexteDevise context;
    context.side = pres::GetSaisieSens(m_doc);
    context.unit = Unit();
    context.derniereLigne = m_doc.EntryRoad().GetStateMulti() == kMultiDerniere;
    context.soldeMultipleDevise = m_doc.EntryRoad().GetSoldeMultipleDevise();
    // written is a bit mask of kEcritBase, kEcritDevise and kEcritCours, naming the fields to
    // write back.
    const int written = CalculCroise(m_doc, id, origin, context, io);
    if (id == kChampCours) UpdateRateButton();
    if (writeField) {
        if (written & kEcritBase) writeField(kChampBase, io.base);
        if (written & kEcritDevise) writeField(kChampDevise, io.devise);
        if (written & kEcritCours) writeField(kChampCours, io.cours);
    }
    --g_calculEnCours;
}

void CCurrencyPanel::SelectSide(int side)
{
    const int old = pres::GetSaisieSens(m_doc);
    pres::SetSaisieSens(m_doc, side);
    UpdateRadios();
    m_commit.SetEntryDirty();
    // Leaving "both": the currency's own rate comes back and the typed side computes again.
    if (old == kCoteDeux && side != kCoteDeux) {
        const auto* currency = dynamic_cast<const CMonnaie*>(m_doc.Listes().monnaies.GetById(m_currency));
        if (currency != nullptr && writeField) writeField(kChampCours, TexteCours(m_doc, currency->cours));
        OnFieldChanged(side == kCoteBase ? kChampBase : kChampDevise, side == kCoteBase ? kChampBase : kChampDevise);
    }
}

void CCurrencyPanel::SetRateMode(int mode)
{
    pres::SetSaisieAuto(m_doc, mode);
    // The side is passed through CoteApresModeCours for the new mode. Then a recomputation as if
    // the rate had changed takes in any rate that Auto mode has just written.
    pres::SetSaisieSens(m_doc, CoteApresModeCours(pres::GetSaisieSens(m_doc), mode));
    UpdateRadios();
    UpdateMonthlyRate();
    OnFieldChanged(kChampCours, kChampCours);
    m_commit.SetEntryDirty();
}

bool CCurrencyPanel::StepInputSide(bool up)
{
    // Returns false outside currency mode or on a clean entry, so that the caller handles the key
    // itself.
    if (!InCurrencyMode() || !m_commit.IsEntryDirty()) return false;
    const int side = PasCote(pres::GetSaisieSens(m_doc), up, pres::GetSaisieAuto(m_doc) == kCoursManuel);
    SelectSide(side);
    // The "both" side moves no focus; the other two select all the text of their field.
    const int focus = side == kCoteBase ? kChampBase : side == kCoteDevise ? kChampDevise : 0;
    if (ui::Edit* field = focus != 0 ? m_bar.GetEdit(focus) : nullptr) {
        field->SetFocus();
        field->SetSel(0, -1);
    }
    return true;
}

void CCurrencyPanel::UpdateRadios()
{
    const int side = pres::GetSaisieSens(m_doc);
    const int mode = pres::GetSaisieAuto(m_doc);
    m_bar.CheckDlgButton(kRadioCoteBase, side == kCoteBase);
    m_bar.CheckDlgButton(kRadioCoteDevise, side == kCoteDevise);
    m_bar.CheckDlgButton(kRadioCoteDeux, side == kCoteDeux);
    m_bar.CheckDlgButton(kRadioAuto, mode == kCoursAuto);
    m_bar.CheckDlgButton(kRadioManuel, mode == kCoursManuel);
    UpdateControlStates();
}

void CCurrencyPanel::UpdateControlStates()
{
    if (!InCurrencyMode()) return;
    // Which controls are editable follows from the side, the mode, whether the currency uses the
    // monthly table, and the entry's totalAuto flag.
    const EtatsDevise states = EtatsControlesDevise(pres::GetSaisieSens(m_doc), pres::GetSaisieAuto(m_doc), Mensuelle(),
                                                    m_doc.EntryRoad().Saisie().totalAuto != 0);
    if (ui::Edit* rate = m_bar.GetEdit(kChampCours)) rate->SetReadOnly(!states.coursEditable);
    if (ui::Window* both = m_bar.GetDlgItem(kRadioCoteDeux)) both->EnableWindow(states.coteDeuxActif);
    if (ui::Window* automatic = m_bar.GetDlgItem(kRadioAuto)) automatic->EnableWindow(states.autoActif);
    if (ui::Edit* foreign = m_bar.GetEdit(kChampDevise)) foreign->SetReadOnly(states.deviseLectureSeule);
    if (ui::Edit* base = m_bar.GetEdit(kChampBase)) base->SetReadOnly(states.baseLectureSeule);
    UpdateRateButton();
}

const CMonnaie* CCurrencyPanel::Currency() const
{
    return dynamic_cast<const CMonnaie*>(m_doc.Listes().monnaies.GetById(m_currency));
}

bool CCurrencyPanel::Mensuelle() const
{
    const CMonnaie* currency = Currency();
    return currency != nullptr && UtiliseTableMensuelle(*currency);
}

void CCurrencyPanel::UpdateMonthlyRate()
{
    if (!InCurrencyMode()) return;
    const CMonnaie* currency = Currency();
    // Without a monthly table the Auto radio reads "Auto " with no rate.
    if (currency == nullptr || !Mensuelle()) {
        m_bar.SetDlgItemText(kRadioAuto, "Auto ");
        return;
    }
    // The day comes from the dayOfLine hook, or 0 when it is unset.
    const Montant rate = CoursDuMois(m_doc, *currency, dayOfLine ? dayOfLine() : 0);
    m_bar.SetDlgItemText(kRadioAuto, "Auto " + TexteCoursAuto(m_doc, rate));
    // In Auto mode the line computes with the monthly rate; without one with none.
    if (pres::GetSaisieAuto(m_doc) == kCoursAuto && writeField)
        writeField(kChampCours, rate != 0 ? TexteCours(m_doc, rate) : std::string());
}

void CCurrencyPanel::UpdateRateButton()
{
    const CMonnaie* currency = Currency();
    if (ui::Window* button = m_bar.GetDlgItem(kBoutonCours))
        button->EnableWindow(currency != nullptr && LitCours(m_doc, m_bar.GetDlgItemText(kChampCours)) != currency->cours);
}

void CCurrencyPanel::MemoriseRate()
{
    // The stored rate is changed in place in the document's currency list.
    auto* currency = const_cast<CMonnaie*>(Currency());
    if (currency == nullptr) return;
    const std::string typed = m_bar.GetDlgItemText(kChampCours);
    const Montant rate = LitCours(m_doc, typed);
    if (rate == currency->cours) return;
    // The rate as typed, the currency twice and its stored rate.
    const std::string question =
        vizui::FillStringPlaceholders(rc::LoadString(kQuestionMemoriseCours),
                               {typed, currency->GetName(), currency->GetName(), TexteCours(m_doc, currency->cours)});
    if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    // After Yes the rates match, so UpdateRateButton disables the button again.
    currency->cours = rate;
    m_doc.SetModifiedFlag(true);
    UpdateRateButton();
}

void CCurrencyPanel::ShowControls(bool show)
{
    for (const PlaceDevise& place : kRangDevise)
        if (ui::Window* control = m_bar.GetDlgItem(place.id)) control->ShowWindow(show);
    // The rate label stays hidden in both states. Hiding the row also makes the base field
    // editable again.
    if (ui::Window* label = m_bar.GetDlgItem(kLabelCours)) label->ShowWindow(false);
    if (!show)
        if (ui::Edit* base = m_bar.GetEdit(kChampBase)) base->SetReadOnly(false);
}

void CCurrencyPanel::Layout()
{
    // The currency row lies under the rows of the template, in the height the line grew by.
    const ui::Rect row = m_bar.MapDialogRect({0, 0, 0, kHauteurRang});
    // Top of the row: the bar's height less one row, plus 2. A 60-pixel bar with a 20-pixel row
    // gives 42. Each control is 12 dialog units high.
    const int top = m_bar.GetRect().bottom - m_bar.GetRect().top - row.bottom + 2;
    for (const PlaceDevise& place : kRangDevise) {
        ui::Window* control = m_bar.GetDlgItem(place.id);
        if (control == nullptr) continue;
        const ui::Rect r = m_bar.MapDialogRect({place.x, 0, place.x + place.cx, 12});
        control->MoveWindow({r.left, top, r.right, top + r.bottom});
    }
}

void CCurrencyPanel::ResizeForCurrency(bool grow)
{
    // The line with entry types grows by twice the height of a side radio, the others by one row.
    const ui::Window* side = m_bar.GetDlgItem(kRadioCoteBase);
    const int height = m_bar.Template().id == kTemplateJournalTypes && side != nullptr
                           ? 2 * side->GetRect().Height()
                           : m_bar.MapDialogRect({0, 0, 0, kHauteurRang}).bottom;
    // Nothing happens when the bar is already in the requested state; m_grown is non-zero only
    // while it is grown.
    if (grow == (m_grown != 0)) return;
    const ui::Rect r = m_bar.GetRect();
    m_grown = grow ? height : 0;
    // The bar grows upward: its top moves by height and its bottom stays put. The parent frame
    // then lays out its bars again.
    m_bar.MoveWindow({r.left, r.top - (grow ? height : -height), r.right, r.bottom});
    if (auto* frame = dynamic_cast<ui::FrameWnd*>(m_bar.GetParent())) frame->RecalcLayout();
    if (grow) Layout();
}

bool CCurrencyPanel::OnCommand(int id, int code)
{
    // False tells the caller the command is not the panel's.
    if (!InCurrencyMode() || code != ui::BN_CLICKED) return false;
    switch (id) {
    case kRadioCoteBase: SelectSide(kCoteBase); return true;
    case kRadioCoteDevise: SelectSide(kCoteDevise); return true;
    case kRadioCoteDeux:
        // A click on "both" is ignored unless the rate is manual.
        if (pres::GetSaisieAuto(m_doc) == kCoursManuel) SelectSide(kCoteDeux);
        return true;
    case kRadioAuto: SetRateMode(kCoursAuto); return true;
    case kRadioManuel: SetRateMode(kCoursManuel); return true;
    case kBoutonCours: MemoriseRate(); return true;
    default: return false;
    }
}

}  // namespace ventry
