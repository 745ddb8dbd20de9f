/*
 * Checks the document's input services: the auto and import amount parsers, conversions between
 * doubles and Montant integers, date reads from text or from a dialog control, the locks on a day,
 * and the normalising, formatting and prorating of numbers. Most tests are tables, and each row's
 * name is streamed into every failure message. Outputs are seeded with a value no row expects
 * (-999, 42 or 7), so a row can tell a value left in place from one that was written. DocSvcDates
 * fixes the year to 2026, and DocSvcDatesLues adds a default date, a freeze on 31.3 and a mode 2
 * link on 30.9.
 */
#include <memory>

#include "vizadu/document/core/tests/books.h"
#include "platform/base/clock.h"
#include "platform/base/tests/process_locale.h"
#include "platform/ui/edit.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/engine_errors.h"

namespace {

using docsvctest::Day;

// One amount row. expected is counted in units of the last decimal, and result is 0 on success or
// else the code the parser returns.
struct MontantCase {
    const char* name;
    const char* text;
    int decimals;
    Montant expected;
    int result;
    bool import = false;   // read with the import's parser
};

// The rows show how the auto parser picks separators. A separator that repeats is a thousands
// mark, and the last differing one is the decimal point. A single comma with two digits after it
// is a decimal ("1,50" gives 150), while "1,5" fails with 1 and keeps 100. Digits past the
// decimals asked for are dropped, not rounded, so "12.345" gives 1234.
TEST(DocSvcInput, ParseMontantAutoGuessesSeparators)
{
    const MontantCase cases[] = {
        {"apostrophe thousands", "1'234.5", 2, 123450, 0},
        {"last separator is decimal", "1.234,56", 2, 123456, 0},
        {"repeated comma is thousands", "1,234,567", 2, 123456700, 0},
        {"parentheses negative", "(12)", 2, -1200, 0},
        {"dash after point ignored", "12.-", 2, 1200, 0},
        {"third decimal dropped", "12.345", 2, 1234, 0},
        {"letter left over", "12x", 2, 1200, 1},
        {"empty", "", 2, 0, 0},
        {"lone minus", "-", 2, 0, 0},
        {"trailing minus is not a sign", "12-", 2, 1200, 0},
        {"single comma one decimal uses format", "1,5", 2, 100, 1},
        {"single comma two decimals", "1,50", 2, 150, 0},
        {"decimals -1 means 2", "3.1", -1, 310, 0},
        {"three decimals asked", "3.1", 3, 3100, 0},
        {"leading plus then minus", "+-4.25", 2, -425, 0},
        {"trailing plus and parenthesis", "(7+)", 2, -700, 0},
        {"blanks ignored", "1 000.00", 2, 100000, 0},
        // Digits beyond the range of amounts are refused like left-over characters, and keep nothing.
        {"largest amount", "92'233'720'368'547'758.07", 2, INT64_MAX, 0},
        {"past the range", "92233720368547758.08", 2, 0, 1},
        {"smallest 64-bit value", "-92233720368547758.08", 2, 0, 1},
        {"past the range by missing decimals", "922337203685477580", 2, 0, 1},
        {"import past the range", "99999999999999999999", 2, 0, engine::ERR_MONTANT_INCORRECT, true},
        // The import takes a single separator followed by at most three characters as decimals.
        {"import comma one decimal", "1,5", 2, 150, 0, true},
        {"import comma three decimals", "1,234", 2, 123, 0, true},
        {"import four characters after uses format", "1,2345", 2, 100, engine::ERR_MONTANT_INCORRECT, true},
        {"import left over", "12 CHF", 2, 1200, engine::ERR_MONTANT_INCORRECT, true},
    };
    CVedrinDoc doc;
    for (const MontantCase& c : cases) {
        // Seeded with -999 so that rows expecting 0, the overflowing ones included, prove the
        // parser wrote the output.
        Montant out = -999;
        const int result = c.import ? ParseImportMontant(doc, c.text, &out, c.decimals)
                                    : ParseMontantAuto(doc, c.text, &out, c.decimals);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// DoubleToMontantEx truncates toward zero at the given decimals: 2.349 gives 234, -2.349 gives
// -234 and 0.005 gives 0. Still, 12.9999999 gives 1300 while 12.999999 gives 1299, so a value very
// close below a unit counts as that unit.
TEST(DocSvcInput, DoubleToMontantTruncatesAtDecimals)
{
    const struct {
        double value;
        int decimals;
        Montant expected;
    } cases[] = {
        {0.005, 2, 0}, {-0.019, 2, -1}, {12.999999, 2, 1299}, {2.349, 2, 234},
        {-2.349, 2, -234}, {7.0, 2, 700}, {1.5, 3, 1500}, {12.9999999, 2, 1300},
    };
    CVedrinDoc doc;
    for (const auto& c : cases) {
        Montant out = 42;
        EXPECT_EQ(DoubleToMontantEx(out, c.value, c.decimals), c.expected) << c.value;
    }
    Montant out = 0;
    // The forms that take the document read its decimals, which are 2 here: -0.019 gives -1, and
    // -5 gives -0.05.
    EXPECT_EQ(DoubleToMontant(doc, out, -0.019), -1);
    EXPECT_DOUBLE_EQ(MontantToDouble(doc, -5), -0.05);
    EXPECT_DOUBLE_EQ(MontantToDoubleDec(123456, 3), 123.456);
    EXPECT_DOUBLE_EQ(MontantToDoubleDec(-5, -1), -0.05);
}

class DocSvcDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
    }
    CVedrinDoc doc;
};

// CheckDateVerrou returns 1 and sets the message for a locked day, and leaves the message alone
// for a free one. With the frozen period on, the freeze date and the days before it are locked,
// and this is checked ahead of any link. A mode 2 link locks the days after its boundary up to the
// year's end. A mode 1 link locks the boundary but not the day after it, and a nonzero second
// field suspends the link.
TEST_F(DocSvcDates, CheckDateVerrouGivesTheLockOfTheDay)
{
    const std::int32_t frontiere = Day(2026, 6, 30);
    const struct {
        const char* name;
        int gel;          // freeze day while the frozen period is on, 0 off
        LienPellon lien;
        std::int32_t day;
        int result;
        int message;      // -1 unchanged
    } cases[] = {
        {"free day", 0, {}, Day(2026, 3, 1), 0, -1},
        {"on the freeze date", Day(2026, 3, 31), {}, Day(2026, 3, 31), 1, engine::ERR_DATE_GELEE},
        {"day after the freeze date", Day(2026, 3, 31), {}, Day(2026, 4, 1), 0, -1},
        {"freeze switched off", -Day(2026, 3, 31), {}, Day(2026, 3, 1), 0, -1},
        {"mode 2 boundary allowed", 0, {frontiere, 0, 2}, frontiere, 0, -1},
        {"mode 2 day after refused", 0, {frontiere, 0, 2}, frontiere + 1, 1, engine::ERR_DATE_APRES_PELLON},
        {"mode 2 after year end free", 0, {frontiere, 0, 2}, Day(2027, 1, 1), 0, -1},
        {"mode 1 boundary refused", 0, {frontiere, 0, 1}, frontiere, 1, engine::ERR_DATE_AVANT_PELLON},
        {"mode 1 day after allowed", 0, {frontiere, 0, 1}, frontiere + 1, 0, -1},
        {"suspended link", 0, {frontiere, 1, 1}, frontiere, 0, -1},
        {"frozen wins over link", Day(2026, 3, 31), {frontiere, 0, 1}, Day(2026, 2, 1), 1, engine::ERR_DATE_GELEE},
    };
    for (const auto& c : cases) {
        // A negative row value stores the freeze date with the frozen period switched off, which
        // shows that the date alone locks nothing.
        doc.SetDateGel(c.gel < 0 ? -c.gel : c.gel);
        doc.SetPeriodeGelee(c.gel > 0 ? 1 : 0);
        doc.Pellon() = c.lien;
        int message = -1;
        EXPECT_EQ(CheckDateVerrou(doc, c.day, &message), c.result) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

// TextToDate completes a partial date from completion and, on success, writes the day it read back
// into completion. A date outside the year keeps day, returns the period error and reports that
// date in dehors, unless plain skips the check. Blank text passes only with allowEmpty and gives
// day 0.
TEST_F(DocSvcDates, TextToDateWithinTheYear)
{
    const struct {
        const char* name;
        const char* text;
        bool allowEmpty, plain;
        int result;
        std::int32_t day;     // the day read, or the day left in place
        std::int32_t dehors;  // the date outside the year, 0 none
    } cases[] = {
        {"full date", "15.03.2026", false, false, 0, Day(2026, 3, 15), 0},
        {"month and year completed", "20", false, false, 0, Day(2026, 2, 20), 0},
        {"two-digit year", "1.12.26", false, false, 0, Day(2026, 12, 1), 0},
        {"empty refused", "", false, false, engine::ERR_DATE_A_DONNER, 0, 0},
        {"blank allowed", "  ", true, false, 0, 0, 0},
        {"invalid", "31.02.2026", false, false, vizui::ERR_DATE_INVALID, 7, 0},
        {"outside the year", "5.1.2027", false, false, vizui::ERR_DATE_OUTSIDE_PERIOD, 7, Day(2027, 1, 5)},
        {"plain accepts another year", "5.1.2027", false, true, 0, Day(2027, 1, 5), 0},
    };
    for (const auto& c : cases) {
        // Reset for each row, since a successful read moves it. Starting from 10.2.2026, the text
        // "20" becomes 20.2.2026.
        vizui::DayNumber completion = Day(2026, 2, 10);
        std::int32_t day = 7, dehors = 0;
        EXPECT_EQ(TextToDate(doc, c.text, day, c.allowEmpty, &dehors, c.plain, completion), c.result) << c.name;
        EXPECT_EQ(day, c.day) << c.name;
        EXPECT_EQ(dehors, c.dehors) << c.name;
        if (c.result == 0 && c.day != 0) {
            EXPECT_EQ(completion, c.day) << c.name;
        }
    }
}

// The reads of typed dates and what the locks of the year then say of the day read.
class DocSvcDatesLues : public DocSvcDates {
protected:
    void SetUp() override
    {
        DocSvcDates::SetUp();
        doc.SetReferenceDate(Day(2026, 2, 10));
        doc.SetDateGel(Day(2026, 3, 31));
        doc.SetPeriodeGelee(1);
        doc.Pellon() = {Day(2026, 9, 30), 0, 2};   // days after 30.9 belong to the payroll link
        // Only kChamp gets a control, and the tests read kChamp + 1 to get a missing one.
        auto edit = std::make_unique<ui::Edit>();
        edit->SetDlgCtrlID(kChamp);
        dialog.AddChild(std::move(edit));
    }
    void Type(const char* text) { dialog.GetDlgItem(kChamp)->InitText(text); }
    // 0 free, else the lock's message.
    int Verrou(std::int32_t day) const
    {
        int message = 0;
        return CheckDateVerrou(doc, day, &message) ? message : 0;
    }

    static constexpr int kChamp = 120;
    static constexpr std::time_t k20Mai2026 = 1779278400;   // 20.5.2026 at noon UTC
    ui::Window dialog;
};

TEST_F(DocSvcDatesLues, ParseDateCompletesFromTheDefaultDateOrToday)
{
    plat::ScopedFixedClock clock(k20Mai2026);
    const struct {
        const char* name;
        const char* text;
        bool useDefault;
        int result;
        std::int32_t day;     // the day read, or 7 left in place
        int verrou;           // the lock of the day read
    } cases[] = {
        {"day and month, frozen", "15.3", true, 0, Day(2026, 3, 15), engine::ERR_DATE_GELEE},
        {"day from the default date", "15", true, 0, Day(2026, 2, 15), engine::ERR_DATE_GELEE},
        {"day from today", "15", false, 0, Day(2026, 5, 15), 0},
        {"two-digit year", "1.10.26", true, 0, Day(2026, 10, 1), engine::ERR_DATE_APRES_PELLON},
        {"boundary of the link is free", "30.9.26", false, 0, Day(2026, 9, 30), 0},
        {"outside the year", "5.1.27", true, vizui::ERR_DATE_OUTSIDE_PERIOD, 7, 0},
        {"no such day", "31.2", true, vizui::ERR_DATE_INVALID, 7, 0},
    };
    for (const auto& c : cases) {
        std::int32_t day = 7;
        EXPECT_EQ(ParseDate(doc, c.text, day, c.useDefault), c.result) << c.name;
        EXPECT_EQ(day, c.day) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(Verrou(day), c.verrou) << c.name;
        }
        EXPECT_EQ(doc.GetReferenceDate(), Day(2026, 2, 10)) << c.name;   // the document's default stays
    }
}

// A missing control returns 0 and leaves day at 7. An empty control gives day 0, which is accepted
// only with allowEmpty and otherwise returns ERR_DATE_A_DONNER.
TEST_F(DocSvcDatesLues, GetDlgItemDateReadsTheControl)
{
    const struct {
        const char* name;
        const char* text;      // null: no such control
        bool allowEmpty;
        int result;
        std::int32_t day;      // 7 left in place
        std::int32_t dehors;   // the day outside the year
        int verrou;
    } cases[] = {
        {"missing control", nullptr, false, 0, 7, 0, 0},
        {"completed from the default date", "20", false, 0, Day(2026, 2, 20), 0, engine::ERR_DATE_GELEE},
        {"free day", "4.4.2026", false, 0, Day(2026, 4, 4), 0, 0},
        {"after the link's boundary", "1.10.2026", false, 0, Day(2026, 10, 1), 0, engine::ERR_DATE_APRES_PELLON},
        {"empty refused", "", false, engine::ERR_DATE_A_DONNER, 0, 0, 0},
        {"empty allowed", "", true, 0, 0, 0, 0},
        {"outside the year", "5.1.2027", false, vizui::ERR_DATE_OUTSIDE_PERIOD, 7, Day(2027, 1, 5), 0},
    };
    for (const auto& c : cases) {
        Type(c.text ? c.text : "");
        std::int32_t day = 7, dehors = 0;
        const int id = c.text ? kChamp : kChamp + 1;
        EXPECT_EQ(GetDlgItemDate(doc, dialog, id, day, c.allowEmpty, &dehors), c.result) << c.name;
        EXPECT_EQ(day, c.day) << c.name;
        EXPECT_EQ(dehors, c.dehors) << c.name;
        if (c.result == 0 && day != 7 && day != 0) {
            EXPECT_EQ(Verrou(day), c.verrou) << c.name;
        }
    }
}

// GetDlgItemDateOrZero returns 0 in every row and turns each failure into day 0, a missing control
// included. With the year's first day set, "20" completes from the default date to 20.2.2026; with
// dateMin cleared, it completes from today to 20.5.2026.
TEST_F(DocSvcDatesLues, GetDlgItemDateOrZeroTurnsFailuresIntoZero)
{
    plat::ScopedFixedClock clock(k20Mai2026);
    const struct {
        const char* name;
        const char* text;
        bool yearStart;        // the year's first day is set
        std::int32_t day;
        int verrou;
    } cases[] = {
        {"default date completes", "20", true, Day(2026, 2, 20), engine::ERR_DATE_GELEE},
        {"today completes without a year start", "20", false, Day(2026, 5, 20), 0},
        {"empty", "", true, 0, 0},
        {"unreadable", "xx", true, 0, 0},
        {"outside the year", "5.1.2027", true, 0, 0},
        {"after the link's boundary", "2.10.2026", true, Day(2026, 10, 2), engine::ERR_DATE_APRES_PELLON},
    };
    for (const auto& c : cases) {
        doc.Options().dateMin = c.yearStart ? Day(2026, 1, 1) : 0;
        Type(c.text);
        std::int32_t day = 7;
        EXPECT_EQ(GetDlgItemDateOrZero(doc, dialog, kChamp, day), 0) << c.name;
        EXPECT_EQ(day, c.day) << c.name;
        EXPECT_EQ(Verrou(day), c.verrou) << c.name;
    }
    std::int32_t day = 7;
    EXPECT_EQ(GetDlgItemDateOrZero(doc, dialog, kChamp + 1, day), 0);
    EXPECT_EQ(day, 0);
}

// NormaliseNombreTexte drops the sign and every separator but the last, which becomes a point. So
// "1.234.567" keeps only its last point and "-12,5" turns into "12.5". A blank also counts as the
// last separator, so "1 234" gives "1.234".
TEST(DocSvcInput, NormaliseNombreTexteAndFormats)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1'234.50", "1234.50"}, {"1.234,50", "1234.50"}, {"1 234", "1.234"}, {"12345", "12345"},
        {"1.234.567", "1234.567"}, {"-12,5", "12.5"}, {"7,", "7."}, {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        NormaliseNombreTexte(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
    CVedrinDoc doc;
    std::string out;
    // With -1 decimals, the amount shows two decimals with apostrophe thousands marks, and the
    // quantity shows three, so 1500 reads 1.500.
    FormatMontant(doc, -123456, out, -1, false);
    EXPECT_EQ(out, "-1'234.56");
    FormatQuantite(doc, 1500, out, -1, false);
    EXPECT_EQ(out, "1.500");
}

TEST_F(DocSvcDates, ExerciceAndProration)
{
    EXPECT_TRUE(IsDateInExercice(doc, Day(2026, 1, 1)));
    EXPECT_TRUE(IsDateInExercice(doc, Day(2026, 12, 31)));
    EXPECT_FALSE(IsDateInExercice(doc, Day(2027, 1, 1)));
    EXPECT_FALSE(IsDateInExercice(doc, Day(2025, 12, 31)));

    // Ranges count both ends: May is 31 days, and 2.5 to 11.5 is ten days, so the day fallback
    // below gives 36500 × 10 / 365 = 1000.
    const std::int32_t mai1 = Day(2026, 5, 1), mai31 = Day(2026, 5, 31);
    // With the last flag true, May prorates as one month: 1/12 of 120000 is 10000. With it false
    // the split is by days: 120000 × 31 / 365 = 10191.78, cut to 10191. A false first flag, or no
    // start and no end, returns the whole amount.
    EXPECT_EQ(ProrateMontant(doc, 120000, true, mai1, mai31, true), 10000);
    EXPECT_EQ(ProrateMontant(doc, 120000, true, mai1, mai31, false), 10191);
    EXPECT_EQ(ProrateMontant(doc, 120000, false, mai1, mai31, true), 120000);
    EXPECT_EQ(ProrateMontant(doc, 120000, true, 0, 0, true), 120000);
    // A missing start is the year's start: January to May is five months.
    EXPECT_EQ(ProrateMontant(doc, 120000, true, 0, mai31, true), 50000);
    // A range that is not whole months falls back on days.
    EXPECT_EQ(ProrateMontant(doc, 36500, true, Day(2026, 5, 2), Day(2026, 5, 11), true), 1000);
}

// Amounts converted from and to floating values keep their decimals when the process runs in a language
// whose separator is a comma.
class AmountsUnderLocale : public plattest::UnderProcessLocale {};

TEST_P(AmountsUnderLocale, KeepTheirDecimals)
{
    const struct {
        double value;
        int decimals;
        Montant amount;
    } cases[] = {{12.50, 2, 1250}, {-0.75, 2, -75}, {1.2345, 4, 12345}, {1234567.89, 2, 123456789}};
    for (const auto& c : cases) {
        Montant out = 0;
        EXPECT_EQ(DoubleToMontantEx(out, c.value, c.decimals), c.amount) << c.value;
        EXPECT_DOUBLE_EQ(MontantToDoubleDec(c.amount, c.decimals), c.value) << c.value;
    }
}

INSTANTIATE_UNDER_PROCESS_LOCALES(AmountsUnderLocale);

}  // namespace
