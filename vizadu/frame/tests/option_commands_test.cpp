// The option commands the document window runs itself: the account syntax of the municipal mode is
// edited in its dialog, whose fields follow its two check boxes, and stored only on OK.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/frame/account_syntax_dialog.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace {

class OptionCommands : public frametest::FrameBooks {
protected:
    void SetUp() override
    {
        FrameBooks::SetUp();
        ui::SetServices(&services);
        doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        vizadu::SetNMC(false);
        ui::SetServices(nullptr);
        EXPECT_EQ(services.PendingAnswers(), 0u);
        FrameBooks::TearDown();
    }
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

TEST_F(OptionCommands, TheAccountSyntaxIsOfferedInTheMunicipalModeOnly)
{
    ui::CmdUI outside(ID_OPTIONS_DEFSYNT, true);
    window.UpdateCommandUI(outside);
    EXPECT_TRUE(outside.Removed());
    vizadu::SetNMC(true);
    ui::CmdUI municipal(ID_OPTIONS_DEFSYNT, true);
    window.UpdateCommandUI(municipal);
    EXPECT_FALSE(municipal.Removed());
    EXPECT_TRUE(municipal.Enabled());
}

TEST_F(OptionCommands, TheAccountSyntaxFollowsItsBoxesAndIsStoredOnlyOnOk)
{
    vizadu::SetNMC(true);
    doc.Syntaxe().charges = "3*";
    // Cancel: nothing stored, the document not modified.
    driver.Expect([](ui::Dialog& d) {
        // Without the syntax every field is off but keeps its text.
        EXPECT_FALSE(d.GetDlgItem(101)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(101), "3*");
        d.GetButton(117)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(101)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(135)->IsWindowEnabled()) << "the levels need the automatic grouping";
        d.GetButton(116)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(135)->IsWindowEnabled());
        d.GetEdit(101)->SetWindowText("4*|5*");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_OPTIONS_DEFSYNT));
    EXPECT_EQ(doc.Syntaxe().charges, "3*");
    EXPECT_EQ(doc.Syntaxe().active, 0);
    EXPECT_FALSE(doc.IsModified());

    // A level 4 is refused and keeps the dialog open; 3 is taken.
    services.AnswerMessageBox(ui::IDOK);
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(117)->UserClick();
        d.GetButton(116)->UserClick();
        d.GetEdit(101)->SetWindowText("4*|5*");
        d.GetEdit(111)->SetWindowText("1*");
        d.GetEdit(135)->SetWindowText("4");
        d.GetButton(ui::IDOK)->UserClick();
        EXPECT_FALSE(d.IsEnded());
        d.GetEdit(135)->SetWindowText("3");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_OPTIONS_DEFSYNT));
    EXPECT_EQ(doc.Syntaxe().active, 1);
    EXPECT_EQ(doc.Syntaxe().groupementAuto, 1);
    EXPECT_EQ(doc.Syntaxe().charges, "4*|5*");
    EXPECT_EQ(doc.Syntaxe().actifs, "1*");
    EXPECT_EQ(doc.Syntaxe().regles[0], 3);
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
