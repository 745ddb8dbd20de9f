// The installer driven through its wizard as a user would: the suite's build installed from a medium
// whose script shows the licence, the folder and the working-folder pages, walked back and forth, ends
// with the same installed tree as the unattended installation of the program by an answer file.
#include <gtest/gtest.h>

#include <optional>

#include "install/entry_pages.h"
#include "install/install_app.h"
#include "install/licence_page.h"
#include "install/run.h"
#include "install/tests/install_fixture.h"
#include "install/tests/wizard_run_fixture.h"
#include "install/wizard_page.h"
#include "install/wizard_pages.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"

namespace inst {
namespace {

using test::InstalledTree;
using test::MakeMedium;
using test::ExpectSameTree;
using test::Tree;
using test::UnattendedInstall;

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

    ExpectSameTree(unattended, InstalledTree(root.Path()));
}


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
