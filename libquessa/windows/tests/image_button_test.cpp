// The styled image button: where the image goes, which face a state shows, icons, and when the
// button falls back to the plain drawing.
#include <gtest/gtest.h>

#include <memory>

#include "libquessa/windows/image_button.h"
#include "libquessa/windows/screen.h"
#include "platform/ui/recording_dc.h"

namespace {

using quessa::ButtonFace;

// Each case places an image inside the 40 x 20 content rectangle. Centred, a 16 x 16 image goes to
// x = 3 + (40 - 16) / 2 = 15 and y = 3 + (20 - 16) / 2 = 5. Right-aligned it goes to 43 - 16 = 27,
// and bottom-aligned to 23 - 16 = 7. An image wider than the content (50) starts at the left edge
// even with BS_RIGHT. An image taller than the content (32) starts at the top even with BS_BOTTOM.
TEST(PlaceButtonImage, AlignsByTheStyleInsideTheContent) {
    struct Case {
        const char* name;
        std::uint32_t style;
        ui::Rect content;
        ui::Size image;
        ui::Point at;
    };
    const ui::Rect content{3, 3, 43, 23};  // 40 x 20
    const Case cases[] = {
        {"centred_by_default", 0, content, {16, 16}, {15, 5}},
        {"left", rc::BS_LEFT, content, {16, 16}, {3, 5}},
        {"right", rc::BS_RIGHT, content, {16, 16}, {27, 5}},
        {"centre", rc::BS_CENTER, content, {16, 16}, {15, 5}},
        {"top", rc::BS_TOP, content, {16, 16}, {15, 3}},
        {"bottom", rc::BS_BOTTOM, content, {16, 16}, {15, 7}},
        {"vcentre", rc::BS_VCENTER, content, {16, 16}, {15, 5}},
        {"right_bottom", rc::BS_RIGHT | rc::BS_BOTTOM, content, {16, 16}, {27, 7}},
        {"exact_width_right", rc::BS_RIGHT, content, {40, 10}, {3, 8}},
        {"too_wide_goes_left_even_right_aligned", rc::BS_RIGHT, content, {50, 10}, {3, 8}},
        {"too_tall_top_at_content_top", 0, content, {16, 32}, {15, 3}},
        {"too_tall_bottom_uses_content_height", rc::BS_BOTTOM, content, {16, 32}, {15, 3}},
    };
    for (const Case& c : cases) {
        // Labels any failing expectation with the case's name, so the shared loop still shows
        // which case failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quessa::PlaceButtonImage(c.style, c.content, c.image), c.at);
    }
}

// The face is chosen by priority. Disabled beats everything. Selected or checked gives Pressed
// even while hot. Hot alone gives Hot, and no flag gives Normal.
TEST(ButtonFace, DisabledBeforePressedBeforeHot) {
    struct Case {
        const char* name;
        bool disabled, selected, checked, hot;
        ButtonFace face;
    };
    const Case cases[] = {
        {"normal", false, false, false, false, ButtonFace::Normal},
        {"hot", false, false, false, true, ButtonFace::Hot},
        {"selected", false, true, false, true, ButtonFace::Pressed},
        {"checked", false, false, true, true, ButtonFace::Pressed},
        {"disabled_wins", true, true, true, true, ButtonFace::Disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quessa::FaceOf(c.disabled, c.selected, c.checked, c.hot), c.face);
    }
}

// Builds a w x h picture filled with one ARGB value. The width is widened to size_t before the
// multiply so the pixel count is computed in that type.
ui::Image Solid(int w, int h, std::uint32_t argb) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb)};
}

