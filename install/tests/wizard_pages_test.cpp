// The wizard's pages played by a script as the user: the page base (first page, going back without
// checks, the quit question, the caption and the picture), the folder pages with their sub-folder
// rule and refusals, the licence page, the update pages, the progress page and the end pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "install/end_pages.h"
#include "install/entry_pages.h"
#include "install/folder_chooser.h"
#include "install/install_app.h"
#include "install/licence_page.h"
#include "install/page_picture.h"
#include "install/progress_page.h"
#include "install/removed_files_page.h"
#include "install/tests/install_fixture.h"
#include "install/wizard_page.h"
#include "install/wizard_pages.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

class WizardPagesTest : public ::testing::Test {
protected:
    WizardPagesTest()
    {
        // Scripted services replace the real message boxes and folder choosers. They hand out
        // queued answers in order and record each call. The destructor unsets them.
        ui::SetServices(&services_);
        app_.script.Text("[DEFAULTDIR]") = (root_ / "data" / "Vedrin").string();
        app_.script.List("[INSTALLDIRTEXT]") = {"Vedrin sera install\xE9 dans le dossier suivant."};
        // The second entry of the working-folder list is a registry location written as
        // comma-separated fields.
        app_.script.List("[WORKINGDIR]") = {(root_ / "data" / "Documents").string(), "HKCU,Software\\X,Dir"};
        app_.script.List("[WORKINGDIRTEXT]") = {"Dossier des documents :"};
        // workingFolder is held with a trailing slash, matching the form the working-folder test
        // expects after a choice.
        app_.workingFolder = (root_ / "data" / "Documents").string() + "/";
        // The wizard caption is global, so it is cleared here and in the destructor; otherwise a
        // caption set by one test would reach the next.
        SetWizardCaption("");
    }
    ~WizardPagesTest() override
    {
        ui::SetServices(nullptr);
        SetWizardCaption("");
    }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        // Only message-box calls are kept; folder-chooser calls are skipped.
        for (const ui::ServiceCall& call : services_.Calls())
            if (call.kind == ui::ServiceCall::Kind::MessageBox)
                texts.push_back(call.messageBox.text);
        return texts;
    }
    static void Type(ui::Dialog& page, int id, const std::string& text)
    {
        // Sets the edit's text directly. The update-folder test uses UserType where the effect of
        // typing itself must be seen.
        page.GetEdit(id)->SetWindowText(text);
    }

    test::TempRoot root_;
    InstallApp app_;
    // The driver runs the function given to Expect on the next page shown modally, acting as the
    // user.
    ui::HeadlessDriver driver_;
    ui::ScriptedServices services_;
    WizardPages pages_;
};

TEST_F(WizardPagesTest, FirstPageHasNoWayBackAndLaterPagesHave)
{
    for (const bool first : {true, false}) {
        driver_.Expect([first](ui::Dialog& page) {
            EXPECT_EQ(page.Template().id, 104);
            // The back button is disabled on the first page and enabled on any later one.
            EXPECT_EQ(page.GetButton(WizardPage::kBack)->IsWindowEnabled(), !first);
            page.GetButton(ui::IDCANCEL)->UserClick();
        });
        // The queued yes answers the quit question that the cancel click raises.
        services_.AnswerMessageBox(ui::IDYES);
        EXPECT_EQ(pages_.ShowPage(app_, PageKind::Folders, first), kPageQuit);
    }
}

TEST_F(WizardPagesTest, BackKeepsWhatWasTypedAndRunsNoCheck)
{
    driver_.Expect([](ui::Dialog& page) {
        Type(page, DestinationPage::kFolder, "not a folder");
        page.GetButton(WizardPage::kBack)->UserClick();
    });
    EXPECT_EQ(pages_.ShowPage(app_, PageKind::Folders, false), kPageBack);
    // No message box appears, even though the typed text is not a folder.
    EXPECT_TRUE(Messages().empty()) << "going back checks nothing";
    driver_.Expect([](ui::Dialog& page) {
        EXPECT_EQ(page.GetDlgItemText(DestinationPage::kFolder), "not a folder") << "the page shows it again";
        page.GetButton(WizardPage::kBack)->UserClick();
    });
    EXPECT_EQ(pages_.ShowPage(app_, PageKind::Folders, false), kPageBack);
}

