// Which controls lie on the styled panel, and how their colour requests are answered.
#include <gtest/gtest.h>

#include <memory>

#include "libquessa/windows/screen.h"
#include "libquessa/windows/transparent_ctrls.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/static_button.h"

namespace {

// Dialog id of the panel the other controls are checked against.
constexpr int kPanel = 10;

// listed says whether the control should end up in the panel's list.
struct Child {
    const char* name;
    int id;
    ui::Rect rect;
    bool listed;
};

// The panel at 20,20 .. 220,160 of the dialog.
const Child kChildren[] = {
    {"panel_itself", kPanel, {20, 20, 220, 160}, false},
    {"text_inside", 11, {30, 30, 120, 42}, true},
    {"check_touching_the_edges", 12, {20, 50, 220, 60}, true},
    {"text_across_the_border", 13, {200, 70, 260, 82}, false},
    {"text_outside", 14, {240, 30, 300, 42}, false},
    {"same_rectangle_as_the_panel", 15, {20, 20, 220, 160}, false},
};

class TransparentCtrls : public ::testing::Test {
protected:
    // Puts one static control into the dialog for each child, at its id and rectangle.
    void SetUp() override {
        for (const Child& c : kChildren) {
            ui::Window* w = dialog_.AddChild(std::make_unique<ui::Static>());
            w->SetDlgCtrlID(c.id);
            w->MoveWindow(c.rect);
        }
    }
    void TearDown() override {
        quessa::SetVisualStyleActive(true);
        // Switches the visual style back on and puts back the default picturer, both process-wide.
        quessa::SetWindowPicturer({});
    }
    bool Listed(const ui::Window* w) const {
        for (std::uint32_t h : ctrls_.Controls())
            if (h == w->Handle()) return true;
        return false;
    }
    ui::Window dialog_;
    CTransparentCtrls ctrls_;
};

// A child is listed only when it lies wholly inside the panel, with edges allowed to touch. The
// panel itself and a child with exactly the panel's rectangle aren't listed. Listing also sets
// WS_EX_TRANSPARENT, with or without the visual style, but a background brush exists only with it.
TEST_F(TransparentCtrls, AttachListsTheControlsWhollyOnThePanel) {
    for (bool themed : {true, false}) {
        SCOPED_TRACE(themed ? "themed" : "plain");
        quessa::SetVisualStyleActive(themed);
        CTransparentCtrls ctrls;
        ctrls.Attach(dialog_, kPanel);
        EXPECT_EQ(ctrls.IsThemed(), themed);
        EXPECT_EQ(ctrls.BackgroundBrush() != nullptr, themed);
        for (const Child& c : kChildren) {
            SCOPED_TRACE(c.name);
            const ui::Window* w = dialog_.GetDlgItem(c.id);
            bool listed = false;
            for (std::uint32_t h : ctrls.Controls()) listed = listed || h == w->Handle();
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ((w->GetExStyle() & rc::WS_EX_TRANSPARENT) != 0, c.listed);
        }
    }
}

// With no control of id 99, nothing is listed, there is no background, and a colour request gets
// back the brush it came with.
TEST_F(TransparentCtrls, MissingPanelListsNothing) {
    ctrls_.Attach(dialog_, 99);
    EXPECT_TRUE(ctrls_.Controls().empty());
    EXPECT_EQ(ctrls_.Background(), nullptr);
    ui::RecordingDC dc;
    const quessa::CtlBrush chosen{ui::Brush{false, ui::Rgb(1, 2, 3)}, nullptr, {}};
    EXPECT_EQ(ctrls_.OnCtlColor(chosen, dc, dialog_.GetDlgItem(11), quessa::CTLCOLOR_STATIC).solid, chosen.solid);
}

// The panel's picture is 200 pixels wide (220 - 20). Its origin is the panel's corner minus the
// control's: 20 - 30, 20 - 30 = -10,-10 for control 11, and 20 - 20, 20 - 50 = 0,-30 for control
// 12. Only static and button requests from listed controls get it.
TEST_F(TransparentCtrls, ListedControlsGetThePanelsPictureAlignedUnderThem) {
    quessa::SetWindowPicturer([](const ui::Window& w) {
        return ui::Image{w.GetRect().Width(), w.GetRect().Height(),
                         std::vector<std::uint32_t>(static_cast<std::size_t>(w.GetRect().Width()) * w.GetRect().Height(),
                                                    0xFF336699u)};
    });
    ctrls_.Attach(dialog_, kPanel);
    struct Case {
        const char* name;
        int id;
        int kind;
        bool panelBrush;
        ui::Point origin;
    };
    const Case cases[] = {
        {"static_inside", 11, quessa::CTLCOLOR_STATIC, true, {-10, -10}},
        {"button_kind_inside", 12, quessa::CTLCOLOR_BTN, true, {0, -30}},
        {"edit_kind_keeps_its_brush", 11, quessa::CTLCOLOR_EDIT, false, {}},
        {"not_listed", 13, quessa::CTLCOLOR_STATIC, false, {}},
        {"panel_itself", kPanel, quessa::CTLCOLOR_STATIC, false, {}},
    };
    const quessa::CtlBrush chosen{ui::Brush{false, ui::Rgb(1, 2, 3)}, nullptr, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RecordingDC dc;
        const quessa::CtlBrush answer = ctrls_.OnCtlColor(chosen, dc, dialog_.GetDlgItem(c.id), c.kind);
        EXPECT_EQ(answer.pattern != nullptr, c.panelBrush);
        if (c.panelBrush) {
            EXPECT_EQ(answer.pattern->width, 200);
            EXPECT_EQ(answer.origin, c.origin);
        } else {
            EXPECT_EQ(answer.solid, chosen.solid);
        }
        // The text of a listed control is drawn without a background of its own.
        EXPECT_EQ(dc.SetBkMode(ui::OPAQUE), c.panelBrush ? ui::TRANSPARENT : ui::OPAQUE);
    }
}

// With the default picturer there is no panel picture, so a listed control gets a hollow brush
// instead of a pattern.
TEST_F(TransparentCtrls, WithoutAPictureTheListedControlsGetAHollowBrush) {
    ctrls_.Attach(dialog_, kPanel);
    ui::RecordingDC dc;
    const quessa::CtlBrush answer = ctrls_.OnCtlColor({}, dc, dialog_.GetDlgItem(11), quessa::CTLCOLOR_STATIC);
    EXPECT_EQ(answer.pattern, nullptr);
    EXPECT_TRUE(answer.solid.hollow);
}

// Without the visual style the control is still listed, but its request keeps the brush it came
// with and gets no pattern.
TEST_F(TransparentCtrls, WithoutVisualStyleEveryRequestKeepsItsBrush) {
    quessa::SetVisualStyleActive(false);
    ctrls_.Attach(dialog_, kPanel);
    EXPECT_TRUE(Listed(dialog_.GetDlgItem(11)));
    ui::RecordingDC dc;
    const quessa::CtlBrush chosen{ui::Brush{false, ui::Rgb(9, 9, 9)}, nullptr, {}};
    const quessa::CtlBrush answer = ctrls_.OnCtlColor(chosen, dc, dialog_.GetDlgItem(11), quessa::CTLCOLOR_STATIC);
    EXPECT_EQ(answer.solid, chosen.solid);
    EXPECT_EQ(answer.pattern, nullptr);
}

}  // namespace
