// The budget figures that the profit and loss and the cost-centre presentations compare their actual
// figures with: the budget of an account over a date range or a range of imputation periods (periods
// cut by the range are prorated by months or by days), the budget column summed up the account
// hierarchy, and the per-centre budget amounts of an account.
//
// Amounts are hundredths; every proration forms its product on 64 bits and truncates towards zero,
// and a period of no length gives 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CCentreCharge;
class CFiltreEcritures;
class CVedrinDoc;
struct Compte;

namespace budgets {

// The account's budget over the filter's imputation periods, or over its dates (the year's bounds
// for an open end). which chooses the map as GetBudgetPeriode does, and the shown presentation
// chooses "Budget" or "Budget +1". fromRow: the account's budget column. roundPeriods: whole periods
// are summed when the dates fall on period bounds, and cut periods are prorated by months when the
// dates and the year run over whole months.
Montant GetBudgetOfRange(CVedrinDoc& doc, const std::string& account, int which, const CFiltreEcritures& filter,
                         bool fromRow, bool roundPeriods);

// The profit and loss shows budget columns (its budget or next-year budget option is on).
bool IsPPOptionColonnes(CVedrinDoc& doc);

// The budget column of every account of the list: with the profit-and-loss budget columns, the budget
// of the presentation's filter for detail accounts (rounded to the unit when asked) and 0 for titles
// and groups; otherwise in the profit and loss the amount comparison gives; otherwise budget 1
// (budgetNotPrevious), else budget 2 (nextYear), else previous 0.
void FillBudgetColumn(CVedrinDoc& doc, const std::vector<Compte*>& accounts, bool budgetNotPrevious, bool nextYear,
                      const std::function<Montant(const Compte&)>& comparison);
// Adds into every group account the budget columns of its members (each counted once), member
// groups first; with a restriction list (tab-separated numbers) only members with flag 0x400 or
// listed. The groups' entries in the centre tables lose their "Budget" and "Budget +1" first.
void RollUpBudgetColumns(CVedrinDoc& doc, const std::vector<Compte*>& accounts, const char* restriction);

// The account's amount for the centre (0 when none); with prorate and the cost-centre presentation's
// budget column of kind 7, scaled to that presentation's dates.
Montant GetMontantCentreCompte(CVedrinDoc& doc, const std::string& account, const CCentreCharge& centre, bool prorate);
// The sum of the account's per-centre amounts; under the profit and loss's centre filter only over the
// centres carrying their budget selection mark.
Montant SumBudgetCentresSelection(CVedrinDoc& doc, const std::string& account);
// Whether the centre has a budget of the kind the cost-centre presentation's budget column shows.
bool CentreHasBudget(CVedrinDoc& doc, const CCentreCharge& centre);
// The cost centres that are not manual distributions.
int CountCentresNonManuels(CVedrinDoc& doc);

}  // namespace budgets
