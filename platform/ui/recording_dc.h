// A DC that draws nothing and records each primitive with the state it was drawn in, for tests of
// drawing code. Metrics are the deterministic FixedFontMetrics unless given others.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dc.h"

namespace ui {

struct DrawOp {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    Rect rect;          // text: its cell; line: from (left, top) to (right, bottom); rect, image: the area
    std::string text;   // cp1252
    Font font;
    Colour colour = 0;  // text colour, pen colour, or brush colour of a fill
    Rect clip;          // the clip box at the time

    // One line for a failure message: "text (10,20)-(40,33) 'Nom' #000000".
    std::string ToString() const;
    // Whether any part of the op lies inside its clip box.
    bool Visible() const { return kind == Kind::Line || !rect.Intersect(clip).IsEmpty(); }
};

class RecordingDC : public DC {
public:
    explicit RecordingDC(Rect deviceArea = {0, 0, 10000, 10000}, const FontMetrics* metrics = nullptr);
    const std::vector<DrawOp>& Ops() const { return ops_; }
    // The text ops only, in drawing order.
    std::vector<DrawOp> TextOps() const;
    void Clear() { ops_.clear(); }

protected:
    const FontMetrics& Metrics() const override;
    void DrawTextLine(int x, int y, std::string_view text) override;
    void DrawLine(Point from, Point to, const Pen& pen) override;
    void DrawRect(const Rect& rect, const Pen& pen, const Brush& brush) override;
    void DrawImageScaled(const Image& image, const Rect& destination) override;

private:
    const FontMetrics* metrics_;
    std::vector<DrawOp> ops_;
};

}  // namespace ui
