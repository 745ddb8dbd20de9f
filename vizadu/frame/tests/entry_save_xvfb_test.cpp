// The real program on a real X server (Xvfb), typed into from outside (xdotool) as a user types: an
// entry typed into the journal's entry line and stored with Enter goes to the file with Ctrl+S, the
// program closes without asking, and the file read back holds the entry with its values.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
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
#include "vizadu/document/templates/entry_template.h"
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
        Add("3000", kCatProduit);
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

    // The xdotool steps that give the main window the keyboard (there is no window manager to give it),
    // click into the date field of the entry line under the journal (the window opens at its
    // first-start size, 1024 x 700, at the display's corner) and select the proposed date; keys follow
    // with the delay given.
    static std::vector<std::string> IntoTheDateField(const char* delay)
    {
        return {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus", "--sync", "%1",
                "sleep", "1", "mousemove", "--window", "%1", "30", "661", "click", "1",
                "key", "--delay", delay, "Home", "shift+End"};
    }

    // The real program on the display, opening the books.
    std::unique_ptr<plat::Process> StartProgram(const std::string& display) const
    {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        qtpeer::EnsureApplication();
        return std::make_unique<plat::Process>(plat::ProcessStart{
            .argv = {(kProgramDir / "vedrin32").string(), books},
            .environment = {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}});
    }

    // The entries on disk once the save wrote `count` of them, or what is there after five seconds.
    std::vector<Ecriture> WaitForEntries(std::size_t count) const
    {
        std::vector<Ecriture> saved;
        for (int i = 0; i < 50 && saved.size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            saved = EntriesOnDisk();
        }
        return saved;
    }

    // Whether the program ended after its closing keys; one that did not is ended here.
    static bool Ended(plat::Process& program)
    {
        const bool ended = program.Wait(10000);
        if (!ended) {
            program.Terminate();
            program.Wait(plat::kInfiniteWait);
        }
        return ended;
    }

    apptest::Sandbox sandbox;
    std::string books;
};

TEST_F(EntrySaveXvfb, TypedEntryIsSavedWithCtrlSAndReadBack)
{
    if (!xvfbtest::OnPath("Xvfb") || !xvfbtest::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    xvfbtest::XServer server;
    const std::string display = server.Start("1280x800x24");
    if (display.empty()) GTEST_SKIP() << "Xvfb could not start a display here";

    const std::unique_ptr<plat::Process> program = StartProgram(display);

    // The user clicks into the date field, selects the proposed date and types over it.
    std::vector<std::string> typing = IntoTheDateField("40");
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

    std::vector<Ecriture> saved = WaitForEntries(2);
    // Closing through the File menu: the books were saved, so no question stops the program.
    const std::string closing = Xdotool(display, {"key", "--delay", "100", "alt+f", "q"});
    const bool ended = Ended(*program);
    EXPECT_TRUE(ended) << "the program did not close from its menu " << closing;
    if (ended) EXPECT_EQ(program->GetExitCode(), 0u);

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

// Templates typed from outside into the real program: a template's code typed as the label expands
// when the label is left (accounts, amount, the label with the caret where its marker stood, the date
// kept), Ctrl+1 applies the template with that shortcut, and Ctrl+M opens the compact choice, where
// the typed code and Enter choose the template. The file read back holds the three entries.
TEST_F(EntrySaveXvfb, TemplatesAppliedByCodeShortcutAndChoiceAreSaved)
{
    if (!xvfbtest::OnPath("Xvfb") || !xvfbtest::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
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

    xvfbtest::XServer server;
    const std::string display = server.Start("1280x800x24");
    if (display.empty()) GTEST_SKIP() << "Xvfb could not start a display here";
    const std::unique_ptr<plat::Process> program = StartProgram(display);

    // The date, then the label, where the template's code is typed and left with Tab; the caret stands
    // where the marker was, so "02" goes between "Loyer " and " mars".
    std::vector<std::string> typing = IntoTheDateField("60");
    for (const std::string& key : KeysOf("14.03.26")) typing.push_back(key);
    // A click into the label field (the date, when complete, may move the focus on by itself).
    for (const char* step : {"mousemove", "--window", "%1", "320", "661", "click", "1", "key", "--delay", "60", "l",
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
    const bool ended = Ended(*program);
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
