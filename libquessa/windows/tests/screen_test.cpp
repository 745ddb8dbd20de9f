// Monitor work areas for windows and points, and the visual-style switch.
#include <gtest/gtest.h>

#include <memory>

#include "libquessa/windows/screen.h"
#include "platform/ui/window.h"

namespace {

using quessa::MonitorInfo;

// Two side by side: the primary with a panel at its bottom, the second with one at its top.
const std::vector<MonitorInfo> kTwo{
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
    {{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}, false},
};

// The monitor list is process-wide, so it is emptied after each test.
class Screens : public ::testing::Test {
protected:
    void TearDown() override { quessa::SetMonitors({}); }
};

// Right and bottom edges are exclusive, so 1920,0 belongs to the second monitor. A point off every
// monitor goes to the nearest one.
TEST_F(Screens, WorkAreaOfTheMonitorNearestToAPoint) {
    struct Case {
        const char* name;
        ui::Point point;
        ui::Rect area;
    };
    const Case cases[] = {
        {"on_primary", {100, 100}, kTwo[0].workArea},
        {"on_second", {2000, 500}, kTwo[1].workArea},
        {"first_column_of_second", {1920, 0}, kTwo[1].workArea},
        {"left_of_everything", {-500, 300}, kTwo[0].workArea},
        {"right_of_everything", {5000, 300}, kTwo[1].workArea},
        {"below_second", {2500, 1500}, kTwo[1].workArea},
    };
    quessa::SetMonitors(kTwo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetMonitorWorkAreaAt(c.point), c.area);
    }
}

// Window 1800..2400 has 120 pixels on the primary and 480 on the second, so it goes to the second.
// Window 1500..2000 has 420 against 80, so it goes to the primary.
TEST_F(Screens, WorkAreaOfTheMonitorHoldingMostOfAWindow) {
    struct Case {
        const char* name;
        ui::Rect rect;  // screen pixels of a top-level window
        ui::Rect area;
    };
    const Case cases[] = {
        {"inside_primary", {100, 100, 500, 400}, kTwo[0].workArea},
        {"mostly_on_second", {1800, 100, 2400, 400}, kTwo[1].workArea},
        {"mostly_on_primary", {1500, 100, 2000, 400}, kTwo[0].workArea},
        {"off_screen_right", {4000, 100, 4100, 200}, kTwo[1].workArea},
    };
    quessa::SetMonitors(kTwo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Window window;
        window.MoveWindow(c.rect);
        EXPECT_EQ(GetMonitorWorkArea(window), c.area);
    }
}

// A child's screen rectangle adds its parent's position, so the child at 0,0 sits at 1900,100 on
// the primary. Its parent, with 580 of its 600 pixels on the second monitor, goes to the second.
TEST_F(Screens, ChildWindowsCountTheirParentsOffsets) {
    quessa::SetMonitors(kTwo);
    ui::Window top;
    top.MoveWindow({1900, 100, 2500, 500});
    ui::Window* child = top.AddChild(std::make_unique<ui::Window>());
    child->MoveWindow({0, 0, 10, 10});  // at 1900,100 on screen: on the primary
    EXPECT_EQ(quessa::ScreenRectOf(*child), (ui::Rect{1900, 100, 1910, 110}));
    EXPECT_EQ(GetMonitorWorkArea(*child), kTwo[0].workArea);
    EXPECT_EQ(GetMonitorWorkArea(top), kTwo[1].workArea);
}

// A monitor with an empty work area hands out the primary's work area instead. With no monitors at
// all, both queries answer an empty rectangle.
TEST_F(Screens, EmptyWorkAreaFallsBackToThePrimaryAndNoMonitorToNothing) {
    quessa::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}, {{800, 0, 1600, 600}, {}, false}});
    EXPECT_EQ(GetMonitorWorkAreaAt({1000, 10}), (ui::Rect{0, 0, 800, 560}));
    quessa::SetMonitors({});
    EXPECT_TRUE(GetMonitorWorkAreaAt({10, 10}).IsEmpty());
    ui::Window window;
    EXPECT_TRUE(GetMonitorWorkArea(window).IsEmpty());
}

// Expects the switch to start on, which holds while other tests switch it back on in their
// TearDown.
TEST(VisualStyle, OnUnlessSwitchedOff) {
    EXPECT_TRUE(IsVisualStyleActive());
    quessa::SetVisualStyleActive(false);
    EXPECT_FALSE(IsVisualStyleActive());
    quessa::SetVisualStyleActive(true);
    EXPECT_TRUE(IsVisualStyleActive());
}

}  // namespace
