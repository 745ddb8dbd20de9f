// Entry rates after the books are read: an entry whose rate was computed from its two amounts while it
// claims the monthly rate tables gets its own rate again, and so does every line of its link run.
#pragma once

class CVedrinDoc;
struct Ecriture;
struct PtrList;

namespace pres {

// Rate mode of an entry: from the monthly tables, or its own; rate source 3: computed from the
// amount and the currency amount.
inline constexpr unsigned char kModeCoursMensuel = 1;
inline constexpr unsigned char kModeCoursPropre = 2;
inline constexpr unsigned char kSourceCoursCalcule = 3;

// For an entry with a currency, a monthly rate mode and a computed rate: its rate becomes the rate of
// its amounts and its mode its own; every line of its link run in list (null: the books) takes the
// same rate and mode, whatever its own currency.
void FixeCoursLien(CVedrinDoc& doc, Ecriture& entry, PtrList* list, int index);
// FixeCoursLien for every entry of the books, pre-entered entries included, in list order.
void FixeCoursLiens(CVedrinDoc& doc);

}  // namespace pres
