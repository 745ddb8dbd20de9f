// One booking row of the municipal XML export: for an exported account and one entry that touches it,
// the five texts the export writes as the booking's fields.
#pragma once

#include <string>
#include <string_view>

#include "vizadu/text/date_text.h"

namespace vizui {

// What the row needs of an entry. The exporter fills the amount text with the engine's amount text
// (two decimals, '.' as decimal point, '-' before negative values).
struct EdoFinEntry {
    std::string piece;          // document number text
    std::string text;           // entry text
    DayNumber date = 0;         // day number
    std::string debitAccount;   // account number text (0xFF first byte: multiple-entry side)
    std::string creditAccount;  // account number text
    std::string amountText;     // the amount as text, e.g. "1234.50"
};

class CEdoFinBooking {
public:
    // The debit amount is set when the entry's debit account is the exported account; else the credit
    // amount when its credit account is. Account numbers compare byte for byte.
    CEdoFinBooking(const EdoFinEntry& entry, std::string_view account);

    std::string piece;   // document number
    std::string text;    // entry text
    std::string date;    // "%4d-%02d-%02d"
    std::string debit;   // amount text or empty
    std::string credit;  // amount text or empty
};

}  // namespace vizui
