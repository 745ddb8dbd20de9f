// The main window's placement in the profile: the "WindowPos" text, what a start makes of a stored
// placement, and what a close writes.
#include <gtest/gtest.h>

#include "app_test_sandbox.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/app/window_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"

namespace {

// ParseWindowPos yields a placement only when the first ten comma-separated fields are whole
// numbers in range. A missing tenth field, a trailing comma, a field like "2x", a negative flag,
// an overflowing number or another separator all yield none, while text after the tenth number is
// accepted.
TEST(WindowPos, ReadsOnlyTenWholeNumbers)
{
    const struct {
        const char* text;
        bool placed;
    } cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,810,620", true},
        {"2, 3 ,-32000,-32000,-1,-1,0,0,1024,700", true},
        {"", false},
        {"0,1,-1,-1,-1,-1,10,20,810", false},      // nine numbers
        {"0,1,-1,-1,-1,-1,10,20,810,", false},
        {"0,1,-1,-1,-1,-1,10,2x,810,620", false},
        // What follows the tenth number is not looked at, as older programs wrote it.
        {"0,1,-1,-1,-1,-1,10,20,810,620,5", true},
        {"-1,1,-1,-1,-1,-1,10,20,810,620", false},   // flags are unsigned
        {"0,1,-1,-1,-1,-1,10,20,99999999999,620", false},
        {"0;1;-1;-1;-1;-1;10;20;810;620", false},
    };
    // Only whether a placement comes back is checked here; the field values are checked by the
    // round trip below.
    for (const auto& c : cases) EXPECT_EQ(vapp::ParseWindowPos(c.text).has_value(), c.placed) << c.text;

    // The fields are written in order: flags, show command, minimised position, a pair left at its
    // default, then the normal rectangle. Here flags 2 and kShowMaximized (3) give
    // "2,3,-32000,-32000,-1,-1,10,20,810,620", and parsing that text gives back the same
    // rectangle, position and show command.
    vapp::WindowPlacement p;
    p.flags = 2;
    p.showCmd = vapp::kShowMaximized;
    p.minPosition = {-32000, -32000};
    p.normal = {10, 20, 810, 620};
    const std::string text = vapp::FormatWindowPos(p);
    EXPECT_EQ(text, "2,3,-32000,-32000,-1,-1,10,20,810,620");
    const auto back = vapp::ParseWindowPos(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->normal, p.normal);
    EXPECT_EQ(back->minPosition, p.minPosition);
    EXPECT_EQ(back->showCmd, p.showCmd);
}

