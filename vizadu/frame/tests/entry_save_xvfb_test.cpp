// The real program on a real X server (Xvfb), typed into from outside (xdotool) as a user types: an
// entry typed into the journal's entry line and stored with Enter goes to the file with Ctrl+S, the
// program closes without asking, and the file read back holds the entry with its values.
#include <algorithm>
#include <memory>

#include "vizadu/document/templates/entry_template.h"
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class EntrySaveXvfb : public xvfbprogram::ProgramOnXvfb {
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
        Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 1000);
        SaveBooks("Saisie.vdq");
    }

    // Starts the program on the books on a display of its own; the display, or empty with the
    // reason in skipped.
    std::string StartProgram()
    {
        const std::string display = StartDisplay();
        if (display.empty()) {
            skipped = skipReason;
            return {};
        }
        program = std::make_unique<plat::Process>(Program(display));
        return display;
    }

    // The xdotool steps that give the main window the keyboard (there is no window manager to give
    // it). The journal opens with the focus in the entry line's date, its text selected; with click,
    // the user clicks into the date first and selects it by hand (the window opens at its first-start
    // size, 1024 x 700, at the display's corner).
    static std::vector<std::string> IntoTheDateField(bool click)
    {
        std::vector<std::string> steps = {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                          "windowfocus", "--sync", "%1", "sleep", "1"};
        if (click)
            steps.insert(steps.end(), {"mousemove", "--window", "%1", "30", "661", "click", "1", "key", "--delay", "40", "Home",
                                       "shift+End"});
        else
            steps.insert(steps.end(), {"key", "--delay", "40"});
        return steps;
    }

    // Appends the keys of each field's text and the key that follows it.
    static void TypeLine(std::vector<std::string>& typing, const std::vector<std::pair<std::string, std::string>>& fields)
    {
        for (const auto& [text, next] : fields) {
            for (const std::string& key : KeysOf(text)) typing.push_back(key);
            typing.push_back(next);
        }
    }

    // Waits for the file to hold the expected number of entries (the save runs), closes the program
    // through its File menu (the books were saved, so no question stops it) and reads the file back.
    std::vector<Ecriture> SaveQuitAndReadBack(const std::string& display, std::size_t expected)
    {
        std::vector<Ecriture> saved = WaitForEntries(expected);
        const std::string closing = Xdotool(display, {"key", "--delay", "100", "alt+f", "q"});
        const bool ended = program->Wait(10000);
        if (!ended) {
            program->Terminate();
            program->Wait(plat::kInfiniteWait);
        }
        EXPECT_TRUE(ended) << "the program did not close from its menu " << closing;
        if (ended) EXPECT_EQ(program->GetExitCode(), 0u);
        return EntriesOnDisk();
    }

    std::unique_ptr<plat::Process> program;
    std::string skipped;
};

TEST_F(EntrySaveXvfb, TypedEntryIsSavedWithCtrlSAndReadBack)
{
    const std::string display = StartProgram();
    if (display.empty()) GTEST_SKIP() << skipped;

    // The user clicks into the date field of the entry line, selects the proposed date and types over it.
    std::vector<std::string> typing = IntoTheDateField(true);
    TypeLine(typing, {{"14.03.26", "Tab"}, {"1000", "Tab"}, {"3000", "Tab"}, {"", "Tab"}, {"Cotisation", "Tab"}, {"42.50", "Return"}});
    const std::string typed = Xdotool(display, typing);
    // For the eye: the entry stands in the journal, the line is empty again with the focus on its date.
    Grab("vedrin32_entry_typed_xvfb.png");
    Xdotool(display, {"key", "ctrl+s"});
    EXPECT_EQ(typed, "");

    const std::vector<Ecriture> saved = SaveQuitAndReadBack(display, 2);
    ASSERT_EQ(saved.size(), 2u) << "the typed entry is not in the file";
    const Ecriture& entry = saved[1];
    EXPECT_EQ(entry.date, docfiletest::Day(2026, 3, 14));
    EXPECT_STREQ(entry.debitAccount, "1000");
    EXPECT_STREQ(entry.creditAccount, "3000");
    EXPECT_STREQ(entry.text, "Cotisation");
    EXPECT_EQ(entry.amount, 4250);
}

