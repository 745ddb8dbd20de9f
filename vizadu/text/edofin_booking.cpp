// Booking rows of the municipal XML export.
#include "vizadu/text/edofin_booking.h"

#include "platform/base/cformat.h"

namespace vizui {

// Debit is tested first, so an entry with the account on both sides fills only debit; with
// neither, both stay empty. A date of 7.3.2024 is written "2024-03-07".
CEdoFinBooking::CEdoFinBooking(const EdoFinEntry& entry, std::string_view account)
    : piece(entry.piece), text(entry.text) {
    int y, m, d;
    DayToDate(entry.date, y, m, d);
    date = plat::FormatC("%4d-%02d-%02d", y, m, d);
    if (entry.debitAccount == account) {
        debit = entry.amountText;
    } else if (entry.creditAccount == account) {
        credit = entry.amountText;
    }
}

}  // namespace vizui
