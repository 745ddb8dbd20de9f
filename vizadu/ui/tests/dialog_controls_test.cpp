// Dialog control utilities: missing controls are harmless, line breaks, check-box groups, label formats.
#include <gtest/gtest.h>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/static_button.h"
#include "vizadu/ui/dialog_controls.h"
#include "vizadu/ui/system_icon.h"

namespace vizui::testing {
namespace {

// Control ids for the fixture; kMissing names no control in the dialog.
enum { kEdit = 10, kLabel = 11, kDefault = 20, kA = 21, kB = 22, kC = 23, kMissing = 99 };

// A dialog with an edit, a label whose starting text is a format, and four buttons used as check
// boxes.
class DialogControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Add(std::make_unique<ui::Edit>(), kEdit);
        Add(std::make_unique<ui::Static>(), kLabel)->InitText("Solde au %s : %.2f");
        for (int id : {kDefault, kA, kB, kC}) Add(std::make_unique<ui::Button>(), id);
    }
    // Gives the control its id and returns the pointer AddChild hands back, so SetUp can set the
    // label's text.
    ui::Window* Add(std::unique_ptr<ui::Window> w, int id) {
        w->SetDlgCtrlID(id);
        return dialog.AddChild(std::move(w));
    }
    // The unchecked cast is only meant for the button ids kDefault to kC.
    ui::Button* Box(int id) { return static_cast<ui::Button*>(dialog.GetDlgItem(id)); }
    ui::Window dialog{ui::WindowKind::Dialog};
};

TEST_F(DialogControlsTest, MissingControlsChangeNothingAndAnswerZero) {
    // For a missing control each helper returns 0, false, an empty string or null. Setting "x"
    // still counts as a change, because the text compared against is empty.
    EXPECT_EQ(EnableDlgItem(dialog, kMissing, false), 0);
    EXPECT_EQ(ShowDlgItem(dialog, kMissing, SW_HIDE), 0);
    EXPECT_FALSE(IsDlgItemEnabled(dialog, kMissing));
    EXPECT_FALSE(IsDlgItemVisible(dialog, kMissing));
    EXPECT_EQ(GetDlgItemString(dialog, kMissing), "");
    EXPECT_FALSE(SetDlgItemTextIfChanged(dialog, kMissing, ""));
    EXPECT_TRUE(SetDlgItemTextIfChanged(dialog, kMissing, "x"));  // differs from the empty text
    EXPECT_EQ(SetDlgItemFocus(dialog, kMissing), nullptr);
    EXPECT_FALSE(IsWindowShown(nullptr));

    // Enable and show return the state before the call. Disabling the enabled edit gives 0 and
    // enabling it again gives 1; hiding the visible edit gives 1 and showing it again gives 0.
    EXPECT_EQ(EnableDlgItem(dialog, kEdit, false), 0);
    EXPECT_EQ(EnableDlgItem(dialog, kEdit, true), 1);
    EXPECT_EQ(ShowDlgItem(dialog, kEdit, SW_HIDE), 1);
    EXPECT_EQ(ShowDlgItem(dialog, kEdit, SW_SHOW), 0);
    EXPECT_FALSE(SetDlgItemTextIfChanged(dialog, kEdit, ""));
}

TEST_F(DialogControlsTest, TextsWithLineBreaksAndBlanks) {
    // A lone \n becomes \r\n, an existing \r\n is kept as it is, and a lone \r is left alone.
    SetDlgItemTextCRLF(dialog, kEdit, "un\ndeux\r\ntrois\rquatre");
    EXPECT_EQ(GetDlgItemString(dialog, kEdit), "un\r\ndeux\r\ntrois\rquatre");
    SetDlgItemTextCRLF(dialog, kEdit, "  Caisse ");
    EXPECT_EQ(GetDlgItemTrimmed(dialog, kEdit), "Caisse");
    auto* edit = static_cast<ui::Edit*>(dialog.GetDlgItem(kEdit));
    // The selection from 2 to 8 covers "Caisse". The inserted character replaces it, and the caret
    // stops right after it, at 3.
    edit->SetSel(2, 8);
    InsertCharAtCaret(edit, '-');
    EXPECT_EQ(edit->GetWindowText(), "  - ");
    EXPECT_EQ(edit->GetSelStart(), 3);
    // A 300-letter cue banner is cut to 249 letters.
    SetCueBanner(dialog, kEdit, std::string(300, 'x'));
    EXPECT_EQ(edit->GetCueBanner().size(), 249u);
    SetDlgItemReadOnly(dialog, kEdit, true);
    EXPECT_TRUE(IsDlgItemReadOnly(dialog, kEdit));
}

TEST_F(DialogControlsTest, EnsureOneCheckedCountsDisabledBoxesOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool onlyEnabled;
        bool answer;
        int defaultAfter;
    } cases[] = {{"only_enabled", true, false, ui::BST_CHECKED}, {"any", false, true, ui::BST_UNCHECKED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box(kDefault)->SetCheck(ui::BST_UNCHECKED);
        Box(kA)->SetCheck(ui::BST_CHECKED);
        Box(kA)->EnableWindow(false);
        EXPECT_EQ(EnsureOneChecked(dialog, kDefault, {kA, kB}, c.onlyEnabled), c.answer);
        EXPECT_EQ(Box(kDefault)->GetCheck(), c.defaultAfter);
        EXPECT_EQ(Box(kA)->GetCheck(), ui::BST_CHECKED);
    }
    // With no other boxes listed, an indeterminate default still yields true.
    Box(kDefault)->SetCheck(ui::BST_INDETERMINATE);
    EXPECT_TRUE(EnsureOneChecked(dialog, kDefault, {}, true));
}

