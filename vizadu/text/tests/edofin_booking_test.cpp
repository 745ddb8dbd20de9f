/*
 * Each row's amount lands on one side, depending on the exported account. It goes to debit when
 * the exported account equals the debit account, which also covers both sides being the same
 * account. Otherwise it goes to credit when it equals the credit account, compared
 * case-sensitively, and to neither side when both differ. The piece and text are copied, and the
 * date is written year-month-day.
 */
#include "vizadu/text/edofin_booking.h"

#include <gtest/gtest.h>

namespace vizui {
namespace {

TEST(EdoFinBooking, SideOfTheExportedAccount) {
    DayNumber march1 = 0;
    ASSERT_EQ(DateToDay(2024, 3, 1, march1), 0);
    struct Row {
        const char* name;
        const char* debitAccount;
        const char* creditAccount;
        const char* exported;
        const char* debit;
        const char* credit;
    } rows[] = {
        {"debit_side", "1000", "3200", "1000", "-12.50", ""},
        {"credit_side", "1000", "3200", "3200", "", "-12.50"},
        {"both_sides_fill_debit", "1000", "1000", "1000", "-12.50", ""},
        {"untouched", "1000", "3200", "2000", "", ""},
        {"case_matters", "abc", "ABC", "ABC", "", "-12.50"},
        {"multiple_entry_side", "\xFF", "3200", "3200", "", "-12.50"},
    };
    for (const Row& r : rows) {
        const EdoFinEntry entry{"P-7", "Loyer", march1, r.debitAccount, r.creditAccount, "-12.50"};
        const CEdoFinBooking row(entry, r.exported);
        EXPECT_EQ(row.piece, "P-7") << r.name;
        EXPECT_EQ(row.text, "Loyer") << r.name;
        EXPECT_EQ(row.date, "2024-03-01") << r.name;
        EXPECT_EQ(row.debit, r.debit) << r.name;
        EXPECT_EQ(row.credit, r.credit) << r.name;
    }
}

}  // namespace
}  // namespace vizui