TEST_F(WizardPagesTest, QuitQuestionNoLeavesThePageAsTyped)
{
    driver_.Expect([](ui::Dialog& page) {
        Type(page, DestinationPage::kFolder, "/somewhere/else");
        // Escape asks the same quit question as cancel; answered No, the page stays open with the
        // typed folder.
        page.UserKey(ui::VK_ESCAPE);
        EXPECT_FALSE(page.IsEnded());
        EXPECT_EQ(page.GetDlgItemText(DestinationPage::kFolder), "/somewhere/else");
        page.GetButton(ui::IDCANCEL)->UserClick();
    });
    services_.AnswerMessageBox(ui::IDNO);
    // The answers are used in order: No for the escape, then Yes for the cancel.
    services_.AnswerMessageBox(ui::IDYES);
    EXPECT_EQ(pages_.ShowPage(app_, PageKind::Folders, true), kPageQuit);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], app_.String(40020));
    // The question's type makes the second button, No, the default.
    EXPECT_EQ(services_.Calls()[0].messageBox.type, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2);
}

TEST_F(WizardPagesTest, CaptionAndPicture)
{
    DestinationPage page(app_);
    driver_.Expect([](ui::Dialog& shown) {
        // With no wizard caption set, the page keeps the title from its template.
        EXPECT_EQ(shown.GetWindowText(), "Dialog") << "no wizard caption: the template's";
        shown.GetButton(WizardPage::kBack)->UserClick();
    });
    page.DoModal();
    SetWizardCaption("Installation de Vedrin 1.0");
    driver_.Expect([](ui::Dialog& shown) {
        EXPECT_EQ(shown.GetWindowText(), "Installation de Vedrin 1.0");
        shown.GetButton(WizardPage::kBack)->UserClick();
    });
    page.DoModal();

    // Pairs of page-image index and picture number. The indexes 7 and -1, outside 0 to 4, fall
    // back to the same picture as index 1.
    const std::pair<int, int> images[] = {{0, 103}, {1, 143}, {2, 151}, {3, 144}, {4, 152}, {7, 143}, {-1, 143}};
    for (const auto& [index, picture] : images) {
        SelectPageImage(index);
        EXPECT_EQ(PageImage(), picture) << index;
        EXPECT_FALSE(PageArtwork(PageImage()).pixels.empty());
    }
}

