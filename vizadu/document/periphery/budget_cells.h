// Cells of the editable budget grids: the text and format class that each cell shows, and the
// parsers that read a typed amount into the account or cost-centre field behind the cell. The
// grid's rows and its column sources are the presentation's; the document only answers per cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CCentreCharge;
class CVedrinDoc;
struct Compte;

// Where the amount of a column comes from.
struct BudgetSource {
    enum Kind : int { kSolde = 0, kBudget = 1, kPrecedent = 2, kExtra = 3 };
    int kind = kSolde;
    int index = 0;            // budget or previous-year slot
};

// The record behind a grid row.
struct BudgetLigne {
    Compte* compte = nullptr;        // account row
    CCentreCharge* centre = nullptr; // cost-centre row of the analytic budget
    bool lectureSeule = false;       // account marked read-only for budgets
};

// What a cell shows.
struct BudgetCellule {
    enum Format : int { kAucun = 0, kNumero = 2, kTitre = 3, kMontant = 4, kCode = 7 };
    std::string texte;
    int format = kAucun;
    int couleur = 0;                 // 0 plain, 1 the negative colour, 2 the positive colour
};

// Display settings of the budget grid.
struct BudgetAffichage {
    static constexpr std::uint32_t kIndente = 0x2;   // amounts and titles indented by level
    std::uint32_t options = 0;
    bool voitSoldes = true;          // the current password may see balances
};

// The stored amounts of the by-account budget (kind 14), columns 3 to 5.
inline constexpr BudgetSource kColonnesBudgetCompte[3] = {
    {BudgetSource::kBudget, 0}, {BudgetSource::kBudget, 1}, {BudgetSource::kBudget, 2}};

// What the period budget grids (kind 18) show: column 2 is the first period of the options, each
// further column the next imputation period.
struct BudgetPeriodesVue {
    static constexpr int kParComptes = 1;       // the display variant whose account cells take input
    int premiere = 1;                           // imputation period of column 2
    bool budgetSuivant = false;                 // "Budgets +1": the next year's budgets are shown
    int variante = kParComptes;                 // the budget display mode of the grid
    std::string centreFiltre;                   // the budgets of this cost centre only (empty: all)
};

// The amount a column source names; a slot outside the account's series gives 0.
Montant GetBudgetSource(const BudgetSource& source, const Compte& account);
// Stores a value into the field a column source names; false for a slot outside the series or the
// balance, which is never stored.
bool SetBudgetSource(const BudgetSource& source, Compte& account, Montant amount);

// Providers (kind 14 analytic, kind 14 by account, kind 24). A zero amount shows empty.
BudgetCellule CellBudgetCentre(CVedrinDoc& doc, const BudgetLigne& row, int column);
BudgetCellule CellBudgetCompte(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetAffichage& display);
BudgetCellule CellBudgetSources(CVedrinDoc& doc, const BudgetLigne& row, int column,
                                const std::vector<BudgetSource>& sources, const BudgetAffichage& display);

// Providers of the period grids, by account and by cost centre (kind 18). A period outside the
// file's periods shows nothing.
BudgetCellule CellBudgetPeriode(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetPeriodesVue& view,
                                const BudgetAffichage& display);
BudgetCellule CellBudgetPeriodeCentre(CVedrinDoc& doc, const BudgetLigne& row, int column,
                                      const BudgetPeriodesVue& view);

// Parsers: 0 stored, 1 when the row has no record or the cell takes no input. Kind 14 refuses a
// text with characters after the amount (41014, nothing stored); kind 24 stores what was read.
int ParseBudgetCompte(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row);
int ParseBudgetCentre(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row);
int ParseBudgetSources(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                       const std::vector<BudgetSource>& sources);
// Period parsers: the typed amount (what was read before a stray character) becomes the budget of the
// column's period; 1 without a record, outside the periods, and for accounts in the variants that show
// other budgets.
int ParseBudgetPeriode(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                       const BudgetPeriodesVue& view);
int ParseBudgetPeriodeCentre(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                             const BudgetPeriodesVue& view);

// The distributed budgets of the period grid (its display variant 4): column 2 is the account's
// current-year budget, the one its calculation mode distributes over cost centres or sums from them;
// each later column the period budget of the view's periods from column 3 on. The amount cells take
// the account's mode as colour: 2 for a computed budget (modes 1 and 3), 1 in mode 2 when the
// per-centre amounts exceed the budget.
BudgetCellule CellBudgetDistribue(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetPeriodesVue& view,
                                  const BudgetAffichage& display);
// Column 2 stores the current-year budget and distributes the budgets anew; later columns store the
// period budget. A title row is ignored (0); a row marked read-only, or without account, is refused (1).
int ParseBudgetDistribue(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                         const BudgetPeriodesVue& view);
