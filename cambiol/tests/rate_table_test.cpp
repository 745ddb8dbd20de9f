/*
 * Tests the rate text helpers and the tab-separated table file of CCurrencyTableSet. Rates are
 * parsed and formatted as 32-bit millionths, and the file tests check the exact bytes written,
 * reading back, tolerant and damaged input, and locking through a named mutex and the file's
 * sharing mode. File tests write to TestEnv's table path and compare bytes with ReadBytes. The
 * last tests cover the modified flag, the nearest year and copying, renaming and removing a year.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cambiol/currency_tables.h"
#include "cambiol/rate_text.h"
#include "cambiol/tests/test_env.h"
#include "platform/base/file.h"
#include "platform/base/named_object.h"

using cambiol::test::ReadBytes;
using cambiol::test::TestEnv;
using cambiol::test::WriteBytes;

namespace {

struct RateTextCase {
    const char* name;
    const char* text;
    std::int32_t millionths;
};

// ParseRateText is lenient. Empty text gives 0, text after the number is ignored, digits past the
// sixth decimal are cut, and values too large are held at 2147483647.
TEST(RateText, ParsesTypedTexts) {
    const RateTextCase cases[] = {
        {"whole", "2", 2000000},          {"one_decimal", "1.5", 1500000},
        {"leading_point", ".5", 500000},  {"seventh_decimal_cut", "1.1234567", 1123456},
        {"cut_not_rounded", "1.2345678", 1234567}, {"empty", "", 0},
        {"trailing_garbage", "3x", 3000000}, {"largest", "2147.483647", 2147483647},
        {"too_large_held", "99999", 2147483647}, {"negative", "-0.5", -500000},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRateText(c.text), c.millionths) << c.name;
}

// Trailing zeros are dropped, but zero itself is written as "0.000000". Each text must also parse
// back strictly to the same millionths.
TEST(RateText, FormatsWithTheFewestDecimals) {
    const RateTextCase cases[] = {
        {"zero", "0.000000", 0},       {"one", "1", 1000000},      {"half", "0.5", 500000},
        {"three_decimals", "1.234", 1234000}, {"ten", "10", 10000000}, {"hundred_half", "100.5", 100500000},
        {"millionth", "0.000001", 1}, {"largest", "2147.483647", 2147483647}, {"negative", "-0.25", -250000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatRateText(c.millionths), c.text) << c.name;
        EXPECT_EQ(TryParseRateText(FormatRateText(c.millionths)), c.millionths) << c.name;
    }
}

// The strict form refuses a comma, a second point, one millionth past the maximum, a plus sign, a
// trailing space and a lone minus.
TEST(RateText, StrictFormRefusesWhatNoTableHolds) {
    for (const char* text : {"1,5", "abc", "1.2.3", "2147.483648", "+1", "1 ", "-"})
        EXPECT_FALSE(TryParseRateText(text).has_value()) << text;
}

// EUR's 1000 in August is 1000000000 millionths, which still fits in 32 bits.
CCurrencyTableSet SampleTables() {
    CCurrencyTableSet set;
    set.SetRate("USD", 2024, 1, {850000, 1}, 0);
    set.SetRate("USD", 2024, 3, {100500000, 1}, 0);
    set.SetCountry("USD", "Etats-Unis", 2024);
    set.SetName("USD", "Dollar", 2024);
    set.SetRate("JPY", 2024, 12, {612345, 100}, 0);
    set.SetCountry("JPY", "Japon", 2024);
    set.SetRate("EUR", 2023, 6, {10000000, 1}, 0);
    set.SetRate("EUR", 2023, 7, {20000000, 1}, 0);
    set.SetRate("EUR", 2023, 8, {1000000000, 1}, 0);
    return set;
}

TEST(RateTableFile, WritesTheBytesBothProgramsRead) {
    TestEnv env;
    CCurrencyTableSet set;
    set.SetRate("USD", 2024, 2, {1000000, 1}, 0);
    set.SetRate("USD", 2024, 3, {100500000, 1}, 0);
    set.SetName("USD", "Dollar", 2024);
    set.SetCountry("USD", "Etats-Unis", 2024);
    ASSERT_EQ(set.WriteFile(env.Table()), TableIo::kOk);
    // Each line holds the code, the unit, twelve rates, the name and the country, each ending with
    // a tab, then CRLF. Months at 0 are written as "0.000000", and an empty line closes the year.
    EXPECT_EQ(ReadBytes(env.Table()),
              "YEAR=2024\r\n"
              "USD\t1\t0.000000\t1\t100.5\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t"
              "0.000000\t0.000000\t0.000000\tDollar\tEtats-Unis\t\r\n"
              "\r\n");
    // A successful write clears the modified flag.
    EXPECT_FALSE(set.IsModified());
}

TEST(RateTableFile, AMutexTheSystemRefusesIsAnErrorOfTheCallNotAnException) {
    TestEnv env;
    CCurrencyTableSet tables = SampleTables();
    ASSERT_EQ(tables.WriteFile(env.Table()), TableIo::kOk);
    // The mutexes' folder cannot be made: the calls answer, they do not throw.
    const std::string saved = std::getenv("CORVANT_RUNTIME_DIR");
    // Pointing the runtime folder at a path that does not exist makes the mutex impossible to
    // create. Both calls then return kCannotOpen with ENOENT.
    setenv("CORVANT_RUNTIME_DIR", (std::filesystem::path(env.Table()).parent_path() / "missing" / "run").c_str(), 1);
    int error = 0;
    EXPECT_EQ(tables.WriteFile(env.Table(), &error), TableIo::kCannotOpen);
    EXPECT_EQ(error, ENOENT);
    CCurrencyTableSet read;
    EXPECT_EQ(read.ReadFile(env.Table(), &error), TableIo::kCannotOpen);
    EXPECT_TRUE(read.GetYears().empty());
    setenv("CORVANT_RUNTIME_DIR", saved.c_str(), 1);
    EXPECT_EQ(read.ReadFile(env.Table()), TableIo::kOk);
}

TEST(RateTableFile, ReadingWhatWasWrittenGivesTheSameTables) {
    TestEnv env;
    CCurrencyTableSet written = SampleTables();
    ASSERT_EQ(written.WriteFile(env.Table()), TableIo::kOk);
    CCurrencyTableSet read;
    ASSERT_EQ(read.ReadFile(env.Table()), TableIo::kOk);
    ASSERT_EQ(read.GetYears(), written.GetYears());
    for (std::uint16_t year : written.GetYears()) {
        ASSERT_EQ(read.GetCurrencyCodes(year), written.GetCurrencyCodes(year));
        for (const std::string& code : written.GetCurrencyCodes(year)) {
            const CCurrencyLine* a = written.GetLine(code, year);
            const CCurrencyLine* b = read.GetLine(code, year);
            EXPECT_EQ(a->unit, b->unit) << code;
            EXPECT_EQ(a->rates, b->rates) << code;
            EXPECT_EQ(a->name, b->name) << code;
            EXPECT_EQ(a->country, b->country) << code;
        }
    }
    RatePair pair;
    ASSERT_TRUE(read.GetRate("EUR", 2023, 8, pair));
    EXPECT_EQ(pair.rate, 1000000000);  // 1000 comes back as 1000
    EXPECT_FALSE(read.IsModified());
}

// Accepted input includes a line before any YEAR= line, which goes to year 0, and LF line ends. A
// line may also lack its country and final tab, which leaves the country empty.
TEST(RateTableFile, ReadsWhatTheAccountingProgramAccepts) {
    TestEnv env;
    // A line before any year, a line without its country nor final TAB, LF line ends.
    WriteBytes(env.Table(),
               "CHF\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\tFranc\t\n"
               "YEAR=2025\n"
               "GBP\t1\t1.2345678\t3\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tLivre\n");
    CCurrencyTableSet set;
    ASSERT_EQ(set.ReadFile(env.Table()), TableIo::kOk);
    EXPECT_TRUE(set.CurrencyExists("CHF", 0));
    RatePair pair;
    ASSERT_TRUE(set.GetRate("GBP", 2025, 1, pair));
    EXPECT_EQ(pair.rate, 1234567);
    ASSERT_TRUE(set.GetRate("GBP", 2025, 2, pair));
    EXPECT_EQ(pair.rate, 3000000);
    EXPECT_EQ(set.GetLine("GBP", 2025)->name, "Livre");
    EXPECT_EQ(set.GetLine("GBP", 2025)->country, "");
}

// Reading an empty file replaces the existing tables with no years and still returns kOk.
TEST(RateTableFile, EmptyFileGivesEmptyTables) {
    TestEnv env;
    WriteBytes(env.Table(), "");
    CCurrencyTableSet set = SampleTables();
    EXPECT_EQ(set.ReadFile(env.Table()), TableIo::kOk);
    EXPECT_TRUE(set.GetYears().empty());
}

// On kDamaged the tables keep what they held before the read.
TEST(RateTableFile, DamagedFileLeavesTheTablesAsTheyWere) {
    TestEnv env;
    const char* damaged[] = {
        "YEAR=2024\r\nUSD\t1\t0.5\t\r\n",                                          // too few fields
        "YEAR=twenty\r\n",                                                         // no year
        "YEAR=2024\r\nUSD\tx\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tn\tc\t\r\n",     // no unit
        "YEAR=2024\r\nUSD\t1\t9999\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\tn\tc\t\r\n",  // rate beyond 32 bits
    };
    for (const char* bytes : damaged) {
        WriteBytes(env.Table(), bytes);
        CCurrencyTableSet set = SampleTables();
        EXPECT_EQ(set.ReadFile(env.Table()), TableIo::kDamaged) << bytes;
        EXPECT_TRUE(set.CurrencyExists("USD", 2024)) << bytes;
        EXPECT_TRUE(set.CurrencyExists("EUR", 2023)) << bytes;
    }
}

TEST(RateTableFile, SecondReadOfAnUnchangedFileKeepsTheEditsAndARewriteReloads) {
    TestEnv env;
    CCurrencyTableSet other = SampleTables();
    ASSERT_EQ(other.WriteFile(env.Table()), TableIo::kOk);
    CCurrencyTableSet set;
    ASSERT_EQ(set.ReadFile(env.Table()), TableIo::kOk);
    set.SetRate("USD", 2024, 5, {910000, 1}, 0);
    // The file has not changed since the last read, so this read keeps the unsaved edit of May.
    ASSERT_EQ(set.ReadFile(env.Table()), TableIo::kOk);
    RatePair pair;
    ASSERT_TRUE(set.GetRate("USD", 2024, 5, pair));
    EXPECT_EQ(pair.rate, 910000);

    // The pause gives the rewrite a later write time than the read before, so the next read
    // reloads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    other.SetRate("USD", 2024, 5, {920000, 1}, 0);
    ASSERT_EQ(other.WriteFile(env.Table()), TableIo::kOk);
    ASSERT_EQ(set.ReadFile(env.Table()), TableIo::kOk);
    ASSERT_TRUE(set.GetRate("USD", 2024, 5, pair));
    EXPECT_EQ(pair.rate, 920000);
}

TEST(RateTableFile, ATextWithTabsOrLineBreaksKeepsTheLineWhole) {
    TestEnv env;
    CCurrencyTableSet set;
    set.SetCountry("USD", "Etats\tUnis\r\nd'Amerique", 2024);
    ASSERT_EQ(set.WriteFile(env.Table()), TableIo::kOk);
    CCurrencyTableSet read;
    ASSERT_EQ(read.ReadFile(env.Table()), TableIo::kOk);
    // Each tab, CR and LF in a text is written as a space, so "\r\n" becomes two spaces and the
    // line keeps its field count.
    EXPECT_EQ(read.GetLine("USD", 2024)->country, "Etats Unis  d'Amerique");
}

TEST(RateTableFile, ReadOnlyTableIsNeverReplaced) {
    TestEnv env;
    WriteBytes(env.Table(), "YEAR=2024\r\n\r\n");
    std::filesystem::permissions(env.Table(), std::filesystem::perms::owner_read);
    CCurrencyTableSet set = SampleTables();
    int error = 0;
    // A read-only table returns kCannotOpen with a non-zero error. The file keeps its bytes and
    // the edits stay marked as modified.
    EXPECT_EQ(set.WriteFile(env.Table(), &error), TableIo::kCannotOpen);
    EXPECT_NE(error, 0);
    EXPECT_EQ(ReadBytes(env.Table()), "YEAR=2024\r\n\r\n");
    EXPECT_TRUE(set.IsModified());
}

TEST(RateTableFile, MissingFileCannotBeOpened) {
    TestEnv env;
    CCurrencyTableSet set = SampleTables();
    int error = 0;
    // A missing file returns ENOENT and leaves the current tables untouched.
    EXPECT_EQ(set.ReadFile(env.Table("missing.tcc"), &error), TableIo::kCannotOpen);
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(set.CurrencyExists("USD", 2024));
}

// The accounting program holds the mutex while it reads: the editor waits for it, gives up after its
// wait and keeps its edits; once the reader is done, the write goes through.
TEST(RateTableFile, WriterWaitsForTheReadersLock) {
    TestEnv env;
    CCurrencyTableSet set = SampleTables();
    ASSERT_EQ(set.WriteFile(env.Table()), TableIo::kOk);
    const std::string before = ReadBytes(env.Table());
    set.SetRate("USD", 2024, 4, {777000, 1}, 0);
    // A short lock wait makes the writer give up with kBusy while the thread holds the mutex.
    set.SetLockWait(100);

    std::atomic<bool> held{false}, release{false};
    std::thread reader([&] {
        plat::NamedMutex mutex = plat::NamedMutex::Create(CCurrencyTableSet::kMutexName);
        mutex.Wait(1000);
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mutex.Release();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(set.WriteFile(env.Table()), TableIo::kBusy);
    EXPECT_EQ(ReadBytes(env.Table()), before);
    EXPECT_TRUE(set.IsModified());
    CCurrencyTableSet other;
    other.SetLockWait(100);
    // A reader waiting on the same mutex also gives up with kBusy.
    EXPECT_EQ(other.ReadFile(env.Table()), TableIo::kBusy);
    release = true;
    reader.join();
    EXPECT_EQ(set.WriteFile(env.Table()), TableIo::kOk);
    EXPECT_NE(ReadBytes(env.Table()), before);
}

// A reader that keeps the file open with writers denied (the sharing lock) is never overwritten.
TEST(RateTableFile, WriterRespectsTheSharingLockOfAnOpenReader) {
    TestEnv env;
    CCurrencyTableSet set = SampleTables();
    ASSERT_EQ(set.WriteFile(env.Table()), TableIo::kOk);
    const std::string before = ReadBytes(env.Table());
    set.SetRate("USD", 2024, 4, {777000, 1}, 0);
    {
        // The deny-write open lasts only for this scope. Once it closes, the write succeeds.
        plat::File reading(env.Table(), plat::File::OpenMode::kRead, plat::File::Share::kDenyWrite);
        EXPECT_EQ(set.WriteFile(env.Table()), TableIo::kBusy);
        EXPECT_EQ(ReadBytes(env.Table()), before);
    }
    EXPECT_EQ(set.WriteFile(env.Table()), TableIo::kOk);
}

// Creating a line at its default values leaves the set unmodified. A last argument of 1 sets
// downloaded and marks the year.
TEST(CurrencyTables, ChangesMarkTheYear) {
    CCurrencyTableSet set;
    set.SetRate("USD", 2024, 1, {0, 1}, 0);
    EXPECT_FALSE(set.IsModified()) << "a new line at its defaults changes nothing";
    set.SetRate("USD", 2024, 1, {0, 1}, 1);
    EXPECT_TRUE(set.IsModified()) << "a proposed rate on an existing line marks the year";
    EXPECT_EQ(set.GetLine("USD", 2024)->downloaded, 1);
}

TEST(CurrencyTables, NearestYearPrefersTheLaterOnATie) {
    CCurrencyTableSet set;
    // With no years at all, 2000 gives 1900 and 2500 gives 2999.
    EXPECT_EQ(set.NearestYear(2000), 1900);
    EXPECT_EQ(set.NearestYear(2500), 2999);
    set.SetCountry("USD", "x", 2020);
    set.SetCountry("USD", "x", 2024);
    // 2022 is two years from both 2020 and 2024, and the later year wins.
    EXPECT_EQ(set.NearestYear(2022), 2024);
    EXPECT_EQ(set.NearestYear(2021), 2020);
    // The year itself is not a candidate, so 2024 gives 2020.
    EXPECT_EQ(set.NearestYear(2024), 2020);
}

TEST(CurrencyTables, CopyYearTakesLinesWithoutRatesAndRenameMovesTheLine) {
    CCurrencyTableSet set = SampleTables();
    // The copy keeps unit and country but leaves all twelve rates at 0.
    set.CopyYear(2024, 2025);
    const CCurrencyLine* jpy = set.GetLine("JPY", 2025);
    ASSERT_NE(jpy, nullptr);
    EXPECT_EQ(jpy->unit, 100);
    EXPECT_EQ(jpy->country, "Japon");
    EXPECT_EQ(jpy->rates, (std::array<std::int32_t, 12>{}));
    set.RenameCurrency("JPY", "YEN", 2025);
    EXPECT_FALSE(set.CurrencyExists("JPY", 2025));
    EXPECT_EQ(set.GetLine("YEN", 2025)->unit, 100);
    // RemoveYear drops 2025 and keeps the years of SampleTables.
    set.RemoveYear(2025);
    EXPECT_EQ(set.GetYears(), (std::vector<std::uint16_t>{2023, 2024}));
}

}  // namespace
