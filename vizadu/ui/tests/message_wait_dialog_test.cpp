// The message dialog sizes itself to its texts and reports its check box; the wait dialog disables the
// main window only when it was enabled and moves its bar.
#include <gtest/gtest.h>

#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/message_dialog.h"
#include "vizadu/ui/system_icon.h"
#include "vizadu/ui/wait_dialog.h"

namespace vizui::testing {
namespace {

// Each test queues a callback with driver.Expect and then calls the dialog function. Inside the
// callback the test reads rectangles and item states into locals, then ends the dialog with a key
// or the close box. The checks after the call test those locals and the returned code. SetUp
// installs the program resources before every test. The last two tests drive the wait dialog and
// the progress object directly against a bare main window, without the driver.
class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
    ui::HeadlessDriver driver;
};

TEST_F(MessageDialogTest, OneLineWithoutCheckBoxKeepsTheTemplateSizeAndCentresOk) {
    ui::Rect designed;
    ui::Rect ok;
    int icon = -1;
    bool checkVisible = true;
    driver.Expect([&](ui::Dialog& d) {
        // 143 by 64 dialog units, mapped to pixels, is the template's size; with a one-line text
        // and no check box the dialog must match it exactly.
        designed = d.MapDialogRect({0, 0, 143, 64});
        ok = d.GetDlgItem(kMessageOk)->GetRect();
        icon = d.Item<SystemIconControl>(kMessageIcon)->Icon();
        checkVisible = d.GetDlgItem(kMessageCheck)->IsWindowVisible();
        EXPECT_EQ(d.GetRect().Width(), designed.Width());
        EXPECT_EQ(d.GetRect().Height(), designed.Height());
        // Return presses OK, so MessageDialog must answer IDOK.
        d.UserKey(ui::VK_RETURN);
    });
    // The check on icon below shows that 0x40 selects the information icon.
    EXPECT_EQ(MessageDialog("Court.", 0x40), ui::IDOK);
    EXPECT_EQ(icon, kIconInformation);
    EXPECT_FALSE(checkVisible);
    // OK's centre must be within one pixel of the dialog's middle, allowing for integer halving of
    // odd widths.
    EXPECT_NEAR(ok.left + ok.Width() / 2, designed.Width() / 2, 1);
}

TEST_F(MessageDialogTest, MoreLinesGrowTheDialogDownAndMoveTheStrip) {
    ui::Rect one, three, okOne, okThree, checkOne, checkThree;
    int white = 0;
    driver.Expect([&](ui::Dialog& d) {
        one = d.GetRect();
        okOne = d.GetDlgItem(kMessageOk)->GetRect();
        checkOne = d.GetDlgItem(kMessageCheck)->GetRect();
        d.UserKey(ui::VK_RETURN);
    });
    // The same state variable serves both calls; this test compares only geometry, not the state.
    int state = 0;
    MessageDialog("Une ligne", 0x30, "N'affiche plus ce message", &state);
    driver.Expect([&](ui::Dialog& d) {
        three = d.GetRect();
        okThree = d.GetDlgItem(kMessageOk)->GetRect();
        checkThree = d.GetDlgItem(kMessageCheck)->GetRect();
        white = static_cast<CMessageDialog&>(d).WhiteHeight();
        d.UserKey(ui::VK_RETURN);
    });
    // Four lines against one: the growth in height must equal the shift of both OK and the check
    // box, so the strip under the text moves down as a block.
    MessageDialog("Une ligne\nDeux lignes\nTrois lignes\nQuatre lignes", 0x30, "N'affiche plus ce message", &state);
    EXPECT_GT(three.Height(), one.Height());
    EXPECT_EQ(okThree.top - okOne.top, three.Height() - one.Height());
    EXPECT_EQ(checkThree.top - checkOne.top, three.Height() - one.Height());
    // The white band ends above OK by the same margin that lies between OK's bottom and the
    // dialog's bottom.
    EXPECT_EQ(white, okThree.top - (three.Height() - okThree.bottom));
}

TEST_F(MessageDialogTest, CheckBoxStateIsReportedOnOkAndOnTheCloseBox) {
    struct Case {
        const char* name;
        bool closeBox;
        int expectedResult;
    } cases[] = {{"ok", false, ui::IDOK}, {"close_box", true, ui::IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.Expect([&](ui::Dialog& d) {
            // One click ticks the box from its cleared state, so state must come back as 1 in both
            // cases.
            d.GetButton(kMessageCheck)->UserClick();
            if (c.closeBox) {
                d.UserClose();
            } else {
                d.UserKey(ui::VK_RETURN);
            }
        });
        int state = 0;
        EXPECT_EQ(MessageDialog("Texte", 0x40, "N'affiche plus ce message pour ce r\xE9sum\xE9", &state), c.expectedResult);
        EXPECT_EQ(state, 1);
    }
    // Without check-box text the state is left alone.
    driver.Expect([](ui::Dialog& d) { d.UserKey(ui::VK_RETURN); });
    // 7 is a sentinel: with no check-box text, the dialog must not write through the pointer.
    int untouched = 7;
    MessageDialog("Texte", 0, {}, &untouched);
    EXPECT_EQ(untouched, 7);
}

// Records each busy flag it is handed, in order, so the progress test can check the pair that
// Begin and End produce.
class RecordingViews : public BusyViews {
public:
    void InvalidateViews(bool busy) override { calls.push_back(busy); }
    std::vector<bool> calls;
};

TEST_F(MessageDialogTest, WaitDialogDisablesOnlyAnEnabledMainWindow) {
    for (bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        ui::Window main;
        main.EnableWindow(enabledBefore);
        CMyWaitDlg wait(kWaitTemplate, 0u, &main);
        wait.Open(false);
        EXPECT_TRUE(wait.IsCreated());
        // The main window is disabled while the dialog is open, whatever its state was before.
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_EQ(wait.GetWindowText(), "Attendez un instant");
        // Step answers the previous position: 0 before any step, then 40.
        EXPECT_EQ(wait.Step(40), 0);
        EXPECT_EQ(wait.Step(70), 40);
        wait.Close();
        EXPECT_FALSE(wait.IsCreated());
        // Closing restores the earlier state, so a window that was already disabled stays
        // disabled.
        EXPECT_EQ(main.IsWindowEnabled(), enabledBefore);
    }
}

TEST_F(MessageDialogTest, ProgressMarksTheViewsBusyAndLetsPostedMessagesRun) {
    ui::Window main;
    RecordingViews views;
    CWaitProgress progress(kWaitTemplate, "Conversion des \xE9" "critures en cours", views, &main);
    progress.Begin(true);
    EXPECT_EQ(progress.Dialog().GetWindowText(), "Conversion des \xE9" "critures en cours");
    // One posted message is queued so the test can see Step drain it.
    ui::PostMessage(&main, ui::WM_USER);
    EXPECT_EQ(ui::PendingMessageCount(), 1u);
    EXPECT_EQ(progress.Step(50), 0);  // pumping answers 0
    EXPECT_EQ(ui::PendingMessageCount(), 0u);
    // The bar still moves to 50 even though Step answered 0.
    EXPECT_EQ(progress.Dialog().Position(), 50);
    progress.End();
    // Begin marks the views busy and End clears them, with one call each.
    EXPECT_EQ(views.calls, (std::vector<bool>{true, false}));
    // main was enabled before Begin, so after End it must be enabled again.
    EXPECT_TRUE(main.IsWindowEnabled());
}

}  // namespace
}  // namespace vizui::testing
