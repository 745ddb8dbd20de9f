// Sums over the whole books for the opening-balance work of a new year: the opening entries totalled
// per account, the balances of one category, the difference between assets and liabilities, and the
// pre-entered entries moved one year ahead.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;

// What the opening entries give an account.
struct CumulOuverture {
    Montant montant = 0;          // signed by the category: assets debit plus, liabilities credit plus
    Montant montantMonnaie = 0;   // the same with the entries' currency amounts
    Montant cours = 0;            // rate of the last opening entry met (millionths)
};
using CumulsOuverture = std::unordered_map<const Compte*, CumulOuverture>;

// One pass over the entries that are not pre-entered. resultatsAuto: the automatic result accounts
// are on, so that an entry between the four result accounts only is skipped. bloques, when given,
// receives every account of a blocked opening entry.
CumulsOuverture CumuleEcrituresParCompte(CVedrinDoc& doc, bool resultatsAuto, std::set<const Compte*>* bloques);
// The balances of the accounts whose category word is exactly `category`; titles and groups left out,
// mirror accounts too while the mirror switch is on.
Montant SommeSoldesCategorie(CVedrinDoc& doc, std::uint16_t category);
Montant GetDifferenceActifPassif(CVedrinDoc& doc);
// Every pre-entered entry one year later (29.02 becomes 28.02); the order is kept.
void DecalePresaisies(CVedrinDoc& doc);
