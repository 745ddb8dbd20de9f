/*
 * Dispatches F2 in the entry line to the picker that suits the focused field, and runs the
 * calculator dialog either on one field or as a general command. HelpField reads the focused field
 * and refuses a closed one. It then switches first on the presentation kind (chart or journal) and
 * then on the field id to start a picker. The calculator paths read a field's text into a Montant
 * through that field's format and run the dialog through hooks.runModal when set. On OK they write
 * the result back with EcritMontant, which lets the currency and VAT panels recompute before the
 * focus moves on; RunCalculatorCommand also keeps its source and target choices in the document
 * between runs.
 */
#include "vizadu/view/entry_line/field_help.h"

#include "platform/ui/edit.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/presentations/entry/field_ids.h"
#include "vizadu/view/entry_line/account_pickers.h"
#include "vizadu/view/entry_line/calculator_dlg.h"
#include "vizadu/view/entry_line/chart_pickers.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_dialogs.h"
#include "vizadu/view/entry_line/label_dialog.h"
#include "vizadu/view/entry_line/template_commands.h"

namespace ventry {

namespace {

using namespace entryline;

constexpr int kChampTotalDu = 110, kChampQuantite = 130, kChampCompteMultiple = 108, kChampCentre = 129;
constexpr int kChampPeriodeImputation = 131;
// The chart's group account, closing account, currency and default cost centre.
constexpr int kChampPlanGroupe = 105, kChampPlanBouclement = 107, kChampPlanMonnaie = 109, kChampPlanCentre = 110;
// Values of the remembered reprise and copie choices: 0 stands for the base amount field, 1 for
// the foreign amount field, and any other value for no field.
constexpr int kSourceMontant = 0, kSourceDevise = 1;

int Run(ui::Dialog& dialog, const FieldHelpHooks& hooks) { return hooks.runModal ? hooks.runModal(dialog) : dialog.DoModal(); }

const MontantFormat& FormatDuChamp(const CVedrinDoc& doc, int fieldId)
{
    // Only the quantity field uses the quantity format; every other field, the foreign amount and
    // the amount due included, is read and written with the amount format.
    return fieldId == kChampQuantite ? doc.Formats().quantite : doc.Formats().montant;
}

Montant MontantDuChamp(const CVedrinWdoDown& line, const CVedrinDoc& doc, int fieldId)
{
    Montant value = 0;
    const MontantFormat& format = FormatDuChamp(doc, fieldId);
    // A conversion result above 1 counts as unreadable text, and the calculator then starts from 0
    // instead of whatever was left in value.
    if (TextToMontant(format, line.GetFieldText(fieldId).c_str(), &value, format.decimals) > 1) value = 0;
    return value;
}

void EcritMontant(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, Montant value)
{
    std::string text;
    MontantToCStringFmt(FormatDuChamp(doc, fieldId), value, &text, -1, false);
    line.SetFieldText(fieldId, text);
    // A foreign amount written here computes the base amount as one typed would.
    if (fieldId == kChampDevise) line.CurrencyPanel().OnFieldChanged(kChampDevise, kChampDevise);
    // The VAT panel is told of a change in the base amount after every write, whichever field was
    // written; for the foreign amount this comes after the currency panel has computed the base.
    line.VatPanel().OnAmountFieldChange(kChampBase);
}

// A field counts as shown only when it exists, is visible and is enabled; the calculator command
// uses this so it never reads from or writes into a foreign field the user cannot reach.
bool Shown(const CVedrinWdoDown& line, int id)
{
    const ui::Window* field = line.GetDlgItem(id);
    return field != nullptr && field->IsWindowVisible() && field->IsWindowEnabled();
}

}  // namespace

int RunFieldCalculator(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const FieldHelpHooks& hooks)
{
    // The calculator starts from the field's current amount; OK writes into the same field and
    // moves the focus to the next field, while Cancel or any other result only refocuses the
    // field.
    CCalculDlg calc(doc, FormatDuChamp(doc, fieldId));
    calc.amount = MontantDuChamp(line, doc, fieldId);
    calc.canSeeBalances = CanSeeSoldes(doc);
    const int result = Run(calc, hooks);
    if (result == ui::IDOK) {
        EcritMontant(line, doc, fieldId, calc.amount);
        line.FocusField(line.NextField(fieldId, false));
    } else {
        line.FocusField(fieldId);
    }
    return result;
}

int RunCalculatorCommand(CVedrinWdoDown* line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    // Without an entry line, or outside the journal, the calculator runs on its own: no field is
    // read or written and the remembered choices are left untouched.
    if (line == nullptr || doc.GetPresentationKind() != presentation::kJournal) {
        CCalculDlg calc(doc, doc.Formats().montant);
        calc.standAlone = true;
        calc.canSeeBalances = CanSeeSoldes(doc);
        return Run(calc, hooks);
    }
    DocCalculatrice& remembered = doc.Etat().calculatrice;
    const bool foreignShown = Shown(*line, kChampDevise) || Shown(*line, kChampCours);
    // Example: reprise 1 with the foreign amount shown reads the foreign amount; reprise 1 with it
    // hidden falls back to the base amount; reprise 0 reads the base amount; any other value
    // starts from 0.
    const int source = remembered.reprise == kSourceDevise && Shown(*line, kChampDevise) ? kChampDevise
                       : remembered.reprise == kSourceMontant || remembered.reprise == kSourceDevise ? kChampBase
                                                                                                     : 0;
    CCalculDlg calc(doc, doc.Formats().montant);
    calc.preferences = true;
    calc.reprise = remembered.reprise;
    calc.copie = remembered.copie;
    calc.amount = source != 0 ? MontantDuChamp(*line, doc, source) : 0;
    calc.canSeeBalances = CanSeeSoldes(doc);
    const int result = Run(calc, hooks);
    // On Cancel the remembered choices stay as they were and no field changes.
    if (result != ui::IDOK) return result;
    remembered.reprise = calc.reprise;
    remembered.copie = calc.copie;
    // Writing into the foreign amount also needs the rate field shown, not only one of the two
    // foreign fields; otherwise copie 1 writes the base amount, and a copie of any other value
    // writes nowhere and leaves the focus alone.
    const int target = calc.copie == kSourceDevise && foreignShown && Shown(*line, kChampCours) ? kChampDevise
                       : calc.copie == kSourceMontant || calc.copie == kSourceDevise ? kChampBase
                                                                                     : 0;
    if (target != 0) {
        EcritMontant(*line, doc, target, calc.amount);
        line->FocusField(line->NextField(target, false));
    }
    return result;
}

bool HelpField(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    // Returns true whenever a picker was started, whatever the user then chose in it; false means
    // nothing was opened.
    const int field = line.GetFocusedFieldId();
    // A field the line does not let the user change gets no picker.
    if (field < 0 || !line.IsFieldOpen(field)) return false;
    // The chart is checked first because its field ids overlap the journal's (108, 109 and 110
    // appear in both), so the picker chosen depends on the presentation as well as on the id.
    if (doc.GetPresentationKind() == presentation::kPlan) {
        switch (field) {
        case kChampPlanGroupe:
        case kChampPlanBouclement: ChoisitCompteDuChamp(line, doc, field, hooks); return true;
        case kChampPlanMonnaie: ChoisitMonnaieDuChamp(line, doc, hooks); return true;
        case kChampPlanType: RunAccountType(line, doc, hooks); return true;
        case kChampPlanOrdre: RunAccountOrder(line, hooks); return true;
        case kChampPlanCentre: ChoisitCentreDuChamp(line, doc, field, hooks); return true;
        case kChampPlanCategorie: RunAccountCategory(line, doc, hooks); return true;
        case kChampPlanTVA: RunAccountVat(line, doc, hooks); return true;
        case kChampPlanModeCentre: RunCostCentreMode(line, hooks); return true;
        case kChampPlanNumero:
            // The chart's number field has a picker only when vizadu::IsNMC() holds; otherwise F2
            // there does nothing.
            if (!vizadu::IsNMC()) return false;
            RunNatureChoice(line, doc, hooks);
            return true;
        default: return false;
        }
    }
    // Any presentation other than the chart and the journal offers no picker.
    if (doc.GetPresentationKind() != presentation::kJournal) return false;
    switch (field) {
    case kChampDate: ChoisitModele(doc, line); return true;
    case kChampLibelle:
        // With the standard-labels entry option set, the label field offers the standard labels;
        // otherwise, like the date field, it offers the templates.
        if ((doc.Etat().optionsSaisie & kSaisieLibellesStandards) != 0)
            ChoisitLibelleStandard(doc, line);
        else
            ChoisitModele(doc, line);
        return true;
    case kChampDebit:
    case kChampCredit:
    case kChampCompteMultiple: ChoisitCompteDuChamp(line, doc, field, hooks); return true;
    case kChampCours: ChoisitCoursDuChamp(line, doc, hooks); return true;
    case kChampTexteRabais: RunDiscountTexts(line, doc, hooks); return true;
    case kChampCentre: ChoisitCentreDuChamp(line, doc, field, hooks); return true;
    case kChampPeriodeImputation: ChoisitPeriodeDuChamp(line, doc, hooks); return true;
    // The four amount-like fields open the calculator on their own value.
    case kChampBase:
    case kChampTotalDu:
    case kChampDevise:
    case kChampQuantite: RunFieldCalculator(line, doc, field, hooks); return true;
    case kChampPiece: RunPieceNumbering(line, doc, hooks); return true;
    case kChampStatut: RunEntryStatus(line, doc, hooks); return true;
    default: return false;
    }
}

}  // namespace ventry
