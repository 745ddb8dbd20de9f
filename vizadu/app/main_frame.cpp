// The main window of start-up.
#include "vizadu/app/main_frame.h"

namespace vapp {

CMainFrame::CMainFrame(std::string title, std::function<void()> onStartupComplete)
    : ui::MDIFrameWnd(std::move(title)), onStartupComplete_(std::move(onStartupComplete))
{
    // The size a first start gets before any placement was stored.
    MoveWindow({0, 0, 1024, 700});
}

ui::LRESULT CMainFrame::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (message == WM_STARTUP_COMPLETE) {
        if (onStartupComplete_) onStartupComplete_();
        return 0;
    }
    return ui::MDIFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace vapp
