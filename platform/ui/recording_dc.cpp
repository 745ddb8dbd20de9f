/*
 * Records every primitive that the DC's drawing hooks receive as a DrawOp instead of drawing it.
 * Each op carries the font, colour and clip box current at that moment. Text cells are sized
 * through Metrics, so tests see the same extents the base DC uses. Ops, TextOps and ToString give
 * tests the log in drawing order, and Clear empties it between steps.
 */
#include "platform/ui/recording_dc.h"

#include <cstdio>

namespace ui {

std::string DrawOp::ToString() const {
    // Indexed by the Kind value, so this order must match the enum: Text, Line, Rect, Image.
    static const char* const kNames[] = {"text", "line", "rect", "image"};
    char buffer[128];
    // The rect is printed raw, so a line shows its two endpoints; a colour with only red at full
    // gives #FF0000.
    std::snprintf(buffer, sizeof buffer, "%s (%d,%d)-(%d,%d) #%02X%02X%02X", kNames[static_cast<int>(kind)], rect.left,
                  rect.top, rect.right, rect.bottom, RedOf(colour), GreenOf(colour), BlueOf(colour));
    std::string out = buffer;
    if (kind == Kind::Text) out += " '" + text + "'";
    return out;
}

// metrics_ may stay null; Metrics then supplies the fixed fallback.
RecordingDC::RecordingDC(Rect deviceArea, const FontMetrics* metrics) : metrics_(metrics) { SetDeviceArea(deviceArea); }

std::vector<DrawOp> RecordingDC::TextOps() const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops_) {
        if (op.kind == DrawOp::Kind::Text) out.push_back(op);
    }
    return out;
}

const FontMetrics& RecordingDC::Metrics() const {
    static const FixedFontMetrics kFixed;
    // A null pointer falls back to one shared FixedFontMetrics, so extents do not depend on the
    // machine.
    return metrics_ != nullptr ? *metrics_ : kFixed;
}

void RecordingDC::DrawTextLine(int x, int y, std::string_view text) {
    // The cell spans the extent from (x, y): a 30 x 13 extent at (10, 20) records (10,20)-(40,33).
    const Size extent = GetTextExtent(text);
    ops_.push_back({DrawOp::Kind::Text, {x, y, x + extent.cx, y + extent.cy}, std::string(text), GetFont(),
                    GetTextColor(), GetClipBox()});
}

void RecordingDC::DrawLine(Point from, Point to, const Pen& pen) {
    // A null pen draws nothing, so nothing is recorded.
    if (pen.style == PS_NULL) return;
    ops_.push_back({DrawOp::Kind::Line, {from.x, from.y, to.x, to.y}, {}, GetFont(), pen.colour, GetClipBox()});
}

void RecordingDC::DrawRect(const Rect& rect, const Pen& pen, const Brush& brush) {
    // A filled, framed rectangle records two ops, the fill in the brush colour and then "frame" in
    // the pen colour; a hollow brush with a null pen records none.
    if (!brush.hollow) ops_.push_back({DrawOp::Kind::Rect, rect, {}, GetFont(), brush.colour, GetClipBox()});
    if (pen.style != PS_NULL) ops_.push_back({DrawOp::Kind::Rect, rect, "frame", GetFont(), pen.colour, GetClipBox()});
}

void RecordingDC::DrawImageScaled(const Image& image, const Rect& destination) {
    // Only the size is kept, as "WxH" in the text, and the colour is 0.
    ops_.push_back({DrawOp::Kind::Image, destination, std::to_string(image.width) + "x" + std::to_string(image.height),
                    GetFont(), 0, GetClipBox()});
}

}  // namespace ui
