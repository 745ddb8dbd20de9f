// Repairs of the entries after load: flags that imported or generated entries must not carry, the
// link and multiple-entry numbers of runs of lines that belong together, the dates of pre-entered
// entries, the currencies of entries on currency accounts, references to attachment sets and cost
// centres that no longer exist, and the order of the opening entries of their day. Nothing here adds
// or deletes an entry; every step changes records in place and shows nothing.
//
// Terms: a link run is the longest row of consecutive entries sharing one non-zero VAT link number;
// a multiple entry the consecutive lines (flag 0x40) sharing one multiple-entry number. The journal
// entries are the master list without the pre-entered ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/core/ptrlist.h"

class CVedrinDoc;
struct Ecriture;

namespace fileformat {

// Closing and VAT-closing entries without quantity get the no-quantity marker; the swapped-display
// flag follows the VAT code; entries of the invoicing, payroll and banking programs lose the opening,
// closing, reopening and VAT-closing flags; a reopening entry with a VAT code dated inside the year
// (neither its first nor its last day) loses the reopening flag.
void RepairEcrituresFlags(CVedrinDoc& doc);

// A link run of one entry loses its link number. In a longer run every line takes the first line's
// multiple-entry number, its last line the last-line flag when the run is exactly one multiple entry,
// and when the lines do not share one VAT code all of them lose code, rate and link.
void RepairLiens(CVedrinDoc& doc);

// Pre-entered entries dated outside the accounting year move by whole years into it. Posted entries
// are never moved: the count of those dated outside the year is returned for the caller to report.
// Nothing happens, and 0 is returned, while the year has no first or last day.
int ClampPresaisiesDates(CVedrinDoc& doc);

// Every journal entry whose debit or credit account exists takes the currency of its debit account,
// else that of its credit account; the lines of a multiple entry without currency take the currency
// of its counterpart line. With an account number, that account must exist and have a currency,
// else 0 is returned and nothing changes; otherwise 1.
int ApplyMonthlyRates(CVedrinDoc& doc, const std::string* compte = nullptr);

// Entries in a currency whose rate came from the monthly table at source 3 take rate mode 2 and the
// rate of their own amounts (RecalcCoursEcriture); attachment sets that attachmentExists denies
// become 0 (not checked when it is null); a cost centre that distributes becomes none without
// distribution lines and, for entries of the invoicing and payroll programs, the target of its only
// line. Then the unused automatic cost centres go (PurgeCentresInutilises).
void RepairEcrituresRefs(CVedrinDoc& doc, const std::function<bool(std::uint32_t)>& attachmentExists);

// The entry at index of entries, when it has a currency, rate mode 1 and rate source 3: rate mode 2
// and the rate of its amount and currency amount at its currency's unit; the other lines of its link
// run take the same mode and rate. An entry whose currency the file does not define is left alone.
void RecalcCoursEcriture(CVedrinDoc& doc, const PtrListCopy<Ecriture>& entries, std::size_t index);

// With cost accounting on, the cost centres that were made automatically for an entry (the copies
// duplicated with their entry) and that no entry names, directly or as a member of a distributing
// centre an entry names, are removed. The number removed.
int PurgeCentresInutilises(CVedrinDoc& doc);

// Fills the currency amounts that older programs left at 0 (skipped for documents opened from a
// model): a VAT code without rate outside link runs takes the code's rate; in a link run of three
// (four) lines on a currency account the lines before the last get the last line's rate, their
// amounts converted with it, and the line before the last the remainder of the last line's currency
// amount; the lines of a multiple entry whose counterpart has a currency get their amounts converted
// at the counterpart's rate when they have no currency or no currency amount.
void RepairMontantsMonnaie(CVedrinDoc& doc);

// The VAT-linked entries are numbered again from 2 in master-list order; an entry without VAT code or
// link between two runs separates them.
void RenumberLiens(CVedrinDoc& doc);

// On the day of the first opening entry, the opening entries of that day's run move before the others
// of the run, each group keeping its order.
void OrderOuvertureEcritures(CVedrinDoc& doc);

// An attachment set held by several entries stays with the first in master-list order; the same for
// the accounts, in chart order. Entries and accounts do not compete with each other.
void RepairDuplicateAttachments(CVedrinDoc& doc);

}  // namespace fileformat
