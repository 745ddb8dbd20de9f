// Reading entries through the document: the stored entry or a copy, with the VAT entry type of a
// multiple-entry line put in step with the side that holds the placeholder; and the date range one
// year before a filter's range.
#pragma once

#include <cstdint>

class CVedrinDoc;
struct Ecriture;
struct PtrList;

namespace pres {

// The entry at index of list, or of the books when list is null: 0 and the stored entry, -1 for an
// index outside the list. A line whose credit holds the multiple-entry placeholder keeps VAT type 5
// instead of 2, one whose debit holds it type 2 instead of 5; the stored line takes the same value.
int GetEcritureAt(CVedrinDoc& doc, const PtrList* list, int index, Ecriture** out);
// The same, as a copy into out (unchanged on -1).
int GetEcritureCopy(CVedrinDoc& doc, const PtrList* list, int index, Ecriture& out);

// A range one year earlier: a 0 bound stands for the accounting year's first (from) or last (to) day;
// both bounds move back one year, the day lowered to the length of its month (29 February becomes the
// 28th).
void GetPeriodePrecedente(const CVedrinDoc& doc, std::int32_t& from, std::int32_t& to);

}  // namespace pres
