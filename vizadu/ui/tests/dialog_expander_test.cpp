// Dialogs shown at their short height up to a marker control: the details button's two heights and
// captions, a grown dialog kept on the work area and put back where it was, the shrinker, and the
// one-off shrinking and moving helpers. Also the list-box lines aligned on column controls and the
// menu items kept aside.
#include <gtest/gtest.h>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "vizadu/ui/aligned_list.h"
#include "vizadu/ui/dialog_expander.h"
#include "vizadu/ui/dialog_layout.h"

namespace vizui::testing {
namespace {

// Controls of the expander dialog; kMarker marks where the short height ends.
constexpr int kButton = 1001, kCaption = 1002, kMarker = 1003, kEditBelow = 1004, kLabelBelow = 1005,
              kEditAbove = 1006, kAcross = 1007;

// Controls are placed in pixels after creation: the marker spans 150 to 160, kAcross starts above
// it and ends below, and kEditBelow and kLabelBelow lie wholly below. The dialog starts at {100,
// 600, 500, 1000}, 400 high, on a 1920 by 1040 work area.
class ExpanderTest : public ::testing::Test {
protected:
    void SetUp() override {
        rc::DialogTemplate t = ui::build::Template("Options", 200, 200);
        t.controls = {ui::build::PushButton(kButton, "D\xE9tails >>", 0, 0, 10, 10),
                      ui::build::LText(kCaption, "<< Moins", 0, 0, 10, 10),
                      ui::build::LText(kMarker, "", 0, 0, 10, 10),
                      ui::build::EditText(kEditBelow, 0, 0, 10, 10),
                      ui::build::LText(kLabelBelow, "Remarque", 0, 0, 10, 10),
                      ui::build::EditText(kEditAbove, 0, 0, 10, 10),
                      ui::build::EditText(kAcross, 0, 0, 10, 10)};
        dialog = std::make_unique<ui::Dialog>(t);
        ASSERT_TRUE(dialog->Create());
        Place(kButton, {10, 10, 90, 30});
        Place(kCaption, {10, 300, 90, 320});
        Place(kMarker, {10, 150, 20, 160});
        Place(kEditBelow, {10, 250, 100, 270});
        Place(kLabelBelow, {110, 250, 200, 270});
        Place(kEditAbove, {10, 100, 100, 120});
        Place(kAcross, {10, 140, 100, 180});  // reaches below the marker
        dialog->MoveWindow({100, 600, 500, 1000});
        SetMonitorWorkArea({0, 0, 1920, 1040});
    }
    void TearDown() override { dialog->DestroyWindow(); }
    void Place(int id, const ui::Rect& r) { dialog->GetDlgItem(id)->MoveWindow(r); }
    bool Visible(int id) const { return (dialog->GetDlgItem(id)->GetStyle() & ui::WS_VISIBLE) != 0; }
    int Top() const { return dialog->GetRect().top; }
    int Height() const { return dialog->GetRect().Height(); }

