// The books of the next accounting year, made in place from those of the year that ends: every entry
// of that year goes (pre-entered ones move one year on), the balance-sheet balances come back as
// opening entries on the new year's first day, each account's previous-year amounts move one year
// back with the year's balance as last year's, and the period sets, imputation periods and entry
// filters move to the new year. The document changes in memory only; the caller names and saves it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vizadu/engine/core/records.h"

class CVedrinDoc;

// How the opening entries are made.
struct NouvelleAnneeOuverture {
    std::int32_t date = 0;                  // the new year's first day, day number
    std::string texte;                      // code-page text of the opening entries
    std::int16_t journal = kJournalDefaut;  // journal of the opening entries
    bool ajouteNoms = true;                 // the account's title follows the text
    std::string piece;                      // document number of the opening entries
};

// The questions asked before anything changes, each with its message and the count it names; an
// answer false stops the operation. Null: no question (the batch start of the integrated suite).
using NouvelleAnneeQuestion = std::function<bool(int message, int count)>;

inline constexpr int kNouvelleAnneeArretee = 1;           // the user said No; nothing changed
inline constexpr int kSansContrepartieOuverture = 40430;  // balance-sheet accounts without a closing account

// Transforms the document: 0 when done; kNouvelleAnneeArretee when a question was answered No (the
// entries untouched); 41201 for books that may not be changed; else the engine's refusal of an
// opening entry, which refused then receives (the entries made before it stay).
int BuildNewYearOpening(CVedrinDoc& doc, const NouvelleAnneeOuverture& ouverture,
                        const NouvelleAnneeQuestion& question = {}, Ecriture* refused = nullptr);

// Moves every account's budgets one year: budgets 2 to 6 into 1 to 5, 6 emptied, and with
// currentToo the budget of place 0 emptied as well.
void DecaleBudgetsNouvelleAnnee(CVedrinDoc& doc, bool currentToo);
