// The installer driven through its wizard as a user would: the suite's build installed from a medium
// whose script shows the licence, the folder and the working-folder pages, walked back and forth, ends
// with the same installed tree as the unattended installation of the program by an answer file.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "install/entry_pages.h"
#include "install/install_app.h"
#include "install/licence_page.h"
#include "install/run.h"
#include "install/tests/install_fixture.h"
#include "install/wizard_page.h"
#include "install/wizard_pages.h"
#include "platform/base/process.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

// What the suite's script gains so that every entry page is shown.
const char kWizardSections[] =
    "\n[LICENSETEXT]\nContrat de licence de Vedrin\n\nArticle 1 : usage\n"
    "[WORKINGDIR]\n%PROGFILES%\\Documents Vedrin\nHKCU,Software\\Corvant\\Vedrin\\Setup,WorkDir\n"
    "[WORKINGDIRTEXT]\nDossier des nouveaux documents :\n";

// The installed tree: every file below the root but the medium, with its content, the root's own
// path written as "<root>"; logs by their folder only (their names and lines hold the time of the
// run); the registry's values decoded from hexadecimal, without the file's checksum line.
using Tree = std::map<std::string, std::string>;

std::string Decoded(const std::string& hive)
{
    std::istringstream in(hive);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("end ", 0) == 0)
            continue;
        if (line.rfind("v ", 0) == 0) {
            const std::size_t hex = line.rfind(' ');
            std::string bytes;
            for (std::size_t i = hex + 1; i + 1 < line.size(); i += 2)
                bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            line = line.substr(0, hex + 1) + bytes;
        }
        out += line + "\n";
    }
    return out;
}

Tree InstalledTree(const fs::path& root)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory() || name.rfind("medium/", 0) == 0 || name == "answers.ANS")
            continue;
        if (entry.path().extension() == ".log") {
            tree[entry.path().parent_path().lexically_relative(root).string() + "/<log>"] += "log;";
            continue;
        }
        std::string content = test::TempRoot::Read(entry.path());
        if (name.rfind("registry/", 0) == 0)
            content = Decoded(content);
        content = std::regex_replace(content, std::regex("Install [0-9 -]+\\.log"), "<log>");
        for (std::size_t at; (at = content.find(root.string())) != std::string::npos;)
            content.replace(at, root.string().size(), "<root>");
        tree[name] = content;
    }
    return tree;
}

void MakeMedium(const fs::path& medium)
{
    fs::create_directories(medium);
    for (const char* file : {INSTALL_PROGRAM, VEDRIN32, LIB_DEU, LIB_ENG})
        fs::copy_file(file, medium / fs::path(file).filename(), fs::copy_options::overwrite_existing);
    test::TempRoot::Write(medium / "Install.ini", test::TempRoot::Read(INSTALL_SCRIPT) + kWizardSections);
}

Tree UnattendedInstall()
{
    test::TempRoot root;
    MakeMedium(root / "medium");
    test::TempRoot::Write(root / "answers.ANS", "DstPath = " + (root / "data" / "Vedrin").string() +
                                                    "\nDocPath = " + (root / "data" / "Documents Vedrin").string() +
                                                    "\ndesktopicon=1\n");
    plat::ProcessStart start;
    start.argv = {(root / "medium" / "install").string(), (root / "answers.ANS").string()};
    start.environment = root.Environment();
    start.environment.emplace_back("QT_QPA_PLATFORM", "offscreen");
    start.pipeStderr = true;
    plat::Process process(start);
    const std::string output = process.ReadStderr(65536);
    EXPECT_TRUE(process.Wait(60000));
    EXPECT_EQ(process.GetExitCode(), 0u) << output;
    return InstalledTree(root.Path());
}

void ClickAfter(ui::Dialog& page, int expectedTemplate, int button)
{
    EXPECT_EQ(page.Template().id, expectedTemplate);
    page.GetButton(button)->UserClick();
}

