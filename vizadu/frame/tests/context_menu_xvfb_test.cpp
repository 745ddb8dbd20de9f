// The real program on a real X server (Xvfb), driven from outside (xdotool): a right click on a line
// of a three-line multiple entry opens the line's context menu with the entry drawn in the highlight
// colour, its third offered command "Dupliquer multiple" duplicates the whole entry after the question,
// and the file saved with Ctrl+S holds six lines, the copies under one new multiple-entry number.
#include <set>

#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

// The second line of the journal in the window at its first-start size.
constexpr const char* kSecondLineY = "117";

class ContextMenuXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1150");
        Add("3000", kCatProduit);
        Add("3100", kCatProduit);
        const std::int32_t day = docfiletest::Day(2026, 2, 1);
        const char* sides[3][2] = {{"1150", nullptr}, {nullptr, "3000"}, {nullptr, "3100"}};
        const Montant amounts[3] = {108000, 100000, 8000};
        for (int i = 0; i < 3; ++i) {
            Ecriture* e = Post(day, sides[i][0] ? sides[i][0] : "", sides[i][1] ? sides[i][1] : "", amounts[i], kEcrMultiple);
            if (sides[i][0] == nullptr) e->SetDebitSpecial(kCompteMultiple);
            if (sides[i][1] == nullptr) e->SetCreditSpecial(kCompteMultiple);
            e->multiple = 1;
        }
        doc.EntryRoad().SetNumeroMulti(1);
        SaveBooks("Facture.vdq");
    }
};

TEST_F(ContextMenuXvfb, RightClickOnAMultipleEntryDuplicatesItFromItsMenu)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display, true));

    // The right button pressed and released on the second line of the journal (the window opens at
    // its first-start size at the display's corner); the menu stays open for the picture.
    const std::string opened = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                 "windowfocus", "--sync", "%1", "sleep", "1",
                                                 "mousemove", "--window", "%1", "300", kSecondLineY,
                                                 "click", "3"});
    Grab("vedrin32_context_menu_xvfb.png");
    // The three lines of the entry, right of the menu, in the highlight colour while it is open.
    constexpr unsigned kHighlight = 0x0078D7;
    for (const int y : {105, 117, 129}) EXPECT_EQ(ColourAt(700, y), kHighlight) << "line at y " << y;
    // "Dupliquer multiple" follows "Dupliquer" and "Insérer", which a line of a multiple entry offers
    // too; the question is answered Yes.
    const std::string chosen =
        Xdotool(display, {"key", "--delay", "200", "Down", "Down", "Down", "Return", "sleep", "1", "key", "Return"});
    Grab("vedrin32_multiple_duplicated_xvfb.png");
    EXPECT_NE(ColourAt(700, 105), kHighlight) << "the highlight stays after the menu";
    // The message box took the keyboard; the main window gets it back, and the books are saved
    // through the document's File menu ("&Enregistrer").
    Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus", "--sync", "%1",
                      "sleep", "0.5", "key", "--delay", "200", "alt+f", "e"});
    EXPECT_EQ(opened, "");
    EXPECT_EQ(chosen, "");

    std::vector<Ecriture> saved = WaitForEntries(6);
    // The message box took the keyboard; it goes back to the main window for its menu.
    const std::string closing = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                  "windowfocus", "--sync", "%1", "sleep", "1",
                                                  "key", "--delay", "100", "alt+f", "q"});
    const bool ended = program.Wait(10000);
    if (!ended) {
        program.Terminate();
        program.Wait(plat::kInfiniteWait);
    }
    EXPECT_TRUE(ended) << "the program did not close from its menu " << closing;
    if (ended) EXPECT_EQ(program.GetExitCode(), 0u) << program.ReadStderr(8192);

    saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 6u) << "the multiple entry was not duplicated";
    std::set<std::int32_t> numbers;
    for (const Ecriture& e : saved) numbers.insert(e.multiple);
    EXPECT_EQ(numbers.size(), 2u) << "the copies share one new multiple-entry number";
}

// The box above the journal's scroll bar dragged down splits the window: the books show a second
// time in a lower pane.
TEST_F(ContextMenuXvfb, DraggingTheSplitBoxShowsTheBooksInASecondPane)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display, true));
    // The lower pane's first line stands where the empty journal showed nothing before.
    const std::string opened = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                                 "windowfocus", "--sync", "%1", "sleep", "1"});
    EXPECT_FALSE(HasInk(20, 405, 70, 417)) << "the journal has three lines only";
    const std::string dragged = Xdotool(display, {"mousemove", "1016", "101", "mousedown", "1", "sleep", "0.3",
                                                  "mousemove", "1016", "250", "sleep", "0.3",
                                                  "mousemove", "1016", "400", "sleep", "0.3", "mouseup", "1"});
    Grab("vedrin32_split_xvfb.png");
    EXPECT_EQ(opened, "");
    EXPECT_EQ(dragged, "");
    EXPECT_TRUE(HasInk(20, 405, 70, 417)) << "the lower pane shows the journal's first line";
    EXPECT_TRUE(CloseFromFileMenu(display, program)) << program.ReadStderr(8192);
}

}  // namespace
