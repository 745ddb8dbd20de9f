// Nearest monitor: the one sharing the largest area with the window, or containing the point; when
// none does, the one at the smallest distance, as the desktop picks it.
#include "libquessa/windows/screen.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "platform/ui/window.h"

namespace quessa {

namespace {

// Function-local statics give every caller the same monitor list and style flag, built on first
// use.
std::vector<MonitorInfo>& MonitorList() {
    static std::vector<MonitorInfo> monitors;
    return monitors;
}

bool& VisualStyle() {
    // The visual style counts as active until SetVisualStyleActive turns it off.
    static bool active = true;
    return active;
}

long long DistanceSquared(const ui::Rect& r, ui::Point p) {
    // Right and bottom lie outside the rectangle, so the nearest column is right - 1. Example: x =
    // 105 against left 0, right 100 gives dx = 105 - 99 = 6.
    const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - (r.right - 1) : 0;
    const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - (r.bottom - 1) : 0;
    return dx * dx + dy * dy;
}

long long DistanceSquared(const ui::Rect& a, const ui::Rect& b) {
    // On each axis the larger one-sided gap is the real gap, and it is 0 when the rectangles meet
    // on that axis.
    const long long dx = std::max({0, b.left - (a.right - 1), a.left - (b.right - 1)});
    const long long dy = std::max({0, b.top - (a.bottom - 1), a.top - (b.bottom - 1)});
    return dx * dx + dy * dy;
}

long long Overlap(const ui::Rect& a, const ui::Rect& b) {
    const ui::Rect r = a.Intersect(b);
    return static_cast<long long>(r.Width()) * r.Height();
}

// The work area of the monitor that scores best (higher first, then nearer), or the primary's when
// that work area is empty.
ui::Rect WorkAreaOfBest(const std::function<long long(const ui::Rect&)>& overlap,
                        const std::function<long long(const ui::Rect&)>& distance) {
    const std::vector<MonitorInfo>& monitors = MonitorList();
    const MonitorInfo* best = nullptr;
    // bestOverlap starts at -1, so the first monitor with a score of 0 or more is taken.
    long long bestOverlap = -1;
    long long bestDistance = LLONG_MAX;
    for (const MonitorInfo& m : monitors) {
        const long long o = overlap(m.area);
        const long long d = distance(m.area);
        // Ties in score go to the nearer monitor; an equal distance keeps the earlier one in the
        // list.
        if (o > bestOverlap || (o == bestOverlap && d < bestDistance)) {
            best = &m;
            bestOverlap = o;
            bestDistance = d;
        }
    }
    if (best != nullptr && !best->workArea.IsEmpty()) return best->workArea;
    // When the best monitor's work area is empty, the first monitor marked primary answers, and
    // with no primary an empty rectangle does.
    for (const MonitorInfo& m : monitors)
        if (m.primary) return m.workArea;
    return {};
}

}  // namespace

void SetMonitors(std::vector<MonitorInfo> monitors) { MonitorList() = std::move(monitors); }
const std::vector<MonitorInfo>& Monitors() { return MonitorList(); }
void SetVisualStyleActive(bool active) { VisualStyle() = active; }

ui::Rect ScreenRectOf(const ui::Window& window) {
    ui::Rect r = window.GetRect();
    // Adds each ancestor's left and top in turn, up to the window that has no parent.
    for (const ui::Window* p = window.GetParent(); p != nullptr; p = p->GetParent())
        r = r.Offset(p->GetRect().left, p->GetRect().top);
    return r;
}

}  // namespace quessa

ui::Rect GetMonitorWorkArea(const ui::Window& window) {
    const ui::Rect r = quessa::ScreenRectOf(window);
    return quessa::WorkAreaOfBest([&](const ui::Rect& m) { return quessa::Overlap(m, r); },
                                  [&](const ui::Rect& m) { return quessa::DistanceSquared(m, r); });
}

ui::Rect GetMonitorWorkAreaAt(ui::Point point) {
    // Containment scores 1 or 0, so a monitor holding the point wins; when none holds it, the one
    // at the smallest squared distance does.
    return quessa::WorkAreaOfBest([&](const ui::Rect& m) { return m.Contains(point) ? 1LL : 0LL; },
                                  [&](const ui::Rect& m) { return quessa::DistanceSquared(m, point); });
}

bool IsVisualStyleActive() { return quessa::VisualStyle(); }
