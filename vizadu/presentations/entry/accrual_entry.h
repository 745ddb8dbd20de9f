// The accrual ("régularisation") entry made from a journal entry that books an expense or a revenue:
// the profit-and-loss account moves to the other side against a balance-sheet account the user
// chooses, on a date that may not be the first day of the accounting period. The entry goes into the
// entry line, where the user stores it like any typed entry.
#pragma once

#include <cstdint>
#include <string>

struct Ecriture;
class CVedrinDoc;

namespace entryline {

class ChampsSaisie;

struct ChoixRegularisation {
    std::int32_t date = 0;          // day number typed
    bool dateEcriture = false;      // the source entry's date instead
    std::string compte;             // the balance-sheet account chosen
    std::string prefixe;            // text before the source's label
};

// The date the dialog opens on: the remembered one, or the period's last day when that is 0 or does
// not lie after the period's first day and up to its last.
std::int32_t DateRegularisationProposee(const CVedrinDoc& doc, std::int32_t remembered);
// An accrual may not be dated on the period's first day.
bool DateRegularisationRefusee(const CVedrinDoc& doc, std::int32_t day);
// The accrual entry of source: date, swapped profit-and-loss side against the chosen account (no
// account when neither side is an expense or revenue account), the prefix and the source's label (its
// comment for an entry with a VAT code that has one), the source's amount.
Ecriture BuildRegularisation(const CVedrinDoc& doc, const Ecriture& source, const ChoixRegularisation& choice);
// Writes the entry into the emptied entry line: date, the accounts that are set, label, amount and
// the status "R".
void RemplitRegularisation(const CVedrinDoc& doc, const Ecriture& entry, ChampsSaisie& fields);

}  // namespace entryline
