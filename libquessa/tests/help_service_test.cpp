/*
 * Tests HelpService, which maps a language code, a context id and a help command to a page in a
 * per-language topic table. It finds the compiled help beside the program and passes the page to
 * an external opener. After ShowTopic the service holds a HelpDispatcher. With its copy flag set,
 * the dispatcher copies the help under XDG_RUNTIME_DIR and deletes that copy when destroyed. The
 * fixture points the opener variable at a script that logs each opened path, so the tests can see
 * what was shown.
 */
#include "libquessa/help_service.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Windows;

namespace {

TEST(HelpTopics, TableAnswersPerLanguage) {
    // HasTopic takes its own language argument, and the de cases show that the service's fr
    // setting doesn't decide them.
    const HelpService service("fr", &GetHelpTopicTable(), "/opt/vedrin/Vedrin32.exe");
    struct Case {
        const char* name;
        const char* language;
        int id;
        int command;
        bool has;
    } cases[] = {
        {"french_only_dialog_fr", "fr", 0x20000 + 1650, HELP_CONTEXT, true},
        {"french_only_dialog_de_upper", "DE", 0x20000 + 1650, HELP_CONTEXT, false},
        {"empty_page", "fr", 0x20000 + 1630, HELP_CONTEXT, false},
        {"shared_command_de", "de", 0x10000 + 57600, HELP_CONTEXT, true},
        {"mru_last", "de", 0x10000 + 57631, HELP_CONTEXT, true},
        {"contents", "de", 0, HELP_FINDER, true},
        {"english_has_none", "en", 0x10000 + 57600, HELP_CONTEXT, false},
        {"message_box_base", "fr", 0x30000 + 41399, HELP_CONTEXT, false},
    };
    // An uppercase language code finds nothing, and an id whose page is empty counts as having no
    // topic. English has no entry for the shared command id.
    for (const auto& c : cases)
        EXPECT_EQ(service.HasTopic(c.language, c.id, c.command), c.has) << c.name;
    ASSERT_NE(service.GetTopic("fr", 0x20000 + 100, HELP_CONTEXT), nullptr);
    EXPECT_EQ(*service.GetTopic("fr", 0x20000 + 100, HELP_CONTEXT), "html/hid_app_about.htm");
    EXPECT_EQ(service.GetTopic("fr", 0x20000 + 99999, HELP_CONTEXT), nullptr);
    // These counts pin the table sizes, so adding or removing a French or German context topic
    // means updating them.
    EXPECT_EQ(GetHelpTopicTable().at("fr").at(HELP_CONTEXT).size(), 347u);
    EXPECT_EQ(GetHelpTopicTable().at("de").at(HELP_CONTEXT).size(), 272u);
}

TEST(HelpTopics, LanguageCodeAndPathResolution) {
    // The code is the first two characters in lowercase, and a one-character input is kept as it
    // is.
    EXPECT_EQ(MakeLanguageCode("FR-ch"), "fr");
    EXPECT_EQ(MakeLanguageCode("DEU"), "de");
    EXPECT_EQ(MakeLanguageCode("e"), "e");
    const HelpService program("FR-ch", &GetHelpTopicTable(), "");
    // An empty program path falls back to the running executable, read from /proc/self/exe, with
    // .fr.chm appended.
    EXPECT_EQ(program.GetHelpFilePath(), fs::read_symlink("/proc/self/exe").string() + ".fr.chm");

    quessa::test::TempDir dir;
    // The .exe extension is dropped before the language suffix is added, as the expected
    // Vedrin32.fr.chm shows.
    const std::string base = dir.str("Vedrin32.exe");
    dir.write("Manual.FR.CHM", "");
    // The uppercase file doesn't match, so the program-named default comes back even though it
    // doesn't exist.
    EXPECT_EQ(ResolveHelpPath("fr", base), dir.str("Vedrin32.fr.chm")) << "case must match";
    dir.write("Manual.fr.chm", "");
    // A Manual file with the exact lowercase suffix takes precedence over a program-named default
    // that doesn't exist.
    EXPECT_EQ(ResolveHelpPath("fr", base), dir.str("Manual.fr.chm"));
    dir.write("Vedrin32.fr.chm/html/x.htm", "");
    // Once the program-named help exists, here as a folder of pages, it wins over Manual.
    EXPECT_EQ(ResolveHelpPath("fr", base), dir.str("Vedrin32.fr.chm"));
}

class HelpShowTest : public ::testing::Test {
protected:
    quessa::test::TempDir dir;
    // Fields initialise in declaration order, so dir exists before these guards read paths inside
    // it. The runtime folder itself is only made in SetUp.
    quessa::test::EnvGuard runtime{"XDG_RUNTIME_DIR", dir.str("runtime").c_str()};
    quessa::test::EnvGuard opener{"CORVANT_SHELL_OPEN", dir.str("open.sh").c_str()};

