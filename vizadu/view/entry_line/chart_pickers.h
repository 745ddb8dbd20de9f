// F2 on the chart's fields whose choice belongs to the chart and VAT settings: the account's category
// (103), its VAT (106: a VAT code, or its VAT accounts and rates), its cost-centre and quantity mode
// (111) and, in the municipal mode, the material group of its number (101). Each starts from the
// field's text and, after OK, writes the field back as the line will read it; the category's two
// account words go into the account the line types.
#pragma once

class CVedrinDoc;

namespace ventry {

class CVedrinWdoDown;
struct FieldHelpHooks;

inline constexpr int kChampPlanCategorie = 103, kChampPlanTVA = 106, kChampPlanModeCentre = 111;

int RunAccountCategory(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
int RunAccountVat(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
int RunCostCentreMode(CVedrinWdoDown& line, const FieldHelpHooks& hooks);
// The material group goes after the function part (the text before the first ".") already typed.
int RunNatureChoice(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);

}  // namespace ventry
