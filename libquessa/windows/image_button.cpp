// The styled look is the program's own fixed one (flat face with a coloured frame per state), as the
// desktop offers no theme drawing to the window model.
#include "libquessa/windows/image_button.h"

#include <algorithm>

#include "libquessa/windows/screen.h"

namespace quessa {

namespace {

// kDialogFace fills the client in the pre-erase stage. kPlainFace, kLight and kShadow are the
// plain look's face, highlight and shadow, and kPlainFace is also the normal styled fill.
constexpr ui::Colour kDialogFace = ui::Rgb(240, 240, 240);
constexpr ui::Colour kPlainFace = ui::Rgb(225, 225, 225);
constexpr ui::Colour kLight = ui::Rgb(255, 255, 255);
constexpr ui::Colour kShadow = ui::Rgb(160, 160, 160);
constexpr int kContentMargin = 3;  // pixels between the button's edge and its content

struct FaceColours {
    ui::Colour fill;
    ui::Colour frame;
};

// Normal breaks out of the switch to the shared return, so any value not named in a case also gets
// the normal colours.
FaceColours ColoursOf(ButtonFace face) {
    switch (face) {
        case ButtonFace::Hot: return {ui::Rgb(229, 241, 251), ui::Rgb(0, 120, 215)};
        case ButtonFace::Pressed: return {ui::Rgb(204, 228, 247), ui::Rgb(0, 84, 153)};
        case ButtonFace::Disabled: return {ui::Rgb(204, 204, 204), ui::Rgb(191, 191, 191)};
        case ButtonFace::Normal: break;
    }
    return {kPlainFace, ui::Rgb(173, 173, 173)};
}

// Only the low 24 colour bits are tested, so a white pixel counts whatever its alpha.
bool IsWhite(std::uint32_t argb) { return (argb & 0xFFFFFFu) == 0xFFFFFFu; }

// The frame is drawn with a dotted one-pixel black pen. The previous pen and brush are selected
// back, so later drawing on the same DC is unaffected.
void DrawFocusFrame(ui::DC& dc, const ui::Rect& rect) {
    const ui::Pen oldPen = dc.SelectPen(ui::Pen{ui::PS_DOT, 1, ui::Rgb(0, 0, 0)});
    const ui::Brush oldBrush = dc.SelectBrush(ui::Brush{true, 0});
    dc.Rectangle(rect);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

}  // namespace

// Example: a disabled, checked button gets Disabled, and an enabled, unchecked, hot and selected
// one gets Pressed.
ButtonFace FaceOf(bool disabled, bool selected, bool checked, bool hot) {
    if (disabled) return ButtonFace::Disabled;
    if (selected || checked) return ButtonFace::Pressed;
    if (hot) return ButtonFace::Hot;
    return ButtonFace::Normal;
}

ui::Size IconSize(const ButtonIcon& icon) {
    if (icon.colour.width > 0 && icon.colour.height > 0) return {icon.colour.width, icon.colour.height};
    // A monochrome mask holds two stacked halves, so a 16x32 mask gives a 16x16 icon.
    return {icon.mask.width, icon.mask.height / 2};
}

ui::Image IconPicture(const ButtonIcon& icon) {
    const ui::Size size = IconSize(icon);
    if (icon.colour.width > 0 && icon.colour.height > 0) {
        ui::Image picture = icon.colour;
        // The mask is applied only when it is as wide and at least as tall as the picture, so each
        // index matches the same pixel. Pixels under a white mask pixel lose their alpha.
        if (icon.mask.width == picture.width && icon.mask.height >= picture.height) {
            for (std::size_t i = 0; i < picture.pixels.size(); ++i)
                if (IsWhite(icon.mask.pixels[i])) picture.pixels[i] &= 0x00FFFFFFu;
        }
        return picture;
    }
    // The picture starts all zero, that is transparent, and is returned as such when the mask
    // holds fewer pixels than two halves.
    ui::Image picture{size.cx, size.cy, std::vector<std::uint32_t>(static_cast<std::size_t>(size.cx) * size.cy)};
    const std::size_t half = picture.pixels.size();
    if (icon.mask.pixels.size() < 2 * half) return picture;
    for (std::size_t i = 0; i < half; ++i) {
        // Mask above, picture below: a set mask bit lets the background through.
        const bool clear = IsWhite(icon.mask.pixels[i]);
        const bool white = IsWhite(icon.mask.pixels[half + i]);
        // Pixels let through by the mask become transparent. The others become opaque white or
        // opaque black, following the lower half.
        picture.pixels[i] = clear ? 0x00000000u : white ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return picture;
}

// An image wider than the content ignores the horizontal alignment and starts at the left edge. An
// image taller than the content is placed by the content height, so it starts at the top whatever
// the vertical bits. Example: content 0..40, image 16 wide, centred, gives x = 0 + (40 - 16) / 2 =
// 12.
ui::Point PlaceButtonImage(std::uint32_t style, const ui::Rect& content, ui::Size image) {
    ui::Point at{content.left, content.top};
    if (content.Width() >= image.cx) {
        // Any masked value other than BS_LEFT or BS_RIGHT, including none set, centres.
        switch (style & rc::BS_CENTER) {
            case rc::BS_LEFT: at.x = content.left; break;
            case rc::BS_RIGHT: at.x = content.right - image.cx; break;
            default: at.x = content.left + (content.Width() - image.cx) / 2; break;
        }
    }
    const int h = std::min(content.Height(), image.cy);
    switch (style & rc::BS_VCENTER) {
        case rc::BS_TOP: at.y = content.top; break;
        case rc::BS_BOTTOM: at.y = content.bottom - h; break;
        default: at.y = content.top + (content.Height() - h) / 2; break;
    }
    return at;
}

ui::Image DisabledPicture(const ui::Image& picture) {
    ui::Image grey = picture;
    for (std::uint32_t& p : grey.pixels) {
        const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The luminance (weights 30/59/11) is scaled into 0..90 and lifted by 150, so every grey
        // lies in 150..240. White gives 150 + 255 * 90 / 255 = 240, black gives 150, and alpha is
        // kept.
        const unsigned level = 150 + (r * 30 + g * 59 + b * 11) / 100 * 90 / 255;
        p = (p & 0xFF000000u) | (level << 16) | (level << 8) | level;
    }
    return grey;
}

ui::Rect DrawStyledButtonFace(ui::DC& dc, const ui::Rect& rect, ButtonFace face) {
    const FaceColours colours = ColoursOf(face);
    dc.FillSolidRect(rect, colours.fill);
    dc.FrameRect(rect, ui::Brush{false, colours.frame});
    // The content lies kContentMargin pixels inside the frame on every side.
    return rect.Inflate(-kContentMargin, -kContentMargin);
}

}  // namespace quessa

void CImageButtonWithStyle::SetBitmap(ui::Image bitmap) {
    bitmap_ = std::move(bitmap);
    Invalidate();
}

void CImageButtonWithStyle::SetIcon(quessa::ButtonIcon icon) {
    icon_ = std::move(icon);
    Invalidate();
}

void CImageButtonWithStyle::SetCheck(int state) {
    check_ = state;
    Invalidate();
}

void CImageButtonWithStyle::UserHover(bool over) {
    hot_ = over;
    Invalidate();
}

// OnPaint passes these bits to the drawing, the same bits a custom-draw request carries.
unsigned CImageButtonWithStyle::ItemState() const {
    unsigned state = 0;
    if (pressed_) state |= quessa::CDIS_SELECTED;
    if (hot_) state |= quessa::CDIS_HOT;
    if (ui::GetFocus() == this) state |= quessa::CDIS_FOCUS;
    return state;
}

void CImageButtonWithStyle::DrawContent(ui::DC& dc, const ui::Rect& content, unsigned itemState) {
    const bool isBitmap = (GetStyle() & rc::BS_BITMAP) != 0;
    // Only reached with BS_ICON or BS_BITMAP set, so without BS_BITMAP the icon is shown.
    const ui::Image picture = isBitmap ? bitmap_ : quessa::IconPicture(icon_);
    const ui::Size size{picture.width, picture.height};
    // An empty image skips the picture, but the focus frame is still drawn.
    if (size.cx > 0 && size.cy > 0) {
        const ui::Point at = quessa::PlaceButtonImage(GetStyle(), content, size);
        dc.DrawImage(IsWindowEnabled() ? picture : quessa::DisabledPicture(picture),
                     {at.x, at.y, at.x + size.cx, at.y + size.cy});
    }
    if ((itemState & quessa::CDIS_FOCUS) != 0) quessa::DrawFocusFrame(dc, content);
}

ui::LRESULT CImageButtonWithStyle::OnCustomDraw(unsigned stage, unsigned itemState, ui::DC& dc) {
    // The CDRF_DODEFAULT answer leaves buttons without an image style, or drawn with the visual
    // style off, to DrawPlain.
    if ((GetStyle() & (rc::BS_ICON | rc::BS_BITMAP)) == 0 || !IsVisualStyleActive()) return quessa::CDRF_DODEFAULT;
    if (stage != quessa::CDDS_PREERASE && stage != quessa::CDDS_PREPAINT) return quessa::CDRF_DODEFAULT;
    // The DC works in client pixels, so the rectangle starts at 0,0 and takes the window's size.
    const ui::Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    if (stage == quessa::CDDS_PREERASE) dc.FillSolidRect(client, quessa::kDialogFace);
    const quessa::ButtonFace face = quessa::FaceOf(!IsWindowEnabled(), (itemState & quessa::CDIS_SELECTED) != 0,
                                                   check_ == ui::BST_CHECKED, (itemState & quessa::CDIS_HOT) != 0);
    const ui::Rect content = quessa::DrawStyledButtonFace(dc, client, face);
    DrawContent(dc, content, itemState);
    return quessa::CDRF_SKIPDEFAULT;
}

void CImageButtonWithStyle::DrawPlain(ui::DC& dc, unsigned itemState) {
    const ui::Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    // A checked button is drawn down like a pressed one: shadow on the top-left, light on the
    // bottom-right, and the content shifted one pixel.
    const bool down = (itemState & quessa::CDIS_SELECTED) != 0 || check_ == ui::BST_CHECKED;
    dc.FillSolidRect(client, quessa::kPlainFace);
    dc.Draw3dRect(client, down ? quessa::kShadow : quessa::kLight, down ? quessa::kLight : quessa::kShadow);
    ui::Rect content = client.Inflate(-quessa::kContentMargin, -quessa::kContentMargin);
    if (down) content = content.Offset(1, 1);
    if ((GetStyle() & (rc::BS_ICON | rc::BS_BITMAP)) == 0) {
        // A button without an image shows its text.
        dc.SetBkMode(ui::TRANSPARENT);
        dc.SetTextColor(IsWindowEnabled() ? ui::Rgb(0, 0, 0) : quessa::kShadow);
        dc.DrawText(GetWindowText(), content, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
        if ((itemState & quessa::CDIS_FOCUS) != 0) quessa::DrawFocusFrame(dc, content);
        return;
    }
    DrawContent(dc, content, itemState);
}

void CImageButtonWithStyle::OnPaint(ui::DC& dc) {
    const unsigned state = ItemState();
    // Painting runs only the pre-erase stage, and the plain drawing is skipped when that stage
    // drew the styled button.
    if (OnCustomDraw(quessa::CDDS_PREERASE, state, dc) == quessa::CDRF_SKIPDEFAULT) return;
    DrawPlain(dc, state);
}

void CImageButtonWithStyle::OnLButtonDown(ui::Point at) {
    // pressed_ records that a press began on this button; OnLButtonUp passes a click on only after
    // one.
    pressed_ = true;
    Invalidate();
    ui::CustomControl::OnLButtonDown(at);
}

void CImageButtonWithStyle::OnLButtonUp(ui::Point at) {
    const bool wasPressed = pressed_;
    // pressed_ is cleared whether or not the release counts as a click, so the button is never
    // left drawn down.
    pressed_ = false;
    Invalidate();
    // A press dragged off the button before the release is no click.
    const ui::Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    // A release with no press begun on this button is not passed on either.
    if (wasPressed && client.Contains(at)) ui::CustomControl::OnLButtonUp(at);
}
