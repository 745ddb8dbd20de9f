/*
 * Maps message styles and icon ids onto a self-drawn icon control and paints it. IconOfStyle turns
 * a style's icon bits into an id, and LoadSystemIcon lets through only ids in the known range.
 * Both the control factory and SetDlgItemSysIcon pass their id through LoadSystemIcon before
 * SetIcon stores it and asks for a repaint. OnPaint then draws a coloured disc with a
 * one-character glyph, or nothing at all for 0.
 */
#include "vizadu/ui/system_icon.h"

#include "platform/ui/dc.h"

namespace vizui {

int IconOfStyle(unsigned style) {
    // Only the bits 0xF0 count: style 0x34 gives 0x30, the exclamation icon, while 0x00 and 0x50
    // and above give 0.
    switch (style & 0xF0u) {
        case 0x10: return kIconHand;
        case 0x20: return kIconQuestion;
        case 0x30: return kIconExclamation;
        case 0x40: return kIconInformation;
        default: return 0;
    }
}

// kIconWinLogo and kIconShield pass as well; any id outside the range gives 0, which OnPaint draws
// as nothing.
int LoadSystemIcon(int id) { return id >= kIconApplication && id <= kIconShield ? id : 0; }

std::unique_ptr<ui::Window> MakeSystemIconControl(int iconId) {
    auto icon = std::make_unique<SystemIconControl>();
    // Going through LoadSystemIcon means an unknown id makes a control that shows nothing.
    icon->SetIcon(LoadSystemIcon(iconId));
    return icon;
}

int LoadHandCursor() { return ui::IDC_HAND; }

int SetDlgItemSysIcon(ui::Window& dialog, int id, int iconId) {
    // A missing item and a control of another type both give 0, and nothing is changed.
    auto* control = dynamic_cast<SystemIconControl*>(dialog.GetDlgItem(id));
    if (control == nullptr) return 0;
    const int previous = control->Icon();
    control->SetIcon(LoadSystemIcon(iconId));
    return previous;
}

void SystemIconControl::SetIcon(int icon) {
    icon_ = icon;
    // The new icon only shows once the control is painted again.
    Invalidate();
}

void SystemIconControl::OnPaint(ui::DC& dc) {
    if (icon_ == 0) return;
    // The icon is drawn in a square at the top left, as wide as the control's shorter side.
    const int side = std::min(GetRect().Width(), GetRect().Height());
    const ui::Rect r{0, 0, side, side};
    // Blue with "i" is the default, so every non-zero id other than hand, question and exclamation
    // is drawn this way.
    ui::Colour fill = ui::Rgb(0, 90, 180);
    const char* glyph = "i";
    if (icon_ == kIconHand) {
        fill = ui::Rgb(200, 30, 30);
        glyph = "X";
    } else if (icon_ == kIconQuestion) {
        glyph = "?";
    } else if (icon_ == kIconExclamation) {
        fill = ui::Rgb(230, 180, 0);
        glyph = "!";
    }
    // A filled disc drawn as stacked rows, so that every device context shows the same shape.
    const int radius = side / 2;
    for (int y = 0; y < side; ++y) {
        const int dy = y - radius;
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= radius * radius) ++half;
        if (half > 0) dc.FillSolidRect({radius - half, y, radius + half, y + 1}, fill);
    }
    ui::Font font = dc.GetFont();
    font.weight = 700;
    dc.SelectFont(font);
    dc.SetBkMode(ui::TRANSPARENT);
    // The glyph is black on the yellow disc and white on the others.
    dc.SetTextColor(icon_ == kIconExclamation ? ui::Rgb(0, 0, 0) : ui::Rgb(255, 255, 255));
    dc.DrawText(glyph, r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
}

}  // namespace vizui
