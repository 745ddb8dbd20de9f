// File dialogs start in the current folder and move it to the chosen file's folder; the folder
// picker starts where the last picker was made; the refused-entry message opens the details unless
// the user answers OK.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/text.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/entry_problem.h"
#include "vizadu/ui/file_dialogs.h"
#include "vizadu/text/tests/temp_folder.h"

namespace vizui::testing {
namespace {

// Tests the file and folder choosers against scripted services. Each dialog's request is recorded
// in services.Calls() and answered from a queue the test fills beforehand, in order. ChooserTest
// makes folder a and a folder with a UTF-8 name in its temporary root and moves the current folder
// into a; TearDown restores the process's folder before the root is removed. The entry-problem
// test drives the message dialog through a headless driver and checks whether the details callback
// gets the problem.
class ChooserTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The process's folder is saved because these tests change it, and TearDown puts it back.
        saved_ = std::filesystem::current_path();
        std::filesystem::create_directories(root_ / "a");
        std::filesystem::create_directories(root_ / "b\xC3\xA9t\xC3\xA9");
        std::filesystem::current_path(root_ / "a");
        ui::SetServices(&services);
    }
    void TearDown() override {
        ui::SetServices(nullptr);
        std::filesystem::current_path(saved_);
        TempFolderTest::TearDown();
    }
    std::string Folder(const std::string& name) const { return (root_ / name).string(); }

    ui::ScriptedServices services;
    std::filesystem::path saved_;
};

TEST_F(ChooserTest, AConfirmedFileMovesTheCurrentFolderAndCancelLeavesIt) {
    const std::string chosen = (root_ / "b\xC3\xA9t\xC3\xA9" / "\xC3\xA9t\xC3\xA9.vdq").string();
    // Three answers for the three dialogs below, used in order: a file in the UTF-8 folder, a
    // cancel, then copie.pdf in a.
    services.AnswerFile(ui::FileDialogResult{{chosen}, 0, false});
    services.AnswerFile(std::nullopt);
    services.AnswerFile(ui::FileDialogResult{{(root_ / "a" / "copie.pdf").string()}, 0, false});

    CVedrinFileDialog open(true, "vdq", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Vedrin (*.vdq)|*.vdq||");
    open.SetTitle("Importer");
    EXPECT_EQ(open.DoModal(), ui::IDOK);
    // The narrow dialog gives its path converted by Utf8ToAnsi, while the wide one below gives it
    // in UTF-8 as the service answered it.
    EXPECT_EQ(open.GetPathName(), plat::Utf8ToAnsi(chosen));
    EXPECT_EQ(std::filesystem::current_path(), root_ / "b\xC3\xA9t\xC3\xA9");

    CVedrinFileDialogW cancelled(true, "", "", OFN_HIDEREADONLY, "");
    EXPECT_EQ(cancelled.DoModal(), ui::IDCANCEL);
    // Cancel leaves the folder where the first dialog moved it.
    EXPECT_EQ(std::filesystem::current_path(), root_ / "b\xC3\xA9t\xC3\xA9");

    CVedrinFileDialogW save(false, "", "copie.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF|*.pdf|");
    EXPECT_EQ(save.DoModal(), ui::IDOK);
    EXPECT_EQ(save.GetPathName(), (root_ / "a" / "copie.pdf").string());
    EXPECT_EQ(std::filesystem::current_path(), root_ / "a");

    const auto& calls = services.Calls();
    ASSERT_EQ(calls.size(), 3u);
    // The first request starts in a and the second in the folder the first confirmed, so each
    // dialog starts in the current folder.
    EXPECT_EQ(calls[0].file.folder, Folder("a"));
    EXPECT_EQ(calls[0].file.title, "Importer");
    EXPECT_TRUE(calls[0].file.mustExist);
    EXPECT_FALSE(calls[0].file.showReadOnly);
    EXPECT_FALSE(calls[0].file.save);
    EXPECT_EQ(calls[1].file.folder, Folder("b\xC3\xA9t\xC3\xA9"));
    // The save request carries the default file name and the overwrite prompt. On the first
    // request, OFN_FILEMUSTEXIST set mustExist and OFN_HIDEREADONLY cleared showReadOnly.
    EXPECT_TRUE(calls[2].file.save);
    EXPECT_TRUE(calls[2].file.overwritePrompt);
    EXPECT_EQ(calls[2].file.fileName, "copie.pdf");
}

// Both pickers are made before either is shown, and the first one shown starts in the second one's
// folder, the last made. A cancelled picker keeps its starting folder; a confirmed one answers the
// chosen folder.
TEST_F(ChooserTest, FolderPickersStartWhereTheLastOneWasMade) {
    services.AnswerFolder(std::nullopt);
    services.AnswerFolder(std::string("/srv/compta"));
    CDirPickDlg first("/home/anna", nullptr, "Dossier des sauvegardes");
    CDirPickDlg second("/srv", nullptr, "Dossier des exports");
    EXPECT_EQ(first.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(first.Folder(), "/home/anna");
    EXPECT_EQ(second.DoModal(), ui::IDOK);
    EXPECT_EQ(second.Folder(), "/srv/compta");
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[0].folder.folder, "/srv");
    EXPECT_EQ(services.Calls()[0].folder.instruction, "Dossier des sauvegardes");
}

// Answering OK closes without details. The details button, or closing the window, hands the
// callback the same object passed to ShowEntryProblem.
TEST(EntryProblemMessage, DetailsOpenUnlessTheUserAnswersOk) {
    vizadu::res::InstallProgramResources();
    struct Case {
        const char* name;
        std::function<void(ui::Dialog&)> user;
        bool details;
    };
    const Case cases[] = {
        {"ok", [](ui::Dialog& d) { d.Item<ui::Button>(ui::IDOK)->UserClick(); }, false},
        {"show_details", [](ui::Dialog& d) { d.Item<ui::Button>(CMessDlg::kShowDetails)->UserClick(); }, true},
        {"closed", [](ui::Dialog& d) { d.UserClose(); }, true},
    };
    EntryProblem problem;
    problem.entry[0] = "31.12.2026";
    problem.fileName = "echange.vdx";
    problem.error = 41200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::HeadlessDriver driver;
        std::string shown;
        driver.Expect([&](ui::Dialog& d) {
            // The message is read while the dialog is up, before the user's action closes it.
            shown = d.GetDlgItemText(CMessDlg::kMessage);
            c.user(d);
        });
        const EntryProblem* detailed = nullptr;
        CMessDlg dialog(nullptr, [&](const EntryProblem& p) { detailed = &p; });
        dialog.SetMessage("Le compte 1020 n'existe pas.");
        dialog.ShowEntryProblem(problem);
        EXPECT_EQ(shown, "Le compte 1020 n'existe pas.");
        EXPECT_EQ(detailed == &problem, c.details);
        // No script is left, so the dialog was shown and took its script.
        EXPECT_EQ(driver.PendingScripts(), 0u);
    }
}

}  // namespace
}  // namespace vizui::testing