TEST_F(DialogControlsTest, CheckBoxRules) {
    Box(kA)->SetCheck(ui::BST_UNCHECKED);
    // Each rule acts on the second box only when the first box is in the given state.
    CheckIfUnchecked(dialog, kA, kB);
    EXPECT_EQ(Box(kB)->GetCheck(), ui::BST_CHECKED);
    Box(kA)->SetCheck(ui::BST_CHECKED);
    UncheckIfChecked(dialog, kA, kB);
    EXPECT_EQ(Box(kB)->GetCheck(), ui::BST_UNCHECKED);
    Box(kB)->SetCheck(ui::BST_CHECKED);
    Box(kC)->SetCheck(ui::BST_CHECKED);
    // UncheckGroupExcept keeps kA checked and clears the rest of the group.
    UncheckGroupExcept(dialog, kA, {kA, kB, kC});
    EXPECT_EQ(Box(kA)->GetCheck(), ui::BST_CHECKED);
    EXPECT_EQ(Box(kB)->GetCheck() + Box(kC)->GetCheck(), 0);
    Box(kB)->SetCheck(ui::BST_CHECKED);
    Box(kC)->SetCheck(ui::BST_CHECKED);
    // The -1 slots name no box, so kC keeps its check.
    UncheckOthersIfChecked(dialog, kA, kB, -1, -1);
    EXPECT_EQ(Box(kB)->GetCheck(), ui::BST_UNCHECKED);
    EXPECT_EQ(Box(kC)->GetCheck(), ui::BST_CHECKED);
}

TEST_F(DialogControlsTest, LabelFormatsKeepTheFirstTextAndRefuseMismatchedArguments) {
    CDlgTextFormats formats;
    // Registering keeps the label's current text as its format and hides the label.
    formats.Register(&dialog, kLabel);
    EXPECT_FALSE(IsDlgItemVisible(dialog, kLabel));
    dialog.GetDlgItem(kLabel)->SetWindowText("autre %d");
    // A second registration for the same id keeps the first format, so "autre %d" is not taken.
    formats.Register(nullptr, kLabel);
    // Show formats the values into the kept text and makes the label visible.
    formats.Show(kLabel, {"31.12.2024", 1250.5});
    EXPECT_EQ(GetDlgItemString(dialog, kLabel), "Solde au 31.12.2024 : 1250.50");
    EXPECT_TRUE(IsDlgItemVisible(dialog, kLabel));
    // Values that don't match the format give the format unchanged plus " [?]"; an unknown id
    // gives an empty string.
    EXPECT_EQ(formats.Format(kLabel, {42}), "Solde au %s : %.2f [?]");
    EXPECT_EQ(formats.Format(kMissing, {}), "");
}

// Counts the repaints the model asks of the screen.
struct CountingPeer : ui::WindowPeer {
    int syncs = 0;
    void Sync(ui::Window&) override { ++syncs; }
    void Detach(ui::Window&) override {}
};

TEST_F(DialogControlsTest, IconsCursorsThemesAndRepaints) {
    struct Case {
        int id, loaded;
    } cases[] = {{kIconApplication, kIconApplication}, {kIconHand, kIconHand}, {kIconShield, kIconShield},
                 {kIconShield + 1, 0}, {100, 0}};
    for (const Case& c : cases) EXPECT_EQ(LoadSystemIcon(c.id), c.loaded) << c.id;
    EXPECT_EQ(LoadHandCursor(), ui::IDC_HAND);

    auto* icon = static_cast<SystemIconControl*>(Add(std::make_unique<SystemIconControl>(), 30));
    // SetDlgItemSysIcon returns the icon shown before: 0 the first time, and 0 for a missing
    // control.
    EXPECT_EQ(SetDlgItemSysIcon(dialog, 30, kIconQuestion), 0);
    EXPECT_EQ(SetDlgItemSysIcon(dialog, 30, kIconExclamation), kIconQuestion);
    EXPECT_EQ(icon->Icon(), kIconExclamation);
    EXPECT_EQ(SetDlgItemSysIcon(dialog, kMissing, kIconHand), 0);

    ui::ListView list;
    list.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
    // SetExplorerTheme returns 0, sets the "Explorer" theme and adds double buffering to the style
    // already there.
    EXPECT_EQ(SetExplorerTheme(list), 0);
    EXPECT_EQ(list.GetTheme(), "Explorer");
    EXPECT_EQ(list.GetExtendedStyle(), ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_DOUBLEBUFFER);

    CountingPeer peer;
    dialog.GetDlgItem(kEdit)->SetPeer(&peer);
    // Only the existing edit asks for a repaint; the missing id adds none.
    InvalidateDlgItem(dialog, kEdit, true);
    InvalidateDlgItem(dialog, kMissing, true);
    EXPECT_EQ(peer.syncs, 1);
    // The peer is a local that dies before the fixture's dialog, so it is detached first.
    dialog.GetDlgItem(kEdit)->SetPeer(nullptr);
}

TEST_F(DialogControlsTest, BoldFontIsMadeOnceAndKept) {
    BoldFont holder;
    const int height = dialog.GetDlgItem(kLabel)->GetFont().height;
    // Bold gives weight 700 and moves the height 2 away from zero, so a negative height goes down
    // by 2.
    SetDlgItemBold(dialog, kLabel, 2, holder);
    EXPECT_EQ(dialog.GetDlgItem(kLabel)->GetFont().weight, 700);
    EXPECT_EQ(dialog.GetDlgItem(kLabel)->GetFont().height, height < 0 ? height - 2 : height + 2);
    // The holder already has its font, so the edit gets the same one and the 8 is not applied.
    SetDlgItemBold(dialog, kEdit, 8, holder);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->GetFont().height, dialog.GetDlgItem(kLabel)->GetFont().height);
}

}  // namespace
}  // namespace vizui::testing