    void SetUp() override {
        fs::create_directories(dir.path() / "runtime");
        // The script appends its first argument to opened.txt, giving one line for each page
        // opened.
        const auto script = dir.write("open.sh", "#!/bin/sh\necho \"$1\" >> '" + dir.str("opened.txt") + "'\n");
        // owner_all makes the script executable, which the opener needs in order to run it.
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string opened() {
        // Polls up to 300 times at 10 ms, about three seconds, because the opener runs
        // asynchronously.
        for (int i = 0; i < 300 && quessa::test::readFile(dir.path() / "opened.txt").empty(); ++i)
            usleep(10000);
        return quessa::test::readFile(dir.path() / "opened.txt");
    }
};

TEST_F(HelpShowTest, ShowsPagesAndCallsBackOnlyForMissingTopics) {
    // Pages are files inside a folder named like the compiled help. This is the page the shared
    // command id maps to, as the opened path below shows.
    dir.write("prog/Vedrin32.fr.chm/html/hid_file_new.htm", "<html/>");
    HelpService service("fr", &GetHelpTopicTable(), dir.str("prog/Vedrin32"));
    int callbacks = 0;
    // An id whose page is empty shows nothing and doesn't invoke the callback.
    service.ShowTopic(0x20000 + 1630, HELP_CONTEXT, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 0) << "an empty page shows nothing and calls nothing";
    // An id with no topic at all invokes the callback exactly once.
    service.ShowTopic(0x20000 + 99999, HELP_CONTEXT, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    // A found topic opens its page and leaves the callback alone.
    service.ShowTopic(0x10000 + 57600, HELP_CONTEXT, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(opened(), dir.str("prog/Vedrin32.fr.chm/html/hid_file_new.htm") + "\n");
}

TEST_F(HelpShowTest, LanguageSwitchDropsDispatcherAndItsCopy) {
    // Here the help is a plain file rather than a folder of pages, so the dispatcher below has
    // something to copy.
    dir.write("prog/Vedrin32.fr.chm", "compiled help");
    HelpService service("fr", &GetHelpTopicTable(), dir.str("prog/Vedrin32.exe"));
    EXPECT_EQ(service.GetHelpFilePath(), dir.str("prog/Vedrin32.fr.chm"));
    // Id 0 with HELP_FINDER opens the contents and leaves a dispatcher in the service.
    service.ShowTopic(0, HELP_FINDER, nullptr);
    ASSERT_NE(service.GetDispatcher(), nullptr);
    // The opener runs on its own; wait for it, or it writes into the folder while the test removes it.
    EXPECT_FALSE(opened().empty());
    // SetHelpFile passes through the language-code rule, so FR equals the current fr and nothing
    // is reset.
    service.SetHelpFile("FR");
    EXPECT_NE(service.GetDispatcher(), nullptr) << "same language changes nothing";
    // DEU becomes de, a different language, so the dispatcher is dropped and the help path is
    // rebuilt for de.
    service.SetHelpFile("DEU");
    EXPECT_EQ(service.GetDispatcher(), nullptr);
    EXPECT_EQ(service.GetLanguageCode(), "de");
    EXPECT_EQ(service.GetHelpFilePath(), dir.str("prog/Vedrin32.de.chm"));

    std::string copy;
    {
        // With the copy flag set, the help is copied into a subfolder of the runtime folder.
        // Destroying the dispatcher at the end of the block deletes the copy.
        HelpDispatcher copied(dir.str("prog/Vedrin32.fr.chm"), &service, true);
        copy = copied.GetPathToShow();
        EXPECT_EQ(fs::path(copy).parent_path().parent_path(), dir.path() / "runtime");
        EXPECT_EQ(quessa::test::readFile(copy), "compiled help");
    }
    EXPECT_FALSE(fs::exists(copy));
    // A source that doesn't exist gives nothing to copy.
    HelpDispatcher missing(dir.str("prog/none.chm"), &service, true);
    EXPECT_EQ(missing.GetPathToShow(), dir.str("prog/none.chm")) << "no copy: the original path";
}

}  // namespace
