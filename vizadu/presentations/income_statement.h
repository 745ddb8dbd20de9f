// The income statement: a staircase of results in which every charge and product account belongs,
// through its closing account, to an operating result account; each result account is shown with the
// accounts it closes and a total, in up to four value columns (the result, budgets, the previous
// year), each as an amount, a difference or a percentage. Built as a cell grid.
#pragma once

#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;

namespace pres {

// Contents of a value column.
inline constexpr int kContenuResultat = -1;
inline constexpr int kContenuBudget = 0, kContenuBudgetProrata = 1, kContenuSuivant = 2, kContenuSuivantProrata = 3;
inline constexpr int kContenuPrecedent = 4, kContenuRevise = 10, kContenuReviseProrata = 11;
// Displays of a value column.
inline constexpr int kAffichageMontant = 0, kAffichageDifference = 1, kAffichagePourcent = 2,
                     kAffichagePourcentMontant = 3;

// One account of the statement: its totals and, for a charge account negated, its budgets and the
// previous year's balance (so that they carry the sign of its result).
struct LigneResultat {
    Compte* compte = nullptr;
    Compte* boucle = nullptr;          // the account named as its closing account, null when none
    Montant debit = 0, credit = 0;
    Montant precedent = 0;
    Montant budget = 0, suivant = 0, revise = 0;
    Montant budgetProrata = 0, suivantProrata = 0, reviseProrata = 0;
    bool ligneVide = false;            // an empty row may come before the line
};

// One result account with the lines it closes.
struct GroupeResultat {
    Compte* boucle = nullptr;
    std::vector<const LigneResultat*> lignes;
    bool chargesProduits = false;      // a charge or product account closes into it
    Montant charges = 0, produits = 0;
    Montant precedent = 0;
    Montant budget = 0, suivant = 0, revise = 0;
    Montant budgetProrata = 0, suivantProrata = 0, reviseProrata = 0;
};

struct LignesResultat {
    std::vector<LigneResultat> lignes;     // in chart order
    std::vector<GroupeResultat> groupes;   // in the order of their result accounts
};

// The lines and groups of the statement from the account totals as they stand. check: the chart check
// run before the options page (the stop account and the chosen closing accounts are not applied).
// 0, 41460 (a charge or product account without closing account) or 43096 (no group).
int BuildLignesCompteResultat(CVedrinDoc& doc, LignesResultat& out, bool check);
// The chart allows the statement: 0, 41460 or 43096.
int VerifieCompteResultat(CVedrinDoc& doc);

// The value of a column of a line's or group's amounts for a content, and its display: 0 and no text
// when the cell stays empty (a percentage of 0).
bool ValeurColonneResultat(Montant result, Montant value, int display, Montant& shown);
// The cell text of a displayed value; valueBefore is the column's value before the display.
std::string FormatColonneResultat(const CVedrinDoc& doc, int display, Montant value, Montant valueBefore);

// Recomputes the account totals for the statement's filter and builds the grid. 0, or the error of
// the lines (the grid then has no line).
int BuildCompteResultat(CVedrinDoc& doc);

}  // namespace pres
