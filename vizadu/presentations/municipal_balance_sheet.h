// The balance sheet of the municipal accounting models: one grid row per account with the balance at
// the start of the year, the balance at the end of the period and the movement of the period, assets
// first and liabilities after them, with a "Différence (découvert)" row between them and a
// "Différence (capital)" row after them when the level-0 groups do not balance.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CVedrinDoc;

namespace pres {

// Column types of the municipal balance sheet.
inline constexpr int kColonneMCHNumero = 0, kColonneMCHTitre = 1, kColonneMCHDebut = 2, kColonneMCHFin = 3,
                     kColonneMCHAugmentation = 4, kColonneMCHDiminution = 5;

// The document options of the municipal balance sheet beside its parameter block's flags.
struct OptionsBilanMCH {
    std::string groupe;                    // the selected group account: only its subtree; empty for all
    bool mouvementsDoitAvoir = false;      // debit and credit movements instead of the balance change
    bool augmentationDiminution = false;   // increase and decrease columns
    bool mouvementsAuMilieu = false;       // the movement columns between the two balances
    bool avoirAvantDoit = false;           // credit before debit
    std::int32_t debut = 0, fin = 0;       // the document's current period; 0 for the year's bounds
};

// The type of each of the six columns under the options.
std::array<int, 6> GetColonnesBilanMCH(const OptionsBilanMCH& options);

// Builds the grid (6 columns) from the books: the opening entries alone give the start balances, the
// entries of the period the end balances; the account totals stay at the period. The line count
// becomes the row count.
void BuildBilanMCH(CVedrinDoc& doc, const OptionsBilanMCH& options);

}  // namespace pres
