// Quillon run headless against a shared folder made for the test: the configuration checks, the OK
// button's rule, the folder questions and the installation with its files, registry value and entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/registry.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "quillon/launcher_app.h"
#include "quillon/launcher_dlg.h"
#include "quillon/res/resource.h"
#include "quillon/system_folders.h"

extern "C" const rc::Tables* quillon_res_tables();

namespace fs = std::filesystem;
using quessa::test::EnvGuard;
using quessa::test::readFile;
using quessa::test::TempDir;

namespace {

// The CR LF line ends and both quote styles exercise Read's line-end stripping and Clean. This
// text is also expected byte for byte in the local copy.
const char* const kConfig =
    "[Quillon]\r\n"
    "DefaultInstallDir = \"Vedrin Compta\"\r\n"
    "FriendlySoftwareName = \"Vedrin Compta\"\r\n"
    "EXESoftwareName = vedrin32\r\n"
    "RegistryKey = VedrinNet\r\n"
    "DefaultStartMenuDir = 'Corvant Vedrin'\r\n";

class Launcher : public ::testing::Test {
protected:
    // Each test gets a fresh share holding the three files that Install copies for a module named
    // "quillon".
    Launcher() {
        rc::SetProgramModule(*quillon_res_tables());
        ui::SetServices(&services);
        share.write("quillon.ini", kConfig);
        share.write("quillon.bin", "launcher program");
        share.write("vedrin32", "the program on the share");
    }
    // The services object dies with the fixture, so the global pointer to it is cleared.
    ~Launcher() override { ui::SetServices(nullptr); }

    // With no extension on the module, WithExtension yields quillon.ini and quillon.bin beside it
    // in the share.
    std::string Module() const { return share.str("quillon"); }
    std::string Target() const {
        const plat::RegKey key = plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Corvant\\VedrinNet\\Settings");
        // "(none)" tells a missing value apart from an empty one.
        return key.GetString("Target", "(none)");
    }
    std::string LastMessage() const {
        // Empty when no box was shown.
        return services.Calls().empty() ? std::string() : services.Calls().back().messageBox.text;
    }
    // A dialog script: the folder typed, the boxes ticked, OK.
    static ui::HeadlessDriver::Script Choose(std::string folder, std::vector<int> boxes) {
        // Values are captured by copy because the script runs later, inside DoModal.
        return [folder, boxes](ui::Dialog& d) {
            d.SetDlgItemText(IDC_FOLDER, folder);
            for (int box : boxes)
                d.GetButton(box)->UserClick();
            // Clicking OK runs OnOK, so the existing-folder question can still interrupt.
            d.GetButton(ui::IDOK)->UserClick();
        };
    }

