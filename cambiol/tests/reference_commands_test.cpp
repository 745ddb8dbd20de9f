// The main window's commands on reference currencies, on the window model without a screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "cambiol/cambiol_ids.h"
#include "cambiol/main_doc.h"
#include "cambiol/tests/test_env.h"
#include "cambiol/tests/ui_test_helpers.h"
#include "cambiol/ui/main_frame.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"

using cambiol::test::ReadBytes;
using cambiol::test::Click;
using cambiol::test::TestEnv;
using cambiol::test::WriteBytes;

namespace {

// Drives the main frame's reference-currency, language and clipboard commands through a real
// document and frame, with scripted dialog and message-box answers taking the user's place. The
// constructor installs the scripted services and writes the registry settings and two tables
// before any test calls Start, which opens the document and then builds the frame; the destructor
// uninstalls the services. Dialog scripts queued on the driver and answers queued on the services
// are used in the order the commands open them. Each test therefore queues them before the command
// that needs them and can check that both queues end empty.
class ReferenceCommands : public ::testing::Test {
protected:
    ReferenceCommands() {
        ui::SetServices(&services_);
        // With several references allowed and CHF current, Start opens change_CHF.tcc rather than
        // the change.tcc the document was given.
        CambiolSettings::FromRegistry().userKey.WriteInt("Settings", "UseMultiRef", 1);
        CambiolSettings::FromRegistry().userKey.WriteString("Settings", "CurrentRef", "CHF");
        // Column 2 of the view and month 1 of the stored rates read the 0.9 that follows the unit,
        // which the clipboard test copies.
        WriteBytes(env_.Table("change_CHF.tcc"), "YEAR=2024\r\nUSD\t1\t0.9\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t\r\n");
        // The template for new references: creating EUR for 2025 fills the placeholder and yields
        // "YEAR=2025\r\n\r\n".
        WriteBytes(env_.Table("model.tcc"), "YEAR=%d\r\n\r\n");
    }
    ~ReferenceCommands() override { ui::SetServices(nullptr); }

    // The document must open before the frame is sized and built; a failing open returns false
    // without building anything.
    bool Start() {
        if (!doc_.OnNewDocument()) return false;
        frame_.MoveWindow({0, 0, 900, 400});
        return frame_.Build();
    }
    // Runs the frame's update-mode dispatch as a menu would, then reads back whatever enabled
    // state the handler set.
    bool Enabled(int id) {
        ui::CmdUI cmd(id);
        frame_.OnCmdMsg(id, ui::CmdMode::Update, &cmd);
        return cmd.Enabled();
    }

    TestEnv env_;
    ui::ScriptedServices services_;
    ui::HeadlessDriver driver_;
    // Members are built in declaration order, so env_ redirects the registry and folders first;
    // the constructor body then writes settings and tables after doc_ and frame_ exist, but before
    // Start opens anything.
    CMainDoc doc_{CambiolSettings::FromRegistry(), env_.Table("change.tcc"), {}};
    CMainFrame frame_{doc_};
};

TEST_F(ReferenceCommands, NewRenameAndDeleteAReferenceCurrency) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(doc_.GetTableFileName(), env_.Table("change_CHF.tcc"));
    EXPECT_FALSE(Enabled(ID_DELETE_REFERENCE)) << "a single table";

    // A new reference whose table exists is asked again, then made from the template.
    driver_.Expect([](ui::Dialog& dlg) {
        dlg.SetDlgItemText(1001, "chf");
        dlg.SetDlgItemText(1002, "2025");
        Click(dlg, ui::IDOK);
    });
    // Answers the box raised because CHF already has a table; the lowercase entries show codes are
    // upper-cased, since the file made is change_EUR.tcc.
    services_.AnswerMessageBox(ui::IDOK);
    driver_.Expect([](ui::Dialog& dlg) {
        dlg.SetDlgItemText(1001, "eur");
        dlg.SetDlgItemText(1002, "2025");
        Click(dlg, ui::IDOK);
    });
    frame_.OnCommand(ID_NEW_REFERENCE);
    EXPECT_EQ(ReadBytes(env_.Table("change_EUR.tcc")), "YEAR=2025\r\n\r\n");
    EXPECT_EQ(doc_.GetCurrentRef(), "EUR");
    // With a second table present, deleting a reference becomes possible.
    EXPECT_TRUE(Enabled(ID_DELETE_REFERENCE));

