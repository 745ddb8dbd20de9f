// The budget presentations: five layouts chosen by the budget mode of the budget parameters, built
// into the document's budget grid (DocBudgets::grille).
//   mode 0  annual budgets of the accounts            kept as 24  columns: the header table
//   mode 1  period budgets by account                 kept as 18  columns: imputation periods
//   mode 2  annual budgets of the cost centres        kind unchanged (14 through the command)
//   mode 3  period budgets by cost centre             kept as 18  columns: imputation periods
//   mode 4  cost-centre budgets by account            kept as 18  columns: the chosen cost centres
// A build replaces the grid, its totals and (mode 0) the header table; the totals rows follow the
// kept rows when "Affiche les totaux" is on.
#pragma once

#include <array>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;

namespace budgets {

inline constexpr int kKindBudgetsCentres = 14;
inline constexpr int kKindBudgetsColonnes = 18;
inline constexpr int kKindBudgetsAnnuels = 24;

// Builds by the budget mode: 0 to 4; -1 becomes 0; another mode builds nothing and leaves the old grid.
// The municipal mode always builds mode 0.
void BuildBudgets(CVedrinDoc& doc);
// Builds by the budget mode 0 to 4 (after a budget line was stored); nothing for another mode.
void RebuildBudgets(CVedrinDoc& doc);

void BuildBudgetsComptes(CVedrinDoc& doc);
void BuildBudgetsPeriodes(CVedrinDoc& doc);
void BuildBudgetsCentres(CVedrinDoc& doc);
void BuildBudgetsCentresPeriodes(CVedrinDoc& doc);
void BuildBudgetsCentresComptes(CVedrinDoc& doc);

// The header table of the annual budgets: previous years, current year, revised budget, budget years.
void BuildBudgetHeaders(CVedrinDoc& doc);
// The title of column n (n >= 2) of the annual budgets; empty outside the table.
std::string GetBudgetColumnTitle(CVedrinDoc& doc, int n);
// The amount of a mode-1 row for a period: an account's period budget, or a totals row's column total.
Montant GetBudgetLigne(CVedrinDoc& doc, int period, int row);
// Which columns of the annual budgets the entry line may not edit for the account (1 read-only).
std::array<int, 16> GetBudgetColumnsLocked(CVedrinDoc& doc, const Compte& account);

}  // namespace budgets
