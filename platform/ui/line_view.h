// An owner-drawn view of numbered lines of one height: vertical scrolling by whole lines (range 0 to
// the line count, page = client height / line height, the bar disabled when all lines fit), zoom
// in steps of 10 % from 20 % to 250 % that keeps the top line, the wheel in 120ths of a notch
// (accumulated; Ctrl+wheel zooms), keys that move the marker line, and mouse clicks and drags on
// lines with capture. Painting draws only the lines inside the clip box.
//
// Invariants: 0 <= TopLine() <= MaxTopLine(); LineHeight() >= 1; the marker is -1 or a line index.
#pragma once

#include "platform/ui/view.h"

namespace ui {

struct ScrollInfo {
    long long min = 0;
    long long max = 0;   // the line count
    long long page = 0;  // whole lines in the client area
    long long pos = 0;   // the top line
    bool enabled = false;
};

class LineView : public View {
public:
    LineView() = default;

    // Lines
    void SetLineCount(long long count);
    long long GetLineCount() const { return lineCount_; }
    // Line height at 100 %, in pixels.
    void SetBaseLineHeight(int pixels);
    int LineHeight() const;
    long long LinesPerPage() const;

    // Scrolling by whole lines
    long long TopLine() const { return top_; }
    long long MaxTopLine() const;
    ScrollInfo GetScrollInfo() const;
    // Moves the top line (clamped); answers the lines moved, positive downwards.
    long long ScrollTo(long long topLine);
    void OnVScroll(int code, long long thumbPosition = 0);
    // Scrolls just enough for the line to show whole.
    void EnsureVisible(long long line);

    // Zoom in percent: 20..250, kept on a step of 10. Answers whether it changed.
    int Zoom() const { return zoom_; }
    bool SetZoom(int percent);

    // Geometry
    long long LineAt(int y) const;    // -1 below the last line
    Rect LineRect(long long line) const;  // client pixels; empty when not on screen
    long long MarkerLine() const { return marker_; }
    void SetMarkerLine(long long line);
    long long PressedLine() const { return pressed_; }

    void OnDraw(DC& dc) override;

    // Lines per wheel notch.
    static constexpr int kWheelLines = 3;

protected:
    // Draws one line in its rectangle.
    virtual void DrawLine(DC& dc, long long line, const Rect& rect) = 0;
    // A click and a double click on a line, the end of a drag from one line to another.
    virtual void OnLineClick(long long /*line*/, bool /*right*/) {}
    virtual void OnLineDoubleClick(long long /*line*/) {}
    virtual void OnLineDrag(long long /*from*/, long long /*to*/) {}

    bool OnInput(const InputMessage& input) override;

private:
    bool OnWheel(const InputMessage& input);
    bool OnKey(int key);

    long long lineCount_ = 0;
    int baseLineHeight_ = 16;
    int zoom_ = 100;
    long long top_ = 0;
    long long marker_ = -1;
    long long pressed_ = -1;  // line where the button went down; -1 when none is held
    int wheelRest_ = 0;       // 120ths not yet turned into lines or zoom steps
};

}  // namespace ui