// With a colour part, the icon's size is that part's size, and a white mask pixel makes the
// matching picture pixel fully transparent (alpha 0). Without one, the mask holds two halves of
// equal height, so the icon is half the mask's height.
TEST(ButtonIcon, SizeAndPictureFromColourOrFromTheMaskHalves) {
    quessa::ButtonIcon colour{Solid(24, 24, 0xFF3366CCu), Solid(24, 24, 0xFF000000u)};
    // Index 5 is the sixth pixel of the first row of the 24 x 24 mask.
    colour.mask.pixels[5] = 0xFFFFFFFFu;  // one pixel lets the background through
    EXPECT_EQ(quessa::IconSize(colour), (ui::Size{24, 24}));
    const ui::Image picture = quessa::IconPicture(colour);
    EXPECT_EQ(picture.pixels[0], 0xFF3366CCu);
    EXPECT_EQ(picture.pixels[5] >> 24, 0u);

    // Monochrome: mask 16 x 32, AND half above, XOR half below.
    quessa::ButtonIcon mono{{}, Solid(16, 32, 0xFF000000u)};
    // Index 256 = 16 x 16 is the first pixel of the lower half, so pixels 256..271 are the lower
    // half's first row. A black upper-half pixel over a white lower-half pixel gives a white
    // picture pixel 0, while pixel 16 (second row) stays black.
    for (int i = 0; i < 16; ++i) mono.mask.pixels[static_cast<std::size_t>(256 + i)] = 0xFFFFFFFFu;  // first row white
    mono.mask.pixels[255] = 0xFFFFFFFFu;  // last pixel transparent
    EXPECT_EQ(quessa::IconSize(mono), (ui::Size{16, 16}));
    const ui::Image monoPicture = quessa::IconPicture(mono);
    // Only the 16 x 16 icon is produced, not the 16 x 32 mask.
    ASSERT_EQ(monoPicture.pixels.size(), 256u);
    EXPECT_EQ(monoPicture.pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(monoPicture.pixels[16], 0xFF000000u);
    EXPECT_EQ(monoPicture.pixels[255] >> 24, 0u);
}

// Opaque red must become a grey with all three channels equal and bright (at least 150), still
// opaque. The fully transparent second pixel must keep alpha 0.
TEST(ButtonIcon, DisabledPictureIsGreyAndKeepsTransparency) {
    ui::Image picture = Solid(2, 1, 0xFFFF0000u);
    picture.pixels[1] = 0x00123456u;
    const ui::Image grey = quessa::DisabledPicture(picture);
    const std::uint32_t p = grey.pixels[0];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
    EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
    EXPECT_GE(p & 0xFF, 150u);
    EXPECT_EQ(grey.pixels[1] >> 24, 0u);
}

// Every test starts from a 40 x 26 button holding a 16 x 16 green bitmap. TearDown switches the
// visual style back on because that switch is process-wide and would otherwise leak into later
// tests.
class ImageButton : public ::testing::Test {
protected:
    void SetUp() override {
        button_.MoveWindow({0, 0, 40, 26});
        button_.SetBitmap(Solid(16, 16, 0xFF00AA00u));
    }
    void TearDown() override { quessa::SetVisualStyleActive(true); }
    // Answers the first image operation the context recorded, or null; the pointer only lives as
    // long as the context.
    static const ui::DrawOp* FirstImage(const ui::RecordingDC& dc) {
        for (const ui::DrawOp& op : dc.Ops())
            if (op.kind == ui::DrawOp::Kind::Image) return &op;
        return nullptr;
    }
    CImageButtonWithStyle button_;
};

// The button only draws itself when it has an image style and the visual style is on. Otherwise it
// answers CDRF_DODEFAULT and records nothing, so the plain button draws.
TEST_F(ImageButton, LeavesTheDrawingToThePlainButtonWithoutImageStyleOrVisualStyle) {
    struct Case {
        const char* name;
        std::uint32_t style;
        bool visualStyle;
        ui::LRESULT answer;
    };
    const Case cases[] = {
        {"no_image_style", 0, true, quessa::CDRF_DODEFAULT},
        {"no_visual_style", rc::BS_BITMAP, false, quessa::CDRF_DODEFAULT},
        {"bitmap_styled", rc::BS_BITMAP, true, quessa::CDRF_SKIPDEFAULT},
        {"icon_styled", rc::BS_ICON, true, quessa::CDRF_SKIPDEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both image styles before adding the case's, so the styles of earlier cases don't
        // accumulate.
        button_.ModifyStyle(rc::BS_ICON | rc::BS_BITMAP, c.style);
        quessa::SetVisualStyleActive(c.visualStyle);
        ui::RecordingDC dc;
        EXPECT_EQ(button_.OnCustomDraw(quessa::CDDS_PREPAINT, 0, dc), c.answer);
        // The context stays empty exactly when the drawing is left to the plain button.
        EXPECT_EQ(dc.Ops().empty(), c.answer == quessa::CDRF_DODEFAULT);
    }
}

// The erase stage records one extra operation first, a fill in the parent's 240,240,240. The paint
// stage records the same operations without it.
TEST_F(ImageButton, StyledDrawingFillsTheParentBackgroundOnlyBeforeErasing) {
    button_.ModifyStyle(0, rc::BS_BITMAP);
    ui::RecordingDC erase;
    ui::RecordingDC paint;
    button_.OnCustomDraw(quessa::CDDS_PREERASE, 0, erase);
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, 0, paint);
    ASSERT_FALSE(erase.Ops().empty());
    EXPECT_EQ(erase.Ops().front().colour, ui::Rgb(240, 240, 240));
    EXPECT_NE(paint.Ops().front().colour, ui::Rgb(240, 240, 240));
    EXPECT_EQ(erase.Ops().size(), paint.Ops().size() + 1);
}

TEST_F(ImageButton, ImageIsPlacedAndGreyedWhenDisabled) {
    button_.ModifyStyle(0, rc::BS_BITMAP | rc::BS_RIGHT | rc::BS_TOP);
    ui::RecordingDC dc;
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, 0, dc);
    const ui::DrawOp* image = FirstImage(dc);
    ASSERT_NE(image, nullptr);
    // The content is the 40 x 26 button inset by 3, i.e. 3,3 .. 37,23. Right and top alignment put
    // the 16 x 16 image at 37 - 16 = 21, 3.
    EXPECT_EQ(image->rect, (ui::Rect{21, 3, 37, 19}));  // content 3,3 .. 37,23

    // The face of each state differs, and a disabled button shows another face again.
    ui::RecordingDC normal, hot, pressed;
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, 0, normal);
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, quessa::CDIS_HOT, hot);
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, quessa::CDIS_SELECTED, pressed);
    // Faces are told apart by the colour of the first operation each drawing records.
    EXPECT_NE(normal.Ops().front().colour, hot.Ops().front().colour);
    EXPECT_NE(hot.Ops().front().colour, pressed.Ops().front().colour);
    // Disabled, the button shows yet another face even though CDIS_HOT is still passed.
    button_.EnableWindow(false);
    ui::RecordingDC disabled;
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, quessa::CDIS_HOT, disabled);
    EXPECT_NE(disabled.Ops().front().colour, hot.Ops().front().colour);
}

