// Taking the budgets of another accounting file over ("Remettre budgets..."), and clearing every budget
// of a file made from a model.
#pragma once

#include <functional>
#include <string>

class CVedrinDoc;

inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Which budgets a take-over copies: budget 1 from the other's budget 1, budget 1 from the other's
// budget 2 (applied after the first), budget 2 from the other's budget 2.
struct RemiseBudgets {
    bool budget = false;
    bool suivantCommeBudget = false;
    bool suivant = false;
};

// kIdYes without a question when no budget of this file would be overwritten; otherwise the answer
// that ask (a Yes/No question, No the default) gives to the warning text.
int ConfirmeRemiseBudgets(CVedrinDoc& doc, const RemiseBudgets& choice, const std::function<int(const std::string&)>& ask);
// Copies the chosen budgets of the other file's accounts that exist here (title accounts left out):
// 0. The document is not marked modified; the command does it.
int RemetBudgets(CVedrinDoc& doc, CVedrinDoc& other, const RemiseBudgets& choice);
// Clears every budget, previous-year and closing amount of the accounts, the period budgets kept under
// their numbers, and the amounts and budgets of every cost centre.
void EffaceBudgets(CVedrinDoc& doc);
