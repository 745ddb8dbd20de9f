// The real program on a real X server (Xvfb), typed into from outside (xdotool) as a user types: an
// entry typed into the journal's entry line and stored with Enter goes to the file with Ctrl+S, the
// program closes without asking, and the file read back holds the entry with its values.
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {


// The keys xdotool presses to type the text.
std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    for (char c : text) keys.push_back(c == '.' ? "period" : c == ' ' ? "space" : std::string(1, c));
    return keys;
}

class EntrySaveXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 1000);
        SaveBooks("Saisie.vdq");
    }
};

TEST_F(EntrySaveXvfb, TypedEntryIsSavedWithCtrlSAndReadBack)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // The main window gets the keyboard (there is no window manager to give it); the user clicks into
    // the date field of the entry line under the journal (the window opens at its first-start size,
    // 1024 x 700, at the display's corner), selects the proposed date and types over it.
    std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                       "windowfocus", "--sync", "%1", "sleep", "1",
                                       "mousemove", "--window", "%1", "30", "661", "click", "1",
                                       "key", "--delay", "40", "Home", "shift+End"};
    for (const auto& [text, next] : std::vector<std::pair<std::string, std::string>>{
             {"14.03.26", "Tab"}, {"1000", "Tab"}, {"3000", "Tab"}, {"", "Tab"}, {"Cotisation", "Tab"}, {"42.50", "Return"}}) {
        for (const std::string& key : KeysOf(text)) typing.push_back(key);
        typing.push_back(next);
    }
    const std::string typed = Xdotool(display, typing);
    // For the eye: the entry stands in the journal, the line is empty again with the focus on its date.
    Grab("vedrin32_entry_typed_xvfb.png");
    Xdotool(display, {"key", "ctrl+s"});
    EXPECT_EQ(typed, "");

    std::vector<Ecriture> saved;
    for (int i = 0; i < 50 && saved.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        saved = EntriesOnDisk();
    }
    // Closing through the File menu: the books were saved, so no question stops the program.
    const std::string closing = Xdotool(display, {"key", "--delay", "100", "alt+f", "q"});
    const bool ended = program.Wait(10000);
    if (!ended) {
        program.Terminate();
        program.Wait(plat::kInfiniteWait);
    }
    EXPECT_TRUE(ended) << "the program did not close from its menu " << closing;
    if (ended) EXPECT_EQ(program.GetExitCode(), 0u);

    saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 2u) << "the typed entry is not in the file";
    const Ecriture& entry = saved[1];
    EXPECT_EQ(entry.date, docfiletest::Day(2026, 3, 14));
    EXPECT_STREQ(entry.debitAccount, "1000");
    EXPECT_STREQ(entry.creditAccount, "3000");
    EXPECT_STREQ(entry.text, "Cotisation");
    EXPECT_EQ(entry.amount, 4250);
}

}  // namespace