    ui::HeadlessDriver driver;
    std::unique_ptr<ui::Dialog> dialog;
};

TEST_F(ExpanderTest, StartsCollapsedAndTogglesHeightAndCaption) {
    CDlgExpander expander;
    // Collapsed, the dialog ends at the marker's bottom, 160. The marker, the kCaption control and
    // the edit below are hidden, while kAcross stays because it starts above that bottom.
    expander.Init(*dialog, false, kButton, kMarker, kCaption);
    EXPECT_FALSE(expander.IsExpanded());
    EXPECT_EQ(Height(), 160);
    EXPECT_EQ(dialog->GetDlgItemText(kButton), "D\xE9tails >>");
    EXPECT_FALSE(Visible(kMarker));
    EXPECT_FALSE(Visible(kCaption));
    EXPECT_FALSE(Visible(kEditBelow));
    EXPECT_TRUE(Visible(kLabelBelow));  // static texts are the dialog's own business
    EXPECT_TRUE(Visible(kEditAbove));
    EXPECT_TRUE(Visible(kAcross));

    // Expanding gives back the full 400 with the top kept at 600, and the button takes the
    // kCaption control's text.
    expander.Toggle();
    EXPECT_TRUE(expander.IsExpanded());
    EXPECT_EQ(Height(), 400);
    EXPECT_EQ(Top(), 600);
    EXPECT_EQ(dialog->GetDlgItemText(kButton), "<< Moins");
    EXPECT_TRUE(Visible(kEditBelow));
}

TEST_F(ExpanderTest, StartingExpandedShowsTheExpandedCaption) {
    CDlgExpander expander;
    expander.Init(*dialog, true, kButton, kMarker, kCaption);
    EXPECT_EQ(Height(), 400);
    EXPECT_EQ(dialog->GetDlgItemText(kButton), "<< Moins");
}

TEST_F(ExpanderTest, GrowingNearTheBottomStaysOnTheWorkAreaAndComesBackUnlessMoved) {
    CDlgExpander expander;
    expander.Init(*dialog, false, kButton, kMarker, kCaption);
    // Expanding from top 800 would end at 1200, past the work area's bottom 1040, so the dialog is
    // moved up to 640 (1040 - 400). Collapsing puts it back at 800.
    dialog->MoveWindow({100, 800, 500, 960});
    expander.Toggle();
    EXPECT_EQ(dialog->GetRect(), (ui::Rect{100, 640, 500, 1040}));
    expander.Toggle();
    EXPECT_EQ(dialog->GetRect(), (ui::Rect{100, 800, 500, 960}));

    expander.Toggle();
    // Once the user has moved the expanded dialog, collapsing keeps the new top 500 and only cuts
    // the height to 160.
    dialog->MoveWindow({120, 500, 520, 900});  // the user drags it
    expander.Toggle();
    EXPECT_EQ(dialog->GetRect(), (ui::Rect{120, 500, 520, 660}));
}

TEST_F(ExpanderTest, ShrinkerShrinksTheSameEachTimeAndDisablesItsControls) {
    CDlgShrinker shrinker;
    // Init answers 0 here. Setting shrunk twice gives the same 160 each time rather than shrinking
    // further. Added controls are disabled only while shrunk.
    EXPECT_EQ(shrinker.Init(*dialog, kMarker), 0);
    shrinker.AddControl(kEditBelow);
    for (int i = 0; i < 2; ++i) {
        shrinker.SetShrunk(true);
        EXPECT_EQ(Height(), 160);
        EXPECT_EQ(Top(), 600);
        EXPECT_FALSE(dialog->GetDlgItem(kEditBelow)->IsWindowEnabled());
    }
    shrinker.SetShrunk(false);
    EXPECT_EQ(Height(), 400);
    EXPECT_TRUE(dialog->GetDlgItem(kEditBelow)->IsWindowEnabled());
}

TEST_F(ExpanderTest, ShrinkingToTheMarkerHidesWhatLiesWhollyBelow) {
    // Unlike the expander, this also hides static texts below the marker. kAcross starts above the
    // marker and stays visible.
    ShrinkDialogToItem(*dialog, kMarker);
    EXPECT_EQ(dialog->GetRect(), (ui::Rect{100, 600, 500, 760}));
    EXPECT_FALSE(Visible(kEditBelow));
    EXPECT_FALSE(Visible(kLabelBelow));
    EXPECT_TRUE(Visible(kAcross));
    EXPECT_TRUE(Visible(kEditAbove));
}

TEST_F(ExpanderTest, MovedControlsTakeTheMarkersPlaceKeepingTheirLayout) {
    const int ids[] = {kEditBelow, kLabelBelow};
    // The controls move up together by 100, so the top one lands at the marker's top 150. Their x
    // positions and spacing are kept, and the marker is hidden.
    MoveControlsToItem(*dialog, ids, kMarker);
    EXPECT_EQ(dialog->GetDlgItem(kEditBelow)->GetRect(), (ui::Rect{10, 150, 100, 170}));
    EXPECT_EQ(dialog->GetDlgItem(kLabelBelow)->GetRect(), (ui::Rect{110, 150, 200, 170}));
    EXPECT_FALSE(Visible(kMarker));
}

// Aligned lines; the default font measures 6 pixels a letter, 3 a dot or an i.

struct FitCase {
    const char* name;
    const char* text;
    int width;
    const char* fitted;
};

TEST(AlignedList, TextsAreShortenedWithDotsToTheirColumn) {
    // Twelve a's and an i measure 75 and are still cut at width 80; the result, ten a's and three
    // dots, measures 69. When the dots alone are wider than the column they are still returned,
    // and an empty text stays empty.
    const FitCase cases[] = {
        {"fits_with_room", "Caisse", 80, "Caisse"},
        {"seventy_five_in_eighty", "aaaaaaaaaaaai", 80, "aaaaaaaaaa..."},
        {"narrow_column_keeps_dots", "Banque", 8, "..."},
        {"empty", "", 80, ""},
    };
    for (const FitCase& c : cases) {
        std::string text = c.text;
        FitTextToWidth(text, ui::Font{}, c.width);
        EXPECT_EQ(text, c.fitted) << c.name;
    }
}

TEST(AlignedList, PartsFollowTheColumnControlsAndTheRestIsDropped) {
    ui::HeadlessDriver driver;
    rc::DialogTemplate t = ui::build::Template("Liste", 200, 100);
    t.controls = {ui::build::LText(201, "Code", 0, 0, 10, 8), ui::build::LText(202, "Nom", 0, 0, 10, 8),
                  ui::build::LText(203, "", 0, 0, 10, 8), ui::build::List(204, 0, 20, 190, 70)};
    ui::Dialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    dialog.GetDlgItem(201)->MoveWindow({0, 0, 60, 10});
    dialog.GetDlgItem(202)->MoveWindow({80, 0, 150, 10});
    dialog.GetDlgItem(203)->MoveWindow({200, 0, 210, 10});
    ui::ListBox& list = *dialog.GetListBox(204);
    // Each part gets the room between its column's left and the next column's: 80 for the first,
    // matching the width-80 fitting case. The last control only closes the second column, so a
    // third part is dropped, and every kept part ends with a tab.
    const int columns[] = {201, 202, 203};
    const std::pair<const char*, const char*> cases[] = {
        {"Caisse\tBanque cantonale du Jura\tdrop", "Caisse\tBanque cantonale du...\t"},
        {"aaaaaaaaaaaai\tB", "aaaaaaaaaa...\tB\t"},
        {"Caisse", "Caisse\t"},
    };
    for (const auto& [text, line] : cases) {
        // AddAlignedListLine returns the index of the added line, which is read back here.
        const int index = AddAlignedListLine(dialog, list, text, columns, ui::Font{});
        EXPECT_EQ(list.GetText(index), line) << text;
    }
    dialog.DestroyWindow();
}

TEST(MenuItemText, KeepsAnItemToPutItBackAndIgnoresSeparators) {
    ui::Menu menu;
    menu.AppendMenu(0, 32800, "&Synchroniser\tF9");
    menu.AppendMenu(rc::MF_SEPARATOR, 0, {});
    menu.AppendMenu(0, 32801, "&Envoyer");
    CMenuItemText kept;
    // With true the second argument is a position, and the item's text and command are kept.
    kept.Load(menu, 0, true);
    EXPECT_EQ(kept.Text(), "&Synchroniser\tF9");
    EXPECT_EQ(kept.CommandId(), 32800);
    // Loading a separator leaves what was kept untouched.
    kept.Load(menu, 1, true);  // the separator
    EXPECT_EQ(kept.CommandId(), 32800);
    menu.DeleteCommand(32800);
    // After the delete, the kept item goes back at position 1, between the separator and
    // "Envoyer", with its command and text.
    kept.Insert(menu, 1, 0);
    EXPECT_EQ(menu.GetMenuItemID(1), 32800);
    EXPECT_EQ(menu.GetMenuString(1), "&Synchroniser\tF9");
    // With false the second argument is a command id.
    kept.Load(menu, 32801, false);
    EXPECT_EQ(kept.CommandId(), 32801);
    // A given text replaces the kept one while the command stays.
    kept.Insert(menu, 0, 0, "Envoyer &tout");
    EXPECT_EQ(menu.GetMenuString(0), "Envoyer &tout");
    EXPECT_EQ(menu.GetMenuItemID(0), 32801);
}

}  // namespace
}  // namespace vizui::testing