// Each PlacementProfile test reads and writes the placement values through this Settings section
// of the normal profile.
class PlacementProfile : public ::testing::Test {
protected:
    apptest::Sandbox sandbox;
    vapp::ProfileSection settings{plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings"};
};

TEST_F(PlacementProfile, ChildMaximizeFollowsAStoredPlacementOnly)
{
    // An empty profile gives no stored placement.
    EXPECT_FALSE(vapp::ReadPlacement(settings).placement);
    settings.WriteString("WindowChildMaximize", "0");
    EXPECT_FALSE(vapp::ReadPlacement(settings).childrenMaximized) << "without a placement nothing is read";

    // Once WindowPos holds a placement, the child-maximise value is read: "0" gives false, and
    // text without a number gives true.
    settings.WriteString("WindowPos", "0,1,-1,-1,-1,-1,10,20,810,620");
    EXPECT_FALSE(vapp::ReadPlacement(settings).childrenMaximized);
    settings.WriteString("WindowChildMaximize", "none");
    EXPECT_TRUE(vapp::ReadPlacement(settings).childrenMaximized) << "a value without a number reads as 1";
}

// ChooseShowCommand lets a stored maximised placement (3 in the text) replace a plain normal
// request. Any other requested command, 7 here, is kept, and with no stored placement the request
// passes through unchanged.
TEST_F(PlacementProfile, AStartAskedForAnotherShowCommandKeepsIt)
{
    settings.WriteString("WindowPos", "0,3,-1,-1,-1,-1,10,20,810,620");
    const vapp::StoredPlacement stored = vapp::ReadPlacement(settings);
    EXPECT_EQ(vapp::ChooseShowCommand(stored, vapp::kShowNormal), vapp::kShowMaximized);
    EXPECT_EQ(vapp::ChooseShowCommand(stored, 7u), 7u);
    EXPECT_EQ(vapp::ChooseShowCommand({}, vapp::kShowNormal), vapp::kShowNormal);
}

// A frame moved to 40,30,840,630 with its status bar hidden writes show command 1, children
// maximised "1" and StatusBar "0". A second frame restoring that placement takes the same
// rectangle.
TEST_F(PlacementProfile, TheFrameComesBackWhereItClosed)
{
    vapp::CMainFrame first("Vedrin", {});
    first.MoveWindow({40, 30, 840, 630});
    first.GetStatusBar()->ShowWindow(false);
    vapp::WritePlacement(settings, first.CurrentLayout());
    EXPECT_EQ(settings.GetString("WindowPos"), "0,1,-1,-1,-1,-1,40,30,840,630");
    EXPECT_EQ(settings.GetString("WindowChildMaximize"), "1");
    EXPECT_EQ(settings.GetString("StatusBar"), "0");

    vapp::CMainFrame second("Vedrin", {});
    second.RestoreWindowPlacement(vapp::ReadPlacement(settings));
    EXPECT_EQ(second.GetRect(), (ui::Rect{40, 30, 840, 630}));

    // A rectangle without area keeps the first start's size.
    settings.WriteString("WindowPos", "0,1,-1,-1,-1,-1,500,500,100,100");
    // Left 500 lies right of right 100, so the stored rectangle has no area. The frame keeps
    // 0,0,1024,700, the rectangle it has without a stored placement.
    vapp::CMainFrame third("Vedrin", {});
    third.RestoreWindowPlacement(vapp::ReadPlacement(settings));
    EXPECT_EQ(third.GetRect(), (ui::Rect{0, 0, 1024, 700}));
}

// A maximised window keeps its normal rectangle and opens maximised again; a minimised one opens shown,
// maximised when it was maximised before it was minimised.
TEST_F(PlacementProfile, TheShowStateGoesIntoTheShowCommand)
{
    using State = ui::MDIFrameWnd::ShowState;
    // Each case writes a show state and checks the second WindowPos field: 1 for normal, 3 for
    // maximised, 5 for minimised. Minimised from maximised writes flags 2 with command 3, so the
    // next start opens maximised. The normal rectangle 40,30,840,630 is written in every case.
    struct Case {
        const char* name;
        State state;
        bool restoreMaximized;
        const char* windowPos;
    } cases[] = {
        {"normal", State::Normal, false, "0,1,-1,-1,-1,-1,40,30,840,630"},
        {"maximized", State::Maximized, false, "0,3,-1,-1,-1,-1,40,30,840,630"},
        {"minimized", State::Minimized, false, "0,5,-1,-1,-1,-1,40,30,840,630"},
        {"minimized_from_maximized", State::Minimized, true, "2,3,-1,-1,-1,-1,40,30,840,630"},
    };
    for (const Case& c : cases) {
        vapp::CMainFrame frame("Vedrin", {});
        frame.MoveWindow({40, 30, 840, 630});
        frame.SetShowState(c.state, c.restoreMaximized);
        vapp::WritePlacement(settings, frame.CurrentLayout());
        EXPECT_EQ(settings.GetString("WindowPos"), c.windowPos) << c.name;
    }

    // Restoring a stored maximised placement leaves the frame maximised while its rectangle is
    // still the stored normal one.
    settings.WriteString("WindowPos", "0,3,-1,-1,-1,-1,40,30,840,630");
    vapp::CMainFrame maximized("Vedrin", {});
    maximized.RestoreWindowPlacement(vapp::ReadPlacement(settings));
    EXPECT_EQ(maximized.GetShowState(), State::Maximized);
    EXPECT_EQ(maximized.GetRect(), (ui::Rect{40, 30, 840, 630}));
    vapp::CMainFrame askedMinimized("Vedrin", {});
    // The explicit kShowMinNoActive request takes precedence over the stored maximised command.
    askedMinimized.RestoreWindowPlacement(vapp::ReadPlacement(settings), vapp::kShowMinNoActive);
    EXPECT_EQ(askedMinimized.GetShowState(), State::Minimized) << "a start asked to open minimised wins";
}

// A dialog opens 80 pixels right of the document area's left edge and at its top, moved back inside
// the work area where it would leave it.
TEST(PlaceNearClient, StaysNearTheDocumentAreaInsideTheWorkArea)
{
    // The result is left+80 and top of the reference, then moved so a 300 by 200 box stays inside
    // 0..1280 and 0..800. Examples: 1000+80+300=1380 overflows, so x=1280-300=980; 900+80+300=1280
    // just fits, so 980 stays; -200+80 is negative, so x=0; top 700+200=900 overflows, so y=600.
    const ui::Rect screen{0, 0, 1280, 800};
    struct Case {
        const char* name;
        ui::Rect reference;
        ui::Point expected;
    } cases[] = {
        {"inside", {100, 120, 1000, 700}, {180, 120}},
        {"area_left_of_the_screen", {-200, 120, 600, 700}, {0, 120}},
        {"too_far_right", {1000, 120, 1280, 700}, {1280 - 300, 120}},
        {"exactly_at_the_right_edge", {900, 120, 1280, 700}, {980, 120}},
        {"area_above_the_screen", {100, -50, 1000, 700}, {180, 0}},
        {"too_low", {100, 700, 1000, 790}, {180, 800 - 200}},
    };
    for (const Case& c : cases) {
        const ui::Point at = vapp::PlaceNearClient(c.reference, screen, 300, 200);
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST(PlaceNearClient, TheFramePlacesADialogByItsDocumentAreaOrTheScreenWhenMinimised)
{
    ui::SetWorkAreaProvider([](const ui::Rect&) { return ui::Rect{0, 0, 1280, 800}; });
    vapp::CMainFrame frame("Vedrin", {});
    frame.MoveWindow({40, 30, 840, 630});
    ui::Dialog dialog(rc::DialogTemplate{});
    dialog.MoveWindow({0, 0, 300, 200});
    frame.PlaceWindowNearClient(dialog);
    ASSERT_TRUE(dialog.ScreenPosition());
    // The reference is the client area in screen coordinates: the frame origin plus the client
    // offset, with 80 added to x.
    EXPECT_EQ(dialog.ScreenPosition()->x, 40 + frame.ClientArea().left + 80);
    EXPECT_EQ(dialog.ScreenPosition()->y, 30 + frame.ClientArea().top);

    // A minimised frame places by the work area instead, giving x 0+80 and y 0.
    frame.SetShowState(ui::MDIFrameWnd::ShowState::Minimized);
    frame.PlaceWindowNearClient(dialog);
    EXPECT_EQ(dialog.ScreenPosition()->x, 80);
    EXPECT_EQ(dialog.ScreenPosition()->y, 0);

    ui::SetWorkAreaProvider(nullptr);
    ui::Dialog unplaced(rc::DialogTemplate{});
    frame.PlaceWindowNearClient(unplaced);
    // Without a work-area provider, no screen position is set on the dialog.
    EXPECT_FALSE(unplaced.ScreenPosition()) << "no screen known: the peer decides";
}

// The bar layout kept under "NBarStatus": a close stores which bars were shown, the next start shows
// them so; a stored layout that names a bar the window lacks is not applied at all.
TEST_F(PlacementProfile, TheBarsComeBackAsTheyWereShownUnlessTheLayoutNamesAMissingBar)
{
    vizadu::res::InstallProgramResources();
    const std::string profile = "Software\\Corvant\\Vedrin comptabilit\xE9";
    vapp::CMainFrame first("Vedrin", {});
    ASSERT_TRUE(first.CreateToolBars(vapp::ProgramMode{}, false));
    // Each command toggles its bar. Both start shown, so after these calls the second tool bar and
    // the status bar are hidden, as the checks on the second frame confirm.
    first.OnCommand(vapp::kSecondToolBarId);
    first.OnCommand(vapp::kStatusBarId);
    vapp::SaveBarState(plat::Hive::CurrentUser, profile, first.CurrentBarLayout());
    const plat::RegKey dock = plat::Registry::Open(plat::Hive::CurrentUser, profile + "\\NBarStatus-Bar0");
    EXPECT_EQ(dock.GetDword("BarID", 0), 59419u);
    EXPECT_EQ(dock.GetDword("Bar#0", 0), 59392u);
    EXPECT_EQ(dock.GetDword("Bar#1", 0), 0x10000u + 32920u) << "a hidden docked bar";

    // The stored layout is loaded with a predicate asking the frame whether it has each named bar
    // id. It is applied only when one comes back, and the lambda reports whether it was.
    auto start = [&](vapp::CMainFrame& frame) {
        const auto layout = vapp::LoadBarState(plat::Hive::CurrentUser, profile,
                                               [&](int id) { return frame.HasControlBar(id); });
        if (layout) frame.ApplyBarLayout(*layout);
        return layout.has_value();
    };
    vapp::CMainFrame second("Vedrin", {});
    ASSERT_TRUE(second.CreateToolBars(vapp::ProgramMode{}, false));
    ASSERT_TRUE(start(second));
    EXPECT_TRUE(second.FindToolBar(vapp::kMainToolBarId)->IsWindowVisible());
    EXPECT_FALSE(second.FindToolBar(vapp::kSecondToolBarId)->IsWindowVisible());
    EXPECT_FALSE(second.GetStatusBar()->IsWindowVisible());

    struct Damage {
        const char* name;
        const char* key;
        const char* value;
        std::uint32_t number;
    };
    // Each damage changes one value of an intact layout, either naming a bar id the frame lacks or
    // setting a bar count that the stored entries do not match. In every case LoadBarState must
    // return nothing, so the fresh frame keeps all bars shown.
    const Damage damages[] = {
        {"docked_bar_missing", "NBarStatus-Bar0", "Bar#1", 0x10000u + 33333u},
        {"entry_bar_missing", "NBarStatus-Bar2", "BarID", 33333u},
        {"entry_missing", "NBarStatus-Summary", "Bars", 9u},
        {"no_entries", "NBarStatus-Summary", "Bars", 0u},
    };
    for (const Damage& d : damages) {
        // The layout is saved again on each round, so each damage starts from an intact layout and
        // not from the previous round's damage.
        vapp::SaveBarState(plat::Hive::CurrentUser, profile, first.CurrentBarLayout());
        plat::Registry::Open(plat::Hive::CurrentUser, profile + "\\" + d.key).SetDword(d.value, d.number);
        vapp::CMainFrame frame("Vedrin", {});
        ASSERT_TRUE(frame.CreateToolBars(vapp::ProgramMode{}, false));
        EXPECT_FALSE(start(frame)) << d.name;
        EXPECT_TRUE(frame.FindToolBar(vapp::kSecondToolBarId)->IsWindowVisible()) << d.name;
        EXPECT_TRUE(frame.GetStatusBar()->IsWindowVisible()) << d.name;
    }
}

// The status bar has four panes: the message pane with id 0 and width 300, then the sums, marked
// and lines panes.
TEST(MainFrameStatusBar, HasTheMessagePaneAndThreeDocumentPanes)
{
    vapp::CMainFrame frame("Vedrin", {});
    const ui::StatusBar* status = frame.GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetDlgCtrlID(), vapp::kStatusBarId);
    ASSERT_EQ(status->GetCount(), 4);
    const int ids[] = {0, vapp::ID_INDICATOR_SUMS, vapp::ID_INDICATOR_MARKED, vapp::ID_INDICATOR_LINES};
    const int widths[] = {300, 200, 110, 130};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(status->GetPane(i).id, ids[i]);
        EXPECT_EQ(status->GetPane(i).width, widths[i]);
        EXPECT_EQ(status->GetPane(i).text, "") << "no document: the panes are empty";
    }
    // The status-bar command reports itself handled, toggles visibility, and is reflected in
    // CurrentLayout().statusBarShown.
    EXPECT_TRUE(frame.OnCommand(vapp::kStatusBarId));
    EXPECT_FALSE(status->IsWindowVisible()) << "the menu item hides the bar";
    EXPECT_EQ(frame.CurrentLayout().statusBarShown, false);
    frame.OnCommand(vapp::kStatusBarId);
    EXPECT_TRUE(status->IsWindowVisible());
    frame.SetStatusText("Pr\xEAt", 0);
    // Index 4 lies past the four panes. The check below only shows that pane 0 keeps the text
    // written to it.
    frame.SetStatusText("ignored", 4);
    EXPECT_EQ(status->GetPane(0).text, "Pr\xEAt");
}

}  // namespace