TEST_F(WizardPagesTest, SubFolderRule)
{
    struct Case {
        const char* chosen;
        const char* subdir;
        const char* result;
    };
    const Case cases[] = {
        {"/opt", "Vedrin", "/opt/Vedrin"},
        {"/opt/", "Vedrin", "/opt/Vedrin"},
        {"/opt/vedrin", "Vedrin", "/opt/vedrin"},           // the last component begins with it
        {"/opt/VedrinPro", "Vedrin", "/opt/VedrinPro"},
        {"/opt/Vedr", "Vedrin", "/opt/Vedr/Vedrin"},
        {"/", "Vedrin", "/Vedrin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendSubfolder(c.chosen, c.subdir), c.result) << c.chosen;
    // BrowseStart drops the last component. A top-level folder falls back to "/", and a path with
    // no slash is returned as it is.
    EXPECT_EQ(BrowseStart("/opt/Produit/X"), "/opt/Produit");
    EXPECT_EQ(BrowseStart("/opt"), "/");
    EXPECT_EQ(BrowseStart("Produit"), "Produit");

    // "Parcourir..." opens on the parent of the typed folder; a chosen folder gets the default's last
    // component; a cancelled choice leaves the field.
    services_.AnswerFolder((root_ / "apps").string());
    // The two browse clicks below take these answers in order: root_/apps first, then nullopt,
    // which stands for a cancelled choice.
    services_.AnswerFolder(std::nullopt);
    driver_.Expect([this](ui::Dialog& page) {
        page.GetButton(WizardPage::kBrowse)->UserClick();
        EXPECT_EQ(page.GetDlgItemText(DestinationPage::kFolder), (root_ / "apps" / "Vedrin").string());
        page.GetButton(WizardPage::kBrowse)->UserClick();
        EXPECT_EQ(page.GetDlgItemText(DestinationPage::kFolder), (root_ / "apps" / "Vedrin").string());
        page.GetButton(WizardPage::kBack)->UserClick();
    });
    pages_.ShowPage(app_, PageKind::Folders, false);
    ASSERT_EQ(services_.Calls().size(), 2u);
    // The first chooser opened on root_/data, the parent of the default root_/data/Vedrin. The
    // second opened on root_/apps, the parent of the folder the first choice had filled in.
    EXPECT_EQ(services_.Calls()[0].folder.folder, (root_ / "data").string());
    EXPECT_EQ(services_.Calls()[1].folder.folder, (root_ / "apps").string());
}

TEST_F(WizardPagesTest, BadFoldersAreRefusedAndAnUnattendedRunTurnsInteractive)
{
    // The root, a relative path, a drive-letter path and /ab are refused, and /opt/Vedrin is
    // accepted.
    for (const auto& [folder, acceptable] : std::vector<std::pair<std::string, bool>>{
             {"/opt/Vedrin", true}, {"/ab", false}, {"/", false}, {"relative/dir", false}, {"C:\\Vedrin", false}})
        EXPECT_EQ(IsAcceptableDestination(folder), acceptable) << folder;

    // The unattended answer is relative, so the page is shown after all. The two OK answers go to
    // the two refusals: one for that answer and one for also//bad.
    app_.unattended = true;
    app_.answers.dstPath = "relative";
    const std::string good = (root_ / "data" / "Chosen").string();
    driver_.Expect([&good](ui::Dialog& page) {
        Type(page, DestinationPage::kFolder, "also//bad");
        page.GetButton(ui::IDOK)->UserClick();
        EXPECT_FALSE(page.IsEnded()) << "the page's own check refuses it";
        Type(page, DestinationPage::kFolder, good);
        page.GetButton(ui::IDOK)->UserClick();
    });
    services_.AnswerMessageBox(ui::IDOK);
    services_.AnswerMessageBox(ui::IDOK);
    EXPECT_EQ(pages_.ShowPage(app_, PageKind::Folders, true), kPageNext);
    // Once the page had to be shown, the run is no longer unattended.
    EXPECT_FALSE(app_.unattended);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(app_.destination, good);
    // The accepted folder is created as well as stored.
    EXPECT_TRUE(fs::is_directory(good));
}

TEST_F(WizardPagesTest, WorkingFolderThatIsAFileIsRefusedThenChosen)
{
    app_.destination = (root_ / "data" / "Vedrin").string();
    const fs::path file = root_ / "data" / "taken";
    test::TempRoot::Write(file, "x");
    app_.unattended = true;
    app_.answers.docPath = file.string();
    driver_.Expect([this](ui::Dialog& page) {
        EXPECT_EQ(page.Template().id, 126);
        EXPECT_EQ(page.GetDlgItemText(WorkingFolderPage::kProgramFolder), app_.destination);
        // Control 122 stays hidden on this page, and the OK button is drawn bold (weight 700).
        EXPECT_FALSE(page.GetDlgItem(122)->IsWindowVisible()) << "no name field";
        EXPECT_EQ(page.GetButton(ui::IDOK)->GetFont().weight, 700);
        Type(page, WorkingFolderPage::kFolder, (root_ / "data" / "Docs").string());
        page.GetButton(ui::IDOK)->UserClick();
    });
    services_.AnswerMessageBox(ui::IDOK);
    EXPECT_EQ(pages_.ShowPage(app_, PageKind::WorkingFolder, false), kPageNext);
    ASSERT_EQ(Messages().size(), 1u);
    // The refusal message is string 41030 formatted with the path of the file that took the
    // folder's place.
    EXPECT_EQ(Messages()[0], app_.FormatString(41030, {file.string()}));
    // The chosen working folder is stored with a trailing slash.
    EXPECT_EQ(app_.workingFolder, (root_ / "data" / "Docs").string() + "/");
    EXPECT_TRUE(fs::is_directory(root_ / "data" / "Docs"));
}

TEST_F(WizardPagesTest, LicencePageRemembersItsBoxAndKeepsEmptyLines)
{
    const std::vector<std::string> lines = {"Contrat", "", "Article 1"};
    // LicenceText puts "\r\n" before every line, so the text opens with a line break and an empty
    // line stays as an empty line.
    EXPECT_EQ(LicenceText(lines), "\r\nContrat\r\n\r\nArticle 1");
    LicencePage page(app_, lines);
    driver_.Expect([](ui::Dialog& shown) {
        EXPECT_EQ(shown.GetDlgItemText(LicencePage::kText), "\r\nContrat\r\n\r\nArticle 1");
        EXPECT_FALSE(shown.GetDlgItem(LicencePage::kUnused)->IsWindowVisible());
        // Next stays disabled until the acceptance box is ticked.
        EXPECT_FALSE(shown.GetButton(LicencePage::kNext)->IsWindowEnabled());
        shown.GetButton(LicencePage::kAccept)->UserClick();
        EXPECT_TRUE(shown.GetButton(LicencePage::kNext)->IsWindowEnabled());
        shown.GetButton(LicencePage::kNext)->UserClick();
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    driver_.Expect([](ui::Dialog& shown) {
        EXPECT_TRUE(shown.IsDlgButtonChecked(LicencePage::kAccept)) << "back from the next page: still accepted";
        EXPECT_TRUE(shown.GetButton(LicencePage::kNext)->IsWindowEnabled());
        shown.GetButton(LicencePage::kAccept)->UserClick();
        EXPECT_FALSE(shown.GetButton(LicencePage::kNext)->IsWindowEnabled()) << "unticking disables at once";
        shown.GetButton(WizardPage::kBack)->UserClick();
    });
    EXPECT_EQ(page.DoModal(), WizardPage::kResultBack);
    // The box was unticked before going back, so accepted ends false.
    EXPECT_FALSE(page.accepted);
}

TEST_F(WizardPagesTest, UpdateFolderPageWarnsAboutAnUnreachableFolder)
{
    UpdateFolderPage listPage(app_);
    // A value holding ';' is a list of folders, and no warning is shown for it.
    listPage.workDir = "/gone/a;/gone/b";
    driver_.Expect([](ui::Dialog& page) {
        EXPECT_FALSE(page.GetDlgItem(UpdateFolderPage::kWarningText)->IsWindowVisible());
        page.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(listPage.DoModal(), ui::IDOK) << "a list of folders is taken as it is";

    UpdateFolderPage page(app_);
    page.workDir = (root_ / "gone").string();
    const std::string other = (root_ / "data" / "New").string();
    const std::string gone = (root_ / "gone").string();
    driver_.Expect([&other, &gone](ui::Dialog& shown) {
        EXPECT_TRUE(shown.GetDlgItem(UpdateFolderPage::kWarningText)->IsWindowVisible());
        // An unreachable folder shows the warning and disables OK until something is typed.
        EXPECT_FALSE(shown.GetButton(ui::IDOK)->IsWindowEnabled());
        shown.GetEdit(UpdateFolderPage::kFolder)->UserType("x");
        EXPECT_TRUE(shown.GetButton(ui::IDOK)->IsWindowEnabled()) << "typing enables Installer";
        Type(shown, UpdateFolderPage::kFolder, gone);
        shown.GetButton(ui::IDOK)->UserClick();
        EXPECT_FALSE(shown.IsEnded());
        // Submitting the same unreachable folder again keeps the page open and disables OK again.
        EXPECT_FALSE(shown.GetButton(ui::IDOK)->IsWindowEnabled()) << "the same unusable folder";
        Type(shown, UpdateFolderPage::kFolder, other);
        shown.GetButton(ui::IDOK)->UserClick();
    });
    services_.AnswerMessageBox(ui::IDOK);
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], app_.FormatString(41055, {gone, gone}));
    // The folder must appear in the message with a line break after it, showing that both format
    // arguments were used.
    EXPECT_NE(Messages()[0].find(gone + "\npuisse"), std::string::npos) << "the folder in both places";
    EXPECT_TRUE(fs::is_directory(other));
}

TEST_F(WizardPagesTest, UpdatePageNamesTheProductAndItsVersion)
{
    for (const auto& [version, line] : std::vector<std::pair<std::string, std::string>>{
             {"2.1", "Vedrin version 2.1"}, {"", "Vedrin"}}) {
        UpdatePage page(app_);
        page.productName = "Vedrin";
        page.version = version;
        page.folder = "/opt/Vedrin";
        driver_.Expect([&line](ui::Dialog& shown) {
            EXPECT_EQ(shown.GetDlgItemText(UpdatePage::kProduct), line);
            EXPECT_EQ(shown.GetDlgItemText(UpdatePage::kFolder), "/opt/Vedrin");
            shown.GetButton(ui::IDOK)->UserClick();
        });
        EXPECT_EQ(page.DoModal(), ui::IDOK);
    }
}

TEST_F(WizardPagesTest, ProgressClampsAndMovesOnce)
{
    ProgressPage page(app_);
    std::vector<int> moves;
    page.onMove = [&moves](int percent) { moves.push_back(percent); };
    ASSERT_TRUE(page.CreateModeless());
    auto* bar = page.Item<ui::Progress>(ProgressPage::kBar);
    ASSERT_NE(bar, nullptr);
    // SetProgress clamps to 0 to 100, so 150 shows as 100 and -5 as 0.
    page.SetProgress(150);
    EXPECT_EQ(bar->GetPos(), 100);
    page.SetProgress(-5);
    EXPECT_EQ(bar->GetPos(), 0);
    page.SetProgress(40);
    page.SetProgress(40);
    EXPECT_EQ(bar->GetPos(), 40);
    // onMove fires only when the position changes. The second 40 adds nothing, leaving the three
    // moves 100, 0 and 40.
    EXPECT_EQ(moves, (std::vector<int>{100, 0, 40})) << "an equal value does not move the bar";
    page.SetStatus(40029);
    EXPECT_EQ(page.GetDlgItemText(ProgressPage::kStatus), "Copie les fichiers...");
    page.DestroyWindow();
}

TEST_F(WizardPagesTest, LaunchBoxOnlyWithExactlyTwoLines)
{
    for (const std::size_t count : {1u, 2u, 3u}) {
        const std::vector<std::string> launch(count, "Lancer Vedrin");
        SuccessPage page(app_, launch);
        page.desktopCaption = "Cr\xE9" "er une ic\xF4ne sur le bureau";
        page.desktopIcon = 1;
        driver_.Expect([count](ui::Dialog& shown) {
            // The launch box is shown only when there are exactly two launch lines; with one or
            // three it stays hidden.
            EXPECT_EQ(shown.GetDlgItem(SuccessPage::kLaunch)->IsWindowVisible(), count == 2) << count;
            EXPECT_TRUE(shown.IsDlgButtonChecked(SuccessPage::kDesktopIcon));
            shown.UserKey(ui::VK_ESCAPE);
            // Escape does not close the end page.
            EXPECT_FALSE(shown.IsEnded()) << "the end page is left with OK only";
            if (count == 2)
                shown.GetButton(SuccessPage::kLaunch)->UserClick();
            shown.GetButton(SuccessPage::kDesktopIcon)->UserClick();
            shown.GetButton(ui::IDOK)->UserClick();
        });
        EXPECT_EQ(page.DoModal(), ui::IDOK);
        // desktopIcon started at 1 and was unticked by the click, so it ends 0. launch becomes 1
        // only when its box was clicked.
        EXPECT_EQ(page.desktopIcon, 0);
        EXPECT_EQ(page.launch, count == 2 ? 1 : 0);
    }
}

TEST_F(WizardPagesTest, FoldersPageShowsWhatItHas)
{
    FoldersPage bare(app_);
    bare.programDir = "/opt/Vedrin";
    driver_.Expect([](ui::Dialog& shown) {
        EXPECT_EQ(shown.GetDlgItemText(FoldersPage::kProgramFolder), "/opt/Vedrin");
        // An empty examples folder and an empty web address hide their controls.
        EXPECT_FALSE(shown.GetDlgItem(FoldersPage::kExamplesFolder)->IsWindowVisible());
        EXPECT_FALSE(shown.GetDlgItem(FoldersPage::kWebButton)->IsWindowVisible());
        shown.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(bare.DoModal(), ui::IDOK);

    FoldersPage full(app_);
    full.examplesDir = "/home/u/Documents/Exemples";
    full.webAddress = "www.example.org/maj";
    full.buttonText = "Mises \xE0 jour";
    driver_.Expect([](ui::Dialog& shown) {
        EXPECT_TRUE(shown.GetDlgItem(FoldersPage::kExamplesFolder)->IsWindowVisible());
        EXPECT_EQ(shown.GetDlgItemText(FoldersPage::kWebButton), "Mises \xE0 jour");
        shown.GetButton(ui::IDOK)->UserClick();
    });
    full.DoModal();
    EXPECT_EQ(full.url, "http://www.example.org/maj");
}

TEST_F(WizardPagesTest, RemovedFilesWarningStaysForItsFirstTwentySeconds)
{
    const std::vector<std::string> files = {"/media/cd/vedrin32", "/media/cd/libvizadu-deu.so"};
    RemovedFilesPage page(app_, files);
    driver_.Expect([](ui::Dialog& shown) {
        // Each removed file is followed by "\r\n", the last one included.
        EXPECT_EQ(shown.GetDlgItemText(RemovedFilesPage::kList), "/media/cd/vedrin32\r\n/media/cd/libvizadu-deu.so\r\n");
        EXPECT_FALSE(shown.GetButton(ui::IDOK)->IsWindowEnabled());
        shown.UserKey(ui::VK_ESCAPE);
        // Headless time is advanced by hand. At 19000 ms, escape and close are both ignored and OK
        // stays disabled.
        ui::HeadlessDriver::AdvanceTime(19000);
        shown.UserClose();
        EXPECT_FALSE(shown.IsEnded()) << "the warning cannot be dismissed yet";
        // Another 1000 ms reaches 20000 ms, which enables OK. Escape then ends the page, and
        // DoModal returns IDOK.
        ui::HeadlessDriver::AdvanceTime(1000);
        EXPECT_TRUE(shown.GetButton(ui::IDOK)->IsWindowEnabled());
        shown.UserKey(ui::VK_ESCAPE);
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
}

TEST_F(WizardPagesTest, NetworkSuccessShowsEveryFinalLine)
{
    const std::vector<std::string> lines = {"Vedrin est install\xE9 sur le serveur.", "", "Installez les postes."};
    NetworkSuccessPage page(app_, lines);
    driver_.Expect([](ui::Dialog& shown) {
        EXPECT_EQ(shown.GetDlgItemText(NetworkSuccessPage::kText),
                  "Vedrin est install\xE9 sur le serveur.\n\nInstallez les postes.\n");
        EXPECT_FALSE(shown.GetDlgItem(NetworkSuccessPage::kHelp)->IsWindowVisible());
        shown.UserKey(ui::VK_ESCAPE);
    });
    // Escape ends this page, and DoModal returns IDCANCEL rather than IDOK.
    EXPECT_EQ(page.DoModal(), ui::IDCANCEL);
}

TEST_F(WizardPagesTest, UpdatePageAsksBeforeReinstallingTheSameVersion)
{
    app_.previousFound = true;
    app_.previousVersion = "1.0.0";
    app_.script.Text("[VERSION]") = "1.0.0";
    // The double space in the product name is collapsed when the page shows it.
    app_.script.Text("[SOFTNAME]") = "Vedrin  Vizadubilit\xE9";
    app_.destination = "/opt/Vedrin";
    driver_.Expect([](ui::Dialog& page) {
        EXPECT_EQ(page.GetDlgItemText(UpdatePage::kProduct), "Vedrin Vizadubilit\xE9 version 1.0.0");
        page.GetButton(ui::IDOK)->UserClick();
        EXPECT_FALSE(page.IsEnded()) << "No to the question keeps the page";
        page.GetButton(ui::IDOK)->UserClick();
    });
    // The previous version matches the script's, so OK asks question 41044. No keeps the page
    // open; Yes goes on and sets reinstallConfirmed.
    services_.AnswerMessageBox(ui::IDNO);
    services_.AnswerMessageBox(ui::IDYES);
    EXPECT_EQ(pages_.ShowPage(app_, PageKind::Update, true), kPageNext);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], app_.FormatString(41044, {"1.0.0", "1.0.0"}));
    EXPECT_TRUE(app_.reinstallConfirmed);
}

}  // namespace
}  // namespace inst
