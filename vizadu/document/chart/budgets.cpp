/*
 * Keeps the document's budget maps in step with changes to accounts and cost centres. A rename
 * moves the budgets from the old key to the new one through MoveKey, which replaces what the new
 * key held. A deletion erases the key in every imputation period and in the per-account centre
 * maps.
 */
#include "vizadu/document/chart/budgets.h"

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

// Moves a key of a map to a new key, replacing what the new key held; nothing when the old key is
// absent or both keys are the same.
template <typename Map>
void MoveKey(Map& map, const std::string& from, const std::string& to)
{
    if (from == to)
        return;
    auto it = map.find(from);
    if (it == map.end())
        return;
    // The value is taken out before the erase, because the erase invalidates the iterator.
    auto value = std::move(it->second);
    map.erase(it);
    map.insert_or_assign(to, std::move(value));
}

DocBudgets& Budgets(CVedrinDoc& doc) { return doc.ChartState().budgets; }

}  // namespace

void RenommeCompteBudgets(CVedrinDoc& doc, const std::string& oldNumber, const std::string& newNumber, int map)
{
    DocBudgets& budgets = Budgets(doc);
    for (BudgetsPeriode& period : budgets.periodes)
        MoveKey(period.comptes[map != 0 ? 1 : 0], oldNumber, newNumber);
    MoveKey(budgets.centresParCompte, oldNumber, newNumber);
}

void SupprimeCompteBudgets(CVedrinDoc& doc, const std::string& number, int map)
{
    DocBudgets& budgets = Budgets(doc);
    for (BudgetsPeriode& period : budgets.periodes)
        period.comptes[map != 0 ? 1 : 0].erase(number);
    budgets.centresParCompte.erase(number);
}

int SupprimeCentreBudgets(CVedrinDoc& doc, const CCentreCharge& centre)
{
    DocBudgets& budgets = Budgets(doc);
    for (auto& [account, centres] : budgets.centresParCompte)
        centres.erase(centre.GetCode());
    for (BudgetsPeriode& period : budgets.periodes)
        period.centres.erase(centre.GetCode());
    DocChartState& state = doc.ChartState();
    // When the deleted centre was the one selected for analysis, its selection and value are
    // cleared.
    if (state.centreAnalyse == centre.GetId()) {
        state.centreAnalyse = 0;
        state.centreAnalyseValeur = 0;
        return 0;
    }
    return state.centreAnalyse;
}

void RenommeCompteBudgetsCentres(CVedrinDoc& doc, const std::string& oldNumber, const std::string& newNumber)
{
    for (BudgetsPeriode& period : Budgets(doc).periodes)
        for (auto& [code, accounts] : period.centres)
            MoveKey(accounts, oldNumber, newNumber);
}

void RenommeCentreBudgets(CVedrinDoc& doc, const std::string& oldCode, const std::string& newCode)
{
    if (oldCode == newCode)
        return;
    DocBudgets& budgets = Budgets(doc);
    for (auto& [account, centres] : budgets.centresParCompte) {
        // The new code is erased first, so its old budgets go even when the old code holds none
        // and MoveKey does nothing.
        centres.erase(newCode);
        MoveKey(centres, oldCode, newCode);
    }
    for (BudgetsPeriode& period : budgets.periodes) {
        period.centres.erase(newCode);
        MoveKey(period.centres, oldCode, newCode);
    }
}

int CountBudgetValues(CVedrinDoc& doc)
{
    int count = 0;
    for (const BudgetsPeriode& period : Budgets(doc).periodes)
        for (const BudgetsComptes& map : period.comptes)
            for (const auto& [account, budget] : map)
                count += (budget.amounts[0] != 0 ? 1 : 0) + (budget.amounts[1] != 0 ? 1 : 0);
    return count;
}
