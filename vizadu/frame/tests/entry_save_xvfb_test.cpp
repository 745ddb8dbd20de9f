// The real program on a real X server (Xvfb), typed into from outside (xdotool) as a user types: an
// entry typed into the journal's entry line and stored with Enter goes to the file with Ctrl+S, the
// program closes without asking, and the file read back holds the entry with its values.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/xvfb_server.h"
#include "vizadu/app/tests/app_test_sandbox.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/res/res.h"

namespace {

const std::filesystem::path kProgramDir = VEDRIN_PROGRAM_DIR;

// The keys xdotool presses to type the text.
std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    for (char c : text) keys.push_back(c == '.' ? "period" : c == ' ' ? "space" : std::string(1, c));
    return keys;
}

class EntrySaveXvfb : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        DocBooks::SetUp();
        Add("1000");
        Add("1020");
        Add("3000", kCatProduit);
        Add("4000", kCatCharge);
        Add("4200", kCatCharge);
        Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 1000);
        doc.SetPresentationKind(kind::kJournal);
        const plat::RegKey settings =
            plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
        settings.SetDword("SpecialFlags", 7);
        settings.SetDword("AutoOpenLast", 0);
        books = sandbox.Str("Saisie.vdq");
        ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
    }

    std::vector<Ecriture> EntriesOnDisk() const
    {
        CVedrinDoc read;
        std::vector<Ecriture> out;
        if (!vapp::OpenBooks(read, books, vapp::ProgramMode{})) return out;
        PtrListWalk<Ecriture>(&read.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
            out.push_back(*e);
            return true;
        });
        return out;
    }

    // Runs xdotool on the display; answers what it said when it failed.
    static std::string Xdotool(const std::string& display, std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        plat::Process tool(plat::ProcessStart{.argv = args, .environment = {{"DISPLAY", display}},
                                              .pipeStdout = true, .pipeStderr = true});
        if (!tool.Wait(20000)) {
            tool.Terminate();
            tool.Wait(plat::kInfiniteWait);
            return "xdotool did not end";
        }
        return tool.GetExitCode() == 0 ? std::string() : tool.ReadAllStdout() + tool.ReadStderr(4096);
    }

    // A picture of the whole display, kept in the test output folder when one is given.
    void Grab(const std::string& name) const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
        if (output == nullptr || *output == '\0') return;
        std::filesystem::create_directories(output);
        const std::filesystem::path png = std::filesystem::path(output) / name;
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(png.string()));
    }

    // Starts the program on the books on a display of its own; the display, or empty with the
    // reason in skipped.
    std::string StartProgram()
    {
        if (!xvfbtest::OnPath("Xvfb") || !xvfbtest::OnPath("xdotool")) {
            skipped = "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
            return {};
        }
        const std::string display = server.Start("1280x800x24");
        if (display.empty()) {
            skipped = "Xvfb could not start a display here";
            return {};
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        qtpeer::EnsureApplication();
        program = std::make_unique<plat::Process>(plat::ProcessStart{
            .argv = {(kProgramDir / "vedrin32").string(), books},
            .environment = {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}});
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
        std::vector<Ecriture> saved;
        for (int i = 0; i < 50 && saved.size() < expected; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            saved = EntriesOnDisk();
        }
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

    apptest::Sandbox sandbox;
    std::string books;
    xvfbtest::XServer server;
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

}  // namespace
