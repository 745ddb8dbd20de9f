// The real program's two tool bars, found in the picture of its main window by their button images:
// the files and presentations bar, then the tools bar, in one row between the menu bar and the
// document area, each button in its bar's order; buttons whose commands cannot run yet are greyed,
// and the buttons of other modes are not there at all.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app_test_sandbox.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/rc/module.h"
#include "tables_books.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/app/toolbar_images.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/res/res.h"

namespace {

const std::filesystem::path kBuiltProgramDir = VEDRIN_PROGRAM_DIR;

class ToolBarsRun : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
        const plat::RegKey settings =
            plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings");
        settings.SetDword("SpecialFlags", 7);
        settings.SetDword("AutoOpenLast", 0);
    }

    // Starts the program, with the books when given, grabs its window and answers the picture.
    QImage StartAndGrab(const std::string& name, bool withBooks)
    {
        plat::ProcessStart start;
        start.argv = {(kBuiltProgramDir / "vedrin32").string()};
        if (withBooks) {
            const std::string books = sandbox.Str(name + ".vdq");
            EXPECT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
            start.argv.push_back(books);
        }
        const std::filesystem::path png = sandbox.Path() / (name + ".png");
        start.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"VEDRIN_EXIT_AFTER_START", "1"},
                             {"VEDRIN_GRAB_MAIN_WINDOW", png.string()}};
        plat::Process process(start);
        EXPECT_TRUE(process.Wait(30000));
        EXPECT_EQ(process.GetExitCode(), 0u);
        if (const char* output = std::getenv("VEDRIN_TEST_OUTPUT"); output != nullptr && *output != '\0') {
            std::filesystem::create_directories(output);
            std::filesystem::copy_file(png, std::filesystem::path(output) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return QImage(QString::fromStdString(png.string()));
    }

    // Where each button of the bar shows its normal image in the top rows of the picture; a greyed
    // or missing button is not found.
    static std::map<int, QPoint> FindButtons(const QImage& shot, int toolBarId)
    {
        const rc::ToolBar* bar = rc::FindToolBar(toolBarId);
        const std::optional<vizui::BitmapResource> strip = vapp::DrawToolBarBitmap(toolBarId);
        std::map<int, QPoint> found;
        if (bar == nullptr || !strip) return found;
        const int height = strip->image.height;
        int image = 0;
        for (int id : bar->buttons) {
            if (id == 0) continue;
            if (const std::optional<QPoint> at = Find(shot, strip->image, image * (height + 1), height + 1, height))
                found[id] = *at;
            ++image;
        }
        return found;
    }

    apptest::Sandbox sandbox;

private:
    // The first place where every opaque pixel of the image cut from the strip stands unchanged.
    static std::optional<QPoint> Find(const QImage& shot, const ui::Image& strip, int left, int width, int height)
    {
        std::vector<std::pair<QPoint, QRgb>> opaque;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const std::uint32_t pixel = strip.pixels[static_cast<std::size_t>(y * strip.width + left + x)];
                    (pixel >> 24) == 0xFF)
                    opaque.emplace_back(QPoint(x, y), pixel & 0xFFFFFFu);
        if (opaque.empty()) return std::nullopt;
        const int rows = std::min(shot.height(), 100) - height;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x + width <= shot.width(); ++x) {
                bool match = true;
                for (const auto& [p, rgb] : opaque)
                    if ((shot.pixel(x + p.x(), y + p.y()) & 0xFFFFFFu) != rgb) {
                        match = false;
                        break;
                    }
                if (match) return QPoint(x, y);
            }
        return std::nullopt;
    }
};

TEST_F(ToolBarsRun, BothBarsStandInOneRowBelowTheMenuWithTheirButtonsInOrder)
{
    const QImage shot = StartAndGrab("vedrin32_tool_bars", true);
    ASSERT_FALSE(shot.isNull());
    const std::map<int, QPoint> main = FindButtons(shot, vapp::kMainToolBarResource);
    const std::map<int, QPoint> tools = FindButtons(shot, vapp::kSecondToolBarResource);

    // With books open the files and the presentations of the usual mode can be shown.
    for (int id : {57600, 57601, 57607, 32768, 32769, 32770, 32772, 32773, 33071})
        EXPECT_TRUE(main.contains(id)) << id;
    // The public-accounting presentations, the suite's button and the graph without its add-in are
    // left out of the usual mode.
    for (int id : {32843, 32846, 33007, 33009}) EXPECT_FALSE(main.contains(id)) << id;
    ASSERT_FALSE(main.empty());
    ASSERT_FALSE(tools.empty());

    const int row = main.begin()->second.y();
    EXPECT_GT(row, 18) << "below the menu bar";
    EXPECT_LT(row, 40) << "above the document area";
    // Buttons follow each other in the bar's order, one button width apart or more, all in one row.
    for (const std::map<int, QPoint>* bar : {&main, &tools}) {
        const rc::ToolBar* resource = rc::FindToolBar(bar == &main ? vapp::kMainToolBarResource : vapp::kSecondToolBarResource);
        int lastX = -1;
        for (int id : resource->buttons) {
            const auto it = bar->find(id);
            if (it == bar->end()) continue;
            EXPECT_EQ(it->second.y(), row) << id;
            EXPECT_GE(it->second.x(), lastX + 16) << id;
            lastX = it->second.x();
        }
    }
    // The tools bar starts after the last button of the files bar.
    int mainRight = 0;
    for (const auto& [id, at] : main) mainRight = std::max(mainRight, at.x());
    for (const auto& [id, at] : tools) EXPECT_GT(at.x(), mainRight) << id;
}

TEST_F(ToolBarsRun, WithoutBooksOnlyNewAndOpenAreLive)
{
    const QImage shot = StartAndGrab("vedrin32_tool_bars_no_file", false);
    ASSERT_FALSE(shot.isNull());
    std::vector<int> live;
    for (const auto& [id, at] : FindButtons(shot, vapp::kMainToolBarResource)) live.push_back(id);
    EXPECT_EQ(live, (std::vector<int>{57600, 57601}));
    EXPECT_TRUE(FindButtons(shot, vapp::kSecondToolBarResource).empty());
}

}  // namespace
