// Entry rates after a read: an entry whose rate was computed from its amounts while it claims the
// monthly tables takes its own rate again, and its whole link run with it.
#include "vizadu/presentations/entry_rates.h"

#include "statement_books.h"
#include "vizadu/engine/core/ptrlist.h"

namespace {

using docsvctest::Day;

class EntryRates : public prestest::StatementBooks {
protected:
    // Three lines of one link run after the statement books' five entries; the middle one is in
    // euros, 100.00 EUR booked as 105.00.
    void PostRun(unsigned char mode, unsigned char source)
    {
        const std::uint16_t eur = AddCurrency("EUR", 1100000, 1);
        for (int i = 0; i < 3; ++i) {
            Ecriture e = prestest::MakeEntry(Day(2026, 7, 1), "4000", "1000", i == 1 ? 10500 : 2000, "Run");
            e.vatLink = 9;
            if (i == 1) {
                e.currency = eur;
                e.currencyAmount = 10000;
                e.rate = 1100000;
                e.rateMode = mode;
                e.rateSource = source;
            }
            Post(e);
        }
    }
    Ecriture& Entry(int index) { return *PtrListItemAt<Ecriture>(&doc.GetVizadu()->ecritures, index); }
};

TEST_F(EntryRates, AComputedMonthlyRateBecomesTheRunsOwnRate)
{
    PostRun(pres::kModeCoursMensuel, pres::kSourceCoursCalcule);
    pres::FixeCoursLiens(doc);
    for (int i = 5; i < 8; ++i) {
        EXPECT_EQ(Entry(i).rateMode, pres::kModeCoursPropre) << i;
        EXPECT_EQ(Entry(i).rate, 1050000) << i;
    }
    // The entries outside the run are left alone.
    EXPECT_EQ(Entry(4).rateMode, 0);
}

TEST_F(EntryRates, OtherRatesStayAsTheyAre)
{
    PostRun(pres::kModeCoursMensuel, 2);
    pres::FixeCoursLiens(doc);
    EXPECT_EQ(Entry(6).rateMode, pres::kModeCoursMensuel);
    EXPECT_EQ(Entry(6).rate, 1100000);
    EXPECT_EQ(Entry(5).rateMode, 0);
}

}  // namespace
