/*
 * Paints a link control, resizes it to its text and turns mouse input into hot, pressed and click
 * states. OnPaint measures the lines from SplitLines, moves the window to the needed size, then
 * draws the frame, text and underlines in colours chosen by the enabled, hot and pressed states.
 * Mouse move and leave set hot_ and the hand cursor, with a timer that checks the pointer again.
 * Button up inside the control opens url_ through the opener and sends BN_CLICKED to the parent.
 */
#include "vizadu/ui/hyperlink.h"

#include <algorithm>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/input.h"
#include "vizadu/text/file_io.h"

namespace vizui {

namespace {

// The lines of a multi-line text; line feeds at its end make no lines.
std::vector<std::string> SplitLines(const std::string& text, bool multiLine) {
    // Single-line mode keeps the text whole, line feeds included.
    if (!multiLine) return {text};
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = trimmed.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(trimmed.substr(start, lf - start));
    // The part after the last line feed is always a line, so "" gives one empty line and
    // "a\nb\n\n" gives "a" and "b".
    lines.push_back(trimmed.substr(start));
    return lines;
}

}  // namespace

// An empty opener falls back to ShellOpenPath.
CHyperLink::CHyperLink(Opener opener)
    : opener_(opener ? std::move(opener) : Opener([](const std::string& url) { ShellOpenPath(url); })) {}

void CHyperLink::SetFrame(ui::Colour colour, int width, int penStyle) {
    frameColour_ = colour;
    frameWidth_ = width;
    framePen_ = penStyle;
}

void CHyperLink::OnPaint(ui::DC& dc) {
    const ui::Rect own = GetRect();
    dc.FillSolidRect({0, 0, own.Width(), own.Height()}, kButtonFaceColour);
    dc.SelectFont(GetFont());
    dc.SetBkMode(ui::TRANSPARENT);
    const std::vector<std::string> lines = SplitLines(text_.empty() ? GetWindowText() : text_, multiLine_);
    int textWidth = 0;
    int lineHeight = 0;
    for (const std::string& line : lines) {
        const ui::Size extent = dc.GetTextExtent(line);
        textWidth = std::max(textWidth, extent.cx);
        lineHeight = std::max(lineHeight, extent.cy);
    }
    const int count = static_cast<int>(lines.size());
    const int width = textWidth + 2 * frameWidth_ + 3;
    // One pixel per line plus the frame on both sides: two 13-high lines with a 1-wide frame make
    // 13 * 2 + 2 + 2 = 30.
    const int height = lineHeight * count + count + 2 * frameWidth_;
    // MoveWindow can lead to another paint; resizing_ keeps that nested paint from moving the
    // window again.
    if (!resizing_ && (own.Width() != width || own.Height() != height)) {
        resizing_ = true;
        MoveWindow({own.left, own.top, own.left + width, own.top + height});
        resizing_ = false;
    }
    if (frameWidth_ > 0) {
        dc.SelectPen({framePen_, frameWidth_, IsWindowEnabled() ? frameColour_ : kButtonShadowColour});
        dc.SelectBrush({true});
        // Half the pen width in, so a wide pen stays inside the control.
        const int inset = frameWidth_ / 2;
        dc.Rectangle({inset, inset, width - inset, height - inset});
    }
    ui::Colour text = kLinkNormalColour;
    // With underlineNormal_ off, the normal underline is drawn in the face colour and does not
    // show.
    ui::Colour underline = underlineNormal_ ? kLinkNormalColour : kButtonFaceColour;
    if (!IsWindowEnabled()) {
        text = underline = kButtonShadowColour;
    } else if (hot_) {
        text = underline = pressed_ ? kLinkPressedColour : kLinkHotColour;
    }
    dc.SetTextColor(text);
    dc.SelectPen({ui::PS_SOLID, 1, underline});
    // Centres the block of lines; once the control has its computed size the division gives 0 and
    // y starts at frameWidth_.
    int y = frameWidth_ + (height - 2 * frameWidth_ - (lineHeight + 1) * count) / 2;
    for (const std::string& line : lines) {
        dc.TextOut(frameWidth_ + 1, y, line);
        const int lineWidth = dc.GetTextExtent(line).cx;
        dc.MoveTo(frameWidth_ + 1, y + lineHeight - 1);
        dc.LineTo(frameWidth_ + 1 + lineWidth, y + lineHeight - 1);
        y += lineHeight + 1;
    }
}

void CHyperLink::SetHandCursor() {
    // Keeps the cursor that was there before the hand, so repeated calls never store the hand
    // itself.
    if (GetCursorId() != ui::IDC_HAND) previousCursor_ = GetCursorId();
    SetCursorId(ui::IDC_HAND);
}

void CHyperLink::OnMouseMove(ui::Point) {
    SetHandCursor();
    // Only the first move after entering repaints.
    if (tracking_) return;
    tracking_ = true;
    hot_ = true;
    Invalidate();
}

void CHyperLink::OnMouseLeave() {
    tracking_ = false;
    // A disabled control keeps the hand cursor.
    if (IsWindowEnabled()) SetCursorId(previousCursor_);
    if (IsPointerInside()) {
        // Over the link's own tooltip: still hot until the pointer really leaves.
        SetTimer(kLeaveTimer, kLeaveDelayMs);
        return;
    }
    hot_ = false;
    Invalidate();
}

ui::LRESULT CHyperLink::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message != ui::WM_TIMER || wParam != kLeaveTimer) return ui::CustomControl::WindowProc(message, wParam, lParam);
    KillTimer(kLeaveTimer);
    // Still pressed, entered again, or the pointer over the control: the link stays hot.
    if (pressed_ || tracking_ || IsPointerInside()) return 0;
    hot_ = false;
    Invalidate();
    return 0;
}

void CHyperLink::OnLButtonDown(ui::Point) {
    SetHandCursor();
    pressed_ = true;
    hot_ = true;
    ui::SetCapture(this);
    Invalidate();
}

void CHyperLink::OnLButtonUp(ui::Point at) {
    SetHandCursor();
    const ui::Rect own = GetRect();
    // Client coordinates; with the capture the pointer can be released outside, which only clears
    // the hot state.
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < own.Width() && at.y < own.Height();
    pressed_ = false;
    hot_ = inside;
    if (ui::GetCapture() == this) ui::ReleaseCapture();
    Invalidate();
    if (!IsWindowEnabled() || !inside) return;
    if (!url_.empty() && openUrl_) opener_(url_);
    // A control without an id notifies nobody.
    if (GetDlgCtrlID() != 0) NotifyParentCommand(ui::BN_CLICKED);
}

}  // namespace vizui
