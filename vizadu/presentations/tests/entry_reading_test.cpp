/*
 * Tests reading entries through the presentation layer over a pointer list that each test fills
 * itself: a copy or a pointer taken at an index, the VAT type rewritten on lines booked against
 * the multiple-entry placeholder, the -1 answer for indexes outside the list, and the previous
 * period derived from two day bounds. The list is created in SetUp and freed in TearDown, so no
 * test sees another's entries.
 */
#include "vizadu/presentations/entry_reading.h"

#include "pres_fixture.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/text/date_text.h"

namespace {

using prestest::MakeEntry;

// Answers the engine's day number for a calendar date; a non-zero answer from DateToDay fails the
// test and the day stays 0.
std::int32_t Day(int year, int month, int day)
{
    vizui::DayNumber out = 0;
    EXPECT_EQ(vizui::DateToDay(year, month, day, out), 0);
    return out;
}

class EntryReading : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        // A fresh list per test, so entries appended in one test never reach the next.
        ASSERT_EQ(PtrListCreate(&list, kListeEcritures, false), 0);
    }
    void TearDown() override
    {
        // Freed before the document's own teardown runs.
        PtrListFree(&list);
        PresDoc::TearDown();
    }
    PtrList list{};
};

TEST_F(EntryReading, MultipleEntryLinesTakeTheVatTypeOfTheirSide)
{
    // A one-character account string holding only kCompteMultiple, zero-terminated, used as the
    // debit or credit account of a multiple-entry line.
    const unsigned char multiple[2] = {kCompteMultiple, 0};
    const struct {
        const char* name;
        bool placeholderOnCredit;
        std::uint16_t stored;
        std::uint16_t read;
    } rows[] = {
        {"credit_placeholder_purchase_becomes_sale", true, 2, 5},
        {"debit_placeholder_sale_becomes_purchase", false, 5, 2},
        {"credit_placeholder_sale_stays", true, 5, 5},
        {"debit_placeholder_other_type_stays", false, 3, 3},
    };
    // The list keeps the address of the local line (checked at the end), so each row removes it
    // again before the loop body ends and the local goes away. With the placeholder on the credit
    // side type 2 reads as 5; with it on the debit side 5 reads as 2; other pairs stay.
    for (const auto& r : rows) {
        Ecriture line = r.placeholderOnCredit
                            ? MakeEntry(1, "1000", reinterpret_cast<const char*>(multiple), 100)
                            : MakeEntry(1, reinterpret_cast<const char*>(multiple), "1000", 100);
        line.vatType = r.stored;
        ASSERT_EQ(PtrListAppend(&list, &line), 0);
        const int index = PtrListGetCount(&list) - 1;
        // An empty copy, so only what the read writes is seen.
        Ecriture copy = MakeEntry(0, "", "", 0);
        ASSERT_EQ(pres::GetEcritureCopy(doc, &list, index, copy), 0) << r.name;
        EXPECT_EQ(copy.vatType, r.read) << r.name;
        EXPECT_EQ(line.vatType, r.read) << r.name << ": the stored line follows";
        Ecriture* stored = nullptr;
        ASSERT_EQ(pres::GetEcritureAt(doc, &list, index, &stored), 0);
        EXPECT_EQ(stored, &line);
        PtrListRemoveAt(&list, index);
    }
}

TEST_F(EntryReading, IndexOutsideTheListAnswersMinusOneAndLeavesTheCopy)
{
    Ecriture entry = MakeEntry(5, "1000", "3000", 700);
    ASSERT_EQ(PtrListAppend(&list, &entry), 0);
    // Filled with amount 1 so a failed read that leaves the copy untouched shows as 1.
    Ecriture copy = MakeEntry(9, "4000", "1000", 1);
    EXPECT_EQ(pres::GetEcritureCopy(doc, &list, 1, copy), -1);
    EXPECT_EQ(pres::GetEcritureCopy(doc, &list, -1, copy), -1);
    EXPECT_EQ(copy.amount, 1);
    Ecriture* out = nullptr;
    EXPECT_EQ(pres::GetEcritureAt(doc, nullptr, 0, &out), -1);   // the books hold no entry
    EXPECT_EQ(pres::GetEcritureCopy(doc, &list, 0, copy), 0);
    EXPECT_EQ(copy.amount, 700);
}

TEST_F(EntryReading, PreviousPeriodMovesBothBoundsBackOneYear)
{
    // These bounds give the year that open bounds take, one year back.
    doc.Options().dateMin = Day(2024, 1, 1);
    doc.Options().dateMax = Day(2024, 12, 31);
    const struct {
        const char* name;
        std::int32_t from, to;
        std::int32_t expectedFrom, expectedTo;
    } rows[] = {
        {"open_bounds_take_the_year", 0, 0, Day(2023, 1, 1), Day(2023, 12, 31)},
        {"leap_day_is_lowered", Day(2024, 2, 29), Day(2024, 3, 31), Day(2023, 2, 28), Day(2023, 3, 31)},
        {"open_end_only", Day(2024, 7, 1), 0, Day(2023, 7, 1), Day(2023, 12, 31)},
    };
    // A bound of 0 is open and takes the start or end of the previous year. 29 Feb 2024 has no
    // match in 2023, so it becomes 28 Feb.
    for (const auto& r : rows) {
        std::int32_t from = r.from, to = r.to;
        pres::GetPeriodePrecedente(doc, from, to);
        EXPECT_EQ(from, r.expectedFrom) << r.name;
        EXPECT_EQ(to, r.expectedTo) << r.name;
    }
}

}  // namespace
