// Branches of the run sequence, run in-process on a script of the test: the language switches and
// the version checks of an update package.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/install_app.h"
#include "install/registry_lines.h"
#include "install/run.h"
#include "install/tests/install_fixture.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"

// The installer's own resource tables; the Parlow tests compare the German library with them.
extern "C" const rc::Tables* install_rc_tables();

namespace inst {
namespace {

namespace fs = std::filesystem;

// Each test has its own root and default message answers; app_ is rebuilt by every Run.
class RunSequenceTest : public ::testing::Test {
protected:
    // A fresh InstallApp drops the state of a previous run in the same test; the script is written
    // as Install.ini of the medium, and the default Pages are used.
    int Run(const std::string& script, const std::vector<std::string>& arguments)
    {
        app_ = std::make_unique<InstallApp>();
        app_->sourceFolder = (root_ / "medium").string() + "/";
        test::TempRoot::Write(root_ / "medium" / "Install.ini", script);
        Pages pages;
        return RunInstaller(*app_, pages, arguments);
    }
    // True when any message shown so far contains the text.
    bool Shown(const std::string& part) const
    {
        for (const std::string& text : answers_.texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    test::TempRoot root_;
    test::DefaultAnswers answers_;
    std::unique_ptr<InstallApp> app_;
};

// [VERSION] is the version the update brings, [PATCH] the minimum installed one, and INSTALLDIR
// names the registry value that holds the installed folder.
constexpr const char* kUpdate =
    "[TITLE]\nUpdate\n[VERSION]\n5.3.0\n[PATCH]\n5.2.9\n[STRINGS]\nVEDRINREG=Software\\T\n"
    "[SYSSTRINGS]\nINSTALLDIR=HKLM,Software\\T\\Setup,InstallDir\n";

TEST_F(RunSequenceTest, LastLanguageSwitchWins)
{
    // [TITLE.E] replaces [TITLE] when the language is E; the [EXTENSIONONLY] form needs no [SIZE].
    const std::string script = "[TITLE]\nT\n[TITLE.E]\nEnglish\n[SUCCESSTEXT]\ndone\n[EXTENSIONONLY]\n.a\nb\nc\n";
    // Of /D and /E the later switch decides.
    Run(script, {"/D", "/E"});
    EXPECT_EQ(app_->language, 'E');
    EXPECT_EQ(app_->script.Text("[TITLE]"), "English");
    Run(script, {"/d"});
    EXPECT_EQ(app_->language, 'F') << "a lower-case switch is none; one language needs no page";
}

TEST_F(RunSequenceTest, PassiveRunWithoutDefaultLanguageEnds)
{
    app_ = std::make_unique<InstallApp>();
    // [LANGUAGELIST] has two entries, so a language page would be needed, but the options file
    // named by [CMDLINEFILE] asks for a passive run, and without a default language the run ends
    // cancelled.
    const std::string script = "[TITLE]\nT\n[SUCCESSTEXT]\ndone\n[EXTENSIONONLY]\n.a\nb\nc\n[LANGUAGELIST]\nFr\nDe\n"
                               "[CMDLINEFILE]\nopts.txt\n";
    test::TempRoot::Write(plat::PrivateTempFolder("install") / "opts.txt", "-passive\n");
    EXPECT_EQ(Run(script, {}), kExitCancelled);
    EXPECT_EQ(app_->language, 0);
}

TEST_F(RunSequenceTest, UpdateComparesTheFirstTwoNumbersWithTheMinimum)
{
    fs::create_directories(root_ / "installed");
    WriteRegistryLine("HKLM,Software\\T\\Setup,InstallDir,," + (root_ / "installed").string());
    WriteRegistryLine("HKLM,Software\\T\\Setup,Version,,5.2.1");
    // Only the first two numbers are compared: installed 5.2.1 and minimum 5.2.9 both give 5.2, so
    // the update goes on.
    EXPECT_EQ(Run(kUpdate, {}), kExitCompleted);
    EXPECT_TRUE(Shown("La mise \xE0 jour a \xE9t\xE9 install\xE9" "e."));

    answers_.texts.clear();
    // 5.1.9 gives 5.1, below 5.2, so the run fails and the message names both versions.
    WriteRegistryLine("HKLM,Software\\T\\Setup,Version,,5.1.9");
    EXPECT_EQ(Run(kUpdate, {}), kExitFailed);
    EXPECT_TRUE(Shown("version 5.2.9 du logiciel"));
    EXPECT_TRUE(Shown("Version install\xE9 actuellement: 5.1.9"));
}

TEST_F(RunSequenceTest, SameVersionIsAskedOnceAndUnattendedNotAtAll)
{
    fs::create_directories(root_ / "installed");
    WriteRegistryLine("HKLM,Software\\T\\Setup,InstallDir,," + (root_ / "installed").string());
    // The installed version equals the update's 5.3.0, so the user is asked about reinstalling.
    WriteRegistryLine("HKLM,Software\\T\\Setup,Version,,5.3.0");
    EXPECT_EQ(Run(kUpdate, {}), kExitFailed) << "the question's default answer is No";
    EXPECT_TRUE(Shown("Voulez-vous vraiment r\xE9installer la version 5.3.0 ?"));

    answers_.texts.clear();
    // An answer file given as argument makes the run unattended; the question is skipped and the
    // run completes.
    test::TempRoot::Write(root_ / "a.ANS", "desktopicon=0\n");
    EXPECT_EQ(Run(kUpdate, {(root_ / "a.ANS").string()}), kExitCompleted);
    EXPECT_FALSE(Shown("Voulez-vous vraiment"));
}

TEST_F(RunSequenceTest, NetworkInstallationCopiesTheWholeMedium)
{
    test::TempRoot::Write(root_ / "medium" / "Instmain.exe", "installer");
    test::TempRoot::Write(root_ / "medium" / "sub" / "data.txt", "data");
    test::TempRoot::Write(root_ / "a.ANS", "dstpath=" + (root_ / "server").string() + "\n");
    // [NETINSTALL] copies the whole medium into the answer file's dstpath: Instmain.exe also
    // appears as Install.exe, the copied Install.ini loses [NETINSTALL], and the uninstall file
    // lists each copied file after .D.
    const std::string script = "[NETINSTALL]\n[TITLENET]\nServer\n[SIZE]\n1\n[DEFAULTDIRNET]\n/srv/x\n"
                               "[UNINSTALLFILE]\nu.eui\n[INSTALLDIRTEXT]\nx\n[SOFTNAME]\nS\n";
    EXPECT_EQ(Run(script, {(root_ / "a.ANS").string()}), kExitCompleted);
    EXPECT_EQ(test::TempRoot::Read(root_ / "server" / "Install.exe"), "installer");
    EXPECT_EQ(test::TempRoot::Read(root_ / "server" / "Instmain.exe"), "installer");
    EXPECT_EQ(test::TempRoot::Read(root_ / "server" / "sub" / "data.txt"), "data");
    EXPECT_EQ(test::TempRoot::Read(root_ / "server" / "Install.ini").find("[NETINSTALL]"), std::string::npos);
    EXPECT_NE(test::TempRoot::Read(root_ / "server" / "u.eui").find(".D" + (root_ / "server/sub/data.txt").string()),
              std::string::npos);
    EXPECT_FALSE(app_->completed) << "an unattended network installation is not marked completed";
}

TEST_F(RunSequenceTest, GermanTextsComeFromParlowAndAMissingLibraryLeavesFrench)
{
    fs::create_directories(root_ / "installed");
    WriteRegistryLine("HKLM,Software\\T\\Setup,InstallDir,," + (root_ / "installed").string());
    WriteRegistryLine("HKLM,Software\\T\\Setup,Version,,5.1.9");
    // /D loads the German library, so the version message comes in German; /E finds no library and
    // the messages stay French.
    EXPECT_EQ(Run(kUpdate, {"/D"}), kExitFailed);
    EXPECT_TRUE(Shown("Sie m\xFCssen zuerst die Version 5.2.9 installieren"));
    answers_.texts.clear();
    EXPECT_EQ(Run(kUpdate, {"/E"}), kExitFailed) << "no English library is delivered";
    EXPECT_TRUE(Shown("Vous devez d'abord installer au moins la\nversion 5.2.9"));
}

// Pages that answer from a list and note what they were shown.
class ScriptedPages : public Pages {
public:
    explicit ScriptedPages(std::vector<int> answers) : answers_(std::move(answers)) {}
    // Each call notes the page and its first flag, then answers the front of the list and drops
    // it, or Next once the list is empty.
    int ShowPage(InstallApp&, PageKind kind, bool first) override
    {
        shown.emplace_back(kind, first);
        const int answer = answers_.empty() ? kPageNext : answers_.front();
        if (!answers_.empty())
            answers_.erase(answers_.begin());
        return answer;
    }
    std::vector<std::pair<PageKind, bool>> shown;

private:
    std::vector<int> answers_;
};

TEST_F(RunSequenceTest, PagesAreWalkedByTheirButtons)
{
    app_ = std::make_unique<InstallApp>();
    app_->sourceFolder = (root_ / "medium").string() + "/";
    test::TempRoot::Write(root_ / "medium" / "Install.ini",
                          "[TITLE]\nT\n[SIZE]\n1\n[DEFAULTDIR]\n" + (root_ / "app").string() +
                              "\n[UNINSTALLFILE]\nu.eui\n[INSTALLDIRTEXT]\nx\n[SOFTNAME]\nS\n[LICENSETEXT]\nTerms\n");
    // Next on Licence goes to Folders, Back returns to Licence, two Nexts reach WorkingFolder, and
    // Quit there ends the run cancelled; only the licence page is shown with first set.
    ScriptedPages pages({kPageNext, kPageBack, kPageNext, kPageNext, kPageQuit});
    EXPECT_EQ(RunInstaller(*app_, pages, {}), kExitCancelled);
    using Shown = std::vector<std::pair<PageKind, bool>>;
    EXPECT_EQ(pages.shown, (Shown{{PageKind::Licence, true}, {PageKind::Folders, false}, {PageKind::Licence, true},
                                  {PageKind::Folders, false}, {PageKind::WorkingFolder, false}}));
}

TEST(Parlow, EveryStringOfTheInstallerHasItsGermanText)
{
    // Loads the German library by its file name; the test cannot go on without it.
    const rc::ModulePtr german = rc::LoadLibraryModule("libparlow.so");
    ASSERT_TRUE(german);
    const auto& french = install_rc_tables()->strings;
    // Every French string id must have a German text; with equal counts the German table holds no
    // other ids.
    for (const auto& [id, text] : french)
        EXPECT_NE(german->FindString(id), nullptr) << id;
    EXPECT_EQ(german->GetTables().strings.size(), french.size());
    // Id 40000 is checked for its exact German text.
    EXPECT_EQ(*german->FindString(40000), "Corvant Installation");
}

TEST(Parlow, EveryPageOfTheInstallerHasItsGermanTemplateWithTheSameControls)
{
    const rc::ModulePtr german = rc::LoadLibraryModule("libparlow.so");
    ASSERT_TRUE(german);
    const auto& french = install_rc_tables()->dialogs;
    // For each listed page both tables must hold it, and its control ids must match in the same
    // order.
    for (const int id : {104, 121, 122, 124, 126, 127, 128, 129, 130, 133, 134, 135, 155}) {
        const auto page = std::find_if(french.begin(), french.end(), [id](const auto& d) { return d.id == id; });
        ASSERT_NE(page, french.end()) << "French page " << id;
        const rc::DialogTemplate* translated = german->FindDialog(id);
        ASSERT_NE(translated, nullptr) << "German page " << id;
        std::vector<int> frenchIds, germanIds;
        for (const auto& control : page->controls)
            frenchIds.push_back(control.id);
        for (const auto& control : translated->controls)
            germanIds.push_back(control.id);
        EXPECT_EQ(germanIds, frenchIds) << "page " << id;
    }
    // The two tables must also hold the same number of pages.
    EXPECT_EQ(german->GetTables().dialogs.size(), french.size());
    // Texts the pages share, each in its language.
    EXPECT_EQ(german->FindDialog(104)->FindControl(117)->text, "< &Zur\xFC" "ck");
    EXPECT_EQ(german->FindDialog(104)->FindControl(1)->text, "&Weiter >");
    EXPECT_EQ(german->FindDialog(126)->FindControl(1)->text, "Installieren");
    EXPECT_EQ(german->FindDialog(127)->FindControl(1010)->text, "Ich akzeptiere die obenstehende Lizenzvereinbarung");
}

}  // namespace
}  // namespace inst
