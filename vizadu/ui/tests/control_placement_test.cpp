// Run-time placement of controls and text measuring.
#include <gtest/gtest.h>

#include "platform/ui/lists.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/control_placement.h"

namespace vizui::testing {
namespace {

// Control ids. kAbsent names no control in the dialog.
enum { kPlaced = 1, kAnchor = 2, kBelow = 3, kAbove = 4, kAbsent = 99 };

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.MoveWindow({0, 0, 400, 300});
        Add(kPlaced, {10, 10, 60, 31});      // 50 x 21
        Add(kAnchor, {100, 50, 200, 80});    // 100 x 30
        // kBelow lies under the rectangle the collapse test gives kPlaced, so it is the control
        // expected to move.
        Add(kBelow, {10, 124, 60, 144});
        Add(kAbove, {10, 5, 60, 9});
    }
    void Add(int id, ui::Rect r) {
        auto w = std::make_unique<ui::Window>(ui::WindowKind::Static);
        w->SetDlgCtrlID(id);
        w->MoveWindow(r);
        dialog.AddChild(std::move(w));
    }
    ui::Rect Rect(int id) const { return dialog.GetDlgItem(id)->GetRect(); }
    ui::Window dialog{ui::WindowKind::Dialog};
};

TEST_F(PlacementTest, AnchorFlags) {
    // Worked numbers: kPlaced is 50 x 21 at 10,10, and kAnchor spans 100,50 to 200,80. An edge
    // flag moves only that edge unless a keep flag carries the size along, which is why 0x01 alone
    // leaves right at 60. Offsets 1,2,3,4 are added after anchoring: left 10+1, top 80-21+2, right
    // 60+3, bottom 80+4. Centring takes the spare (30-21)/2 = 4 off each side of the anchor,
    // giving 54 to 76. 0x40 sets the width to the kept height of 21.
    struct Case {
        const char* name;
        unsigned flags;
        int offsets[4];
        ui::Rect expected;
    } cases[] = {
        {"left_keep_width", 0x01 | 0x20, {0, 0, 0, 0}, {100, 10, 150, 31}},
        {"left_alone", 0x01, {0, 0, 0, 0}, {100, 10, 60, 31}},
        {"right_keep_width", 0x04 | 0x20, {0, 0, 0, 0}, {150, 10, 200, 31}},
        {"left_and_right", 0x01 | 0x04, {0, 0, 0, 0}, {100, 10, 200, 31}},
        {"top_keep_height", 0x02 | 0x10, {0, 0, 0, 0}, {10, 50, 60, 71}},
        {"bottom_keep_height_offset", 0x08 | 0x10, {1, 2, 3, 4}, {11, 61, 63, 84}},
        {"centred", 0x80, {0, 0, 0, 0}, {10, 54, 60, 76}},
        {"square", 0x02 | 0x10 | 0x40, {0, 0, 0, 0}, {10, 50, 31, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The control is reset before each case because every call moves it from where it stands.
        MoveDlgItem(dialog, kPlaced, {10, 10, 60, 31});
        AnchorDlgItemEx(dialog, kPlaced, kAnchor, c.flags, c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]);
        EXPECT_EQ(Rect(kPlaced), c.expected);
    }
    // An anchor that does not exist leaves the control where the last case put it.
    AnchorDlgItem(dialog, kPlaced, kAbsent, 0x0F);  // nothing
    EXPECT_EQ(Rect(kPlaced), (ui::Rect{10, 50, 31, 71}));
}

TEST_F(PlacementTest, PlacingNextToAnotherControl) {
    // right_of adds 2 to the anchor's right and 3 to its top. after puts the left 5 past the
    // anchor's right and keeps the top, and with a missing anchor the gap counts from 0. before
    // ends 5 short of the anchor's left. align takes the anchor's whole rectangle, or only its
    // corner when the size is kept. In the group, the absent id is passed over.
    struct Case {
        const char* name;
        void (*place)(ui::Window&);
        ui::Rect expected;
    } cases[] = {
        {"right_of", [](ui::Window& d) { PlaceRightOf(d, kPlaced, kAnchor, 2, 3); }, {202, 53, 252, 74}},
        {"at", [](ui::Window& d) { PlaceAt(d, kPlaced, kAnchor); }, {100, 50, 150, 71}},
        {"after", [](ui::Window& d) { PlaceAfter(d, kPlaced, kAnchor, 5); }, {205, 10, 255, 31}},
        {"after_missing", [](ui::Window& d) { PlaceAfter(d, kPlaced, kAbsent, 5); }, {5, 10, 55, 31}},
        {"before", [](ui::Window& d) { PlaceBefore(d, kPlaced, kAnchor, 5); }, {45, 10, 95, 31}},
        {"align", [](ui::Window& d) { AlignDlgItem(d, kPlaced, kAnchor, false); }, {100, 50, 200, 80}},
        {"align_keep_size", [](ui::Window& d) { AlignDlgItem(d, kPlaced, kAnchor, true); }, {100, 50, 150, 71}},
        {"offset", [](ui::Window& d) { OffsetDlgItem(d, kPlaced, 3, -2); }, {13, 8, 63, 29}},
        {"grow", [](ui::Window& d) { GrowDlgItem(d, kPlaced, 10, 5); }, {10, 10, 70, 36}},
        {"width", [](ui::Window& d) { SetDlgItemWidth(d, kPlaced, 80); }, {10, 10, 90, 31}},
        {"left", [](ui::Window& d) { SetDlgItemLeft(d, kPlaced, 30); }, {30, 10, 80, 31}},
        {"group", [](ui::Window& d) { MoveDlgItemGroupTo(d, {kPlaced, kAbsent}, kAnchor); }, {100, 50, 150, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveDlgItem(dialog, kPlaced, {10, 10, 60, 31});
        c.place(dialog);
        EXPECT_EQ(Rect(kPlaced), c.expected);
    }
}

TEST_F(PlacementTest, CollapseMovesTheControlsBelowAndResizesTheDialog) {
    // 20 high, so collapsing it should close a gap of 20.
    MoveDlgItem(dialog, kPlaced, {10, 100, 60, 120});  // 20 high
    CollapseDlgItem(dialog, kPlaced, true);
    EXPECT_FALSE(dialog.GetDlgItem(kPlaced)->IsWindowVisible());
    // kBelow moves up by the hidden control's height, from 124 to 104. A control above it stays
    // put, and the dialog shrinks from 300 to 280.
    EXPECT_EQ(Rect(kBelow).top, 104);
    EXPECT_EQ(Rect(kAnchor).top, 50);
    EXPECT_EQ(dialog.GetRect().Height(), 280);
    // Showing the control again undoes both the move and the resize.
    CollapseDlgItem(dialog, kPlaced, false);
    EXPECT_TRUE(dialog.GetDlgItem(kPlaced)->IsWindowVisible());
    EXPECT_EQ(Rect(kBelow).top, 124);
    EXPECT_EQ(dialog.GetRect().Height(), 300);
}

TEST(TextMeasuring, LinesAndFits) {
    ui::RecordingDC dc;
    const ui::Size one = dc.GetTextExtent("court");
    const ui::Size two = GetMultiLineTextExtent(dc, "court\nune ligne plus longue");
    // A multi-line extent has the width of the widest line and the height of one line times the
    // number of lines.
    EXPECT_EQ(two.cx, dc.GetTextExtent("une ligne plus longue").cx);
    EXPECT_EQ(two.cy, 2 * one.cy);
    // A text that begins with a newline is measured exactly as plain GetTextExtent measures it.
    EXPECT_EQ(GetMultiLineTextExtent(dc, "\nx"), dc.GetTextExtent("\nx"));

    ui::Window dialog;
    auto label = std::make_unique<ui::Window>(ui::WindowKind::Static);
    label->SetDlgCtrlID(1);
    label->MoveWindow({0, 0, 200, 12});
    dialog.AddChild(std::move(label));
    SetDlgItemTextFit(dialog, 1, "court");
    EXPECT_EQ(dialog.GetDlgItem(1)->GetWindowText(), "court");
    const std::string longText(200, 'm');
    SetDlgItemTextFit(dialog, 1, longText);
    const std::string shown = dialog.GetDlgItem(1)->GetWindowText();
    EXPECT_LT(shown.size(), longText.size());
    // The cut text fits in the control's width less six space widths, and one more character would
    // not fit, so the text is cut no shorter than needed.
    EXPECT_LE(GetTextWidthInCtrl(dialog, shown), 200 - 6 * GetTextWidthInCtrl(dialog, " "));
    EXPECT_GT(GetTextWidthInCtrl(dialog, shown + "m"), 200 - 6 * GetTextWidthInCtrl(dialog, " "));
    // An empty text measures 0.
    EXPECT_EQ(GetTextWidthInCtrl(dialog, ""), 0);
}

TEST(TextMeasuring, DropDownWidthIsLimited) {
    ui::ComboBox combo;
    combo.MoveWindow({10, 0, 110, 20});
    combo.AddString(std::string(60, 'W'));
    // The natural drop width is the widest item plus the width of one W.
    const int natural = GetTextWidthInCtrl(combo, std::string(60, 'W')) + GetTextWidthInCtrl(combo, "W");
    ASSERT_GT(natural, 300);
    AdjustComboDropWidth(combo, 300, nullptr);
    // A positive limit caps the width. 0 sets no limit, so the width returns to its natural value.
    EXPECT_EQ(combo.GetDroppedWidth(), 300);
    AdjustComboDropWidth(combo, 0, nullptr);
    EXPECT_EQ(combo.GetDroppedWidth(), natural);
}

}  // namespace
}  // namespace vizui::testing
