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

#include <cstdint>
#include <functional>
#include <string>

class CVedrinDoc;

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

// Attachment sets that attachmentExists denies become 0 (not checked when it is null); a cost centre
// that distributes becomes none without distribution lines and, for entries of the invoicing and
// payroll programs, the target of its only line.
void RepairEcrituresRefs(CVedrinDoc& doc, const std::function<bool(std::uint32_t)>& attachmentExists);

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
