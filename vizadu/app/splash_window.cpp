// The splash window of the start.
#include "vizadu/app/splash_window.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/text/language_blocks.h"

namespace vapp {

namespace {

constexpr int kSplashTimer = 1;
constexpr std::uint32_t kWsExLayered = 0x00080000u;  // WS_EX_LAYERED
constexpr int kSplashPictureId = 315;
constexpr int kStrProgramName = 2;
constexpr int kStrLegalNotice = 104;
constexpr const char* kSplashPictureClass = "VedrinSplash";

// The picture, drawn by the program itself at the window's scale: a deep blue ground fading to teal,
// the logo (a rising row of bars, as of an account's growth), the name, the version and the notice.
class SplashPicture : public ui::CustomControl {
public:
    // The scale is a percentage, 100 for the design's own size.
    explicit SplashPicture(int scale) : scale_(scale) {}
    void OnPaint(ui::DC& dc) override
    {
        const int width = GetRect().Width();
        const int height = GetRect().Height();
        // The ground is painted in 2-pixel bands; t runs from 0 at the top to nearly 255 at the
        // bottom, taking green from 40 to 103 and blue from 90 to 140.
        for (int y = 0; y < height; y += 2) {
            const int t = y * 255 / std::max(1, height);
            dc.FillSolidRect({0, y, width, y + 2}, ui::Rgb(10, 40 + t / 4, 90 + t / 5));
        }
        // An amber strip, 6 design pixels high, runs along the bottom edge.
        dc.FillSolidRect({0, height - S(6), width, height}, ui::Rgb(240, 170, 30));
        // The logo at 76,142 of the design: four bars, the last the highest.
        for (int i = 0; i < 4; ++i) {
            const int barHeight = 6 + i * 5;
            dc.FillSolidRect({S(76 + i * 9), S(164 - barHeight), S(83 + i * 9), S(164)},
                             i == 3 ? ui::Rgb(240, 170, 30) : ui::Rgb(230, 236, 245));
        }
        dc.SetBkMode(ui::TRANSPARENT);
        dc.SetTextColor(ui::Rgb(255, 255, 255));
        ui::Font font;
        font.face = "Segoe UI";
        // The font heights scale with the picture: -30 at 100 %, -45 at 150 %.
        font.height = -30 * scale_ / 100;
        font.weight = 600;
        dc.SelectFont(font);
        dc.DrawText(rc::LoadString(kStrProgramName), ui::Rect{S(76), S(88), width - S(10), S(130)}, 0);
        font.weight = 400;
        font.height = -16 * scale_ / 100;
        dc.SelectFont(font);
        // The version as the About box gives it.
        dc.DrawText("Version " + vizui::GetVersionString(), ui::Rect{S(76), S(171), S(226), S(191)}, ui::DT_WORDBREAK);
        font.height = -11 * scale_ / 100;
        dc.SelectFont(font);
        dc.SetTextColor(ui::Rgb(200, 215, 235));
        dc.DrawText(rc::LoadString(kStrLegalNotice), ui::Rect{S(76), S(240), width - S(10), S(285)}, ui::DT_WORDBREAK);
    }

private:
    // Maps a design coordinate to the window's scale: S(76) is 114 at 150 %.
    int S(int design) const { return design * scale_ / 100; }
    int scale_;
};

rc::DialogTemplate SplashTemplate()
{
    rc::DialogTemplate t;
    t.id = kSplashPictureId;
    t.style = ui::WS_POPUP | ui::DS_SETFONT | ui::DS_CENTER;
    t.fontName = "MS Shell Dlg";
    t.fontSize = 8;
    // The 10 x 10 size is only a placeholder; OnInitDialog resizes the window and the picture to
    // the scaled picture size.
    t.cx = 10;
    t.cy = 10;
    // The custom control's class marks the picture's slot; CreateControl puts the drawing control
    // in its place.
    t.controls = {ui::build::Control(rc::ControlKind::Custom, kSplashPictureId, "", 0, 0, 10, 10, 0, kSplashPictureClass)};
    return t;
}

}  // namespace

CSplashWnd::CSplashWnd(int dpi) : ui::Dialog(SplashTemplate()), dpi_(dpi)
{
    // The layered extended style is what allows SetLayeredAlpha to set the whole window's opacity
    // during the fade.
    ModifyStyleEx(0, kWsExLayered | rc::WS_EX_TOOLWINDOW | rc::WS_EX_TOPMOST);
}

std::unique_ptr<ui::Window> CSplashWnd::CreateControl(const rc::ControlTemplate& control)
{
    if (control.id != kSplashPictureId) return ui::Dialog::CreateControl(control);
    // The picture draws at the same scale that WindowSize uses for the window, so the drawing
    // fills it exactly.
    return std::make_unique<SplashPicture>(CSplashState::Scale(dpi_));
}

bool CSplashWnd::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    const ui::Size size = CSplashState::WindowSize(kSplashPicture, dpi_);
    MoveWindow({0, 0, size.cx, size.cy});
    if (ui::Window* picture = GetDlgItem(kSplashPictureId)) picture->MoveWindow({0, 0, size.cx, size.cy});
    // Follow starts the timer at the display period and sets the first opacity.
    Follow();
    return false;
}

void CSplashWnd::OnTimer(int timerId)
{
    // Ticks of any other timer are ignored.
    if (timerId != kSplashTimer) return;
    state_.OnTimer();
    // The main window shows once the start-up is through: the splash comes back above it.
    if (state_.Phase() == SplashPhase::Displayed) Changed();
    // After each tick, Follow applies the new period and opacity, or destroys the window once the
    // fade has ended.
    Follow();
}

bool CSplashWnd::FilterInput(unsigned message)
{
    // Before the window exists, or after it has gone, input is neither taken nor counted.
    if (!IsCreated()) return false;
    const bool taken = state_.FilterInput(message);
    Follow();
    return taken;
}

void CSplashWnd::Dismiss(bool shorten)
{
    if (!IsCreated()) return;
    state_.Dismiss(shorten);
    Follow();
}

void CSplashWnd::Destroy()
{
    // The phase changes even when no window exists; Follow then only checks IsCreated.
    state_.Destroy();
    Follow();
}

void CSplashWnd::Follow()
{
    // Once destroyed, the window and its timer go on the first call; later calls find the window
    // gone and return.
    if (state_.Phase() == SplashPhase::Destroyed) {
        if (!IsCreated()) return;
        KillTimer(kSplashTimer);
        DestroyWindow();
        return;
    }
    // The timer is set again only when the period changes, as from display to fade, 100 ms to 12
    // ms.
    if (state_.TimerPeriod() != period_) {
        period_ = state_.TimerPeriod();
        SetTimer(kSplashTimer, period_);
    }
    // The opacity reaches the window only when it differs from the current one.
    if (state_.Alpha() != LayeredAlpha()) SetLayeredAlpha(state_.Alpha());
}

}  // namespace vapp
