// The budgets the document keeps by account number and by cost-centre code follow the chart and the
// centre list: a renumbered account takes its budgets along, a deleted account or centre drops them.
#pragma once

#include <string>

class CCentreCharge;
class CVedrinDoc;

// In every imputation period the budget of the old number in the chosen map (0 or 1) moves to the new
// number, replacing one already there; the cost-centre budgets kept under the account move the same way.
void RenommeCompteBudgets(CVedrinDoc& doc, const std::string& oldNumber, const std::string& newNumber, int map);
// Removes the account's budget from the chosen map of every imputation period and its cost-centre
// budgets kept under the account.
void SupprimeCompteBudgets(CVedrinDoc& doc, const std::string& number, int map);
// Removes every budget of the centre: under each account and in each imputation period. When the
// analytic presentation shows this centre, its selection is cleared and 0 returned; else the id of the
// selected centre.
int SupprimeCentreBudgets(CVedrinDoc& doc, const CCentreCharge& centre);
// In every imputation period the account's key in the centre budgets moves to the new number.
void RenommeCompteBudgetsCentres(CVedrinDoc& doc, const std::string& oldNumber, const std::string& newNumber);
// The budgets kept under the code move to the new code; budgets already under the new code go first.
void RenommeCentreBudgets(CVedrinDoc& doc, const std::string& oldCode, const std::string& newCode);
// Over the imputation periods, the non-zero values of their two account maps (each budget counts its
// two amounts separately).
int CountBudgetValues(CVedrinDoc& doc);
