// The trial balance: the account totals over the entries that pass its filter, one line per shown
// account (a private copy of the account record, kept in the document's ComptesTemp()), and a last
// line with the four totals: debit, credit, debit balances and credit balances. Group accounts never
// add to the totals, and a pair of mirror accounts adds its amounts once, so the debit total always
// equals the credit total. The cells of the lines are those of cell_texts.h.
#pragma once

class CVedrinDoc;

namespace pres {

// Every run of consecutive title accounts of the chart takes the level of the first non-title account
// that follows it; titles after the last non-title keep theirs. Writes the live account records.
void PropageNiveauxTitres(CVedrinDoc& doc);

// Builds the trial balance from the options and the filter of its parameter block; the document's
// line count becomes the number of account lines + 1. 0, or the engine's error while selecting the
// entries (the lines are then built from the unfiltered totals).
int BuildBalance(CVedrinDoc& doc);

}  // namespace pres
