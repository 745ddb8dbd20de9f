// The main window's tool bars: the buttons each mode leaves out, the images drawn for every scale
// and cut back one per button, and the bars of a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rc/module.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/app/toolbar_images.h"
#include "vizadu/res/res.h"

namespace {

// Only installs the program resources, from which the tool bars and their bitmaps are built.
class ToolBars : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
};

TEST_F(ToolBars, EachModeLeavesOutTheButtonsOfTheOthers)
{
    // Each case pairs a mode and the graph flag with the ids that mode leaves out; both lists are
    // sorted first, so the order ButtonsLeftOut returns them in does not matter.
    struct Case {
        vapp::ProgramMode mode;
        bool graph;
        std::vector<int> out;
    };
    // The last row differs from the first only by graph being false, which adds 33009 to the
    // left-out ids.
    const Case cases[] = {
        {{false, false}, true, {32843, 32846, 33007}},
        {{true, false}, true, {33007, 32773, 32939, 33071}},
        {{false, true}, true, {32843, 32846, 57601}},
        {{false, false}, false, {32843, 32846, 33007, 33009}},
    };
    for (const Case& c : cases) {
        std::vector<int> out = vapp::ButtonsLeftOut(c.mode, c.graph);
        std::vector<int> expected = c.out;
        std::sort(out.begin(), out.end());
        std::sort(expected.begin(), expected.end());
        // The flags are streamed so that a failing row can be told apart.
        EXPECT_EQ(out, expected) << c.mode.municipal << c.mode.qm << c.graph;
    }
}

TEST_F(ToolBars, EveryScaleGivesOneImagePerButtonOnePixelWiderThanHigh)
{
    // A bitmap id, the tool bar resource whose buttons it must cover, and the expected cell
    // height; five bitmaps at heights 15 to 30 serve bar 3, and two serve bar 22.
    struct Case {
        int bitmap;
        int toolBar;
        int height;
    };
    const Case cases[] = {{3, 3, 15}, {509, 3, 19}, {510, 3, 23}, {535, 3, 30}, {475, 3, 15}, {538, 22, 30}, {22, 22, 15}};
    for (const Case& c : cases) {
        const std::optional<vizui::BitmapResource> bitmap = vapp::DrawToolBarBitmap(c.bitmap);
        ASSERT_TRUE(bitmap) << c.bitmap;
        ui::Size cell;
        // PrepareImageStrip reports the cell size: height plus one wide, so bitmap 510 gives cells
        // 24 by 23.
        vizui::PrepareImageStrip(*bitmap, &cell);
        EXPECT_EQ(cell.cx, c.height + 1) << c.bitmap;
        EXPECT_EQ(cell.cy, c.height) << c.bitmap;
        const rc::ToolBar* bar = rc::FindToolBar(c.toolBar);
        ASSERT_NE(bar, nullptr);
        // Zero entries are separators and take no image, so only non-zero ids count as buttons.
        const auto buttons = std::count_if(bar->buttons.begin(), bar->buttons.end(), [](int id) { return id != 0; });
        // The strip must hold at least one whole cell per button; the integer division drops a
        // partial cell.
        ASSERT_GE(bitmap->image.width / cell.cx, buttons) << c.bitmap;
        // Every button has an image of its own: something drawn, and unlike its neighbour's.
        for (int i = 0; i < buttons; ++i) {
            int drawn = 0;
            int differing = 0;
            for (int y = 0; y < cell.cy; ++y)
                for (int x = 0; x < cell.cx; ++x) {
                    // Reads pixel (x, y) of cell number image. The index is the row y times the
                    // strip width, plus the cell's left edge image * cell.cx, plus x. With 16-wide
                    // cells, pixel (2, 1) of image 3 sits at width + 48 + 2.
                    const auto at = [&](int image) {
                        return bitmap->image.pixels[static_cast<std::size_t>(y * bitmap->image.width + image * cell.cx + x)];
                    };
                    drawn += at(i) != 0 ? 1 : 0;
                    differing += i > 0 && at(i) != at(i - 1) ? 1 : 0;
                }
            // More than an eighth of the cell must be non-zero: for a 16 by 15 cell, more than 30
            // of its 240 pixels.
            EXPECT_GT(drawn, cell.cx * cell.cy / 8) << c.bitmap << " image " << i;
            if (i > 0) EXPECT_GT(differing, 0) << c.bitmap << " image " << i;
        }
    }
    // An id with no bitmap gives nullopt instead of an empty strip.
    EXPECT_FALSE(vapp::DrawToolBarBitmap(507)) << "no bitmap of that id";
}

