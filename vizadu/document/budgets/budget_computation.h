// The computed budgets: the budgets of group accounts as the signed sums of their members (annual and
// per imputation period), the totals rows of the budget presentations, the current-year budget of
// accounts whose budget comes from their cost centres, and the distribution of an account's budget
// over the lines of a distribution code.
//
// Invariants: a group with the independent-budget flag keeps its typed annual budgets through every
// recalculation; a distribution hands out exactly the budget it distributes (the remainder of the
// truncated shares goes to one line).
#pragma once

#include <cstdint>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;

namespace budgets {

// How a group sum runs.
struct SommeGroupe {
    bool ecritBudgets = false;         // the annual budgets of the group become the sums
    const char* restriction = nullptr;  // tab-separated account numbers that alone count, or null
    bool garderTout = false;           // sum even an independent group's budgets; keep its own
    bool liste = false;                // the list variant: every account visited, budget 0 summed too
};

// The group's budgets from its members (recursively through member groups), the signs following
// vedrin_categorie_compatible. A detail account only copies its amounts into its filtered amounts.
void SumGroupBudgets(CVedrinDoc& doc, Compte& group, const std::vector<Compte*>& accounts, const SommeGroupe& how);

// Recomputes (action 0) or clears the period "Budget" (action 1) of the group accounts of the
// categories in mask (0: all), from the account numbered from to the one numbered to (empty or null:
// no limit). Title accounts lose budget 1 and 2 wherever they lie. force writes the annual sums even
// when the automatic option is off. Always 0.
int RecalcBudgetsComptes(CVedrinDoc& doc, std::uint16_t categoryMask, const char* from, const char* to, int action,
                         int force);

// Period budgets, member sums, previous 0 and closing amounts of every group, then the totals rows;
// over all accounts (hidden ones when the budget presentation shows them) or the given ones.
void RecalcBudgets(CVedrinDoc& doc);
void RecalcBudgets(CVedrinDoc& doc, const std::vector<Compte*>& accounts);
// The four totals rows cleared and titled, and the cost centres' total titled.
void ResetBudgetTotals(CVedrinDoc& doc);
// Adds debit, credit, budget 0 to 6 and previous 0 to 5 of other into total.
void AddBudgetTotals(Compte& total, const Compte& other);

// Every detail account in mode 3 loses its per-centre amounts, and those distributed over a
// distribution code get its budget 1 distributed anew.
void RecalcBudgetsAnalytiques(CVedrinDoc& doc);
// Distributes the account's budget 1 over the lines of its distribution code (no removal first).
void RepartitBudgetCompte(CVedrinDoc& doc, Compte& account);
// Every detail account in mode 1 takes the sum of its per-centre amounts as budget 1.
void UpdateBudgetsFromCentres(CVedrinDoc& doc);

}  // namespace budgets