    // Renaming EUR to GBP and switching on does not bring change_EUR.tcc back.
    doc_.SetCurrentYear(2025);
    // Leaves an unsaved rate of 1000000, which the saved GBP table shows as 1 for month 1.
    doc_.SetRate("USD", 1, {1000000, 1});
    driver_.Expect([](ui::Dialog& dlg) {
        EXPECT_EQ(dlg.GetDlgItemText(1001), "EUR");
        dlg.SetDlgItemText(1002, "gbp");
        Click(dlg, ui::IDOK);
    });
    // The yes answer lets the pending change be written before the table is renamed.
    services_.AnswerMessageBox(ui::IDYES);
    frame_.OnCommand(ID_RENAME_REFERENCE);
    EXPECT_FALSE(std::filesystem::exists(env_.Table("change_EUR.tcc")));
    EXPECT_TRUE(std::filesystem::exists(env_.Table("change_GBP.tcc")));
    EXPECT_EQ(doc_.GetCurrentRef(), "GBP");
    EXPECT_NE(ReadBytes(env_.Table("change_GBP.tcc")).find("USD\t1\t1\t"), std::string::npos) << "saved before";

    // Deleting asks twice; the table goes and another reference is shown.
    services_.AnswerMessageBox(ui::IDYES);
    // One yes answer per confirmation; a missing answer would leave the command waiting on an
    // unscripted box.
    services_.AnswerMessageBox(ui::IDYES);
    frame_.OnCommand(ID_DELETE_REFERENCE);
    EXPECT_EQ(doc_.GetCurrentRef(), "CHF");
    EXPECT_FALSE(std::filesystem::exists(env_.Table("change_GBP.tcc"))) << "switching away saved nothing";
    // No queued script or answer is left, so every dialog and box the commands opened was the one
    // expected.
    EXPECT_EQ(driver_.PendingScripts(), 0u);
    EXPECT_EQ(services_.PendingAnswers(), 0u);
}

TEST_F(ReferenceCommands, ALanguageFromTheCommandLineTakesTheLanguageMenuAway) {
    frame_.SetLaunchInfo(true, "/LANGUAGE de");
    ASSERT_TRUE(Start());
    ASSERT_NE(frame_.GetMenu(), nullptr);
    // With a language given on the command line, four top-level menu items remain and the German
    // item is gone.
    EXPECT_EQ(frame_.GetMenu()->GetMenuItemCount(), 4);
    EXPECT_EQ(frame_.GetMenu()->FindCommand(ID_LANG_GERMAN), nullptr);
    // Answers the troubleshooting box, whose text carries the command line passed to
    // SetLaunchInfo.
    services_.AnswerMessageBox(ui::IDOK);
    frame_.OnCommand(ID_TROUBLESHOOT);
    EXPECT_EQ(services_.Calls().back().messageBox.text, "Command line:\r\n/LANGUAGE de");
}

// Copy takes the selected text of the field under work; paste passes it through the field's filter
// and so stores the rate.
TEST_F(ReferenceCommands, ClipboardCommandsActOnTheFieldUnderWork) {
    ASSERT_TRUE(Start());
    frame_.SelectYear(2024);
    frame_.View()->SelectCell("USD", 2);
    // Year, cell and focused edit-bar field together fix the field that the following commands act
    // on.
    frame_.EditBar()->FocusField(2);
    ui::MemoryClipboard clipboard;
    // The memory clipboard is installed globally for the commands and removed again before it goes
    // out of scope.
    ui::SetClipboard(&clipboard);
    frame_.OnCommand(57634);
    EXPECT_EQ(clipboard.GetText(), std::optional<std::string>("0.9"));
    // The amount filter refuses the x, leaving 1.5, stored scaled by a million as 1500000.
    clipboard.SetText("1.5x");
    frame_.OnCommand(57637);
    ui::SetClipboard(nullptr);
    EXPECT_EQ(frame_.EditBar()->FieldText(2), "1.5");
    RatePair pair;
    ASSERT_TRUE(doc_.Tables().GetRate("USD", 2024, 1, pair));
    EXPECT_EQ(pair.rate, 1500000);

    frame_.OnCommand(ID_NEXT_FIELD);
    EXPECT_EQ(frame_.View()->Logic().CurrentColumn(), 3) << "Tab moves to February";
    frame_.OnCommand(ID_PREV_FIELD);
    EXPECT_EQ(frame_.View()->Logic().CurrentColumn(), 2);
}

}  // namespace