TEST(WizardRun, InteractiveInstallGivesTheTreeOfTheUnattendedOne)
{
    const Tree unattended = UnattendedInstall();
    ASSERT_FALSE(unattended.empty());

    test::TempRoot root;
    MakeMedium(root / "medium");
    test::DefaultAnswers answers;
    ui::HeadlessDriver driver;
    const std::string destination = (root / "data" / "Vedrin").string();
    // Licence, the first page: no way back; accepted.
    driver.Expect([](ui::Dialog& page) {
        EXPECT_FALSE(page.GetButton(WizardPage::kBack)->IsWindowEnabled());
        EXPECT_EQ(page.GetWindowText(), "Installation de Vedrin Vizadubilit\xE9 1.0.0");
        page.GetButton(LicencePage::kAccept)->UserClick();
        ClickAfter(page, 127, LicencePage::kNext);
    });
    // Folder page: back to the licence, which is still accepted, and forward again.
    driver.Expect([](ui::Dialog& page) {
        EXPECT_TRUE(page.GetButton(WizardPage::kBack)->IsWindowEnabled());
        ClickAfter(page, 104, WizardPage::kBack);
    });
    driver.Expect([](ui::Dialog& page) {
        EXPECT_TRUE(page.IsDlgButtonChecked(LicencePage::kAccept));
        ClickAfter(page, 127, LicencePage::kNext);
    });
    driver.Expect([&destination](ui::Dialog& page) {
        EXPECT_EQ(page.GetDlgItemText(DestinationPage::kFolder), destination) << "the default folder";
        ClickAfter(page, 104, ui::IDOK);
    });
    // Working folder: back to the folder page, then on through both.
    driver.Expect([](ui::Dialog& page) { ClickAfter(page, 126, WizardPage::kBack); });
    driver.Expect([](ui::Dialog& page) { ClickAfter(page, 104, ui::IDOK); });
    driver.Expect([&root](ui::Dialog& page) {
        EXPECT_EQ(page.GetDlgItemText(101), (root / "data" / "Documents Vedrin").string());
        ClickAfter(page, 126, ui::IDOK);
    });
    // The end: a desktop icon, no launch; then the folders page.
    driver.Expect([](ui::Dialog& page) {
        EXPECT_TRUE(page.GetDlgItem(1010)->IsWindowVisible()) << "two [AUTOLAUNCH] lines: the launch box";
        if (!page.IsDlgButtonChecked(1009))
            page.GetButton(1009)->UserClick();
        ClickAfter(page, 128, ui::IDOK);
    });
    driver.Expect([&destination](ui::Dialog& page) {
        EXPECT_EQ(page.GetDlgItemText(101), destination);
        ClickAfter(page, 129, ui::IDOK);
    });

    InstallApp app;
    app.sourceFolder = (root / "medium").string() + "/";
    WizardPages pages;
    EXPECT_EQ(RunInstaller(app, pages, {}), kExitCompleted);
    EXPECT_EQ(driver.PendingScripts(), 0u);
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();

    const Tree interactive = InstalledTree(root.Path());
    for (const auto& [name, content] : unattended) {
        const auto found = interactive.find(name);
        if (found == interactive.end())
            ADD_FAILURE() << name << " is missing after the interactive install";
        else
            EXPECT_EQ(found->second, content) << name;
    }
    for (const auto& entry : interactive)
        EXPECT_EQ(unattended.count(entry.first), 1u) << entry.first << " is made by the interactive install only";
}

}  // namespace
}  // namespace inst

namespace inst {
namespace {

// On a German system the language page preselects German; the pages after it come from Parlow.
TEST(WizardRun, GermanSystemChoosesGermanAndThePagesSpeakIt)
{
    test::TempRoot root;
    MakeMedium(root / "medium");
    test::TempRoot::Write(root / "medium" / "Install.ini",
                          test::TempRoot::Read(root / "medium" / "Install.ini") +
                              "[LANGUAGELIST]\n12,F,Fran\xE7" "ais,OK,Annuler,Installation,Choisissez la langue\n"
                              "7,D,Deutsch,OK,Abbrechen,Installation,W\xE4hlen Sie die Sprache\n");
    const char* old = std::getenv("LC_ALL");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    ui::ScriptedServices services;
    ui::SetServices(&services);
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& page) {
        EXPECT_EQ(page.GetListBox(128)->GetCurSel(), 1) << "German preselected";
        ClickAfter(page, 134, ui::IDOK);
    });
    driver.Expect([](ui::Dialog& page) {
        EXPECT_EQ(page.GetDlgItemText(LicencePage::kNext), "Weiter >");
        EXPECT_EQ(page.GetDlgItemText(ui::IDCANCEL), "Abbrechen");
        ClickAfter(page, 127, ui::IDCANCEL);
    });
    services.AnswerMessageBox(ui::IDYES);
    InstallApp app;
    app.sourceFolder = (root / "medium").string() + "/";
    WizardPages pages;
    EXPECT_EQ(RunInstaller(app, pages, {}), kExitCancelled);
    EXPECT_EQ(app.language, 'D');
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text,
              "Die Installation ist noch nicht beendet.\n\nWollen Sie die Installation jetzt abbrechen ?");
    ui::SetServices(nullptr);
    if (saved)
        ::setenv("LC_ALL", saved->c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace inst
