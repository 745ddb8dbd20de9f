/*
 * F2 handlers for the chart's fields. Each loads the field's current text into its dialog and runs
 * it through RunChartDialog, which uses the hooks' runModal when set and DoModal otherwise.
 * EndChartPick then ends every path. On OK it writes the text as the line will read it, marks the
 * entry dirty and moves the focus to the next field; any other result only puts the focus back on
 * the field. Each handler returns the dialog's result. The category picker also writes the
 * change-sign and debtor/creditor words into the parser's working account.
 */
#include "vizadu/view/entry_line/chart_pickers.h"

#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/ui/structure/account_category_dialog.h"
#include "vizadu/ui/structure/cost_centre_mode_dialog.h"
#include "vizadu/ui/structure/nature_choice_dialog.h"
#include "vizadu/ui/vat/vat_account_dialog.h"
#include "vizadu/ui/vat/vat_code_choice_dialog.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_dialogs.h"
#include "vizadu/view/entry_line/field_help.h"

namespace ventry {

namespace {

// The field holding the default cost-centre code, which is preset into the mode dialog.
constexpr int kChampPlanCentreDefaut = 110;
// A VAT rate the account does not have yet is offered as this.
constexpr float kTauxTVAPropose = 8.0f;

int RunChartDialog(ui::Dialog& dialog, const FieldHelpHooks& hooks)
{
    return hooks.runModal ? hooks.runModal(dialog) : dialog.DoModal();
}

// After OK the field shows the choice as the line will read it; the focus moves on, or comes back
// after Cancel.
int EndChartPick(CVedrinWdoDown& line, int fieldId, int result, const std::string& text)
{
    // On any result but OK the field keeps its text; the text argument is ignored.
    if (result != ui::IDOK) {
        line.FocusField(fieldId);
        return result;
    }
    line.SetFieldText(fieldId, text);
    // The entry is marked dirty before the focus moves, so the line knows the field changed.
    line.Commit().SetEntryDirty();
    line.FocusField(line.NextField(fieldId, false));
    return result;
}

}  // namespace

int RunAccountCategory(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    const bool municipal = vizadu::IsNMC();
    Compte& account = line.Commit().Parser().WorkingAccount();
    std::uint16_t category = 0;
    int minus = 0, debtor = 0;
    // The field's text is split into the category word, its minus sign and its debtor flag, which
    // preset the dialog.
    doc.ParseCategorieCompte(line.GetFieldText(kChampPlanCategorie), category, minus, debtor);
    // The municipal field reads no minus sign: the account's own word stands for it.
    if (municipal) minus = account.changeSign;
    vizui::CCatCompteDlg dialog(municipal);
    dialog.Preset(category, minus, debtor);
    const int result = RunChartDialog(dialog, hooks);
    // A cancel returns before the working account is touched.
    if (result != ui::IDOK) return EndChartPick(line, kChampPlanCategorie, result, {});
    account.changeSign = dialog.signeInverse;
    account.debtorCreditor = dialog.DebiteurGarde();
    // A zero category clears the field; otherwise its text is rebuilt with the chosen sign and
    // debtor flags.
    const std::uint16_t word = dialog.Categorie();
    return EndChartPick(line, kChampPlanCategorie, result,
                        word != 0 ? doc.GetCategorieTexte(word, dialog.signeInverse != 0, dialog.DebiteurGarde() != 0)
                                  : std::string());
}

int RunAccountVat(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    const std::string text = line.GetFieldText(kChampPlanTVA);
    // With the VAT-codes option the field names a VAT code. Without it, the field holds up to two
    // VAT accounts, each with a rate.
    if ((doc.Options().options & OptionsFichier::kTVACodes) != 0) {
        vizui::CTVACodesChoixDlg choice(doc);
        // Empty or unknown text preselects id 0. The chosen name is looked up even after a cancel,
        // but EndChartPick writes it only on OK.
        const CTVACode* current = text.empty() ? nullptr : FindTVACode(doc, text);
        choice.code = current != nullptr ? current->GetId() : 0;
        const int result = RunChartDialog(choice, hooks);
        const CIDObject* chosen = doc.Listes().codesTVA.GetById(choice.code);
        return EndChartPick(line, kChampPlanTVA, result, chosen != nullptr ? chosen->GetName() : std::string());
    }
    std::string first, second;
    double rate = 0, rate2 = 0;
    ParseCoursText(text.c_str(), &first, &rate, &second, &rate2);
    vizui::CTVACompteDlg dialog(doc);
    dialog.compte1 = first;
    // A rate read as zero, or left unset by the parser, is offered as 8.0. A field with one
    // account at 7.7 thus shows 7.7 and 8.0.
    dialog.taux1 = rate != 0 ? static_cast<float>(rate) : kTauxTVAPropose;
    dialog.compte2 = second;
    dialog.taux2 = rate2 != 0 ? static_cast<float>(rate2) : kTauxTVAPropose;
    const int result = RunChartDialog(dialog, hooks);
    std::string vat;
    if (result == ui::IDOK)
        CoursToText(dialog.compte1.c_str(), dialog.taux1, dialog.compte2.c_str(), dialog.taux2, &vat);
    return EndChartPick(line, kChampPlanTVA, result, vat);
}

int RunCostCentreMode(CVedrinWdoDown& line, const FieldHelpHooks& hooks)
{
    std::uint16_t analytic = 0, quantity = 0;
    // The mode letters of field 111 are parsed into the analytic and quantity modes. Only this
    // field is written back, from the dialog's two modes.
    ParseCompteModeLetters(line.GetFieldText(kChampPlanModeCentre), analytic, quantity);
    vizui::CCentreOblDlg dialog;
    dialog.modeAnalytique = analytic;
    dialog.modeQuantite = quantity;
    dialog.code = line.GetFieldText(kChampPlanCentreDefaut);
    const int result = RunChartDialog(dialog, hooks);
    return EndChartPick(line, kChampPlanModeCentre, result,
                        FormatCompteModeLetters(static_cast<std::uint16_t>(dialog.modeAnalytique),
                                                static_cast<std::uint16_t>(dialog.modeQuantite)));
}

int RunNatureChoice(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    vizui::CCShowNatureDlg dialog(doc);
    const int result = RunChartDialog(dialog, hooks);
    // OK without a chosen nature counts as a cancel, so the field keeps its text.
    if (result != ui::IDOK || dialog.GetNature() == nullptr) return EndChartPick(line, kChampPlanNumero, ui::IDCANCEL, {});
    const std::string typed = line.GetFieldText(kChampPlanNumero);
    // The function part is the text before the first "."; with no "." it is the whole text. So
    // "12.345" and "12" both become "12." followed by the code, and an empty field gets the code
    // alone.
    const std::string function = typed.substr(0, typed.find('.'));
    const std::string code = dialog.GetNature()->GetCode();
    return EndChartPick(line, kChampPlanNumero, result, function.empty() ? code : function + "." + code);
}

}  // namespace ventry
