/*
 * Copies budgets from another accounting file into this one, or clears every budget of this file.
 * ConfirmeRemiseBudgets counts this file's non-title accounts that have a non-zero budget for each
 * year. It warns only about the years the choice would overwrite. RemetBudgets does no asking of
 * its own and copies the chosen values by account number. EffaceBudgets resets the accounts, the
 * period budgets kept under their numbers and every cost centre.
 */
#include "vizadu/document/chart/fiduciary_budgets.h"

#include <vector>

#include "platform/rc/module.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/document/chart/chart_internal.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace {

constexpr int kBudgetAnnee = 0;          // this year's budget
constexpr int kBudgetAnneeSuivante = 1;   // next year's budget

}  // namespace

int ConfirmeRemiseBudgets(CVedrinDoc& doc, const RemiseBudgets& choice, const std::function<int(const std::string&)>& ask)
{
    int budgets = 0;
    int nextBudgets = 0;
    for (const Compte* account : chart::detail::Comptes(doc)) {
        if (account->IsTitre())
            continue;
        budgets += account->budgets[kBudgetAnnee] != 0 ? 1 : 0;
        nextBudgets += account->budgets[kBudgetAnneeSuivante] != 0 ? 1 : 0;
    }
    std::string text;
    // suivantCommeBudget also writes budget 1, so it raises the same warning as budget. For
    // example, a choice of suivant alone, in a file with budgets 1 but no budget 2, leaves the
    // text empty, and the answer is kIdYes without any question.
    if ((choice.budget || choice.suivantCommeBudget) && budgets != 0)
        text += rc::LoadString(IDS_BUDGETS_REPLACED);
    if (choice.suivant && nextBudgets != 0)
        text += rc::LoadString(IDS_NEXT_BUDGETS_REPLACED);
    if (text.empty())
        return kIdYes;
    // Without an ask callback, a needed warning counts as No.
    return ask ? ask(text + rc::LoadString(IDS_CONTINUE_QUESTION)) : kIdNo;
}

int RemetBudgets(CVedrinDoc& doc, CVedrinDoc& other, const RemiseBudgets& choice)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 0;
    for (const Compte* theirs : chart::detail::Comptes(other)) {
        // Title accounts and numbers missing from this chart are skipped.
        Compte* mine = theirs->IsTitre() ? nullptr : CompteMapGet(core, theirs->number);
        if (mine == nullptr)
            continue;
        if (choice.budget)
            mine->budgets[kBudgetAnnee] = theirs->budgets[kBudgetAnnee];
        // This runs after the budget copy, so when both flags are set, budget 1 ends up holding
        // the other file's budget 2.
        if (choice.suivantCommeBudget)
            mine->budgets[kBudgetAnnee] = theirs->budgets[kBudgetAnneeSuivante];
        if (choice.suivant)
            mine->budgets[kBudgetAnneeSuivante] = theirs->budgets[kBudgetAnneeSuivante];
    }
    return 0;
}

void EffaceBudgets(CVedrinDoc& doc)
{
    for (Compte* account : chart::detail::Comptes(doc)) {
        account->ClearBudgets();
        SupprimeCompteBudgets(doc, account->number, 1);
        SupprimeCompteBudgets(doc, account->number, 0);
    }
    // Records in the centre list that are not cost centres are skipped by the cast.
    for (CIDObject* record : doc.Listes().centres)
        if (auto* centre = dynamic_cast<CCentreCharge*>(record)) {
            centre->ResetAmounts();
            SupprimeCentreBudgets(doc, *centre);
        }
}
