// Changing and deleting entries through the document: the engine replaces or deletes the entry and
// moves its amounts between the accounts; the document adds, in a fixed order that callers rely on,
// the modification stamp, the marked totals, the change log, the attachments and the view's selection.
// Adding goes through the entry road (CEntryRoad::AddEcriture).
#pragma once

class CVedrinDoc;
struct Ecriture;
struct PtrList;

namespace pres {

// Change-log events.
inline constexpr int kEvenementCree = 0;
inline constexpr int kEvenementSupprime = 1;
inline constexpr int kEvenementModifie = 2;

// Replaces the entry at index of list in place (no validity check); keepOld leaves the old amounts on
// their accounts. A marked old entry leaves the marked totals, the stored one comes back into them;
// the change log records event 2. 0, or -1 for an index outside the list.
int ModifyEcriture(CVedrinDoc& doc, PtrList* list, int index, Ecriture& entry, bool keepOld);

// Deletes the entry at index of list from the list and the books (its amounts leave its accounts
// unless it is pre-entered); masterIndex, when given, receives where it was in the books. Unless
// noLog, the change log records event 1; unless keepAttachments, its attachment set goes; a marked
// entry leaves the marked count and totals. 0, -1 for an index outside the list, or 41201 when the
// file is protected.
int DeleteEcriture(CVedrinDoc& doc, PtrList* list, int index, int* masterIndex, bool keepAttachments, bool noLog);

// The same for a line of the shown list, always logged, and the view's selection follows: a line
// deleted before the selection moves both bounds up, one inside it moves the last bound up, and a
// selection left empty becomes -1, -1.
int DeleteEcritureLigne(CVedrinDoc& doc, PtrList* list, int index, bool keepAttachments, int* masterIndex);

}  // namespace pres
