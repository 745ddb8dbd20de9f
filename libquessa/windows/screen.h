// The monitors of the desktop and the look of the controls, as the window code asks for them. The
// program fills the monitor list from the screens of its peer; a headless run has none.
#pragma once

#include <vector>

#include "platform/ui/geometry.h"

namespace ui {
class Window;
}

namespace quessa {

struct MonitorInfo {
    ui::Rect area;      // screen pixels
    ui::Rect workArea;  // screen pixels: the area without task bars and panels
    bool primary = false;
};

// Replaces the known monitors (the program calls it at start and when the screens change).
void SetMonitors(std::vector<MonitorInfo> monitors);
const std::vector<MonitorInfo>& Monitors();
// A window's rectangle in screen pixels: its own plus the offsets of its parents.
ui::Rect ScreenRectOf(const ui::Window& window);
// Whether controls are drawn in the desktop's visual style (true unless switched off for a plain look).
void SetVisualStyleActive(bool active);

}  // namespace quessa

// The work area of the monitor nearest to the window or the point; the primary monitor's when that
// monitor's work area is empty; an empty rectangle when no monitor is known.
ui::Rect GetMonitorWorkArea(const ui::Window& window);
ui::Rect GetMonitorWorkAreaAt(ui::Point point);
bool IsVisualStyleActive();
