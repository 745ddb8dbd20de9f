// Flat tool bars pick their bitmap by the screen's scale; image strips are cut as image lists cut
// them; command images follow the tool-bar resource.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rc/module.h"
#include "vizadu/ui/flat_toolbar.h"

namespace vizui::testing {
namespace {

// Checks how flat tool bars and command images find and cut their bitmaps. ChooseScaledBitmap maps
// a bitmap id and a dpi to the id drawn for that scale, and PrepareImageStrip cuts a strip into
// images and reports their size. CFlatToolBar loads a tool-bar resource from the current module
// and its bitmap through a BitmapSource callback; CCommandImages maps command ids and extra
// bitmaps to image indices. The fixture installs tool bar 3 with 16 by 15 images and buttons
// 57600, 57601, a separator and 57603, and its source records every bitmap id it is asked for.
struct ScaleCase {
    const char* name;
    int bitmap;
    int dpi;
    int expected;
};

// Bitmap 3 becomes 509 at 120 dpi, 510 at 144 and 168, and 535 at 192 and 240, so a dpi between
// two steps takes the lower one; 72 and 96 keep 3. An id outside any group, and a scaled id
// itself, comes back unchanged.
TEST(FlatToolBar, ChoosesTheBitmapOfTheScreensScale) {
    const ScaleCase cases[] = {
        {"dpi96_100", 3, 96, 3},          {"dpi120_125", 3, 120, 509},   {"dpi144_150", 3, 144, 510},
        {"dpi168_175_takes_150", 3, 168, 510}, {"dpi192_200", 3, 192, 535}, {"dpi240_250_takes_200", 3, 240, 535},
        {"dpi72_below_100", 3, 72, 3},    {"other_group", 476, 120, 532}, {"third_group_200", 22, 192, 537},
        {"no_group_unchanged", 4, 144, 4}, {"scaled_id_opens_no_group", 509, 96, 509},
    };
    for (const ScaleCase& c : cases) EXPECT_EQ(ChooseScaledBitmap(c.bitmap, c.dpi), c.expected) << c.name;
}

// A strip of `count` images of w x h; image i is filled with the colour 0xFF000000 + i + 1, except
// its top-left pixel, which is light grey.
ui::Image Strip(int count, int w, int h) {
    // Pixels are pushed row by row across the whole strip, so x / w is the image index and x % w
    // == 0 marks each image's first column.
    ui::Image image{count * w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < count * w; ++x)
            image.pixels.push_back(x % w == 0 && y == 0 ? 0xFFC0C0C0u : 0xFF000000u + static_cast<unsigned>(x / w + 1));
    return image;
}

TEST(FlatToolBar, StripsAreCutAsHighAsTheBitmapWithLightGreyTransparentBelow32Bits) {
    ui::Size size;
    // Light grey becomes 0, fully transparent, in the 24-bit strip but stays in the 32-bit one
    // below.
    const ui::Image masked = PrepareImageStrip({Strip(20, 16, 15), 24}, &size);
    EXPECT_EQ(size, (ui::Size{16, 15}));  // 320 is not a multiple of 15
    EXPECT_EQ(masked.pixels[0], 0u);
    EXPECT_EQ(masked.pixels[1], 0xFF000001u);
    const ui::Image kept = PrepareImageStrip({Strip(4, 16, 16), 32}, &size);
    EXPECT_EQ(size, (ui::Size{16, 16}));
    EXPECT_EQ(kept.pixels[0], 0xFFC0C0C0u);
}

class ToolBarResources : public ::testing::Test {
protected:
    void SetUp() override {
        tables_.toolBars.push_back({3, 16, 15, {57600, 57601, 0, 57603}});
        // Installed as the current module under FRA; TearDown removes it again.
        rc::SetCurrentModule(std::make_shared<rc::Module>(tables_), "FRA");
    }
    void TearDown() override { rc::SetCurrentModule(nullptr); }
    // Bitmaps 3 (16 x 15 images), 509 (20 x 19), 510 (23 x 22) and 475 (two 16 x 15 images).
    BitmapSource Source() {
        // The callback captures the fixture and records each id asked for, including ids it has no
        // bitmap for.
        return [this](int id) -> std::optional<BitmapResource> {
            asked.push_back(id);
            switch (id) {
                case 3: return BitmapResource{Strip(3, 16, 15), 24};
                case 509: return BitmapResource{Strip(3, 20, 19), 32};
                case 510: return BitmapResource{Strip(3, 23, 22), 32};
                case 475: return BitmapResource{Strip(2, 16, 15), 24};
                default: return std::nullopt;
            }
        };
    }
    std::vector<int> asked;
    rc::Tables tables_;
};

// The button with index 3 shows strip image 3 (pixel 0xFF000003), because the separator at index 2
// takes no image. Its size is that of the bitmap loaded for the dpi. A false third constructor
// argument keeps bitmap 3 even at 144 dpi.
TEST_F(ToolBarResources, ToolBarLoadsTheScaledStripAndSizesItsButtonsFromIt) {
    struct Case {
        const char* name;
        int dpi;
        int bitmap;
        ui::Size image;
    };
    const Case cases[] = {{"dpi96", 96, 3, {16, 15}}, {"dpi120", 120, 509, {20, 19}}, {"dpi144", 144, 510, {23, 22}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFlatToolBar bar(Source(), c.dpi);
        ASSERT_TRUE(bar.LoadToolBar(3));
        EXPECT_EQ(bar.LoadedBitmapId(), c.bitmap);
        EXPECT_NE(bar.GetStyle() & TBSTYLE_FLAT, 0u);
        ASSERT_EQ(bar.GetCount(), 4);
        EXPECT_EQ(bar.GetButton(2).id, 0);
        const ui::Image third = bar.ButtonImage(3, false);
        EXPECT_EQ(third.width, c.image.cx);
        EXPECT_EQ(third.height, c.image.cy);
        EXPECT_EQ(third.pixels[1], 0xFF000003u);
    }
    CFlatToolBar unscaled(Source(), 144, false);
    ASSERT_TRUE(unscaled.LoadToolBar(3));
    EXPECT_EQ(unscaled.LoadedBitmapId(), 3);
}

TEST_F(ToolBarResources, DisabledImagesComeFromTheScaledBitmapOnly) {
    CFlatToolBar bar(Source(), 120);
    ASSERT_TRUE(bar.LoadToolBar(3));
    EXPECT_TRUE(bar.HasGripper());  // not under Wine here
    // Before LoadDisabledBitmap there are no disabled images.
    EXPECT_TRUE(bar.DisabledButtonImage(3).pixels.empty());
    asked.clear();
    ASSERT_TRUE(bar.LoadDisabledBitmap(3));
    // Loading the disabled images of bar 3 at 120 dpi asks only for the scaled bitmap 509.
    EXPECT_EQ(asked, std::vector<int>{509});
    const ui::Image disabled = bar.DisabledButtonImage(3);
    EXPECT_EQ(disabled.width, 20);
    EXPECT_EQ(disabled.pixels[1], 0xFF000003u);
    EXPECT_FALSE(bar.LoadDisabledBitmap(4));  // no such bitmap

    CFlatToolBar unscaled(Source(), 144, false);
    ASSERT_TRUE(unscaled.LoadToolBar(3));
    // Without scaling, loading the disabled bitmap fails and no disabled images appear.
    EXPECT_FALSE(unscaled.LoadDisabledBitmap(3));
    EXPECT_TRUE(unscaled.DisabledButtonImage(3).pixels.empty());
    // A disabled strip narrower than the bar's images is refused.
    EXPECT_FALSE(unscaled.SetDisabledStrip(Strip(1, 16, 15)));
}

TEST_F(ToolBarResources, MissingResourceOrBitmapFailsTheLoad) {
    // 475 has a bitmap but no tool-bar resource. At 192 dpi the scaled 535 is missing, and the
    // failed load leaves no buttons.
    CFlatToolBar noResource(Source(), 96);
    EXPECT_FALSE(noResource.LoadToolBar(475));
    CFlatToolBar noBitmap(Source(), 192);  // bitmap 535 is missing
    EXPECT_FALSE(noBitmap.LoadToolBar(3));
    EXPECT_EQ(noBitmap.GetCount(), 0);
}

TEST_F(ToolBarResources, CommandImagesFollowTheToolBarAndRegisteredBitmaps) {
    CCommandImages images(Source());
    ASSERT_TRUE(images.Init(3));
    // The three images come from strip 3. 57603 is image 2 because the separator takes none, and
    // 57602 is not on the bar.
    EXPECT_EQ(images.GetImageCount(), 3);
    EXPECT_EQ(images.GetCommandImage(57600), 0);
    EXPECT_EQ(images.GetCommandImage(57603), 2);  // the separator is not counted
    EXPECT_EQ(images.GetCommandImage(57602), -1);
    // AddBitmap appends the two images of 475 after the first three, so it starts at 3; its second
    // image, index 4, is filled with colour 2.
    ASSERT_TRUE(images.AddBitmap(475));
    EXPECT_EQ(images.GetBitmapImage(475), 3);
    EXPECT_EQ(images.GetImageCount(), 5);
    EXPECT_EQ(images.GetImage(4).pixels[1], 0xFF000002u);
    EXPECT_EQ(images.GetBitmapImage(476), -1);
    EXPECT_FALSE(images.AddBitmap(999));
    EXPECT_FALSE(images.LoadCommandIds(999));
    EXPECT_EQ(images.GetCommandImage(57600), 0);  // a failed load keeps the ids
    // LoadToolbarIds answers the resource's command ids without the separator, and nothing for an
    // unknown bar.
    EXPECT_TRUE(CCommandImages::LoadToolbarIds(999).empty());
    EXPECT_EQ(CCommandImages::LoadToolbarIds(3), (std::vector<std::uint16_t>{57600, 57601, 57603}));
}

// The listed commands have fixed image indices that do not follow command order (32773 is 5, 32852
// is 9). An unlisted id and 0 answer -1.
TEST(CommandImages, FixedImagesOfTheFourteenCommands) {
    const std::pair<int, int> cases[] = {{32768, 0}, {32769, 1}, {32908, 14}, {32773, 5}, {33071, 23},
                                         {32852, 9}, {32939, 17}, {32909, -1}, {0, -1}};
    for (const auto& [command, image] : cases) EXPECT_EQ(CCommandImages::GetFixedCommandImage(command), image) << command;
}

}  // namespace
}  // namespace vizui::testing
