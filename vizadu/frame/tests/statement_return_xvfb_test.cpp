// The real program on a real X server (Xvfb), driven from outside (xdotool): books last saved while
// the account statement was shown open on the statement, which has no entry line; F3 shows the
// journal, whose entry line must stand on screen with all its fields, so that an entry typed into
// it from field to field with Tab and stored with Enter reaches the file with every value.
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class StatementReturnXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 80000);
        SaveBooks("Retour.vdq");
        // Saved again with the statement of account 1000 shown: the program opens on it.
        doc.SetCompteExtrait("1000");
        doc.SetExtraitMode(1);
        doc.SetPresentationKind(kind::kCompte);
        ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
    }
};

TEST_F(StatementReturnXvfb, JournalShownAfterTheStatementTakesAnEntryInEveryField)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display, true));

    const std::string shown = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                "windowfocus", "--sync", "%1", "sleep", "1.5"});
    Grab("vedrin32_opened_on_statement_xvfb.png");
    // The journal takes the focus in its entry line's date, its text selected: the user types over it.
    std::vector<std::string> typing = {"key", "F3", "sleep", "1", "key", "--delay", "40"};
    for (const auto& [text, next] : std::vector<std::pair<std::string, std::string>>{
             {"14.03.26", "Tab"}, {"1000", "Tab"}, {"3000", "Tab"}, {"", "Tab"}, {"Cotisation", "Tab"}, {"42.50", "Return"}}) {
        for (const std::string& key : KeysOf(text)) typing.push_back(key);
        typing.push_back(next);
    }
    const std::string typed = Xdotool(display, typing);
    Grab("vedrin32_journal_after_statement_xvfb.png");
    Xdotool(display, {"key", "ctrl+s"});
    EXPECT_EQ(shown, "");
    EXPECT_EQ(typed, "");

    WaitForEntries(2);
    EXPECT_TRUE(CloseFromFileMenu(display, program)) << program.ReadStderr(8192);
    const std::vector<Ecriture> saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 2u) << "the entry line could not take the entry";
    EXPECT_EQ(saved[1].date, docfiletest::Day(2026, 3, 14));
    EXPECT_STREQ(saved[1].debitAccount, "1000");
    EXPECT_STREQ(saved[1].creditAccount, "3000");
    EXPECT_STREQ(saved[1].text, "Cotisation");
    EXPECT_EQ(saved[1].amount, 4250);
}

}  // namespace
