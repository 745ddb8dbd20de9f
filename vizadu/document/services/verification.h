// Verification of the books: the opening balance sheet, the agreement of the balance sheet with the
// result, the equality of all debits and credits, and the agreement of the opening entries with last
// year's balances. One paragraph per failed check is appended to the caller's text.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;

// Recomputes every account's balance (mode 0 every entry, mode 1 the opening entries only) and gives
// the sum of the balances of the accounts carrying one of the category bits, over the accounts that
// appear in some entry, mirror accounts left out.
void SommeCategorie(CVedrinDoc& doc, int mode, std::uint16_t categories, Montant& out);
// Runs the four checks and appends their paragraphs; true when the text is not empty afterwards. The
// balances are left as every entry gives them.
bool VerifieVizadubilite(CVedrinDoc& doc, std::string& text);
