// The real program on a real X server (Xvfb), moved and sized from outside (xdotool): it opens where
// the profile's "WindowPos" places it, and when it closes from its File menu it stores where the user
// left it, so that the next start opens there.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <thread>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_test_sandbox.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/xvfb_server.h"
#include "vizadu/app/app_settings.h"

namespace {

// The main window by its title: the program's other windows (a tool tip under the pointer, a dialog)
// carry its class too.
constexpr const char* kMainWindowTitle = "^Vedrin Vizadubilit";

// Runs xdotool on the display; answers what it printed, or its errors after "failed: ".
std::string Xdotool(const std::string& display, std::vector<std::string> args)
{
    const xvfbtest::XdotoolRun run = xvfbtest::RunXdotool(display, std::move(args));
    return run.ok ? run.output : "failed: " + run.output;
}

// A window's position and size as the X server has it: X, Y, WIDTH, HEIGHT.
std::map<std::string, int> WindowGeometry(const std::string& display, const char* title = kMainWindowTitle)
{
    std::istringstream lines(Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", title,
                                               "getwindowgeometry", "--shell", "%1"}));
    std::map<std::string, int> geometry;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && line.compare(0, equals, "WINDOW") != 0 && line.compare(0, equals, "SCREEN") != 0)
            geometry[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
    }
    return geometry;
}

// A picture of the whole display, kept when VEDRIN_TEST_OUTPUT names a folder.
void GrabDisplay(const std::string& display, const std::string& name)
{
    const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
    if (output == nullptr || *output == '\0') return;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    qtpeer::EnsureApplication();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::filesystem::create_directories(output);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString((std::filesystem::path(output) / name).string()));
}

TEST(PlacementXvfb, TheWindowOpensWhereItWasAndStoresWhereTheUserLeftIt)
{
    if (!xvfbtest::OnPath("Xvfb") || !xvfbtest::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
    apptest::Sandbox sandbox;
    xvfbtest::XServer server;
    const std::string display = server.Start("1280x800x24");
    if (display.empty()) GTEST_SKIP() << "Xvfb could not start a display here";

    const vapp::ProfileSection settings{plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings"};
    const plat::RegKey key = plat::Registry::Create(plat::Hive::CurrentUser, settings.Path());
    key.SetDword("SpecialFlags", 7);
    key.SetDword("AutoOpenLast", 0);
    settings.WriteString("WindowPos", "0,1,-1,-1,-1,-1,60,50,860,650");

    plat::Process program(plat::ProcessStart{
        .argv = {(std::filesystem::path(VEDRIN_PROGRAM_DIR) / "vedrin32").string()},
        .environment = {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}});
    const std::map<std::string, int> opened = WindowGeometry(display);
    EXPECT_EQ(opened, (std::map<std::string, int>{{"X", 60}, {"Y", 50}, {"WIDTH", 800}, {"HEIGHT", 600}}));

    // The About box opens 80 pixels right of the document area's left edge, at the top of the area
    // below the bars.
    Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", kMainWindowTitle, "windowfocus", "--sync", "%1"});
    Xdotool(display, {"key", "--delay", "150", "alt+f", "Left", "a"});
    const std::map<std::string, int> about = WindowGeometry(display, "^A propos de Vedrin");
    GrabDisplay(display, "vedrin32_about_near_document_area_xvfb.png");
    Xdotool(display, {"key", "Escape"});
    // The help menu, for the picture.
    Xdotool(display, {"key", "--delay", "150", "alt+f", "Left"});
    GrabDisplay(display, "vedrin32_help_menu_xvfb.png");
    Xdotool(display, {"key", "--delay", "100", "Escape", "Escape"});
    EXPECT_EQ(about.count("X") ? about.at("X") : -1, 60 + 80);
    EXPECT_GT(about.count("Y") ? about.at("Y") : -1, 50 + 20) << "below the menu";
    EXPECT_LT(about.count("Y") ? about.at("Y") : 1000, 50 + 120) << "at the top of the document area";

    // The user moves the window and makes it larger, then quits from the File menu.
    const std::string moved = Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", kMainWindowTitle,
                                                "windowmove", "--sync", "%1", "120", "90", "windowsize", "--sync",
                                                "%1", "900", "640"});
    EXPECT_EQ(moved.rfind("failed", 0), std::string::npos) << moved;
    const std::string focused = Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", kMainWindowTitle,
                                                  "windowfocus", "--sync", "%1", "sleep", "0.5"});
    EXPECT_EQ(focused.rfind("failed", 0), std::string::npos) << focused;
    // Typed through the keyboard, not sent to the window, which is gone before the last key is let go.
    const std::string quit = Xdotool(display, {"key", "--delay", "150", "alt+f", "q"});
    EXPECT_EQ(quit.rfind("failed", 0), std::string::npos) << quit;
    const bool ended = program.Wait(15000);
    if (!ended) {
        program.Terminate();
        program.Wait(plat::kInfiniteWait);
    }
    ASSERT_TRUE(ended) << "the program did not close from its menu";
    EXPECT_EQ(program.GetExitCode(), 0u);
    EXPECT_EQ(settings.GetString("WindowPos"), "0,1,-1,-1,-1,-1,120,90,1020,730");
}

}  // namespace
