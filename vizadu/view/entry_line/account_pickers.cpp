/*
 * Each picker runs a modal dialog seeded from an entry-line field. On OK it writes the result back
 * as the program's own edit: SetFieldText, then Commit().SetEntryDirty(), then any follow-up in
 * the VAT or currency panel. Dialogs run through hooks.runModal when it is set, otherwise through
 * DoModal. Every picker ends by placing the focus, either back on its field or on the next one,
 * and returns the dialog's result. CreeCompteDuChamp checks PeutCreerCompte again before it opens
 * anything.
 */
#include "vizadu/view/entry_line/account_pickers.h"

#include <cstdlib>
#include <memory>

#include "platform/base/cformat.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/records/centre_charge.h"
#include "platform/rc/module.h"
#include "vizadu/res/resource.h"
#include "vizadu/presentations/entry/field_ids.h"
#include "vizadu/text/date_text.h"
#include "vizadu/ui/structure/manual_distribution_dialog.h"
#include "vizadu/view/entry_line/account_creation_dlg.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_help.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/list_pickers.h"

namespace ventry {

namespace {

using namespace entryline;

constexpr int kChampPlanMonnaie = 109, kChampCompteMultiple = 108, kChampPeriode = 131;

int Run(ui::Dialog& dialog, const FieldHelpHooks& hooks) { return hooks.runModal ? hooks.runModal(dialog) : dialog.DoModal(); }

// The debit and credit ids count only in the journal presentation, not in any other.
bool EstCompteJournal(const CVedrinDoc& doc, int fieldId)
{
    return doc.GetPresentationKind() == presentation::kJournal && (fieldId == kChampDebit || fieldId == kChampCredit);
}

// The number goes into the field as the program's write; a debit or credit account of the journal
// then brings its VAT code and side, and its currency, into the line as leaving the field would.
void EcritCompte(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const std::string& number)
{
    line.SetFieldText(fieldId, number);
    line.Commit().SetEntryDirty();
    if (EstCompteJournal(doc, fieldId)) {
        line.VatPanel().ApplyAccountDefaults(0x10 | (fieldId == kChampDebit ? 1 : 2));
        line.CurrencyPanel().RefreshAccounts();
    }
}

}  // namespace

int ChoisitCompteDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const FieldHelpHooks& hooks)
{
    CFindCompteDlg finder(doc, ComptesDuPlan(doc));
    // The finder opens on whatever text the field holds now.
    finder.OnCompteChanged(line.GetFieldText(fieldId));
    const int result = Run(finder, hooks);
    // Cancel, or OK with no account chosen, leaves the field untouched and returns the focus to
    // it. The dialog's own result is still returned, so OK with nothing chosen yields IDOK.
    if (result != ui::IDOK || finder.GetCompteTrouve() == nullptr) {
        line.FocusField(fieldId);
        return result;
    }
    EcritCompte(line, doc, fieldId, finder.GetCompteTrouve()->number);
    line.FocusField(line.NextField(fieldId, false));
    return result;
}

int ChoisitCentreDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const FieldHelpHooks& hooks)
{
    // Only an entry of the journal has a distribution of its own.
    const bool journal = doc.GetPresentationKind() == presentation::kJournal;
    // A reference into the entry being edited: writing it records which distribution the journal
    // entry uses.
    std::uint16_t& edited = doc.EntryRoad().Saisie().centre;
    const std::string text = line.GetFieldText(fieldId);
    const std::string manualText = rc::LoadString(IDS_MANUAL_SUFFIX);
    // In the journal, a field showing the manual suffix stands for the entry's own distribution,
    // found through edited. Any other text is looked up as a centre code.
    const std::uint16_t found = journal && text == manualText ? edited : FindCentreId(doc, text, true);
    CCentreCharge* current = found != kAucunId ? GetCentre(doc, found) : nullptr;
    // An existing manual distribution opens straight in the manual dialog, skipping the code list.
    bool manual = journal && current != nullptr && current->manuel != 0;
    int result = ui::IDCANCEL;
    // The loop ends on OK in either dialog, on Cancel in the list, or on Cancel in the manual
    // dialog without BackToCodes. BackToCodes goes back to the list, and choosing manual in the
    // list goes on to a new distribution.
    for (;;) {
        if (!manual) {
            CListCentresDlg list(doc);
            list.code = current != nullptr ? current->GetCode() : text;
            // Manual is offered only in the journal and only while IsMonnaiesVerrouillees is
            // false.
            list.manuelPropose = journal && !doc.IsMonnaiesVerrouillees();
            result = Run(list, hooks);
            if (result != ui::IDOK) break;
            if (!list.manuelChoisi) {
                line.SetFieldText(fieldId, list.code);
                line.Commit().SetEntryDirty();
                // A plain code sets the entry's distribution reference back to 0.
                if (journal) edited = 0;
                break;
            }
            // Choosing manual from the list starts a new distribution rather than editing the
            // current one.
            current = nullptr;
        }
        // A new distribution stays the picker's until the dialog puts it into the document's list.
        std::unique_ptr<CCentreCharge> fresh = current == nullptr ? std::make_unique<CCentreCharge>() : nullptr;
        CCentreCharge& distribution = current != nullptr ? *current : *fresh;
        // The third argument is true only when an existing distribution is being edited.
        vizui::CRepManuelDlg dialog(doc, distribution, fresh == nullptr);
        dialog.runModal = hooks.runModal;
        result = Run(dialog, hooks);
        if (result == ui::IDOK) {
            (void)fresh.release();  // the document's list owns it now
            line.SetFieldText(fieldId, manualText);
            line.Commit().SetEntryDirty();
            edited = distribution.GetId();
            // The document is flagged modified as well as the entry dirty, since the distribution
            // itself was changed.
            doc.SetModifiedFlag(true);
            break;
        }
        if (!dialog.BackToCodes()) break;
        // With current cleared, the list reopens on the field's original text.
        manual = false;
        current = nullptr;
    }
    line.FocusField(fieldId);
    return result;
}

int ChoisitCoursDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    // Outside currency mode no dialog opens and the focus is left where it is.
    if (!line.CurrencyPanel().InCurrencyMode()) return ui::IDCANCEL;
    CListTauxDlg rates(doc);
    rates.code = GetMonnaieNom(doc, line.CurrencyPanel().GetCurrencyId());
    rates.coursTexte = line.GetFieldText(kChampCours);
    int month = 0, day = 0;
    // Only the current year is kept, to seed the list; month and day are discarded.
    vizui::DayToDate(vizui::GetToday(), rates.annee, month, day);
    const int result = Run(rates, hooks);
    if (result == ui::IDOK) {
        line.SetFieldText(kChampCours, TexteCoursMensuel(rates.cours));
        line.Commit().SetEntryDirty();
        line.CurrencyPanel().OnFieldChanged(kChampCours, kChampDevise);
    }
    line.FocusField(kChampCours);
    return result;
}

int ChoisitPeriodeDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    CPerVizadublesDlg periods(doc);
    // atoi gives 0 for an empty or non-numeric field, so the list then opens on period 0.
    periods.periode = std::atoi(line.GetFieldText(kChampPeriode).c_str());
    const int result = Run(periods, hooks);
    if (result != ui::IDOK) {
        line.FocusField(kChampPeriode);
        return result;
    }
    line.SetFieldText(kChampPeriode, plat::FormatC("%d", static_cast<int>(periods.periode)));
    line.Commit().SetEntryDirty();
    line.FocusField(line.NextField(kChampPeriode, false));
    return result;
}

int ChoisitMonnaieDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    CChoixMonnaieSimpleDlg currencies(doc);
    // The currency name in the field is turned into an id so that the dialog opens on it.
    currencies.monnaie = FindMonnaieId(doc, line.GetFieldText(kChampPlanMonnaie));
    const int result = Run(currencies, hooks);
    if (result != ui::IDOK) {
        line.FocusField(kChampPlanMonnaie);
        return result;
    }
    line.SetFieldText(kChampPlanMonnaie, GetMonnaieNom(doc, currencies.monnaie));
    line.Commit().SetEntryDirty();
    // The focus goes to the field after the multiple-entry account field, not to the one after the
    // currency field.
    line.FocusField(line.NextField(kChampCompteMultiple, false));
    return result;
}

bool PeutCreerCompte(CVedrinWdoDown& line, CVedrinDoc& doc)
{
    const int field = line.GetFocusedFieldId();
    // Any one of these refuses: a field other than the journal's debit or credit field, a
    // read-only file, or no right to change the chart.
    if (!EstCompteJournal(doc, field) || doc.IsReadOnly() || !CanModifyPlan(doc)) return false;
    const std::string text = line.GetFieldText(field);
    // An empty field, or one already naming an account, leaves nothing to create.
    return !text.empty() && LookupCompte(doc, text.c_str()) == nullptr;
}

int CreeCompteDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    // The command's own test again: its key may reach it while the menu item is disabled.
    if (!PeutCreerCompte(line, doc)) return ui::IDCANCEL;
    const int field = line.GetFocusedFieldId();
    CCreeCompteDlg creation(doc);
    creation.numero = line.GetFieldText(field);
    const int result = Run(creation, hooks);
    // OK alone is not enough: the number must now name an account. Otherwise the field keeps its
    // text and the focus returns to it.
    if (result == ui::IDOK && LookupCompte(doc, creation.numero.c_str()) != nullptr) {
        EcritCompte(line, doc, field, creation.numero);
        line.FocusField(line.NextField(field, false));
    } else {
        line.FocusField(field);
    }
    return result;
}

}  // namespace ventry