TEST_F(ToolBars, TheFrameHasBothBarsAndTogglesThemFromTheirCommands)
{
    // The frame's bars are built in the default mode without the graph, so 33009 has no button on
    // the main bar (index -1).
    vapp::CMainFrame frame("Vedrin", {});
    ASSERT_TRUE(frame.CreateToolBars(vapp::ProgramMode{}, false));
    ui::ToolBar* main = frame.FindToolBar(vapp::kMainToolBarId);
    ui::ToolBar* tools = frame.FindToolBar(vapp::kSecondToolBarId);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(main->CommandToIndex(33009), -1);
    EXPECT_GE(main->CommandToIndex(32768), 0);
    // The tools bar count is compared with buttons.size(), separators included, not with the
    // non-zero count.
    EXPECT_EQ(tools->GetCount(), static_cast<int>(rc::FindToolBar(vapp::kSecondToolBarResource)->buttons.size()));
    // The hot images are the lighter ones of their own bitmap.
    EXPECT_NE(main->ButtonImage(0, true).pixels, main->ButtonImage(0, false).pixels);

    EXPECT_TRUE(tools->IsWindowVisible());
    // Each bar's id toggles that bar alone. Hiding tools leaves main visible, hiding main is
    // checked through the layout's toolBarShown, and a second toggle brings tools back.
    frame.OnCommand(vapp::kSecondToolBarId);
    EXPECT_FALSE(tools->IsWindowVisible());
    EXPECT_TRUE(main->IsWindowVisible());
    frame.OnCommand(vapp::kMainToolBarId);
    EXPECT_FALSE(frame.CurrentLayout().toolBarShown);
    frame.OnCommand(vapp::kSecondToolBarId);
    EXPECT_TRUE(tools->IsWindowVisible());
}

// The favourites' lists take their images from the frame: a favourite with a filter shows the filter
// button's image, the others the favourite's star.
TEST_F(ToolBars, TheCommandImagesHoldBothBarsAndTheFavourite)
{
    vapp::CMainFrame frame("Vedrin", {});
    ASSERT_TRUE(frame.CreateToolBars(vapp::ProgramMode{}, false));
    // The list holds the main bar's images, then the tools bar's, then one favourite image, so the
    // count is the sum plus one and the favourite sits last.
    const vizui::CCommandImages& images = frame.GetCommandImages();
    const std::size_t mainCount = vizui::CCommandImages::LoadToolbarIds(vapp::kMainToolBarResource).size();
    const std::size_t toolsCount = vizui::CCommandImages::LoadToolbarIds(vapp::kSecondToolBarResource).size();
    ASSERT_EQ(images.GetImageCount(), static_cast<int>(mainCount + toolsCount + 1));
    // The first button of the main bar has image 0.
    EXPECT_EQ(images.GetCommandImage(57600), 0);
    EXPECT_EQ(images.GetBitmapImage(vapp::kFavouriteBitmap), images.GetImageCount() - 1);
    EXPECT_EQ(images.GetCommandImage(0), -1) << "a separator is no command";
    EXPECT_EQ(images.GetCommandImage(57606), -1) << "a command without a button";

    // The filter's image is the one its button shows on the tools bar.
    const int filter = images.GetCommandImage(32777);
    // The filter's index is at least mainCount, so it lies among the tools images placed after the
    // main bar's.
    ASSERT_GE(filter, static_cast<int>(mainCount));
    const ui::ToolBar* tools = frame.FindToolBar(vapp::kSecondToolBarId);
    const ui::Image& button = tools->ButtonImage(tools->CommandToIndex(32777), false);
    const ui::Image& listed = images.GetImage(filter);
    // The listed image must be 16 by 15 and match the pixels of the button's normal image on the
    // tools bar.
    ASSERT_EQ(listed.width, 16);
    ASSERT_EQ(listed.height, 15);
    EXPECT_EQ(listed.pixels, button.pixels);

    // The star: drawn in the middle, the corners left clear.
    const ui::Image& star = images.GetImage(images.GetBitmapImage(vapp::kFavouriteBitmap));
    ASSERT_EQ(star.width, 16);
    ASSERT_EQ(star.height, 15);
    // The top 8 bits of a pixel are its alpha: pixel (8, 8), index 8 * 16 + 8 = 136, is drawn,
    // while the first and last pixels stay transparent.
    EXPECT_NE(star.pixels[static_cast<std::size_t>(8 * 16 + 8)] >> 24, 0u);
    EXPECT_EQ(star.pixels[0] >> 24, 0u);
    EXPECT_EQ(star.pixels.back() >> 24, 0u);
}

