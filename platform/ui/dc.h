// Device context: the drawing operations of the windows and views. The base class keeps the state
// (font, pen, brush, colours, background mode, clip rectangle, current point) and lays out text —
// prefixes, line breaks, alignment, ellipsis and clipping — with the current font metrics, so that
// every implementation breaks and places text the same way. An implementation draws five primitives
// in device pixels: the Qt painter, and a recording DC for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace ui {

// DrawText formats
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// TextOut alignment
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

struct Pen {
    int style = PS_SOLID;
    int width = 1;      // pixels
    Colour colour = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    bool hollow = false;  // NULL_BRUSH: fills nothing
    Colour colour = Rgb(255, 255, 255);
    friend bool operator==(const Brush&, const Brush&) = default;
};

// 32-bit image, rows top down, each pixel 0xAARRGGBB.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class DC {
public:
    DC() = default;
    virtual ~DC() = default;
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // State; each Select answers the previous object.
    Font SelectFont(const Font& font);
    const Font& GetFont() const { return state_.font; }
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    Colour SetTextColor(Colour colour);
    Colour GetTextColor() const { return state_.textColour; }
    Colour SetBkColor(Colour colour);
    int SetBkMode(int mode);  // TRANSPARENT or OPAQUE
    unsigned SetTextAlign(unsigned align);
    // Saves the whole state; RestoreDC(-1) restores the last saved one. Answers the save level.
    int SaveDC();
    bool RestoreDC(int level);

    // Clipping, in device pixels. An empty clip box draws nothing.
    Rect GetClipBox() const { return state_.clip; }
    void IntersectClipRect(const Rect& rect);
    void SelectClipRect(const Rect& rect);

    // Text
    TextMetrics GetTextMetrics() const;
    Size GetTextExtent(std::string_view text) const;
    int GetCharWidth(unsigned char c) const;
    // Draws one line at (x, y) by the text alignment.
    void TextOut(int x, int y, std::string_view text);
    // Lays out and draws text in the rectangle by the DT_* format; with DT_CALCRECT draws nothing and
    // sets the rectangle's right and bottom to the text's extent. Answers the text's height.
    int DrawText(std::string_view text, Rect& rect, unsigned format);
    int DrawText(std::string_view text, const Rect& rect, unsigned format);

    // Lines and shapes
    Point MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Outline with the pen, inside filled with the brush.
    void Rectangle(const Rect& rect);
    void FillRect(const Rect& rect, const Brush& brush);
    void FillSolidRect(const Rect& rect, Colour colour);
    // One-pixel frame in the brush's colour.
    void FrameRect(const Rect& rect, const Brush& brush);
    // Top and left lines in one colour, bottom and right in the other.
    void Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight);

    // Images, stretched to the destination.
    void DrawImage(const Image& image, const Rect& destination);

protected:
    // Total device area; the clip box starts as this.
    void SetDeviceArea(const Rect& area);
    virtual const FontMetrics& Metrics() const { return CurrentFontMetrics(); }

    // Primitives, in device pixels, clipped by the implementation to GetClipBox().
    // Text: one line with the top of its cell at y, in the current font and text colour, on the
    // background colour when the mode is OPAQUE.
    virtual void DrawTextLine(int x, int y, std::string_view text) = 0;
    virtual void DrawLine(Point from, Point to, const Pen& pen) = 0;
    // Fills with the brush unless hollow, then outlines with the pen unless PS_NULL.
    virtual void DrawRect(const Rect& rect, const Pen& pen, const Brush& brush) = 0;
    virtual void DrawImageScaled(const Image& image, const Rect& destination) = 0;
    // Called after the clip box changed.
    virtual void ClipChanged() {}

    struct State {
        Font font;
        Pen pen;
        Brush brush;
        Colour textColour = 0;
        Colour bkColour = Rgb(255, 255, 255);
        int bkMode = OPAQUE;
        unsigned textAlign = TA_LEFT | TA_TOP;
        Rect clip{-1000000, -1000000, 1000000, 1000000};  // device pixels
        Point current;
    };
    const State& CurrentState() const { return state_; }

private:
    State state_;
    std::vector<State> saved_;
};

}  // namespace ui
