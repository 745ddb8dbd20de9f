/*
 * Scrolls, zooms and paints a column of equal-height lines, and turns wheel, key and mouse input
 * into moves of the top line and the marker line. LineHeight, LinesPerPage and MaxTopLine derive
 * geometry from the base height, zoom and client rectangle. Every change that alters them calls
 * ScrollTo(top_) to re-clamp the top line. Mouse presses are tracked in pressed_ under capture and
 * resolved on release into a click or a drag callback.
 */
#include "platform/ui/line_view.h"

#include <algorithm>

#include "platform/ui/dc.h"

namespace ui {

namespace {
constexpr int kMinZoom = 20;
constexpr int kMaxZoom = 250;
constexpr int kZoomStep = 10;
}  // namespace

void LineView::SetLineCount(long long count) {
    lineCount_ = std::max(0LL, count);
    // With no lines this sets the marker to -1, keeping it either -1 or a valid index.
    if (marker_ >= lineCount_) marker_ = lineCount_ - 1;
    // A shorter list lowers MaxTopLine, so the top line is clamped again.
    ScrollTo(top_);
    Invalidate();
}

void LineView::SetBaseLineHeight(int pixels) {
    baseLineHeight_ = std::max(1, pixels);
    ScrollTo(top_);
    Invalidate();
}

// Example: base 16 at 150 % gives 24 pixels. Base 4 at 20 % truncates to 0, and the floor of 1
// keeps the divisions by LineHeight safe.
int LineView::LineHeight() const { return std::max(1, baseLineHeight_ * zoom_ / 100); }

// Only whole lines count: a 100-pixel client at 24 pixels per line gives 4. The result is never
// below 1.
long long LineView::LinesPerPage() const { return std::max(1, GetRect().Height() / LineHeight()); }

// Example: 10 lines with 4 per page give a maximum top line of 6. When all lines fit, the result
// is 0.
long long LineView::MaxTopLine() const { return std::max(0LL, lineCount_ - LinesPerPage()); }

ScrollInfo LineView::GetScrollInfo() const {
    return {0, lineCount_, LinesPerPage(), top_, lineCount_ > LinesPerPage()};
}

long long LineView::ScrollTo(long long topLine) {
    // Every scroll path goes through this clamp, which keeps 0 <= top_ <= MaxTopLine().
    const long long clamped = std::clamp(topLine, 0LL, MaxTopLine());
    const long long moved = clamped - top_;
    if (moved != 0) {
        top_ = clamped;
        Invalidate();
    }
    return moved;
}

void LineView::OnVScroll(int code, long long thumbPosition) {
    switch (code) {
        case SB_LINEUP: ScrollTo(top_ - 1); break;
        case SB_LINEDOWN: ScrollTo(top_ + 1); break;
        case SB_PAGEUP: ScrollTo(top_ - LinesPerPage()); break;
        case SB_PAGEDOWN: ScrollTo(top_ + LinesPerPage()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(thumbPosition); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(MaxTopLine()); break;
        default: break;
    }
}

void LineView::EnsureVisible(long long line) {
    if (line < top_) {
        ScrollTo(line);
    } else if (line >= top_ + LinesPerPage()) {
        ScrollTo(line - LinesPerPage() + 1);
    }
}

bool LineView::SetZoom(int percent) {
    // Integer division truncates to a step of 10 before clamping: 155 becomes 150, and -5 becomes
    // 0 and then 20.
    const int z = std::clamp(percent / kZoomStep * kZoomStep, kMinZoom, kMaxZoom);
    if (z == zoom_) return false;
    zoom_ = z;
    // A new line height changes LinesPerPage and MaxTopLine, so the top line is re-clamped.
    ScrollTo(top_);
    Invalidate();
    return true;
}

long long LineView::LineAt(int y) const {
    if (y < 0) return -1;
    // Nothing checks y against the client height. Any y past the last line answers -1 through the
    // test below.
    const long long line = top_ + y / LineHeight();
    return line < lineCount_ ? line : -1;
}

Rect LineView::LineRect(long long line) const {
    // One line past a full page is still accepted, because the client height may leave a partly
    // visible line under the last whole one.
    if (line < top_ || line >= top_ + LinesPerPage() + 1 || line >= lineCount_) return {};
    const int y = static_cast<int>(line - top_) * LineHeight();
    return {0, y, GetRect().Width(), y + LineHeight()};
}

void LineView::SetMarkerLine(long long line) {
    const long long m = lineCount_ == 0 ? -1 : std::clamp(line, 0LL, lineCount_ - 1);
    if (m == marker_) return;
    marker_ = m;
    if (m >= 0) EnsureVisible(m);
    Invalidate();
}

void LineView::OnDraw(DC& dc) {
    const Rect clip = dc.GetClipBox().Intersect({0, 0, GetRect().Width(), GetRect().Height()});
    if (clip.IsEmpty()) return;
    const int h = LineHeight();
    const long long first = top_ + clip.top / h;
    const long long last = std::min(lineCount_ - 1, top_ + (clip.bottom - 1) / h);
    for (long long line = first; line <= last; ++line) {
        const int y = static_cast<int>(line - top_) * h;
        DrawLine(dc, line, {0, y, GetRect().Width(), y + h});
    }
    // The part below the last line.
    const int end = static_cast<int>(std::max(0LL, last + 1 - top_)) * h;
    // With no lines, last is -1 and end clamps to 0, so the whole clip is filled white.
    if (end < clip.bottom) dc.FillSolidRect({clip.left, std::max(end, clip.top), clip.right, clip.bottom}, Rgb(255, 255, 255));
}

bool LineView::OnWheel(const InputMessage& input) {
    wheelRest_ += input.wheelDelta;
    // Integer division truncates toward zero, so a partial turn in either direction stays in
    // wheelRest_. Two deltas of 60 make one notch.
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= notches * WHEEL_DELTA;
    if (notches == 0) return true;
    if (input.modifiers.control)
        SetZoom(zoom_ + notches * kZoomStep);
    else
        ScrollTo(top_ - static_cast<long long>(notches) * kWheelLines);
    return true;
}

bool LineView::OnKey(int key) {
    // With no marker, the keys move from the top line.
    const long long from = marker_ < 0 ? top_ : marker_;
    switch (key) {
        case VK_UP: SetMarkerLine(from - 1); return true;
        // With no marker, Down marks the top line itself rather than the line below it.
        case VK_DOWN: SetMarkerLine(marker_ < 0 ? top_ : from + 1); return true;
        // Page keys move both the view and the marker by one page, and SetMarkerLine clamps the
        // marker.
        case VK_PRIOR: ScrollTo(top_ - LinesPerPage()); SetMarkerLine(from - LinesPerPage()); return true;
        case VK_NEXT: ScrollTo(top_ + LinesPerPage()); SetMarkerLine(from + LinesPerPage()); return true;
        case VK_HOME: SetMarkerLine(0); return true;
        case VK_END: SetMarkerLine(lineCount_ - 1); return true;
        default: return false;
    }
}

bool LineView::OnInput(const InputMessage& input) {
    switch (input.message) {
        case WM_MOUSEWHEEL: return OnWheel(input);
        case WM_KEYDOWN: return OnKey(input.key);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetFocus();
            // The pressed line may be -1 when the press is below the last line. The release then
            // ignores it.
            pressed_ = LineAt(input.point.y);
            SetCapture(this);
            return true;
        case WM_MOUSEMOVE:
            if (GetCapture() == this) SetCursorId(IDC_SIZENS);
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            if (GetCapture() != this) return true;
            ReleaseCapture();
            SetCursorId(IDC_ARROW);
            const long long released = LineAt(input.point.y);
            const long long pressed = pressed_;
            // pressed_ is cleared before the callbacks, so PressedLine answers -1 inside them.
            pressed_ = -1;
            if (pressed < 0) return true;
            if (released == pressed) {
                SetMarkerLine(pressed);
                OnLineClick(pressed, input.message == WM_RBUTTONUP);
            } else {
                // A release below the last line reaches OnLineDrag with to = -1.
                OnLineDrag(pressed, released);
            }
            return true;
        }
        case WM_LBUTTONDBLCLK: {
            const long long line = LineAt(input.point.y);
            // Double clicks are handled without capture and only on an existing line.
            if (line >= 0) OnLineDoubleClick(line);
            return true;
        }
        default: return false;
    }
}

}  // namespace ui