    TempDir share;
    TempDir local;
    // These guards point the menu folder, the desktop and the registry's storage into `local`.
    // That keeps every file the installation writes inside the test's own folder.
    EnvGuard data{"XDG_DATA_HOME", local.str("data").c_str()};
    EnvGuard desktop{"XDG_DESKTOP_DIR", local.str("Desktop").c_str()};
    EnvGuard registry{"CORVANT_REGISTRY_DIR", local.str("registry").c_str()};
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

TEST_F(Launcher, MissingOrUnreadableConfigurationIsNamedAndNoDialogShows) {
    // RegistryKey has an empty value, which counts as present, so DefaultStartMenuDir is the key
    // reported. LF line ends are read as well.
    share.write("quillon.ini", "DefaultInstallDir=a\nFriendlySoftwareName=b\nEXESoftwareName=c\nRegistryKey=\n");
    services.AnswerMessageBox(ui::IDOK);
    CLauncherApp app(Module());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(LastMessage(), "Erreur fatale dans le fichier de configuration\n" + share.str("quillon.ini") +
                                 "\n\nLa valeur DefaultStartMenuDir n'a pas \xE9t\xE9 sp\xE9" "cifi\xE9" "e.");
    // The caption is the module's name without an extension.
    EXPECT_EQ(services.Calls().back().messageBox.caption, "quillon");

    fs::remove(share.path() / "quillon.ini");
    services.AnswerMessageBox(ui::IDOK);
    CLauncherApp unread(Module());
    unread.InitInstance();
    EXPECT_EQ(LastMessage(), "Le fichier " + share.str("quillon.ini") + "\nne peut pas \xEAtre lu.");
    // Neither run reached the dialog.
    EXPECT_TRUE(driver.Shown().empty());
}

TEST_F(Launcher, NamesThatLeaveTheirFolderAreRefused) {
    // The appended line wins because a later key replaces an earlier one. Its value contains "/"
    // and "..", so it is not a plain file name.
    share.write("quillon.ini", std::string(kConfig) + "EXESoftwareName = ../../bin/vedrin32\r\n");
    services.AnswerMessageBox(ui::IDOK);
    CLauncherApp app(Module());
    app.InitInstance();
    EXPECT_NE(LastMessage().find("La valeur EXESoftwareName n'est pas un nom de fichier."), std::string::npos);
    EXPECT_TRUE(driver.Shown().empty());
}

TEST_F(Launcher, OkNeedsATickedBoxAndASubfolderNameThatIsNotBlank) {
    struct Case {
        std::vector<int> boxes;
        const char* subfolder;
        bool enabled;
    } cases[] = {
        {{}, "Corvant", false},
        {{IDC_START_MENU_SUBFOLDER}, "", false},
        {{IDC_START_MENU_SUBFOLDER}, "  \t ", false},
        {{IDC_START_MENU_SUBFOLDER}, "Corvant", true},
        {{IDC_DESKTOP}, "", true},
        {{IDC_START_MENU_TOP}, "", true},
        {{IDC_DESKTOP, IDC_START_MENU_SUBFOLDER}, " ", false},
    };
    for (const Case& c : cases) {
        driver.Expect([&c](ui::Dialog& d) {
            // At the start no box is ticked, so OK and the sub-folder edit both begin disabled.
            EXPECT_FALSE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(IDC_SUBFOLDER_NAME)->IsWindowEnabled());
            for (int box : c.boxes)
                d.GetButton(box)->UserClick();
            // Editing fires EN_CHANGE, which re-evaluates the OK button.
            d.GetEdit(IDC_SUBFOLDER_NAME)->UserEdit(c.subfolder, 0);
            EXPECT_EQ(d.GetDlgItem(ui::IDOK)->IsWindowEnabled(), c.enabled) << c.subfolder;
            // Closing without OK makes DoModal return something other than IDOK.
            d.UserClose();
        });
        CLauncherDlg dialog;
        dialog.DoModal();
    }
    // Every queued script was run by a dialog.
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST_F(Launcher, InstallCopiesThreeFilesWritesTargetAndTheChosenEntries) {
    const std::string folder = local.str("Vedrin Compta");
    driver.Expect([this](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_INTRODUCTION), "Installation d'un lanceur pour le logiciel\nVedrin Compta.");
        // The expected default is built the same way, since the program-files folder depends on
        // whether /opt is writable here.
        EXPECT_EQ(d.GetDlgItemText(IDC_FOLDER), GetProgramFilesFolder() + "/Vedrin Compta");
        EXPECT_EQ(d.GetDlgItemText(IDC_SUBFOLDER_NAME), "Corvant Vedrin");
        // The padded name is trimmed by RunDialog, so the menu sub-folder is made without the
        // spaces.
        d.GetEdit(IDC_SUBFOLDER_NAME)->UserEdit("  Corvant Vedrin ", 0);
        Choose(local.str("Vedrin Compta"), {IDC_DESKTOP, IDC_START_MENU_SUBFOLDER})(d);
    });
    // CreateShortcuts does not create the desktop folder, so it is made beforehand.
    fs::create_directories(local.path() / "Desktop");
    CLauncherApp app(Module());
    app.InitInstance();

    // A successful installation shows no box at all.
    EXPECT_TRUE(services.Calls().empty()) << LastMessage();
    EXPECT_EQ(readFile(folder + "/quillon"), "launcher program");
    EXPECT_EQ(readFile(folder + "/quillon.ini"), kConfig);
    EXPECT_EQ(readFile(folder + "/vedrin32"), "the program on the share");
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/quillon").c_str(), &st), 0);
    // The launcher copy must be executable by its owner after the chmod.
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    // The registry holds the program's path on the share.
    EXPECT_EQ(Target(), share.str("vedrin32"));

    const std::string entry = "[Desktop Entry]\nType=Application\nName=Vedrin Compta\nExec=\"" + folder +
                              "/quillon\"\nIcon=" + folder + "/vedrin32\nTerminal=false\n";
    EXPECT_EQ(readFile(local.path() / "Desktop/Vedrin Compta.desktop"), entry);
    EXPECT_EQ(readFile(local.path() / "data/applications/Corvant Vedrin/Vedrin Compta.desktop"), entry);
    // The top-level menu box was not ticked, so no entry appears there.
    EXPECT_FALSE(fs::exists(local.path() / "data/applications/Vedrin Compta.desktop"));
}