// Two expenses typed against the placeholder "...", then "Dernière écriture" proposes the balancing
// line with the open balance; the bank typed into it closes the multiple entry, which File >
// Enregistrer writes to the file as three lines of one multiple entry.
TEST_F(EntrySaveXvfb, MultipleEntryOfThreeLinesIsSavedAndReadBack)
{
    const std::string display = StartProgram();
    if (display.empty()) GTEST_SKIP() << skipped;

    // The journal opens with the focus in the date: the user types over it at once.
    std::vector<std::string> typing = IntoTheDateField(false);
    // The first line opens the multiple entry; the next line keeps the date and the placeholder's
    // side, and the focus waits in its debit field.
    TypeLine(typing, {{"15.03.26", "Tab"}, {"4000", "Tab"}, {"...", "Tab"}, {"", "Tab"}, {"Achat", "Tab"}, {"100.00", "Return"}});
    TypeLine(typing, {{"4200", "Tab"}, {"", "Tab"}, {"", "Tab"}, {"Port", "Tab"}, {"50.00", "Return"}});
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_multiple_open_xvfb.png");

    // "Dernière écriture" (Ctrl+D): the balancing line gets the open balance and the placeholder on
    // the debit side; the focus waits in its credit field.
    typing = {"key", "--delay", "40", "ctrl+d"};
    TypeLine(typing, {{"1020", "Tab"}, {"", "Tab"}, {"Paiement", "Return"}});
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_multiple_closed_xvfb.png");
    // Saved through the document's File menu: "&Enregistrer".
    EXPECT_EQ(Xdotool(display, {"key", "alt+f"}), "");
    Grab("vedrin32_document_file_menu_xvfb.png");
    EXPECT_EQ(Xdotool(display, {"key", "e"}), "");

    const std::vector<Ecriture> saved = SaveQuitAndReadBack(display, 4);
    ASSERT_EQ(saved.size(), 4u) << "the multiple entry is not in the file";
    const std::int32_t number = saved[1].multiple;
    EXPECT_NE(number, 0);
    const char* debits[] = {"4000", "4200"};
    const Montant amounts[] = {10000, 5000, 15000};
    for (std::size_t i = 1; i < 4; ++i) {
        const Ecriture& line = saved[i];
        EXPECT_EQ(line.date, docfiletest::Day(2026, 3, 15)) << i;
        EXPECT_EQ(line.multiple, number) << i;
        EXPECT_TRUE(line.IsMultiple()) << i;
        EXPECT_EQ(line.amount, amounts[i - 1]) << i;
        if (i < 3) {
            EXPECT_STREQ(line.debitAccount, debits[i - 1]);
            EXPECT_TRUE(line.HasCompteMultiple() && !line.IsDebitMultiple()) << i;
        }
    }
    EXPECT_STREQ(saved[3].creditAccount, "1020");
    EXPECT_TRUE(saved[3].IsDebitMultiple());
    EXPECT_STREQ(saved[3].text, "Paiement");
}

// Templates typed from outside into the real program: a template's code typed as the label expands
// when the label is left (accounts, amount, the label with the caret where its marker stood, the date
// kept), Ctrl+1 applies the template with that shortcut, and Ctrl+M opens the compact choice, where
// the typed code and Enter choose the template. The file read back holds the three entries.
TEST_F(EntrySaveXvfb, TemplatesAppliedByCodeShortcutAndChoiceAreSaved)
{
    auto add = [this](const char* code, std::int16_t shortcut, const char* label, Montant amount) {
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_raccourci = shortcut;
        m->m_debit = "1000";
        m->m_credit = "3000";
        m->m_libelle = label;
        m->m_montant = amount;
        m->m_focus = 3;  // the label
        ASSERT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
        m.release();
    };
    add("LOY", -1, "Loyer @ mars", 125000);
    add("SAL", 1, "Salaire", 4250);
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));

    const std::string display = StartProgram();
    if (display.empty()) GTEST_SKIP() << skipped;

    // The date, then the label, where the template's code is typed and left with Tab; the caret stands
    // where the marker was, so "02" goes between "Loyer " and " mars".
    std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus",
                                       "--sync", "%1", "sleep", "1", "mousemove", "--window", "%1", "30", "661",
                                       "click", "1", "key", "--delay", "60", "Home", "shift+End"};
    for (const std::string& key : KeysOf("14.03.26")) typing.push_back(key);
    // A click into the label field (the date, when complete, may move the focus on by itself).
    for (const char* step : {"mousemove", "--window", "%1", "600", "661", "click", "1", "key", "--delay", "60", "l",
                             "o", "y", "Tab", "sleep", "0.5", "key", "--delay", "60", "0", "2", "Return"})
        typing.push_back(step);
    const std::string typed = Xdotool(display, typing);
    EXPECT_EQ(typed, "");
    // The next line starts empty on its date: the date, then Ctrl+1 there, then Enter.
    std::vector<std::string> second = {"key", "--delay", "60"};
    for (const std::string& key : KeysOf("14.03.26")) second.push_back(key);
    second.push_back("ctrl+1");
    EXPECT_EQ(Xdotool(display, second), "");
    Grab("vedrin32_template_shortcut_xvfb.png");
    EXPECT_EQ(Xdotool(display, {"key", "Return"}), "");
    // Ctrl+M: the compact choice; "lo" selects LOY, Enter takes it; "03" at the caret, Enter stores.
    std::vector<std::string> third = {"key", "--delay", "60"};
    for (const std::string& key : KeysOf("14.03.26")) third.push_back(key);
    third.push_back("ctrl+m");
    EXPECT_EQ(Xdotool(display, third), "");
    EXPECT_EQ(Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", "Ecritures mod", "sleep", "0.3", "key",
                                "--delay", "100", "l", "o"}),
              "");
    Grab("vedrin32_template_choice_xvfb.png");
    EXPECT_EQ(Xdotool(display, {"key", "--delay", "150", "Return", "0", "3", "Return"}), "");
    Grab("vedrin32_templates_typed_xvfb.png");
    Xdotool(display, {"key", "ctrl+s"});

    std::vector<Ecriture> saved = WaitForEntries(4);
    // Without a window manager nothing gives the main window back its activation after the dialog: the
    // user's click does, then the File menu closes the program.
    const std::string closing = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                  "windowfocus", "--sync", "%1", "mousemove", "--window", "%1",
                                                  "500", "400", "click", "1", "key", "--delay", "100", "alt+f", "q"});
    const bool ended = program->Wait(10000);
    if (!ended) {
        program->Terminate();
        program->Wait(plat::kInfiniteWait);
    }
    EXPECT_TRUE(ended) << "the program did not close from its menu " << closing;

    saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 4u) << "the entries made from templates are not all in the file";
    std::vector<std::string> texts;
    for (const Ecriture& e : saved) texts.emplace_back(e.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loyer 02 mars"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Salaire"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loyer 03 mars"), texts.end());
    for (const Ecriture& e : saved) {
        if (std::string(e.text) == "x") continue;  // the entry the books started with
        EXPECT_EQ(e.date, docfiletest::Day(2026, 3, 14)) << e.text;  // the template keeps the date
        EXPECT_STREQ(e.debitAccount, "1000");
        EXPECT_STREQ(e.creditAccount, "3000");
        EXPECT_EQ(e.amount, std::string(e.text) == "Salaire" ? 4250 : 125000) << e.text;
    }
}

