// Resizable dialogs: anchored controls follow the edges, the designed size is the minimum, the grip's
// hot area, and the rectangle kept under "Dialog" in the profile.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/registry.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "vizadu/ui/dialog_layout.h"
#include "vizadu/text/tests/temp_folder.h"

namespace vizui::testing {
namespace {

// Checks how dialog controls keep their places as a dialog is resized. An anchor table pairs each
// control id with edge flags. InitDialogLayout records the designed rectangles and makes the size
// grip, and LayoutDialog then places every listed control for the dialog's current size.
// ReanchorDlgItem moves one control under another and widens an area that InvalidateReanchorArea
// empties again. The saved-position tests read and write the rectangle of dialog 448 in a registry
// kept in a temporary folder, which ResizableDialog restores on opening and, if asked, stores on
// closing.
struct AnchorCase {
    unsigned flags;
    ui::Rect expected;  // designed (100, 100, 200, 150), dialog 7 wider and 10 taller
};

// Control 10 is 60 by 20. It is moved under control 11 (x 20..110) or control 12 (x 200..300).
// With KeepWidth only the matching edge is copied and the width kept, so left gives 20..80 and
// right gives 240..300. With both edges it takes 200..300. With top and KeepHeight its top becomes
// 30, its height of 20 gives 50, and x is unchanged.
TEST(DialogLayout, ReanchoredControlMovesUnderItsTargetAndLaterLayoutsKeepIt) {
    // The difference line (A, 60 wide) goes under the debit column (B) or the credit column (C).
    struct Case {
        const char* name;
        int target;
        unsigned flags;
        ui::Rect placed;
    } cases[] = {
        {"left_keep_width", 11, kReanchorLeft | kReanchorKeepWidth, {20, 200, 80, 220}},
        {"right_keep_width", 12, kReanchorRight | kReanchorKeepWidth, {240, 200, 300, 220}},
        {"both_edges", 12, kReanchorLeft | kReanchorRight, {200, 200, 300, 220}},
        {"top_keep_height", 11, kReanchorTop | kReanchorKeepHeight, {100, 30, 160, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Window dialog(ui::WindowKind::Dialog);
        dialog.MoveWindow({0, 0, 400, 300});
        for (auto [id, r] : {std::pair{10, ui::Rect{100, 200, 160, 220}}, std::pair{11, ui::Rect{20, 30, 110, 60}},
                             std::pair{12, ui::Rect{200, 30, 300, 60}}}) {
            auto control = std::make_unique<ui::Window>(ui::WindowKind::Static);
            control->SetDlgCtrlID(id);
            control->MoveWindow(r);
            dialog.AddChild(std::move(control));
        }
        // Only control 10 follows the top and bottom edges. Controls 11 and 12 stay fixed, and the
        // {0, 0} entry ends the table.
        const AnchorPair table[] = {{10, kAnchorTop | kAnchorBottom}, {11, 0}, {12, 0}, {0, 0}};
        DialogLayout layout;
        ResetDialogLayout(layout);
        InitDialogLayout(dialog, layout, table);

        // The area is cleared first, so its left and right checked below span only the old place
        // (100..160) and the new one.
        ResetReanchorArea();
        ASSERT_TRUE(ReanchorDlgItem(dialog, layout, table, 10, c.target, c.flags));
        EXPECT_EQ(dialog.GetDlgItem(10)->GetRect(), c.placed);
        const ui::Rect area = ReanchorArea();
        EXPECT_EQ(area.left, std::min(100, c.placed.left));
        EXPECT_EQ(area.right, std::max(160, c.placed.right));

        // The dialog grows 10 pixels: the control follows its anchors from its new place.
        dialog.MoveWindow({0, 0, 400, 310});
        // LayoutDialog starts from the control's new place, not its designed one, so the
        // top-and-bottom anchors move it down by the 10 added pixels.
        LayoutDialog(dialog, layout, table);
        EXPECT_EQ(dialog.GetDlgItem(10)->GetRect(), c.placed.Offset(0, 10));
        // Invalidating the area also empties it, ready for the next move.
        InvalidateReanchorArea(dialog);
        EXPECT_TRUE(ReanchorArea().IsEmpty());
    }
    // The dialog has no children and the table is empty, so there is no control 10 to move and
    // ReanchorDlgItem answers false.
    DialogLayout layout;
    ui::Window dialog(ui::WindowKind::Dialog);
    const AnchorPair table[] = {{0, 0}};
    EXPECT_FALSE(ReanchorDlgItem(dialog, layout, table, 10, 11, kReanchorLeft));
}

// The expected rectangles show what the flag bits do. 0x01 and 0x02 move the left and right edges
// with the 7 added pixels of width, and 0x04 and 0x08 move the top and bottom with the 10 added
// pixels of height. 0x10 and 0x20 move left and right by 3, half of 7, and 0x80 and 0x40 move top
// and bottom by 5, half of 10.
TEST(DialogLayout, AnchoredEdgesFollowTheGrowth) {
    const AnchorCase cases[] = {
        {0x00, {100, 100, 200, 150}}, {0x03, {107, 100, 207, 150}}, {0x0C, {100, 110, 200, 160}},
        {0x0A, {100, 100, 207, 160}}, {0x0F, {107, 110, 207, 160}}, {0x10, {103, 100, 200, 150}},
        {0x30, {103, 100, 203, 150}}, {0x12, {103, 100, 207, 150}}, {0x80, {100, 105, 200, 150}},
        {0x40, {100, 100, 200, 155}}, {0xC0, {100, 105, 200, 155}}, {0x2C, {100, 110, 203, 160}},
    };
    std::vector<AnchorPair> table;
    ui::Window dialog(ui::WindowKind::Dialog);
    // The dialog is 400 by 300; growing it below to 457 by 360 makes it 407 by 310, which adds 7
    // pixels of width and 10 of height.
    dialog.MoveWindow({50, 50, 450, 350});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto control = std::make_unique<ui::Window>(ui::WindowKind::Static);
        control->SetDlgCtrlID(static_cast<int>(100 + i));
        control->MoveWindow({100, 100, 200, 150});
        dialog.AddChild(std::move(control));
        table.push_back({static_cast<unsigned>(100 + i), cases[i].flags});
    }
    table.push_back({999, 0x0F});  // removed from the dialog: skipped
    table.push_back({0, 0});
    DialogLayout layout;
    ResetDialogLayout(layout);
    InitDialogLayout(dialog, layout, table);
    // InitDialogLayout makes the size grip as a child with the grip style.
    ASSERT_NE(layout.grip, nullptr);
    EXPECT_EQ(layout.grip->GetStyle(), CGrippie::kStyle);

    dialog.MoveWindow({50, 50, 457, 360});
    LayoutDialog(dialog, layout, table);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].flags);
        EXPECT_EQ(dialog.GetDlgItem(static_cast<int>(100 + i))->GetRect(), cases[i].expected);
    }
    // The grip sits in the bottom-right corner of the 407 by 310 dialog. gripRect ends at 407, 310
    // and is one pixel smaller than the grip's size on each axis.
    EXPECT_EQ(layout.grip->GetRect().left, 407 - layout.gripSize.cx);
    EXPECT_EQ(layout.gripRect, (ui::Rect{407 - layout.gripSize.cx + 1, 310 - layout.gripSize.cy + 1, 407, 310}));

