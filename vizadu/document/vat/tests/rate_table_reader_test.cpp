/*
 * Reads currency rate tables from a text file of YEAR sections and tab-separated lines, under a
 * per-process folder and runtime directory. The tests cover parsing rules, skipping an unchanged
 * file, read-only files and a table locked by another process's named mutex. They also cover
 * change marking in a year table, and rates keeping the decimal point under process locales whose
 * separator is a comma.
 */
#include "vizadu/document/vat/rate_table_reader.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/base/cformat.h"
#include "platform/base/named_object.h"
#include "platform/base/tests/process_locale.h"
#include "vizadu/document/vat/texts.h"

namespace {

namespace fs = std::filesystem;

// Builds the code, the unit and twelve month rates first+1 to first+12, then text fields numbered
// up to fields-1. For example, ("EUR", 1, 0.9, 16) gives rates 1.9 to 12.9 and then text14 and
// text15.
std::string Line(const std::string& code, int unit, double first, int fields) {
    std::string line = code + "\t" + std::to_string(unit);
    for (int m = 1; m <= 12; ++m) line += "\t" + plat::FormatC("%f", first + m);
    for (int f = 14; f < fields; ++f) line += "\ttext" + std::to_string(f);
    return line;
}

// A folder of the test's own, removed with the test.
class RateFolder {
protected:
    RateFolder() {
        // A per-process folder, with the runtime directory pointed inside it.
        folder = fs::path(::testing::TempDir()) / ("rates_" + std::to_string(getpid()));
        fs::create_directories(folder);
        // Named objects of the test stay apart from any running program's.
        if (const char* runtime = std::getenv("CORVANT_RUNTIME_DIR")) previousRuntime = runtime;
        setenv("CORVANT_RUNTIME_DIR", (folder / "run").c_str(), 1);
        path = (folder / "change.txt").string();
    }
    ~RateFolder() {
        if (previousRuntime) setenv("CORVANT_RUNTIME_DIR", previousRuntime->c_str(), 1);
        else unsetenv("CORVANT_RUNTIME_DIR");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void Write(const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
    }
    fs::path folder;
    std::string path;
    std::optional<std::string> previousRuntime;
};

class RateTable : public ::testing::Test, protected RateFolder {};

TEST_F(RateTable, LoadsYearsAndLines) {
    // The first line comes before any YEAR line and counts as year 0. The file also holds a blank
    // line, a CRLF ending, a 14-field GBP line and a second USD line.
    Write(Line("XXX", 1, 0.0, 15) + "\n" + "YEAR=2024\n\n" + Line("EUR", 1, 0.9, 16) + "\n" +
          Line("USD", 100, 0.8, 15) + "\r\n" + Line("GBP", 1, 1.1, 14) + "\n" + Line("USD", 7, 5.0, 15) + "\n" +
          "YEAR=2025\n" + Line("EUR", 1, 0.7, 15) + "\n");
    CCurrencyTableSet set;
    ASSERT_EQ(set.LoadFile(path), 1);
    EXPECT_EQ(set.GetFileName(), path);
    struct Case {
        const char* name;
        const char* code;
        int year, month;
        int found;
        double rate;
        int unit;
    };
    for (const Case& c : {Case{"before any YEAR line", "XXX", 0, 1, 1, 1.0, 1},
                          Case{"month 1", "EUR", 2024, 1, 1, 1.9, 1}, Case{"month 12", "EUR", 2024, 12, 1, 12.9, 1},
                          Case{"twice: first unit, last rates", "USD", 2024, 3, 1, 8.0, 100},
                          Case{"14 fields ignored", "GBP", 2024, 1, 0, 0, 0},
                          Case{"second year", "EUR", 2025, 2, 1, 2.7, 1},
                          Case{"unknown year", "EUR", 2026, 1, 0, 0, 0},
                          Case{"unknown currency", "CHF", 2024, 1, 0, 0, 0}}) {
        // Starts at -5 so the cases can show that an unfound rate leaves it untouched.
        CoursMensuel out{-5.0, -5};
        ASSERT_EQ(set.GetRate(c.code, c.year, c.month, out), c.found) << c.name;
        EXPECT_DOUBLE_EQ(out.taux, c.found ? c.rate : -5.0) << c.name;
        EXPECT_EQ(out.unite, c.found ? c.unit : -5) << c.name;
    }
    const CCurrencyLine* eur = set.Annees().at(2024).Find("EUR");
    // Field 14 lands in textes[1]; a missing field 15 gives an empty text.
    EXPECT_EQ(eur->textes[1], "text14");
    EXPECT_EQ(eur->textes[2], "text15");
    EXPECT_EQ(set.Annees().at(2025).Find("EUR")->textes[2], "");
    // Tables just read from the file count as unmodified.
    for (const auto& [year, table] : set.Annees()) EXPECT_FALSE(table.IsModified()) << year;
}

TEST_F(RateTable, UnchangedFileIsNotReadAgain) {
    Write("YEAR=2024\n" + Line("EUR", 1, 0.0, 15) + "\n");
    CCurrencyTableSet set;
    ASSERT_EQ(set.LoadFile(path), 1);
    const auto stamp = fs::last_write_time(path);
    Write("YEAR=2024\n" + Line("EUR", 1, 10.0, 15) + "\n");
    // The same modification time keeps the first read: the rate stays 1.0 and not 11.0.
    fs::last_write_time(path, stamp);
    CoursMensuel out;
    ASSERT_EQ(set.LoadFile(path), 1);
    ASSERT_EQ(set.GetRate("EUR", 2024, 1, out), 1);
    EXPECT_DOUBLE_EQ(out.taux, 1.0);

    fs::last_write_time(path, stamp + std::chrono::seconds(2));
    ASSERT_EQ(set.LoadFile(path), 1);
    ASSERT_EQ(set.GetRate("EUR", 2024, 1, out), 1);
    EXPECT_DOUBLE_EQ(out.taux, 11.0);

    fs::remove(path);
    // A missing file returns 0 and empties the set.
    EXPECT_EQ(set.LoadFile(path), 0);
    EXPECT_TRUE(set.Annees().empty());
}

TEST_F(RateTable, ReadOnlyTableLoads) {
    Write("YEAR=2024\n" + Line("EUR", 1, 0.0, 15) + "\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    CCurrencyTableSet set;
    EXPECT_EQ(set.LoadFile(path), 1);
    CoursMensuel out;
    EXPECT_EQ(set.GetRate("EUR", 2024, 6, out), 1);
}

// A child process that takes the mutex, says so through a pipe and keeps it until it is killed.
pid_t StartHolder() {
    int ready[2];
    // The pipe lets the parent wait until the child really holds the mutex.
    if (pipe(ready) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        plat::NamedMutex mutex = plat::NamedMutex::Create(CCurrencyTableSet::kMutexName);
        mutex.Wait(plat::kInfiniteWait);
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    char byte = 0;
    // Blocks on the read until the child has written its byte.
    close(ready[1]);
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    return child;
}

TEST_F(RateTable, BusyTableWarnsAndDeadHolderReleases) {
    Write("YEAR=2024\n" + Line("EUR", 1, 0.0, 15) + "\n");
    pid_t holder = StartHolder();
    ASSERT_GT(holder, 0);

    CCurrencyTableSet set;
    // Waits only 50 ms for the busy mutex.
    set.SetAttenteMutex(50);
    std::string warning;
    // A busy table still returns 1, but warns with the path and loads nothing.
    EXPECT_EQ(set.LoadFile(path, [&](const std::string& m) { warning = m; }), 1);
    EXPECT_NE(warning.find(path), std::string::npos);
    EXPECT_TRUE(set.Annees().empty());

    // Once the holder has died, its mutex no longer blocks the next load.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    warning.clear();
    ASSERT_EQ(set.LoadFile(path, [&](const std::string& m) { warning = m; }), 1);
    EXPECT_EQ(warning, "");
    CoursMensuel out;
    EXPECT_EQ(set.GetRate("EUR", 2024, 1, out), 1);
}

TEST(CurrencyYearTable, SetMonthRateMarksChanges) {
    struct Case {
        const char* name;
        CoursMensuel rate;
        bool modified;
    };
    // A zero rate with unit 1 leaves the table unmodified; any other rate or unit marks it
    // modified.
    for (const Case& c : {Case{"defaults", {0.0, 1}, false}, Case{"a rate", {1.5, 1}, true},
                          Case{"a unit", {0.0, 100}, true}}) {
        CCurrencyYearTable table;
        table.SetMonthRate("EUR", 3, c.rate);
        EXPECT_EQ(table.IsModified(), c.modified) << c.name;
        EXPECT_EQ(table.Find("EUR")->unite, c.rate.unite) << c.name;
    }
    CCurrencyYearTable table;
    table.SetMonthRate("EUR", 1, {0.0, 1});
    table.SetMonthRate("EUR", 2, {2.0, 50});
    EXPECT_TRUE(table.IsModified());
    // Month 2's unit of 50 is not taken; the unit stays at month 1's 1, and the rate goes into
    // taux[1].
    EXPECT_EQ(table.Find("EUR")->unite, 1);
    EXPECT_DOUBLE_EQ(table.Find("EUR")->taux[1], 2.0);
}

// Rates read from the table and written into entry texts keep their decimal point when the process runs
// in a language whose separator is a comma.
class RateNumbersUnderLocale : public plattest::UnderProcessLocale, protected RateFolder {};

TEST_P(RateNumbersUnderLocale, RatesKeepThePoint) {
    // Writes the same text for all twelve months plus a name field, and formats the July rate with
    // a point.
    const auto tableRate = [this](const std::string& text) {
        std::string line = "EUR\t1";
        for (int m = 1; m <= 12; ++m) line += "\t" + text;
        Write("YEAR=2024\n" + line + "\tEuro\n");
        CCurrencyTableSet set;
        CoursMensuel out{-5.0, -5};
        if (set.LoadFile(path) != 1 || set.GetRate("EUR", 2024, 7, out) != 1) return std::string("unread");
        return plat::FormatC("%.6f", out.taux);
    };
    const struct {
        const char* name;
        std::function<std::string()> result;
        const char* expected;
    } cases[] = {
        {"table_rate_with_decimals", [&] { return tableRate("1.2345"); }, "1.234500"},
        {"table_rate_with_exponent", [&] { return tableRate("2.5e-3"); }, "0.002500"},
        {"table_rate_comma_stops_the_number", [&] { return tableRate("1,2345"); }, "1.000000"},
        {"vat_rate_in_entry_text", [] { return FormatTauxTVA("TVA $ #", "Loyer", 8.1, ""); }, "TVA 8.1 % Loyer"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result(), c.expected) << c.name;
}

// Runs the cases under each process locale that the macro supplies.
INSTANTIATE_UNDER_PROCESS_LOCALES(RateNumbersUnderLocale);

}  // namespace
