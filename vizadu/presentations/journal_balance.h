// The journal balance: the shown entries as a grid in which a simple entry is split into a debit row
// and a credit row and each line of a multiple entry is one row, with the value columns the journal
// balance's parameters list, closed by a "Mouvement" row whose debit and credit totals add up the rows.
#pragma once

#include <cstdint>

class CVedrinDoc;
struct PtrList;

namespace pres {

// Value column kinds of the journal balance.
inline constexpr std::uint16_t kColonneDebit = 0;
inline constexpr std::uint16_t kColonneCredit = 1;
inline constexpr std::uint16_t kColonneQuantiteDebit = 10;
inline constexpr std::uint16_t kColonneQuantiteCredit = 11;
inline constexpr std::uint16_t kColonneCentre = 14;
inline constexpr std::uint16_t kColonnePeriode = 26;

// Row styles: 0 ordinary, 1 a separator before a new entry, and the total row.
inline constexpr int kStyleJournalNormal = 0;
inline constexpr int kStyleJournalSeparateur = 1;

// Builds the grid from the entries of list (in its order); the line count becomes the number of rows,
// the total row included.
void BuildBalanceJournal(CVedrinDoc& doc, const PtrList* list);

}  // namespace pres
