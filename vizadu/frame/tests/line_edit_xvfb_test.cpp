// The real program on a real X server (Xvfb), driven from outside (xdotool) as a user works: a click
// on a line of the journal puts that entry into the entry line; the text and amount typed over it and
// Enter change that entry in place, and the file saved and read back holds the changed entry with the
// number of entries unchanged. In the chart, the number of a clicked account with entries takes no
// typing, and a new number typed over a clicked account without entries renumbers it.
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

// The second line of the journal and the entry line's label field, in the window at its first-start
// size at the display's corner.
constexpr const char* kJournalSecondLineY = "117";
constexpr const char* kEntryLineY = "661";
constexpr const char* kLabelFieldX = "600";
// The chart's lines of accounts 4000 and 4200 (its fourth and fifth lines).
constexpr const char* kChartUsedAccountY = "141";
constexpr const char* kChartUnusedAccountY = "153";

class LineEditXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("1020");
        Add("3000", kCatProduit);
        Add("4000", kCatCharge);
        Add("4200", kCatCharge);
        Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 80000);
        Post(docfiletest::Day(2026, 2, 3), "4000", "1020", 12500);
        SaveBooks("Modification.vdq");
    }
};

TEST_F(LineEditXvfb, ClickedEntryChangedInTheEntryLineIsSavedInPlace)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display, true));

    // The user clicks the second line of the journal with the modification tool (the tool the
    // program starts with): the entry goes into the entry line.
    const std::string clicked = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                  "windowfocus", "--sync", "%1", "sleep", "1", "mousemove",
                                                  "--window", "%1", "300", kJournalSecondLineY, "click", "1", "sleep",
                                                  "0.5"});
    Grab("vedrin32_line_loaded_xvfb.png");
    // A new label typed over the loaded one, Tab to the amount, a new amount over it, Enter.
    std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin", "mousemove",
                                       "--window", "%1", kLabelFieldX, kEntryLineY, "click", "1", "key", "--delay",
                                       "40", "Home", "shift+End"};
    for (const std::string& key : KeysOf("Loyer avril")) typing.push_back(key);
    for (const char* key : {"Tab", "Home", "shift+End"}) typing.push_back(key);
    for (const std::string& key : KeysOf("130.50")) typing.push_back(key);
    typing.push_back("Return");
    const std::string typed = Xdotool(display, typing);
    Grab("vedrin32_line_changed_xvfb.png");
    // Saved through the document's File menu ("&Enregistrer").
    Xdotool(display, {"key", "--delay", "200", "alt+f", "e"});
    EXPECT_EQ(clicked, "");
    EXPECT_EQ(typed, "");

    std::vector<Ecriture> saved;
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        saved = EntriesOnDisk();
        if (saved.size() == 2 && saved[1].amount == 13050) break;
    }
    EXPECT_TRUE(CloseFromFileMenu(display, program)) << program.ReadStderr(8192);

    saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 2u) << "the changed entry was stored as a new one, or lost";
    EXPECT_EQ(saved[0].amount, 80000);
    EXPECT_EQ(saved[1].date, docfiletest::Day(2026, 2, 3));
    EXPECT_STREQ(saved[1].debitAccount, "4000");
    EXPECT_STREQ(saved[1].creditAccount, "1020");
    EXPECT_STREQ(saved[1].text, "Loyer avril");
    EXPECT_EQ(saved[1].amount, 13050);
}

// F4 shows the chart; the user clicks account 4000, which has entries, and types 4010 and Enter: the
// locked number takes no focus, so the typing lands in the title and the number stays. Then account 4200, which has none: 4210 typed over its number and Enter
// renumber it without a question. The file holds 4000 with its entries and 4210 in place of 4200.
TEST_F(LineEditXvfb, ChartLineLocksAUsedAccountsNumberAndRenumbersAnUnusedOne)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display, true));

    const std::string shown = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                "windowfocus", "--sync", "%1", "sleep", "1", "key", "F4", "sleep",
                                                "1"});
    const auto typeOver = [&](const char* lineY, const char* number) {
        std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin", "mousemove",
                                           "--window", "%1", "40", lineY, "click", "1", "sleep", "0.5",
                                           "key", "--delay", "40", "Home", "shift+End"};
        for (const std::string& key : KeysOf(number)) typing.push_back(key);
        for (const char* step : {"Return", "sleep", "1"}) typing.push_back(step);
        return Xdotool(display, typing);
    };
    const std::string typedUsed = typeOver(kChartUsedAccountY, "4010");
    Grab("vedrin32_chart_used_number_locked_xvfb.png");
    const std::string typedUnused = typeOver(kChartUnusedAccountY, "4210");
    Grab("vedrin32_chart_renumbered_xvfb.png");
    Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus", "--sync", "%1",
                      "sleep", "0.5", "key", "--delay", "200", "alt+f", "e"});
    EXPECT_EQ(shown, "");
    EXPECT_EQ(typedUsed, "");
    EXPECT_EQ(typedUnused, "");

    CVedrinDoc read;
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        CVedrinDoc saved;
        if (vapp::OpenBooks(saved, books, vapp::ProgramMode{}) && CompteMapGet(saved.GetVizadu(), "4210") != nullptr)
            break;
    }
    EXPECT_TRUE(CloseFromFileMenu(display, program)) << program.ReadStderr(8192);

    ASSERT_TRUE(vapp::OpenBooks(read, books, vapp::ProgramMode{}));
    EXPECT_EQ(CompteMapGet(read.GetVizadu(), "4010"), nullptr) << "a used account's number was typed over";
    Compte* used = CompteMapGet(read.GetVizadu(), "4000");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->debit, 12500);
    EXPECT_EQ(read.GetCompteTitre(*used), "4010");
    EXPECT_EQ(CompteMapGet(read.GetVizadu(), "4200"), nullptr) << "the unused account kept its old number";
    EXPECT_NE(CompteMapGet(read.GetVizadu(), "4210"), nullptr);
    const std::vector<Ecriture> saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_STREQ(saved[1].debitAccount, "4000");
}

}  // namespace