TEST_F(ToolBars, TheKeySchemeGivesItsButtonsTheSecondCommandsThatDoWhatTheFirstDo)
{
    vapp::CMainFrame frame("Vedrin", {});
    ASSERT_TRUE(frame.CreateToolBars(vapp::ProgramMode{}, false));
    ui::ToolBar* main = frame.FindToolBar(vapp::kMainToolBarId);
    ui::ToolBar* tools = frame.FindToolBar(vapp::kSecondToolBarId);
    // Button places are taken once; the ids at those places change with the scheme while the
    // places stay.
    const int save = main->CommandToIndex(57603);
    const int next = tools->CommandToIndex(32779);
    ASSERT_GE(save, 0);
    ASSERT_GE(next, 0);
    // Kept so that each scheme can be checked to leave the save button's image unchanged.
    const int saveImage = main->GetButton(save).image;

    struct Case {
        bool useOld;
        int save, print, next, previous;
    };
    // The schemes go new, old, new, so reloading is checked in both directions. Under the new
    // scheme the save place carries 33002 and next carries 33005; under the old one they carry
    // 57603 and 32779.
    for (const Case& c : {Case{false, 33002, 33003, 33005, 33004}, Case{true, 57603, 57607, 32779, 32778},
                          Case{false, 33002, 33003, 33005, 33004}}) {
        frame.ReloadAccelerators(c.useOld);
        EXPECT_EQ(main->GetButton(save).id, c.save) << c.useOld;
        EXPECT_EQ(main->GetButton(save).image, saveImage) << c.useOld;
        EXPECT_GE(main->CommandToIndex(c.print), 0) << c.useOld;
        EXPECT_EQ(tools->GetButton(next).id, c.next) << c.useOld;
        EXPECT_GE(tools->CommandToIndex(c.previous), 0) << c.useOld;
    }

    // The second command runs the first, and is disabled while the first cannot run.
    int saved = 0;
    bool canSave = false;
    // Handlers are registered for 57603 only, and executing 33002 goes through them. While the
    // update handler disables it, ExecuteCommand returns false and nothing runs; once enabled, the
    // handler runs exactly once.
    frame.OnCommand(57603, [&saved] { ++saved; });
    frame.OnUpdateCommandUI(57603, [&canSave](ui::CmdUI& ui) { ui.Enable(canSave); });
    EXPECT_FALSE(frame.ExecuteCommand(33002));
    canSave = true;
    EXPECT_TRUE(frame.ExecuteCommand(33002));
    EXPECT_EQ(saved, 1);
    // Updating the bars reads the enable state again, so the save button, now carrying 33002, is
    // enabled.
    frame.OnUpdateFrameBars();
    EXPECT_TRUE(main->GetButton(save).enabled);
}

}  // namespace
