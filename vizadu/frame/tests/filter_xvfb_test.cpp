// The real program on a real X server (Xvfb), used from outside (xdotool) as a user does: the filter
// button opens the entry filter of the journal, a text criterion typed there and OK leave the journal showing
// the matching entries, Shift+Ctrl+F switches the filter off again; the filter saved with the save
// button is read back from the file. Ctrl+J puts the focus into the quick-search bar, whose found entry
// Ctrl+K marks (the mark read back from the file) and whose instant filter Ctrl+L switches on.
#include <cstdlib>

#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class FilterXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        for (int day = 1; day <= 12; ++day) {
            Ecriture* entry = Post(docfiletest::Day(2026, 2, day), "1000", "3000", 1000 * day);
            entry->SetLibelle(day % 4 == 0 ? "Loyer bureau" : "Vente comptoir");
        }
        SaveBooks("Filtre.vdq");
    }

    // The journal filter of the file on disk.
    CFiltreEcritures JournalFilterOnDisk() const
    {
        CVedrinDoc read;
        if (!vapp::OpenBooks(read, books, vapp::ProgramMode{})) return {};
        return read.GetFiltre(kind::kJournal);
    }

    // The id of the visible window whose name holds the text, 0 when there is none.
    static WId WindowNamed(const std::string& display, const std::string& name)
    {
        plat::Process tool(plat::ProcessStart{.argv = {"xdotool", "search", "--onlyvisible", "--name", name},
                                              .environment = {{"DISPLAY", display}}, .pipeStdout = true});
        if (!tool.Wait(10000)) return 0;
        return static_cast<WId>(std::strtoull(tool.ReadAllStdout().c_str(), nullptr, 10));
    }

    // The toolbar's save button of the main window.
    static std::string Save(const std::string& display)
    {
        return Xdotool(display, {"search", "--onlyvisible", "--name", "Vedrin Vizadu", "mousemove", "--window", "%1",
                                 "74", "34", "click", "1", "sleep", "0.5"});
    }

    // Waits until the file on disk holds a journal filter that the test accepts.
    template <class Accept>
    CFiltreEcritures WaitForFilter(Accept accept) const
    {
        CFiltreEcritures filter;
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            filter = JournalFilterOnDisk();
            if (accept(filter)) break;
        }
        return filter;
    }

};

TEST_F(FilterXvfb, FilterButtonFiltersTheJournalAndShiftCtrlFSwitchesItOff)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // The filter button (the command of Ctrl+F) in the journal: the entry filter; "au moins un des
    // critères", the text, OK.
    std::string typed = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus",
                                          "--sync", "%1", "sleep", "1", "mousemove", "--window", "%1", "511", "34", "click", "1"});
    typed += Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", "Choix des", "windowfocus", "--sync", "%1",
                               "sleep", "0.5", "mousemove", "--window", "%1", "30", "128", "click", "1",
                               "mousemove", "--window", "%1", "225", "175", "click", "1",
                               "type", "--delay", "40", "Loyer"});
    Grab("vedrin32_filter_dialog_xvfb.png", WindowNamed(display, "Choix des"));
    typed += Xdotool(display, {"key", "Return", "sleep", "1.5"});
    Grab("vedrin32_journal_filtered_xvfb.png");
    typed += Save(display);
    const CFiltreEcritures filtered = WaitForFilter([](const CFiltreEcritures& f) { return f.m_strLibelle == "Loyer"; });
    EXPECT_EQ(filtered.m_strLibelle, "Loyer");
    EXPECT_EQ(filtered.m_bUnCritere, 1);

    // Shift+Ctrl+F: every entry again; the filter keeps its text, switched off.
    typed += Xdotool(display, {"key", "--delay", "200", "shift+ctrl+f"});
    typed += Save(display);
    Grab("vedrin32_journal_unfiltered_xvfb.png");
    const CFiltreEcritures off = WaitForFilter([](const CFiltreEcritures& f) { return f.m_bUnCritere == 0; });
    EXPECT_EQ(off.m_bUnCritere, 0);
    EXPECT_EQ(off.m_strLibelle, "Loyer");

    EXPECT_EQ(typed, "");

    Save(display);
    CloseFromFileMenu(display, program);
}

TEST_F(FilterXvfb, TheQuickSearchBarTakesTheTypedTextAndCtrlKMarksTheEntryFound)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // Ctrl+J puts the focus into the bar's box: what is typed next is searched, Enter finds the first
    // "Loyer" entry and Ctrl+K marks it; Ctrl+L then filters the journal down to the matching entries.
    std::string typed = Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus",
                                          "--sync", "%1", "sleep", "1", "key", "ctrl+j", "sleep", "0.5"});
    std::vector<std::string> keys{"key", "--delay", "60"};
    for (const std::string& key : KeysOf("Loyer")) keys.push_back(key);
    typed += Xdotool(display, keys);
    typed += Xdotool(display, {"key", "--delay", "200", "Return", "ctrl+k", "ctrl+l", "sleep", "1"});
    Grab("vedrin32_instant_filter_xvfb.png");
    typed += Save(display);
    std::vector<Ecriture> entries;
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        entries = EntriesOnDisk();
        if (!entries.empty() && entries[3].IsMarquee()) break;
    }
    ASSERT_EQ(entries.size(), 12u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].IsMarquee(), i == 3) << "entry of day " << i + 1;
    EXPECT_EQ(typed, "");
    CloseFromFileMenu(display, program);
}

}  // namespace