// Focus adds exactly one last operation, a frame on the content rectangle 3,3 .. 37,23.
TEST_F(ImageButton, FocusFrameAroundTheContentOnlyWithFocus) {
    button_.ModifyStyle(0, rc::BS_BITMAP);
    ui::RecordingDC plain, focused;
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, 0, plain);
    button_.OnCustomDraw(quessa::CDDS_PREPAINT, quessa::CDIS_FOCUS, focused);
    ASSERT_EQ(focused.Ops().size(), plain.Ops().size() + 1);
    EXPECT_EQ(focused.Ops().back().rect, (ui::Rect{3, 3, 37, 23}));
}

// Counts BN_CLICKED from its child.
class ClickParent : public ui::Window {
public:
    int clicks = 0;

protected:
    // Counts only WM_COMMAND messages whose high word of wParam is BN_CLICKED, then passes every
    // message on to the base window.
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message == ui::WM_COMMAND && ui::HighWord(wParam) == ui::BN_CLICKED) ++clicks;
        return ui::Window::WindowProc(message, wParam, lParam);
    }
};

// A click is sent only for a press followed by a release inside the 40 x 26 button. A release at x
// = 60 lies outside it, and a release with no press before it sends nothing.
TEST(ImageButtonClick, ClickedOnlyWhenReleasedOverTheButton) {
    ClickParent parent;
    // AddChild answers the plain window pointer, so it is cast back to the button type it was made
    // as; the parent owns the child.
    auto* button = static_cast<CImageButtonWithStyle*>(parent.AddChild(std::make_unique<CImageButtonWithStyle>()));
    button->MoveWindow({10, 10, 50, 36});
    button->UserMouseDown({5, 5});
    button->UserMouseUp({6, 6});
    EXPECT_EQ(parent.clicks, 1);
    button->UserMouseDown({5, 5});
    button->UserMouseUp({60, 6});  // dragged off
    EXPECT_EQ(parent.clicks, 1);
    button->UserMouseUp({6, 6});  // a release without a press
    EXPECT_EQ(parent.clicks, 1);
}

}  // namespace
