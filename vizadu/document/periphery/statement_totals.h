// The totals shown under an account statement: the amounts, currency amounts and quantities of the
// shown entries, counted positive on the statement's debit side and negative on its credit side.
#pragma once

#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct CritereSelection;

struct TotauxExtrait {
    Montant montant = 0;     // hundredths
    Montant devise = 0;      // hundredths of the entries' currency
    Montant quantite = 0;    // thousandths; a line without quantity counts 0
};

// A statement over a list of accounts sums the shown entries that debit or credit one of them. A
// statement of one account sums, with a filter, the entries that the filter selects and that touch
// the account (for a group account: its members at any depth, the debit side winning when both
// sides lie under it); without a filter the totals stay 0. 0, or the selection's error.
int SoldeCompteSelection(CVedrinDoc& doc, const std::string& account, const CritereSelection* filter,
                         TotauxExtrait& totals);
