// The fine progress bar: range scaling, the two position writes, lower bounds other than 0 and the
// task-bar mirror.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "libquessa/windows/progress_ctrl.h"
#include "libquessa/windows/task_bar.h"
#include "platform/ui/application.h"
#include "platform/ui/frame.h"

namespace {

// Records the control's position at every change the model shows.
class PositionPeer : public ui::WindowPeer {
public:
    // Called at every change of the control model, so the vector keeps each position written, in
    // order.
    void Sync(ui::Window& window) override { positions.push_back(static_cast<ui::Progress&>(window).GetPos()); }
    void Detach(ui::Window&) override {}
    std::vector<int> positions;
};

struct RangeCase {
    const char* name;
    int lower, upper;
    int scale, rangeEnd;          // expected after the call
    int controlLower, controlUpper;
};

// The scale is INT_MAX divided by the range's span, and the control's range becomes 0 .. scale x
// span. For a span of 1000 that is 2147483647 / 1000 = 2147483, giving 0 .. 2147483000, and a span
// of 100 gives 21474836 and 0 .. 2147483600. An empty or reversed range keeps the starting scale 1
// and end 100, and its bounds go to the control unchanged.
TEST(CMyProgressCtrl, SetRangeSpreadsTheRangeOverTheWholeControl) {
    const RangeCase cases[] = {
        {"thousand_steps", 0, 1000, 2147483, 2147483000, 0, 2147483000},
        {"one_step", 0, 1, INT_MAX, INT_MAX, 0, INT_MAX},
        {"offset_range", 100, 200, 21474836, 2147483600, 0, 2147483600},
        {"negative_lower", -50, 50, 21474836, 2147483600, 0, 2147483600},
        {"empty_range_keeps_scale", 5, 5, 1, 100, 5, 5},
        {"reversed_range_keeps_scale", 9, 3, 1, 100, 9, 3},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMyProgressCtrl bar;
        bar.SetRange32(c.lower, c.upper);
        EXPECT_EQ(bar.Scale(), c.scale);
        EXPECT_EQ(bar.InternalRangeEnd(), c.rangeEnd);
        EXPECT_EQ(bar.GetLower(), c.controlLower);
        EXPECT_EQ(bar.GetUpper(), c.controlUpper);
    }
}

// An empty range doesn't reset an earlier scale: 2147483 from 0..1000 survives, though the control
// takes the raw 5..5.
TEST(CMyProgressCtrl, EmptyRangeAfterARealOneLeavesTheScale) {
    CMyProgressCtrl bar;
    bar.SetRange32(0, 1000);
    bar.SetRange(5, 5);
    EXPECT_EQ(bar.Scale(), 2147483);
    EXPECT_EQ(bar.GetLower(), 5);
    EXPECT_EQ(bar.GetUpper(), 5);
}

// Each call answers the control's previous range packed as low and high words. Range 10..20 has
// scale 214748364 and end 2147483640, and 3..7 has scale 536870911 and end 2147483644.
TEST(CMyProgressCtrl, SetRangeAnswersThePreviousControlRange) {
    CMyProgressCtrl bar;
    bar.SetRange32(10, 20);
    EXPECT_EQ(bar.SetRange(3, 7), static_cast<ui::LRESULT>(ui::MakeWParam(0, 2147483640)));
    EXPECT_EQ(bar.SetRange32(0, 4), static_cast<ui::LRESULT>(ui::MakeWParam(0, 2147483644)));
}

struct PosCase {
    const char* name;
    int lower, upper, position;
    int first, second;  // the two positions written into the control
};

// A position is written as (position - lower) x scale, then once more as one less, never going
// below 0. For example, 500 of 0..1000 gives 1073741500 then 1073741499. Positions outside the
// range are clamped to its ends. In 0..1 the scale is INT_MAX, so INT_MAX x INT_MAX would exceed
// int; it is held at INT_MAX.
TEST(CMyProgressCtrl, SetPosWritesTheScaledPositionThenOneLess) {
    const PosCase cases[] = {
        {"half_way", 0, 1000, 500, 1073741500, 1073741499},
        {"start_stays_at_zero", 0, 1000, 0, 0, 0},
        {"end", 0, 1000, 1000, 2147483000, 2147482999},
        // Positions count from the lower bound: 150 of 100..200 is half way.
        {"lower_bound_subtracted", 100, 200, 150, 1073741800, 1073741799},
        {"at_lower_bound", 100, 200, 100, 0, 0},
        {"negative_range", -50, 50, 0, 1073741800, 1073741799},
        {"past_the_end_is_clamped", 0, 1000, 5000, 2147483000, 2147482999},
        {"before_the_start_is_clamped", 100, 200, 20, 0, 0},
        {"huge_product_does_not_wrap", 0, 1, INT_MAX, INT_MAX, INT_MAX - 1},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMyProgressCtrl bar;
        bar.SetRange32(c.lower, c.upper);
        PositionPeer peer;
        bar.SetPeer(&peer);
        bar.SetPos(c.position);
        EXPECT_EQ(peer.positions, (std::vector<int>{c.first, c.second}));
        // The control is left at the second, one-less value.
        EXPECT_EQ(bar.GetPos(), c.second);
        // The peer is declared after the bar and so is destroyed first; detaching here keeps the
        // bar from holding a dead peer.
        bar.SetPeer(nullptr);
    }
}

// SetPos answers the previous unscaled position the caller gave, starting at 0.
TEST(CMyProgressCtrl, SetPosAnswersThePreviousCallerPosition) {
    CMyProgressCtrl bar;
    bar.SetRange32(0, 10);
    EXPECT_EQ(bar.SetPos(4), 0);
    EXPECT_EQ(bar.SetPos(7), 4);
    EXPECT_EQ(bar.GetCallerPos(), 7);
}

// Makes the frame the main window, which a mirrored bar looks up when it is made; TearDown clears
// it again.
class ProgressMirror : public ::testing::Test {
protected:
    void SetUp() override { app_.SetMainWnd(&frame_); }
    void TearDown() override { app_.SetMainWnd(nullptr); }
    ui::WinApp app_{"Software\\Corvant\\QuessaTest"};
    ui::FrameWnd frame_;
};

// Right after a mirrored bar is made, the main window's button shows TBPF_NORMAL. Then 250 of
// 0..1000 shows 250 x 2147483 = 536870750, the first of the two writes, against the control's end
// 2147483000.
TEST_F(ProgressMirror, MirroredBarShowsItsProgressOnTheMainWindowsButton) {
    {
        CMyProgressCtrl bar(true);
        ASSERT_NE(bar.TaskBar(), nullptr);
        auto shown = quessa::ModelTaskBar()->ProgressOf(frame_.Handle());
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->state, TBPF_NORMAL);
        bar.SetRange32(0, 1000);
        bar.SetPos(250);
        shown = quessa::ModelTaskBar()->ProgressOf(frame_.Handle());
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->completed, 536870750u);
        EXPECT_EQ(shown->total, 2147483000u);
    }
    // The bar's end takes the progress off the button.
    EXPECT_FALSE(quessa::ModelTaskBar()->ProgressOf(frame_.Handle()).has_value());
}

TEST_F(ProgressMirror, UnmirroredBarLeavesTheButtonAlone) {
    CMyProgressCtrl bar;
    bar.SetRange32(0, 10);
    bar.SetPos(5);
    EXPECT_EQ(bar.TaskBar(), nullptr);
    EXPECT_FALSE(quessa::ModelTaskBar()->ProgressOf(frame_.Handle()).has_value());
}

}  // namespace
