// The entry line's pickers that write an account, a cost centre, a rate, a period or a currency into
// a field: F2 on the journal's debit, credit and multiple-entry account, cost centre, rate and period
// fields and on the chart's group, closing account, currency and cost-centre fields, and "Créer le
// compte" (Ctrl+B) on the journal's debit or credit field.
#pragma once

class CVedrinDoc;

namespace ventry {

class CVedrinWdoDown;
struct FieldHelpHooks;

// The account finder on the field's account; after OK the field holds the chosen number, a debit or
// credit account brings its VAT code, side and currency into the line, and the focus moves on.
int ChoisitCompteDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const FieldHelpHooks& hooks);
// The cost-centre list on the field's code; after OK the field holds the chosen code. The focus stays.
int ChoisitCentreDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, int fieldId, const FieldHelpHooks& hooks);
// The monthly rates of the line's currency (nothing outside currency mode); after OK the rate field
// holds the chosen rate and the base amount follows it. The focus stays on the rate.
int ChoisitCoursDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
// The imputation periods for the period field; after OK it holds the chosen period's number and the
// focus moves on.
int ChoisitPeriodeDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
// The file's currencies for the chart's currency field; after OK it names the chosen currency and the
// focus moves on, on Cancel it comes back to the field.
int ChoisitMonnaieDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);

// "Créer le compte" may run: the journal, the focus in the debit or credit field whose text names no
// account, a password that may change the chart and books that may be changed.
bool PeutCreerCompte(CVedrinWdoDown& line, CVedrinDoc& doc);
// The new-account dialog on the focused field's text; after OK the field holds the new number, the
// line takes the account's VAT code, side and currency, and the focus moves on.
int CreeCompteDuChamp(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);

}  // namespace ventry