// F4 shows the chart with its own entry line, the focus in its number: an account typed there with
// its title and closing order and stored with Enter is in the file after Ctrl+S.
TEST_F(EntrySaveXvfb, AccountTypedIntoTheChartAfterF4IsSaved)
{
    const std::string display = StartProgram();
    if (display.empty()) GTEST_SKIP() << skipped;

    std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus", "--sync",
                                       "%1", "sleep", "1", "key", "F4", "sleep", "1", "key", "--delay", "40"};
    // Number, title, then Tab over category, type, group, VAT and closing account to the order.
    TypeLine(typing, {{"4300", "Tab"}, {"Frais", "Tab"}, {"", "Tab"}, {"", "Tab"}, {"", "Tab"}, {"", "Tab"}, {"", "Tab"},
                      {"1", "Return"}});
    typing.insert(typing.end(), {"sleep", "1"});
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_chart_account_typed_xvfb.png");
    EXPECT_EQ(Xdotool(display, {"key", "ctrl+s"}), "");

    CVedrinDoc read;
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        CVedrinDoc attempt;
        if (vapp::OpenBooks(attempt, books, vapp::ProgramMode{}) && CompteMapGet(attempt.GetVizadu(), "4300") != nullptr) break;
    }
    SaveQuitAndReadBack(display, 1);
    ASSERT_TRUE(vapp::OpenBooks(read, books, vapp::ProgramMode{}));
    const Compte* account = CompteMapGet(read.GetVizadu(), "4300");
    ASSERT_NE(account, nullptr) << "the account typed into the chart is not in the file";
    EXPECT_STREQ(account->titles[0], "Frais");
}

// In the older key scheme (Ctrl+S finds the next match, Ctrl+E saves): with the focus in the journal,
// Ctrl+S finds nothing and says so in a message box, which Enter closes; the window that had the
// keyboard before the box has it back, so the Ctrl+E typed next saves the books and the File menu
// closes the program, with nothing giving the window its focus from outside.
TEST_F(EntrySaveXvfb, SaveKeyTypedInTheViewAfterAMessageBoxSaves)
{
    plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings")
        .SetDword("UseOldAccelerators", 1);
    const std::string display = StartProgram();
    if (display.empty()) GTEST_SKIP() << skipped;

    std::vector<std::string> typing = IntoTheDateField(false);
    TypeLine(typing, {{"14.03.26", "Tab"}, {"1000", "Tab"}, {"3000", "Tab"}, {"", "Tab"}, {"Cotisation", "Tab"}, {"42.50", "Return"}});
    EXPECT_EQ(Xdotool(display, typing), "");
    // A click into the journal below its lines puts the focus in the view; Ctrl+S there looks for the
    // next match.
    EXPECT_EQ(Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin", "mousemove", "--window", "%1",
                                "500", "400", "click", "1", "sleep", "0.5", "key", "ctrl+s", "sleep", "1"}),
              "");
    Grab("vedrin32_no_match_box_xvfb.png");
    // The keys come from the keyboard with the pointer off the window: only the keyboard focus decides
    // where they go.
    EXPECT_EQ(Xdotool(display, {"mousemove", "1250", "780", "key", "Return", "sleep", "0.5", "key", "ctrl+e"}), "");

    const std::vector<Ecriture> saved = SaveQuitAndReadBack(display, 2);
    ASSERT_EQ(saved.size(), 2u) << "Ctrl+E after the message box did not save";
    EXPECT_STREQ(saved[1].text, "Cotisation");
}

}  // namespace
