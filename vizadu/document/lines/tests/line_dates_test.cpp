// Dates typed into the entry line under the program's pattern of runs of letters.
#include <gtest/gtest.h>

#include "vizadu/document/core/tests/books.h"

namespace {

using docsvctest::Day;

// Every test runs against an accounting year of 2026 with 15 June 2026 as reference date; each
// case below sets its own pattern before the call.
class DatesTapees : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The year bounds decide what is accepted: "01.01.27" and "31.12.25" fall outside them and
        // count as incomplete.
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
        // The reference date fills the parts not typed: "20" under the pattern "jj" reads as 20
        // June 2026.
        doc.SetReferenceDate(Day(2026, 6, 15));
        doc.SetDatePattern("jj.mm.aa");
    }
    CVedrinDoc doc;
};

TEST_F(DatesTapees, CompleteDates)
{
    struct Case {
        const char* name;
        const char* pattern;
        const char* text;
        int complete;
    };
    // A date is complete only when each part is typed in full, as two digits or a four-digit year,
    // and the day exists within the year, whatever the separators. So "5.03.26" and "05.03.2" are
    // not complete.
    const Case cases[] = {
        {"one_digit_day", "jj.mm.aa", "5", 0},
        {"two_digit_day_alone", "jj.mm.aa", "05", 0},
        {"no_year", "jj.mm.aa", "05.03", 0},
        {"one_digit_year", "jj.mm.aa", "05.03.2", 0},
        {"whole_date", "jj.mm.aa", "05.03.26", 1},
        {"day_without_zero", "jj.mm.aa", "5.03.26", 0},
        {"month_without_zero", "jj.mm.aa", "05.3.26", 0},
        {"two_digit_parts", "jj.mm.aa", "15.10.26", 1},
        {"four_digit_year", "jj.mm.aa", "05.03.2026", 1},
        {"other_separators", "jj.mm.aa", "05/03-26", 1},
        {"last_day_of_year", "jj.mm.aa", "31.12.26", 1},
        {"after_the_year", "jj.mm.aa", "01.01.27", 0},
        {"before_the_year", "jj.mm.aa", "31.12.25", 0},
        {"no_such_day", "jj.mm.aa", "29.02.26", 0},
        {"day_zero", "jj.mm.aa", "0.03.26", 0},
        {"endless_digits", "jj.mm.aa", "0500000000000000000003.26", 0},
        {"year_first", "aa.mm.jj", "26.03.05", 1},
        {"year_first_day_without_zero", "aa.mm.jj", "26.03.5", 0},
        {"single_letters", "jma", "05.03.26", 1},
    };
    for (const Case& c : cases) {
        doc.SetDatePattern(c.pattern);
        EXPECT_EQ(doc.IsDateTapeeComplete(c.text), c.complete) << c.name;
    }
}

TEST_F(DatesTapees, ReadDates)
{
    struct Case {
        const char* name;
        const char* pattern;
        const char* text;
        int ok;
        vizui::DayNumber day;
    };
    // A two-digit year goes to the century that holds the accounting year, so "26" is 2026 while
    // "25" fits neither. Leading zeros do not swell a part, but an endless day is refused.
    const Case cases[] = {
        {"two_digit_year_next_century", "jj.mm.aa", "5.3.26", 1, Day(2026, 3, 5)},
        {"year_from_reference", "jj.mm.aa", "5.3", 1, Day(2026, 3, 5)},
        {"month_asked_not_typed", "jj.mm.aa", "5", 0, 0},
        {"month_and_year_from_reference", "jj", "20", 1, Day(2026, 6, 20)},
        {"no_such_day", "jj.mm.aa", "31.2.26", 0, 0},
        {"neither_century", "jj.mm.aa", "5.3.25", 0, 0},
        {"four_digit_year", "jj.mm.aa", "5.3.2026", 1, Day(2026, 3, 5)},
        {"four_digit_year_outside", "jj.mm.aa", "5.3.2025", 0, 0},
        {"year_first", "aa.mm.jj", "26.3.5", 1, Day(2026, 3, 5)},
        {"endless_digits", "jj.mm.aa", "5.0000000000000000003.26", 1, Day(2026, 3, 5)},
        {"endless_day", "jj.mm.aa", "99999999999999999.3.26", 0, 0},
    };
    for (const Case& c : cases) {
        doc.SetDatePattern(c.pattern);
        // Started at -1, so a refused date is seen to leave it untouched.
        std::int32_t day = -1;
        EXPECT_EQ(doc.ParseDateTapee(c.text, day), c.ok) << c.name;
        EXPECT_EQ(day, c.ok ? c.day : -1) << c.name;
    }

    // The first century that holds the accounting year wins.
    doc.Options().dateMin = Day(1925, 1, 1);
    doc.Options().dateMax = Day(1925, 12, 31);
    std::int32_t day = 0;
    // With the year moved to 1925, the text refused above as "neither_century" reads as 5 March
    // 1925.
    EXPECT_EQ(doc.ParseDateTapee("5.3.25", day), 1);
    EXPECT_EQ(day, Day(1925, 3, 5));
}

}  // namespace