TEST_F(Launcher, FailedCopyEndsWithTheSystemTextAndWritesNoTarget) {
    // Without the launcher on the share, the first copy fails with error 2. The later steps never
    // run, so no Target is written.
    fs::remove(share.path() / "quillon.bin");
    driver.Expect(Choose(local.str("Vedrin Compta"), {IDC_START_MENU_TOP}));
    services.AnswerMessageBox(ui::IDOK);
    CLauncherApp app(Module());
    app.InitInstance();
    EXPECT_EQ(LastMessage(), "Erreur lors d'une copie de fichier.\nNo such file or directory (2)\nFichier source : " +
                                 share.str("quillon.bin") + ", \nFichier de destinaton : " + local.str("Vedrin Compta") +
                                 "/quillon");
    EXPECT_EQ(Target(), "(none)");
    EXPECT_FALSE(fs::exists(local.path() / "data/applications/Vedrin Compta.desktop"));
    // Result 2 ends the loop, so the dialog is shown only once.
    EXPECT_EQ(driver.Shown().size(), 1u);
}

TEST_F(Launcher, TargetThatCannotBeWrittenIsReportedAndNoEntryIsMade) {
    // The registry's folder would have to lie below a plain file.
    EnvGuard unwritable("CORVANT_REGISTRY_DIR", (local.str("blocker") + "/registry").c_str());
    local.write("blocker", "a file, not a folder");
    driver.Expect(Choose(local.str("Vedrin Compta"), {IDC_START_MENU_TOP}));
    services.AnswerMessageBox(ui::IDOK);
    CLauncherApp app(Module());
    app.InitInstance();
    EXPECT_EQ(LastMessage(), "La valeur \"Target\" n'a pas pu \xEAtre \xE9" "crite dans la base de registre :\n" +
                                 share.str("vedrin32"));
    EXPECT_FALSE(fs::exists(local.path() / "data/applications/Vedrin Compta.desktop"));
}

TEST_F(Launcher, FolderThatCannotBeMadeShowsTheDialogAgainWithTheEntriesKept) {
    // The parent "missing" does not exist, and create_directory makes only the last level. Install
    // returns 1, and the same dialog opens again.
    const std::string deep = local.str("missing/Vedrin Compta");
    driver.Expect(Choose(deep, {IDC_DESKTOP}));
    driver.Expect([deep](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_FOLDER), deep);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DESKTOP), 1);
        d.UserClose();
    });
    // This answer is for the box about the folder that cannot be made.
    services.AnswerMessageBox(ui::IDOK);
    CLauncherApp app(Module());
    app.InitInstance();
    EXPECT_EQ(LastMessage(), "Le dossier\n" + deep + "\nne peut pas \xEAtre cr\xE9\xE9.");
    EXPECT_EQ(driver.PendingScripts(), 0u);
    EXPECT_EQ(Target(), "(none)");
}

TEST_F(Launcher, ExistingFolderIsAskedAboutAndNoKeepsTheDialogOpen) {
    fs::create_directories(local.path() / "Desktop");
    const std::string folder = local.str("Vedrin Compta");
    fs::create_directories(folder);
    // Answers are used in order: No for the first existing-folder question, which keeps the dialog
    // open, then Yes for the second OK.
    services.AnswerMessageBox(ui::IDNO);
    services.AnswerMessageBox(ui::IDYES);
    driver.Expect([folder](ui::Dialog& d) {
        Choose(folder, {IDC_DESKTOP})(d);
        EXPECT_FALSE(d.IsEnded());  // No: still open
        d.GetButton(ui::IDOK)->UserClick();
    });
    CLauncherApp app(Module());
    app.InitInstance();
    // Only the two questions appear; the desktop folder made above lets the entry be written
    // without an error box.
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[0].messageBox.text,
              "Le dossier \"" + folder + "\"\nexiste d\xE9j\xE0, voulez-vous installer le lanceur dans ce dossier ?");
    // MB_TYPEMASK separates the button set from the icon flag.
    EXPECT_EQ(services.Calls()[0].messageBox.type & ui::MB_TYPEMASK, ui::MB_YESNO);
    EXPECT_EQ(Target(), share.str("vedrin32"));
}

TEST_F(Launcher, BrowsedFolderEndsWithASeparator) {
    // A choice with or without a trailing "/" must end with exactly one.
    for (const std::string& chosen : {local.str("chosen"), local.str("chosen/")}) {
        services.AnswerFolder(chosen);
        driver.Expect([this](ui::Dialog& d) {
            d.GetButton(IDC_BROWSE)->UserClick();
            EXPECT_EQ(d.GetDlgItemText(IDC_FOLDER), local.str("chosen/"));
            d.UserClose();
        });
        CLauncherDlg dialog;
        dialog.m_strProgramFiles = "/opt";
        dialog.DoModal();
        // The browser is asked to start at m_strProgramFiles, with the dialog's instruction text.
        EXPECT_EQ(services.Calls().back().folder.instruction, "Choix du dossier");
        EXPECT_EQ(services.Calls().back().folder.folder, "/opt");
    }
}

}  // namespace
