// The Options command: the table folder, the copy of the tables between folders and the switch
// between one and several reference currencies.
#include <gtest/gtest.h>

#include <filesystem>

#include "cambiol/main_doc.h"
#include "cambiol/table_folder.h"
#include "cambiol/tests/test_env.h"
#include "cambiol/tests/ui_test_helpers.h"
#include "cambiol/ui/options_command.h"
#include "cambiol/ui/options_dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

using cambiol::test::ReadBytes;
using cambiol::test::Click;
using cambiol::test::TestEnv;
using cambiol::test::WriteBytes;

namespace {

// The fixture installs scripted UI services for each test and removes them afterwards. driver_
// runs the expected dialog scripts in the order they were added.
class Options : public ::testing::Test {
protected:
    Options() { ui::SetServices(&services_); }
    ~Options() override { ui::SetServices(nullptr); }

    TestEnv env_;
    ui::ScriptedServices services_;
    ui::HeadlessDriver driver_;
    CTCCLister lister_;
};

// The first script checks the second radio button of the Options dialog. The second script answers
// the conversion dialog, which proposes CHF, with "eur". The table is then renamed with the code
// in upper case and the old file is gone.
TEST_F(Options, OneToSeveralReferencesRenamesTheTableToItsCode) {
    WriteBytes(env_.Table(), "YEAR=2024\r\n\r\n");
    CMainDoc doc(CambiolSettings::FromRegistry(), env_.Table(), {});
    ASSERT_TRUE(doc.OnNewDocument());
    driver_.Expect([](ui::Dialog& options) {
        options.CheckRadioButton(1021, 1022, 1022);
        Click(options, ui::IDOK);
    });
    driver_.Expect([](ui::Dialog& convert) {
        EXPECT_EQ(convert.GetDlgItemText(1001), "CHF");
        convert.SetDlgItemText(1001, "eur");
        Click(convert, ui::IDOK);
    });
    EXPECT_TRUE(RunOptions(doc, lister_));
    EXPECT_TRUE(std::filesystem::exists(env_.Table("change_EUR.tcc")));
    EXPECT_FALSE(std::filesystem::exists(env_.Table()));
    EXPECT_TRUE(doc.IsMultiRef());
    EXPECT_EQ(doc.GetCurrentRef(), "EUR");
    // Every expected dialog appeared, so no script is left.
    EXPECT_EQ(driver_.PendingScripts(), 0u);
}

// Checking the first button while CHF is not among the references shows one message box, answered
// OK. The check then returns to the second button.
TEST_F(Options, OneReferenceNeedsACHFTable) {
    COptionsDlg dlg(lister_);
    dlg.referenceMode = 1;
    dlg.chfAmongReferences = false;
    ASSERT_TRUE(dlg.Create());
    services_.AnswerMessageBox(ui::IDOK);
    dlg.CheckRadioButton(1021, 1022, 1021);
    Click(dlg, 1021);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1021, 1022), 1022);
    EXPECT_EQ(services_.Calls().size(), 1u);
    dlg.DestroyWindow();
}

// With a path imposed by another program, the listed controls are disabled and control 1011 is
// checked and names that program. Control 1008 stays enabled.
TEST_F(Options, AnImposedPathLeavesOnlyTheDownloadAndReferenceChoices) {
    COptionsDlg dlg(lister_);
    dlg.imposedByProgram = true;
    dlg.imposingProgram = "Vizadu";
    dlg.imposedPath = "/books/change.tcc";
    ASSERT_TRUE(dlg.Create());
    for (int id : {1009, 1010, 1002, 1001, 1101}) EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_EQ(dlg.IsDlgButtonChecked(1011), 1);
    EXPECT_NE(dlg.GetDlgItemText(1011).find("Vizadu"), std::string::npos);
    EXPECT_TRUE(dlg.GetDlgItem(1008)->IsWindowEnabled());
    dlg.DestroyWindow();
}

// An empty target folder takes every table without a question.
TEST_F(Options, MovingToAnOwnFolderCopiesTheTablesAskingBeforeReplacing) {
    const std::filesystem::path own = env_.Root() / "own";
    std::filesystem::create_directories(own);
    WriteBytes(env_.Table(), "YEAR=2024\r\n\r\n");
    WriteBytes(env_.Table("change_EUR.tcc"), "YEAR=2023\r\n\r\n");
    EXPECT_EQ(CopyTableFiles(lister_, env_.Tables().string(), own.string(), [](const std::string&) { return false; }),
              CopyOutcome::kCopied)
        << "an empty folder takes every table without a question";
    EXPECT_EQ(ReadBytes(own / "change_EUR.tcc"), "YEAR=2023\r\n\r\n");

    WriteBytes(env_.Table(), "YEAR=2025\r\n\r\n");
    std::string asked;
    EXPECT_EQ(CopyTableFiles(lister_, env_.Tables().string(), own.string(),
                             [&](const std::string& question) { asked = question; return false; }),
              CopyOutcome::kRefused);
    // Both names already exist in the target, so one question lists them together. Refusing copies
    // nothing.
    EXPECT_NE(asked.find(" - change.tcc,\n - change_EUR.tcc"), std::string::npos) << asked;
    EXPECT_EQ(ReadBytes(own / "change.tcc"), "YEAR=2024\r\n\r\n") << "No copies nothing";

    std::vector<std::string> failed;
    EXPECT_EQ(CopyTableFiles(lister_, env_.Tables().string(), (own / "missing").string(),
                             [](const std::string&) { return true; }, &failed),
              CopyOutcome::kFailed)
        << "copies that fail are reported";
    EXPECT_EQ(failed.size(), 2u);
}

TEST(TableFolder, AccessTestAndErrorTexts) {
    TestEnv env;
    // TestFolderAccess returns 0 on success and otherwise an errno value. GetSystemErrorText(0) is
    // empty.
    EXPECT_EQ(TestFolderAccess(env.Tables().string()), 0);
    EXPECT_EQ(TestFolderAccess((env.Root() / "missing").string()), ENOENT);
    EXPECT_EQ(GetSystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(GetSystemErrorText(0), "");
}

}  // namespace
