// Where "Trouver date" and the jump to the entry line's date lead: the first line of the shown list
// dated on or after a day, one further in an account extract that opens with its balance line.
#pragma once

#include <cstdint>

class CVedrinDoc;

namespace entryline {

// The line to select, -1 in a presentation that is not a list of entries by date (the journal, the
// account extract, the VAT summary by code, the journal balance and the cost-centre table are).
int LigneAllerADate(const CVedrinDoc& doc, std::int32_t day);

}  // namespace entryline