    // Smaller than designed: laid out as designed.
    dialog.MoveWindow({50, 50, 300, 200});
    // At 250 by 150, below the designed 400 by 300, controls keep their designed rectangles.
    // Control 101 (flags 0x03) would otherwise move left.
    LayoutDialog(dialog, layout, table);
    EXPECT_EQ(dialog.GetDlgItem(101)->GetRect(), (ui::Rect{100, 100, 200, 150}));
}

// The expected answers fit a diagonal cut across the 17 by 17 grip. Points whose offsets from its
// top-left corner sum to 19 (12 + 7) or 32 (16 + 16) are inside; sums of 14 (12 + 2) and 17 (1 +
// 16) are outside, and x 300 is past the right edge.
TEST(DialogLayout, GripHotAreaIsItsLowerRightPart) {
    ui::Window dialog(ui::WindowKind::Dialog);
    dialog.MoveWindow({10, 20, 310, 220});
    const ui::Rect grip{283, 183, 300, 200};  // 18 x 18 less one
    struct {
        int x, y;
        bool inside;
    } points[] = {{299, 199, true}, {295, 190, true}, {295, 185, false}, {284, 199, false}, {200, 100, false}, {300, 199, false}};
    for (const auto& p : points) {
        // The points are given relative to the dialog and shifted by its origin (10, 20) before
        // the call.
        EXPECT_EQ(IsInSizeGrip(dialog, p.x + 10, p.y + 20, grip), p.inside) << p.x << "," << p.y;
    }
}

// Sends the registry's files into the test's temporary folder and fixes a 1000 by 800 monitor work
// area for the restore checks. The frame is the parent of every dialog made here.
class SavedPositionTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        setenv("CORVANT_REGISTRY_DIR", Path("").c_str(), 1);
        SetMonitorWorkArea({0, 0, 1000, 800});
        frame.MoveWindow({0, 0, 1000, 800});
    }
    void TearDown() override {
        unsetenv("CORVANT_REGISTRY_DIR");
        TempFolderTest::TearDown();
    }
    // Store and Stored write and read the value for dialog 448, the number every test here passes
    // as the dialog's key.
    static void Store(const char* value) {
        plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin32\\Dialog").SetString("Dlg:448", value);
    }
    static std::string Stored() {
        return plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin32\\Dialog").GetString("Dlg:448");
    }
    ui::Window frame;
};

