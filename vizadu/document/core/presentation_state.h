// What the shown presentation left in the document for its title and its lines: the title, the last
// line loaded, the row of a computed presentation's grid, the read-only fields of the entry line, the
// view's selection, and the totals of the trial balance, whose account lines are the document's
// copies in ComptesTemp(), the lines of the balance sheet and the profit and loss, and the cell grid of
// the presentations built as a table, and the account extract's running balances.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/document/core/cell_grid.h"
#include "vizadu/document/core/extract_state.h"
#include "vizadu/document/core/statement_line.h"

#include "vizadu/engine/core/montant.h"

struct DocPresentationEtat {
    static constexpr int kChampsSaisie = 17;
    std::string titre;                  // title of the shown presentation (code-page text)
    std::int32_t ligneChargee = -1;     // last line loaded without error, any pane
    std::int32_t ligneGrille = -1;      // row of the cell grid the cells read, -1 none
    std::array<std::int32_t, kChampsSaisie> champsLectureSeule{};  // by entry-line field index
    std::int32_t selectionPremiere = -1;  // first and last selected line of the view, -1 none
    std::int32_t selectionDerniere = -1;
    // Trial balance: total debit, total credit, total of debit balances, total of credit balances
    // (all hundredths, the last positive).
    std::array<Montant, 4> totauxBalance{};
    // Balance sheet and profit and loss: the statement lines (a slot may be null: an empty line) and
    // the index of the last line used; the line count is that index + 1.
    std::vector<std::unique_ptr<LigneEtat>> lignesEtat;
    std::int32_t derniereLigneEtat = 0;
    std::array<LigneEtat, 3> lignesEtatChargees;   // the statement line last loaded into each pane
    // The cell grid of the presentations built as a table.
    GrilleCellules grille;
    // The account extract's opening and final lines, running balances and totals.
    EtatExtrait extrait;
};
