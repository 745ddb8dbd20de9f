// The real program's main window, started offscreen and grabbed to a PNG after start-up at 96 and 144
// dots per inch: the status bar's four panes stand at the bottom with their widths, and the window
// opens where the last run left it and stores where it was when it closes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "app_test_sandbox.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "vizadu/app/app_settings.h"

namespace {

const std::filesystem::path kProgramDir = VEDRIN_PROGRAM_DIR;

class MainWindowRun : public ::testing::Test {
protected:
    // Starts the program, which grabs its window and closes; answers the picture.
    QImage StartAndGrab(const std::string& scale, const std::string& name)
    {
        const std::filesystem::path png = sandbox.Path() / name;
        plat::ProcessStart start;
        start.argv = {(kProgramDir / "vedrin32").string()};
        start.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", scale},
                             {"VEDRIN_EXIT_AFTER_START", "1"}, {"VEDRIN_GRAB_MAIN_WINDOW", png.string()}};
        plat::Process process(start);
        EXPECT_TRUE(process.Wait(30000));
        EXPECT_EQ(process.GetExitCode(), 0u);
        if (const char* output = std::getenv("VEDRIN_TEST_OUTPUT"); output != nullptr && *output != '\0') {
            std::filesystem::create_directories(output);
            std::filesystem::copy_file(png, std::filesystem::path(output) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return QImage(QString::fromStdString(png.string()));
    }

    // The left edges of the sunken pane frames along a row: where a dark edge follows a light pixel.
    static std::vector<int> PaneEdges(const QImage& image, int y)
    {
        std::vector<int> edges;
        for (int x = 1; x < image.width(); ++x) {
            const int before = qGray(image.pixel(x - 1, y));
            const int here = qGray(image.pixel(x, y));
            if (before > 200 && here < 180) edges.push_back(x);
        }
        return edges;
    }

    apptest::Sandbox sandbox;
    vapp::ProfileSection settings{plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings"};

    void SetUp() override
    {
        const plat::RegKey key = plat::Registry::Create(plat::Hive::CurrentUser, settings.Path());
        key.SetDword("SpecialFlags", 7);
        key.SetDword("AutoOpenLast", 0);
    }
};

TEST_F(MainWindowRun, StatusPanesStandAtTheBottomWithTheirWidthsAt96And144Dpi)
{
    for (const auto& [scale, factor] : {std::pair<std::string, double>{"1", 1.0}, {"1.5", 1.5}}) {
        const QImage image = StartAndGrab(scale, "vedrin32_main_window_" + scale + "x.png");
        ASSERT_FALSE(image.isNull()) << scale;
        EXPECT_EQ(image.width(), static_cast<int>(1024 * factor)) << scale;
        EXPECT_EQ(image.height(), static_cast<int>(700 * factor)) << scale;
        // A row through the status bar, a few pixels above the bottom edge.
        const std::vector<int> edges = PaneEdges(image, image.height() - static_cast<int>(8 * factor));
        ASSERT_EQ(edges.size(), 4u) << scale;
        // The three document panes, from the right: 200, 110 and 130 pixels at 96 dpi with the gap
        // between two panes.
        const double expected[] = {200, 110};
        for (int i = 0; i < 2; ++i) {
            const double step = (edges[static_cast<std::size_t>(i + 2)] - edges[static_cast<std::size_t>(i + 1)]) / factor;
            EXPECT_NEAR(step, expected[i] + 7, 5) << scale << " pane " << i + 1;
        }
        EXPECT_NEAR((image.width() - edges[3]) / factor, 130 + 24, 12) << scale << " last pane and the grip";
        EXPECT_LT(edges[0], 6 * factor) << "the message pane starts at the left";
    }
}

TEST_F(MainWindowRun, OpensWhereTheLastRunClosedAndStoresItAgain)
{
    settings.WriteString("WindowPos", "0,1,-1,-1,-1,-1,10,20,810,620");
    const QImage image = StartAndGrab("1", "placed.png");
    EXPECT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(settings.GetString("WindowPos"), "0,1,-1,-1,-1,-1,10,20,810,620");
    EXPECT_EQ(settings.GetString("StatusBar"), "1");

    // Stored maximised: the window fills the screen and keeps its normal rectangle for later.
    settings.WriteString("WindowPos", "0,3,-1,-1,-1,-1,10,20,610,420");
    const QImage maximized = StartAndGrab("1", "maximized.png");
    EXPECT_GT(maximized.width(), 600);
    EXPECT_GT(maximized.height(), 400);
    EXPECT_EQ(settings.GetString("WindowPos"), "0,3,-1,-1,-1,-1,10,20,610,420");

    // Nine numbers are no placement: the first start's size, which the close then stores.
    settings.WriteString("WindowPos", "0,1,-1,-1,-1,-1,10,20,810");
    EXPECT_EQ(StartAndGrab("1", "unplaced.png").size(), QSize(1024, 700));
    EXPECT_EQ(settings.GetString("WindowPos"), "0,1,-1,-1,-1,-1,0,0,1024,700");
}

}  // namespace