// The stored text is read as left,right,top,bottom and fitted into the 1000 by 800 work area. A
// height of 2000 is refused and the dialog keeps its current rectangle, while 1200 is cut to 800
// and moved to the top. A right edge of 1150 is moved back to end at 1000, and a negative corner
// is moved to 0, 0 keeping the 100 by 100 size. When only two numbers scan, top and bottom become
// 0.
TEST_F(SavedPositionTest, RestoreKeepsTheRectangleInsideTheWorkArea) {
    struct Case {
        const char* name;
        const char* stored;  // left,right,top,bottom
        ui::Rect expected;
    } cases[] = {
        {"as_saved", "10,500,20,400", {10, 20, 500, 400}},
        {"missing", "", {1, 2, 3, 4}},
        {"too_high_ignored", "0,100,0,2000", {1, 2, 3, 4}},
        {"high_cut_and_moved", "0,100,300,1500", {0, 0, 100, 800}},
        {"off_right_moved_left", "950,1150,10,110", {800, 10, 1000, 110}},
        {"off_top_left_moved_in", "-50,50,-20,80", {0, 0, 100, 100}},
        {"partly_scanned", "10,500", {10, 0, 500, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.stored);
        ui::Dialog dialog(ui::build::Template("Tableur", 100, 50), &frame);
        // The dialog starts at a rectangle no case could produce, so the cases that refuse the
        // stored text show it unchanged.
        dialog.MoveWindow({1, 2, 3, 4});
        RestoreDialogPosition(dialog, 448);
        EXPECT_EQ(dialog.GetRect(), c.expected);
    }
}

constexpr int kList = 1001;
constexpr AnchorPair kAnchors[] = {{kList, 0x0A}, {ui::IDOK, 0x0F}, {ui::IDCANCEL, 0x0F}, {0, 0}};

// The designed size works as the minimum, so a resize to 10 by 10 leaves the rectangle as it
// opened. Growing by 40 and 30 moves the OK button (0x0F) 40 to the right and widens the list
// (0x0A) by 40. Closing with Escape still stores the grown rectangle.
TEST_F(SavedPositionTest, DialogKeepsItsMinimumAndSavesWhereItWasLeft) {
    rc::DialogTemplate t = ui::build::Template("Tableur", 200, 100);
    t.controls = {ui::build::List(kList, 7, 7, 186, 60), ui::build::DefPushButton(ui::IDOK, "OK", 90, 80, 50, 14),
                  ui::build::PushButton(ui::IDCANCEL, "Annuler", 143, 80, 50, 14)};
    ui::HeadlessDriver driver;
    // The fourth argument asks the dialog to keep its rectangle under key 448.
    ResizableDialog dialog(t, kAnchors, 448, true, &frame);
    ui::Rect designed, grown, list;
    // The script runs while DoModal shows the dialog.
    driver.Expect([&](ui::Dialog& d) {
        auto& r = static_cast<ResizableDialog&>(d);
        designed = r.GetRect();
        r.UserResize(10, 10);  // below the minimum
        EXPECT_EQ(r.GetRect(), designed);
        r.UserResize(designed.Width() + 40, designed.Height() + 30);
        grown = r.GetRect();
        list = r.GetDlgItem(kList)->GetRect();
        // initialControls holds the designed rectangles in template order, so index 1 is the OK
        // button.
        EXPECT_EQ(r.GetDlgItem(ui::IDOK)->GetRect().left, r.Layout().initialControls[1].left + 40);
        r.UserKey(ui::VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_EQ(list.Width(), dialog.Layout().initialControls[0].Width() + 40);
    char expected[64];
    // The stored text uses the same left,right,top,bottom order that the restore reads.
    std::snprintf(expected, sizeof expected, "%d,%d,%d,%d", grown.left, grown.right, grown.top, grown.bottom);
    EXPECT_EQ(Stored(), expected);

    // The next time it opens where it was left, with the controls laid out for that size.
    ResizableDialog again(t, kAnchors, 448, true, &frame);
    // The second dialog opens at the stored rectangle and lays out its controls for that size, so
    // the list matches the first dialog's list after growing.
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetRect(), grown);
        EXPECT_EQ(d.GetDlgItem(kList)->GetRect(), list);
        d.EndDialog(ui::IDOK);
    });
    again.DoModal();
}

// With false as the fourth argument nothing is written under the key, even after a resize and OK.
// kAnchors also names a list the template lacks; like id 999 above, that entry does not stop the
// dialog from ending with IDOK.
TEST_F(SavedPositionTest, DialogThatDoesNotKeepItsRectangleWritesNothing) {
    rc::DialogTemplate t = ui::build::Template("Liste", 200, 100);
    t.controls = {ui::build::DefPushButton(ui::IDOK, "OK", 90, 80, 50, 14)};
    ui::HeadlessDriver driver;
    ResizableDialog dialog(t, kAnchors, 448, false, &frame);
    driver.Expect([](ui::Dialog& d) {
        static_cast<ResizableDialog&>(d).UserResize(600, 500);
        d.UserKey(ui::VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(Stored(), "");
}

}  // namespace
}  // namespace vizui::testing
