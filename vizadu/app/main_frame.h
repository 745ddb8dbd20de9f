// The main window as start-up needs it: the MDI frame of the mode's title that holds the document
// windows and learns when start-up is complete. Its bars, menus and commands join it later.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/frame.h"

namespace vapp {

// Posted to the main window once the first file is open, or at the end of a start without one.
inline constexpr unsigned WM_STARTUP_COMPLETE = 0x806F;

class CMainFrame : public ui::MDIFrameWnd {
public:
    CMainFrame(std::string title, std::function<void()> onStartupComplete);

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    std::function<void()> onStartupComplete_;
};

}  // namespace vapp
