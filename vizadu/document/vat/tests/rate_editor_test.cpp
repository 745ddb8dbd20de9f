/*
 * Checks the command line built for the rates-table editor and runs a fake editor script to check
 * start, wait and failure handling. The script records its arguments and then waits for a go file.
 * This lets the tests see an automatic start as still running, and then as ended. The launch path
 * holds spaces and quotes, so the arguments are shown to arrive unchanged, one per item.
 */
#include "vizadu/document/vat/rate_editor.h"
#include "vizadu/res/resource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "vizadu/text/date_text.h"

namespace {

namespace fs = std::filesystem;

vizui::DayNumber Day(int y, int m, int d) {
    vizui::DayNumber day = 0;
    vizui::DateToDay(y, m, d, day);
    return day;
}

RatesEditorLaunch Launch() {
    RatesEditorLaunch l;
    l.titre = "Vedrin Vizadubilité";
    l.langue = "FRA";
    l.chemin = "/home/a b/compta \"2024\"/local.tcc";
    l.premierJour = Day(2024, 7, 1);
    l.dernierJour = Day(2025, 6, 30);
    return l;
}

using Args = std::vector<std::string>;

TEST(RatesEditor, CommandLine) {
    struct Case {
        const char* name;
        std::string config;
        bool local;
        bool automatic;
        vizui::DayNumber first, last;
        Args expected;
    };
    const std::string p = Launch().chemin;
    // A configured table puts the title and table before the language. /LOCAL adds the file path.
    // /YEARS lists each calendar year from the first to the last day, and is empty when the first
    // day comes after the last.
    const Case cases[] = {
        {"plain", "", false, false, 0, 0, {"/LANGUAGE", "FRA"}},
        {"configured table", "/etc/change.txt", false, false, 0, 0,
         {"Vedrin Vizadubilité", "/etc/change.txt", "/LANGUAGE", "FRA"}},
        {"local, automatic over two years", "", true, true, Day(2024, 7, 1), Day(2025, 6, 30),
         {"/LANGUAGE", "FRA", "/LOCAL", p, "/YEARS", "2024,2025"}},
        {"automatic, one year", "", false, true, Day(2025, 1, 1), Day(2025, 12, 31), {"/LANGUAGE", "FRA", "/YEARS", "2025"}},
        {"automatic, first after last", "", false, true, Day(2026, 1, 1), Day(2025, 12, 31),
         {"/LANGUAGE", "FRA", "/YEARS", ""}},
        {"local without automatic", "", true, false, 0, 0, {"/LANGUAGE", "FRA", "/LOCAL", p}},
    };
    for (const Case& c : cases) {
        RatesEditorLaunch l = Launch();
        l.tabelleConfig = c.config;
        l.tabelleLocale = c.local;
        l.premierJour = c.first;
        l.dernierJour = c.last;
        EXPECT_EQ(BuildRatesEditorArgs(l, c.automatic), c.expected) << c.name;
    }
}

// A stand-in editor that writes each argument it gets on a line of its own, then waits for a go file.
class StandIn : public ::testing::Test {
protected:
    // A folder per process keeps parallel runs apart.
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("editor_" + std::to_string(getpid()));
        fs::create_directories(folder);
        program = folder / "cambiol";
        // The arguments go to a .tmp file first and are then renamed, so Recorded never reads a
        // half-written list.
        std::ofstream(program) << "#!/bin/sh\n"
                               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (folder / "argv").string()
                               << ".tmp'\nmv '" << (folder / "argv").string() << ".tmp' '"
                               << (folder / "argv").string() << "'\n"
                               << "while [ ! -e '" << (folder / "go").string() << "' ]; do sleep 0.02; done\n";
        chmod(program.c_str(), 0755);
    }
    void TearDown() override {
        std::ofstream(folder / "go").flush();  // a stand-in still waiting ends within its next poll
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Polls for up to 5 seconds (500 times 10 ms) before reading whatever exists.
    Args Recorded() {
        for (int i = 0; i < 500 && !fs::exists(folder / "argv"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Args args;
        std::ifstream in(folder / "argv");
        for (std::string line; std::getline(in, line);) args.push_back(line);
        return args;
    }
    // Gives the editor up to 5 seconds to be seen as ended.
    bool WaitEnded(const std::string& path) {
        for (int i = 0; i < 500; ++i) {
            if (HasRatesEditorEnded(path)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    fs::path folder, program;
};

TEST_F(StandIn, AutomaticStartGetsExactArgvAndIsWaitedFor) {
    RatesEditorLaunch l = Launch();
    l.programme = program.string();
    l.tabelleLocale = true;
    ASSERT_TRUE(RunRatesTableEditor(l, true, {}, {}));
    EXPECT_EQ(Recorded(), (Args{"/LANGUAGE", "FRA", "/LOCAL", l.chemin, "/YEARS", "2024,2025"}));

    // A manual start while the automatic one runs asks the caller to wait; abandoning starts nothing.
    fs::remove(folder / "argv");
    int asked = 0;
    // The wait callback is asked once; by returning false it abandons the start.
    EXPECT_FALSE(RunRatesTableEditor(l, false, [&] { return ++asked, false; }, {}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(QueryRatesEditor(l.chemin), EtatEditeur::kEnCours);
    // Downloading is refused while the automatic editor runs.
    EXPECT_FALSE(AutoDownloadRatesTable(l.chemin, [] { return false; }));

    std::ofstream(folder / "go") << "";
    ASSERT_TRUE(WaitEnded(l.chemin));
    EXPECT_EQ(QueryRatesEditor(l.chemin), EtatEditeur::kAucun);
    // Once the editor has ended, the download goes ahead without asking the callback.
    EXPECT_TRUE(AutoDownloadRatesTable(l.chemin, [&] { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
    // The argument file was removed and not written again, so no second start happened.
    EXPECT_FALSE(fs::exists(folder / "argv"));
}

TEST_F(StandIn, ManualStartAndFailures) {
    // The go file already exists, so the script ends as soon as it has recorded its arguments.
    std::ofstream(folder / "go") << "";
    RatesEditorLaunch l = Launch();
    l.programme = program.string();
    l.tabelleConfig = "/etc/change.txt";
    ASSERT_TRUE(RunRatesTableEditor(l, false, {}, {}));
    EXPECT_EQ(Recorded(), (Args{"Vedrin Vizadubilité", "/etc/change.txt", "/LANGUAGE", "FRA"}));
    EXPECT_EQ(QueryRatesEditor(l.chemin), EtatEditeur::kAucun);  // manual starts are not recorded

    int message = 0;
    l.programme.clear();
    // An empty program path fails without calling the message callback.
    EXPECT_FALSE(RunRatesTableEditor(l, true, {}, [&](int id) { message = id; }));
    EXPECT_EQ(message, 0);
    l.programme = (folder / "missing").string();
    EXPECT_FALSE(RunRatesTableEditor(l, true, {}, [&](int id) { message = id; }));
    EXPECT_EQ(message, IDS_RATE_EDITOR_NOT_STARTED);
}

}  // namespace
