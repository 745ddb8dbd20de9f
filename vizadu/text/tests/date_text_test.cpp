/*
 * Tests for day numbers, their texts and calendar periods. Day 0 is 1.1.1900 and day 59 is
 * 29.2.1900, counted as a real day, up to kLastValidDay on 31.12.2099. The checks cover exhaustive
 * round trips, date arithmetic, parsing with two-digit year rules and an accounting period,
 * clock-based texts, and cutting ranges into months, quarters and half years. The Day helper turns
 * y/m/d into a day number and records a non-fatal failure when the date is refused.
 */
#include "vizadu/text/date_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/clock.h"

namespace vizui {
namespace {

// When DateToDay refuses the date, the failure is recorded and -1 is returned, so later checks
// fail instead of crashing.
DayNumber Day(int y, int m, int d) {
    DayNumber out = -1;
    EXPECT_EQ(DateToDay(y, m, d, out), 0) << d << '.' << m << '.' << y;
    return out;
}

// Walks every day number and checks that it converts to a date and back to itself. It also checks
// that each date is the calendar successor of the previous one. Starting from 31.12.1899 makes day
// 0 have to be 1.1.1900.
TEST(DayNumbers, EveryValidDayRoundTripsAndDaysAreConsecutive) {
    int prevY = 1899, prevM = 12, prevD = 31;
    for (DayNumber n = 0; n <= kLastValidDay; ++n) {
        int y, m, d;
        DayToDate(n, y, m, d);
        DayNumber back = -1;
        ASSERT_EQ(DateToDay(y, m, d, back), 0) << n;
        ASSERT_EQ(back, n);
        // Each day follows the previous one in the calendar.
        const bool nextDay = y == prevY && m == prevM && d == prevD + 1;
        // A new month is accepted only after the previous month's last day. With 29.2.1900
        // present, MonthLength(1900, 2) has to give 29.
        const bool nextMonth = y == prevY && m == prevM + 1 && d == 1 && prevD == MonthLength(prevY, prevM);
        const bool nextYear = y == prevY + 1 && m == 1 && d == 1 && prevM == 12 && prevD == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << n;
        prevY = y, prevM = m, prevD = d;
    }
    EXPECT_EQ(prevY, 2099);
}

// DateToDay returns 0 with the day, or 1 with out set to 0; the rows start out at 12345 to catch
// that reset. 1.1.2000 is 36525 = 100*365 + 25 leap days, with 1900 counted as one of them.
TEST(DayNumbers, KnownDaysAndInvalidDates) {
    struct Row {
        const char* name;
        int y, m, d;
        int result;
        DayNumber day;
    } rows[] = {
        {"first_day", 1900, 1, 1, 0, 0},
        {"leap_1900", 1900, 2, 29, 0, 59},
        {"march_1900", 1900, 3, 1, 0, 60},
        {"y2000", 2000, 1, 1, 0, 36525},
        {"last_day", 2099, 12, 31, 0, 73049},
        {"after_range", 2100, 1, 1, 1, 0},
        {"before_range", 1899, 12, 31, 1, 0},
        {"no_leap_2023", 2023, 2, 29, 1, 0},
        {"leap_2024", 2024, 2, 29, 0, 45350},
        {"month_13", 2024, 13, 1, 1, 0},
        {"day_0", 2024, 1, 0, 1, 0},
        {"april_31", 2024, 4, 31, 1, 0},
    };
    for (const Row& r : rows) {
        DayNumber out = 12345;
        EXPECT_EQ(DateToDay(r.y, r.m, r.d, out), r.result) << r.name;
        EXPECT_EQ(out, r.day) << r.name;
    }
}

// MonthsBetween counts the calendar months touched, both ends included. Nov 2023 to Feb 2024 is
// Nov, Dec, Jan and Feb, so 4; a range inside one month gives 1.
TEST(DayNumbers, CalendarQueries) {
    EXPECT_EQ(DayToYear(Day(2024, 7, 3)), 2024);
    EXPECT_EQ(FirstDayOfYear(Day(2024, 7, 3)), Day(2024, 1, 1));
    EXPECT_TRUE(IsFirstDayOfMonth(Day(2024, 3, 1)));
    EXPECT_FALSE(IsFirstDayOfMonth(Day(2024, 3, 2)));
    EXPECT_TRUE(IsLastDayOfMonth(Day(1900, 2, 29)));
    EXPECT_FALSE(IsLastDayOfMonth(Day(2023, 2, 27)));
    EXPECT_EQ(MonthsBetween(Day(2023, 11, 30), Day(2024, 2, 1)), 4);
    EXPECT_EQ(MonthsBetween(Day(2024, 5, 1), Day(2024, 5, 31)), 1);
}

// Years and months are added first and the day is clamped to the month's length; the days are
// added after that. So 31.1.2023 plus one month gives 28.2, and the extra day then gives 1.3.
// Negative months are ignored, while negative days go back (10.5 - 10 = 30.4).
TEST(DayNumbers, AddToDate) {
    struct Row {
        const char* name;
        DayNumber from;
        int years, months, days;
        DayNumber expected;
    } rows[] = {
        {"clamp_to_february", Day(2023, 1, 31), 0, 1, 0, Day(2023, 2, 28)},
        {"clamp_to_leap_february", Day(2024, 1, 31), 0, 1, 0, Day(2024, 2, 29)},
        {"into_next_year", Day(2023, 11, 15), 0, 2, 0, Day(2024, 1, 15)},
        {"leap_day_plus_year", Day(2024, 2, 29), 1, 0, 0, Day(2025, 2, 28)},
        {"twelve_months", Day(2024, 5, 10), 0, 12, 0, Day(2025, 5, 10)},
        {"days_after_clamp", Day(2023, 1, 31), 0, 1, 1, Day(2023, 3, 1)},
        {"zero_months_kept", Day(2024, 5, 10), 0, 0, -10, Day(2024, 4, 30)},
        {"negative_months_ignored", Day(2024, 5, 10), 0, -3, 0, Day(2024, 5, 10)},
        {"twenty_five_months", Day(2023, 12, 31), 0, 25, 0, Day(2026, 1, 31)},
    };
    for (const Row& r : rows) {
        DayNumber d = r.from;
        AddToDate(d, r.years, r.months, r.days);
        EXPECT_EQ(d, r.expected) << r.name;
    }
}

// Day 0 is the absent date and writes an empty text, overwriting the whole buffer. The short
// pattern is dd.mm.yy and the long one dd.mm.yyyy. In the pattern "aaaa-mm-jj", "aaaa" gives the
// year and "jj" the day.
TEST(DateTexts, WrittenWithBothPatterns) {
    struct Row {
        const char* name;
        DayNumber day;
        const char* shortText;
        const char* longText;
    } rows[] = {
        {"absent_day", 0, "", ""},
        {"five_march", Day(2024, 3, 5), "05.03.24", "05.03.2024"},
        {"leap_1900", 59, "29.02.00", "29.02.1900"},
        {"last_day", kLastValidDay, "31.12.99", "31.12.2099"},
        {"y2k", 36525, "01.01.00", "01.01.2000"},
    };
    for (const Row& r : rows) {
        char buf[30] = "garbage";
        FormatDayToBuffer(true, r.day, buf);
        EXPECT_STREQ(buf, r.shortText) << r.name;
        FormatDayToBuffer(false, r.day, buf);
        EXPECT_STREQ(buf, r.longText) << r.name;
        EXPECT_EQ(DayToString(r.day, true), r.shortText) << r.name;
    }
    EXPECT_EQ(FormatDayWithPattern("aaaa-mm-jj", Day(2024, 3, 5)), "2024-03-05");
    std::string text;
    DateHeader header;
    // The header's fourDigitYear picks the pattern; a null header writes the four-digit year.
    DayToTextDoc(&header, Day(2024, 3, 5), text);
    EXPECT_EQ(text, "05.03.24");
    header.fourDigitYear = true;
    DayToTextDoc(&header, Day(2024, 3, 5), text);
    EXPECT_EQ(text, "05.03.2024");
    DayToTextDoc(nullptr, Day(2024, 3, 5), text);
    EXPECT_EQ(text, "05.03.2024");
}

// The loop starts at 1 because day 0 stands for no date. A two-digit year reads 50..99 as 19xx and
// 0..49 as 20xx, so only 1950..2049 survive the short text.
TEST(DateTexts, EveryDayReadsBackFromBothTexts) {
    for (DayNumber n = 1; n <= kLastValidDay; ++n) {
        DayNumber back = 0;
        ASSERT_EQ(ParseDateWithPattern(kDatePattern4, DayToString(n, false), back), 0) << n;
        ASSERT_EQ(back, n);
        // A two-digit year reads back as itself only inside 1950..2049.
        const int year = DayToYear(n);
        if (year >= 1950 && year <= 2049) {
            ASSERT_EQ(ParseDate(DayToString(n, true), back), 0) << n;
            ASSERT_EQ(back, n);
        }
    }
}

// Missing parts come from the reference day, 10.5.2024: "15" gives 15.5.2024 and "" gives the
// reference itself. With a header, "99" gives 1999, which lies outside the period. Without a
// header two-digit years go to 20xx, so "99" gives 2099.
TEST(DateParsing, InAccountingYear) {
    const DateHeader year2024{Day(2024, 1, 1), Day(2024, 12, 31), false};
    struct Row {
        const char* name;
        const DateHeader* header;
        const char* text;
        int error;
        DayNumber result;  // on success, else the computed day
        DayNumber outside;
    } rows[] = {
        {"day_and_month", &year2024, "3.4", 0, Day(2024, 4, 3), 0},
        {"two_digit_year", &year2024, "3.4.24", 0, Day(2024, 4, 3), 0},
        {"only_day", &year2024, "15", 0, Day(2024, 5, 15), 0},
        {"empty_is_reference", &year2024, "", 0, Day(2024, 5, 10), 0},
        {"other_separators", &year2024, "3/4 24", 0, Day(2024, 4, 3), 0},
        {"year_99_is_1999_outside", &year2024, "3.4.99", ERR_DATE_OUTSIDE_PERIOD, Day(1999, 4, 3), Day(1999, 4, 3)},
        {"april_31", &year2024, "31.4", ERR_DATE_INVALID, 0, 0},
        {"next_year", &year2024, "3.4.2025", ERR_DATE_OUTSIDE_PERIOD, Day(2025, 4, 3), Day(2025, 4, 3)},
        {"no_header_prefers_20xx", nullptr, "1.1.30", 0, Day(2030, 1, 1), 0},
        {"no_header_2099", nullptr, "1.1.99", 0, Day(2099, 1, 1), 0},
        {"leap_day_1900", nullptr, "29.2.1900", 0, 59, 0},
        {"year_2100", nullptr, "1.1.2100", ERR_DATE_INVALID, 0, 0},
        {"overlong_number", nullptr, "99999999999999999999.1.2024", ERR_DATE_INVALID, 0, 0},
        {"letters_only", nullptr, "abc", ERR_DATE_INVALID, 0, 0},
    };
    for (const Row& r : rows) {
        DayNumber reference = Day(2024, 5, 10);
        const DayNumber referenceBefore = reference;
        DayNumber out = -7, computed = -7, outside = 0;
        // On success both out and reference become the parsed day. On error both stay unchanged,
        // while computed and outside still report the day that was worked out.
        const int error = ParseDateInPeriod(r.header, r.text, out, reference, &computed, &outside);
        EXPECT_EQ(error, r.error) << r.name << ": " << ErrorName(error);
        EXPECT_EQ(computed, r.result) << r.name;
        EXPECT_EQ(outside, r.outside) << r.name;
        if (r.error == 0) {
            EXPECT_EQ(out, r.result) << r.name;
            EXPECT_EQ(reference, r.result) << r.name;
        } else {
            EXPECT_EQ(out, -7) << r.name;
            EXPECT_EQ(reference, referenceBefore) << r.name;
        }
    }
}

// ParseDate needs a year. As the rows show, a three-digit year is added to 1900: 150 gives 2050,
// while 300 would give 2200, which lies past the range and is invalid.
TEST(DateParsing, ParseDateYearRulesAndErrors) {
    struct Row {
        const char* name;
        const char* text;
        int error;
        DayNumber day;
    } rows[] = {
        {"year_49_is_2049", "1.1.49", 0, Day(2049, 1, 1)},
        {"year_50_is_1950", "1.1.50", 0, Day(1950, 1, 1)},
        {"year_150_is_2050", "1.1.150", 0, Day(2050, 1, 1)},
        {"year_1999_as_typed", "1.1.1999", 0, Day(1999, 1, 1)},
        {"no_year", "1.1", ERR_DATE_INVALID, 0},
        {"impossible_day", "30.2.24", ERR_DATE_INVALID, 0},
        {"year_300", "1.1.300", ERR_DATE_INVALID, 0},
        {"empty", "", ERR_DATE_INVALID, 0},
    };
    for (const Row& r : rows) {
        DayNumber out = 0;
        const int error = ParseDate(r.text, out);
        EXPECT_EQ(error, r.error) << r.name << ": " << ErrorName(error);
        if (r.error == 0) {
            EXPECT_EQ(out, r.day) << r.name;
        }
    }
    // TextToDay returns 0 for a date that does not exist.
    EXPECT_EQ(TextToDay("5.3.24"), Day(2024, 3, 5));
    EXPECT_EQ(TextToDay("31.2.24"), 0);
}

// TZ=UTC makes local time equal to the fixed clock's UTC time. GetNowText puts two blanks before
// the hour, FileTimeToText puts one, and a file time of 0 writes an empty text.
TEST(DateTexts, ClockTexts) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const plat::ScopedFixedClock clock(1709647200);  // 5.3.2024 14:00 UTC
    EXPECT_EQ(GetToday(), Day(2024, 3, 5));
    EXPECT_EQ(GetNowText(), "05.03.2024  14:00");
    // Seven minutes after the fixed second, so the texts show 14:07.
    const std::uint64_t fileTime = static_cast<std::uint64_t>(plat::FileTimeFromTime(1709647200 + 7 * 60));
    DateHeader header;
    std::string text;
    FileTimeToText(&header, fileTime, text);
    EXPECT_EQ(text, "05.03.24 14:07");
    FileTimeToText(nullptr, fileTime, text);
    EXPECT_EQ(text, "05.03.2024 14:07");
    FileTimeToText(nullptr, 0, text);
    EXPECT_EQ(text, "");
}

// Only the zero-padded long form passes; a trailing dot or a fifth year digit fails.
TEST(DateParsing, LooksLikeDate) {
    EXPECT_TRUE(LooksLikeDate("01.02.2024"));
    EXPECT_FALSE(LooksLikeDate("1.2.2024."));
    EXPECT_FALSE(LooksLikeDate("01.02.20244"));
    EXPECT_FALSE(LooksLikeDate(""));
}

// Pieces follow the calendar boundaries of the chosen kind. The first piece begins at `first`, and
// the last piece runs to its boundary even past `last`: the February piece ends on 29.2 although
// `last` is 10.2.
TEST(CalendarPeriods, SplitAndIndex) {
    using R = std::vector<DayRange>;
    EXPECT_EQ(SplitIntoPeriods(kPeriodQuarter, Day(2024, 2, 15), Day(2024, 12, 31)),
              (R{{Day(2024, 2, 15), Day(2024, 3, 31)}, {Day(2024, 4, 1), Day(2024, 6, 30)},
                 {Day(2024, 7, 1), Day(2024, 9, 30)}, {Day(2024, 10, 1), Day(2024, 12, 31)}}));
    EXPECT_EQ(SplitIntoPeriods(kPeriodMonth, Day(2024, 1, 15), Day(2024, 2, 10)),
              (R{{Day(2024, 1, 15), Day(2024, 1, 31)}, {Day(2024, 2, 1), Day(2024, 2, 29)}}));
    EXPECT_EQ(SplitIntoPeriods(kPeriodHalfYear, Day(2023, 7, 1), Day(2024, 3, 1)),
              (R{{Day(2023, 7, 1), Day(2023, 12, 31)}, {Day(2024, 1, 1), Day(2024, 6, 30)}}));

    DayNumber f = -1, l = -1;
    // The index counts from 0, so 1 is the second quarter. An index past the end returns false and
    // sets both days to the range's last day.
    EXPECT_TRUE(GetSubPeriod(1, kPeriodQuarter, Day(2024, 1, 1), Day(2024, 12, 31), f, l));
    EXPECT_EQ(f, Day(2024, 4, 1));
    EXPECT_EQ(l, Day(2024, 6, 30));
    EXPECT_FALSE(GetSubPeriod(4, kPeriodQuarter, Day(2024, 1, 1), Day(2024, 12, 31), f, l));
    EXPECT_EQ(f, Day(2024, 12, 31));
    EXPECT_EQ(l, Day(2024, 12, 31));
    EXPECT_FALSE(GetSubPeriod(0, kPeriodMonth, Day(2024, 1, 1), Day(2024, 1, 1), f, l));
    EXPECT_EQ(f, 0);

    // The index is 1..4 (or 1..2 for half years) only when the range is exactly one calendar
    // period; otherwise it is -1.
    EXPECT_EQ(QuarterIndex(Day(2024, 4, 1), Day(2024, 6, 30)), 2);
    EXPECT_EQ(QuarterIndex(Day(2024, 4, 1), Day(2025, 6, 30)), -1);
    EXPECT_EQ(QuarterIndex(Day(2024, 4, 2), Day(2024, 6, 30)), -1);
    EXPECT_EQ(HalfYearIndex(Day(2024, 7, 1), Day(2024, 12, 31)), 2);
    EXPECT_EQ(HalfYearIndex(Day(2024, 1, 1), Day(2024, 3, 31)), -1);

    int ordinal = 0, year = 0;
    // The call returns the first day of the period holding the day, and also gives the period's
    // 1-based ordinal within the year and the year itself.
    EXPECT_EQ(GetPeriodOfDay(Day(2024, 8, 20), kPeriodQuarter, ordinal, year), Day(2024, 7, 1));
    EXPECT_EQ(ordinal, 3);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(GetPeriodOfDay(Day(2024, 6, 30), kPeriodHalfYear, ordinal, year), Day(2024, 1, 1));
    EXPECT_EQ(ordinal, 1);
    EXPECT_EQ(GetPeriodOfDay(Day(2024, 8, 20), kPeriodMonth, ordinal, year), Day(2024, 8, 1));
    EXPECT_EQ(ordinal, 8);
    EXPECT_EQ(NextPeriodBoundary(kPeriodQuarter, Day(2024, 10, 1)), Day(2025, 1, 1));
    EXPECT_EQ(NextPeriodBoundary(kPeriodMonth, Day(2024, 2, 29)), Day(2024, 3, 1));
    // Day numbers far past the calendar (read unsigned) end the cut instead of looping.
    EXPECT_LE(SplitIntoPeriods(kPeriodMonth, -10, -1).size(), 1u);
}

}  // namespace
}  // namespace vizui
