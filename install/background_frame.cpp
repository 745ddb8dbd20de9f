// The background window on screen.
#include "install/background_frame.h"

#include "install/background_window.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/font.h"

namespace inst {

namespace {

// The id by which CreateControl recognises the template's only control, and by which OnInitDialog
// and the change callback find that control again to size it and repaint it.
constexpr int kSurface = 1000;

// Control that fills the whole frame and passes every paint to the background. The dpi is fixed at
// 96, so the background always draws at 100 % scale.
class Surface : public ui::CustomControl {
public:
    explicit Surface(BackgroundWindow& background) : background_(background) {}
    void OnPaint(ui::DC& dc) override { background_.Paint(dc, 96); }

private:
    BackgroundWindow& background_;
};

// A frameless window in dialog units that covers the background's client size.
rc::DialogTemplate FrameTemplate(const BackgroundWindow& background)
{
    rc::DialogTemplate frame;
    frame.style = ui::WS_POPUP;
    frame.fontName = "MS Shell Dlg";
    frame.fontSize = 8;
    const ui::Size base = ui::DialogBaseUnits(ui::Font::FromPointSize(frame.fontName, frame.fontSize));
    // A dialog unit is a quarter of the base width and an eighth of the base height. With a base
    // width of 8, 1024 pixels become 1024 * 4 / 8 = 512 units. Integer division can round down, so
    // OnInitDialog moves the window to the exact pixel size.
    frame.cx = background.clientSize.cx * 4 / base.cx;
    frame.cy = background.clientSize.cy * 8 / base.cy;
    rc::ControlTemplate surface;
    surface.kind = rc::ControlKind::Custom;
    surface.className = "InstallBackground";
    surface.id = kSurface;
    surface.style = ui::WS_VISIBLE;
    surface.cx = frame.cx;
    surface.cy = frame.cy;
    frame.controls.push_back(surface);
    return frame;
}

}  // namespace

BackgroundFrame::BackgroundFrame(BackgroundWindow& background)
    : ui::Dialog(FrameTemplate(background)), background_(background)
{
}

BackgroundFrame::~BackgroundFrame()
{
    // The callback set in OnInitDialog captures this frame. Clearing it stops the background from
    // calling into a destroyed frame.
    background_.changed = nullptr;
}

bool BackgroundFrame::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    const ui::Rect client{0, 0, background_.clientSize.cx, background_.clientSize.cy};
    MoveWindow(client);
    if (ui::Window* surface = GetDlgItem(kSurface))
        surface->MoveWindow(client);
    SetWindowText(background_.Caption());
    // Set after the first caption, so that from now on each SetTitle, ShowProgress or Prepare
    // updates the caption and repaints the surface.
    background_.changed = [this] {
        SetWindowText(background_.Caption());
        if (ui::Window* surface = GetDlgItem(kSurface))
            surface->Invalidate();
    };
    return true;
}

std::unique_ptr<ui::Window> BackgroundFrame::CreateControl(const rc::ControlTemplate& control)
{
    // Only the surface id gets the custom control; every other control is created by the dialog's
    // default.
    if (control.id == kSurface)
        return std::make_unique<Surface>(background_);
    return ui::Dialog::CreateControl(control);
}

}  // namespace inst
