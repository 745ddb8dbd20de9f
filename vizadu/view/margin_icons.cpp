/*
 * Draws margin and cell icons from code: each icon id maps to a shape and an ARGB colour, the
 * shape is rasterised into a square image by testing each pixel's centre against it, and the image
 * is cached per id and pixel size. CellIconOf turns a one-letter status into a cell icon id and
 * LargeIconOf gives its large variant; DrawMarginIcon and DrawCellIcon scale sizes by dpi, fetch
 * the image and centre it.
 */
#include "vizadu/view/margin_icons.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

enum class Shape { TriangleRight, Arrow, Dot, Square, Diamond, Clip, Plus, Cross, Bar };

struct Look {
    Shape shape;
    std::uint32_t argb;
};

bool LookOf(int id, Look& look)
{
    // Built once on first call; the fixed ids win, the ranges below only answer ids missing here.
    static const std::map<int, Look> looks = {
        {kIconEdited, {Shape::TriangleRight, 0xFFE02020}},
        {kIconSelected, {Shape::Arrow, 0xFF2050E0}},
        {kIconMultiple, {Shape::Dot, 0xFF208020}},
        {kIconCurrent, {Shape::TriangleRight, 0xFF303030}},
        {kIconCurrentState1, {Shape::TriangleRight, 0xFFE08000}},
        {kIconCurrentState2, {Shape::TriangleRight, 0xFF8020C0}},
        {kIconCurrentState3, {Shape::TriangleRight, 0xFF008080}},
        {kIconStatusWord, {Shape::Diamond, 0xFFC08000}},
        {kIconStatusByte, {Shape::Diamond, 0xFF0080C0}},
        {kIconFlag4000000, {Shape::Bar, 0xFF806040}},
        {kIconFlag10000000, {Shape::Cross, 0xFFC04040}},
        {kIconFlag20000000, {Shape::Cross, 0xFF4040C0}},
        {kIconMarkerTool, {Shape::Plus, 0xFFE0B000}},
        {kIconAttachment, {Shape::Clip, 0xFF606060}},
        {486, {Shape::Clip, 0xFF606060}},
    };
    if (const auto it = looks.find(id); it != looks.end()) {
        look = it->second;
        return true;
    }
    // Cell icons of the status letters and their large variants: a square in a colour of their own.
    if ((id >= 131 && id <= 155) || (id >= 312 && id <= 315) || (id >= 482 && id <= 485)) {
        // Multiplying by a fixed constant in 32 bits scatters neighbouring ids; masking each
        // channel to 0x7F then setting 0x40 keeps every channel between 0x40 and 0x7F, alpha full.
        const std::uint32_t hue = static_cast<std::uint32_t>(id * 2654435761u);
        look = {Shape::Square, 0xFF000000 | (hue & 0x7F7F7F) | 0x404040};
        return true;
    }
    return false;
}

bool Inside(Shape shape, double u, double v)
{
    // u and v run from 0 to 1 across the icon; du and dv measure from its centre.
    const double du = u - 0.5, dv = v - 0.5;
    switch (shape) {
    // Points right: half-height 0.4 at u 0.25, narrowing to nothing at u 0.8.
    case Shape::TriangleRight: return u >= 0.25 && u <= 0.8 && std::fabs(dv) <= 0.4 * (0.8 - u) / 0.55;
    case Shape::Arrow:
        // A shaft up to u 0.55 overlapping a head that narrows from half-height 0.35 at u 0.5 to a
        // point at 0.85.
        return (u >= 0.15 && u <= 0.55 && std::fabs(dv) <= 0.12) ||
               (u >= 0.5 && u <= 0.85 && std::fabs(dv) <= 0.35 * (0.85 - u) / 0.35);
    case Shape::Dot: return du * du + dv * dv <= 0.33 * 0.33;
    case Shape::Square: return std::fabs(du) <= 0.38 && std::fabs(dv) <= 0.38;
    case Shape::Diamond: return std::fabs(du) + std::fabs(dv) <= 0.4;
    case Shape::Clip: {
        const bool outer = std::fabs(du) <= 0.2 && std::fabs(dv) <= 0.42;
        const bool inner = std::fabs(du) <= 0.09 && std::fabs(dv) <= 0.3;
        return outer && !inner;
    }
    case Shape::Plus: return (std::fabs(du) <= 0.12 && std::fabs(dv) <= 0.4) || (std::fabs(dv) <= 0.12 && std::fabs(du) <= 0.4);
    // Points within 0.1 of either diagonal, where |du| equals |dv|, cut off at |du| 0.38.
    case Shape::Cross: return std::fabs(std::fabs(du) - std::fabs(dv)) <= 0.1 && std::fabs(du) <= 0.38;
    case Shape::Bar: return std::fabs(du) <= 0.15 && std::fabs(dv) <= 0.4;
    }
    return false;
}

ui::Image Draw(const Look& look, int pixels)
{
    ui::Image image;
    image.width = image.height = pixels;
    // Pixels left at 0 have zero alpha, so only the shape shows.
    image.pixels.assign(static_cast<std::size_t>(pixels) * pixels, 0);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            // At 16 pixels the first column tests u = 0.5 / 16, about 0.03.
            if (Inside(look.shape, (x + 0.5) / pixels, (y + 0.5) / pixels))
                image.pixels[static_cast<std::size_t>(y) * pixels + x] = look.argb;
        }
    }
    return image;
}

}  // namespace

const ui::Image* IconImage(int id, int pixels)
{
    static std::map<std::pair<int, int>, ui::Image> drawn;
    // Sizes of zero or less give no image and are not cached.
    if (pixels <= 0) return nullptr;
    const auto key = std::make_pair(id, pixels);
    // std::map keeps its elements in place on insertion, so pointers handed out stay valid for
    // later calls.
    if (const auto it = drawn.find(key); it != drawn.end()) return &it->second;
    Look look{};
    // Ids without a look return null uncached, so they are looked up again each call.
    if (!LookOf(id, look)) return nullptr;
    return &drawn.emplace(key, Draw(look, pixels)).first->second;
}

int LargeIconOf(int id)
{
    static const std::map<int, int> large = {
        {131, 135}, {132, 136}, {133, 138}, {142, 144}, {143, 145}, {147, 146}, {148, 149}, {150, 151},
        {152, 153}, {154, 155}, {158, 159}, {312, 313}, {315, 314}, {481, 486}, {482, 483},
    };
    const auto it = large.find(id);
    return it == large.end() ? 0 : it->second;
}

int CellIconOf(std::string_view letter, char closingLetter, char openingLetter)
{
    if (letter.size() != 1) return 0;
    const char c = letter[0];
    // The caller's two letters are tested first, so a closing letter 'C' gives 132 rather than
    // 131.
    if (c == closingLetter) return 132;
    if (c == openingLetter) return 133;
    switch (c) {
    case 'C': return 131;
    case 'D': return 142;
    case 'S': return 143;
    case 'N': return 482;
    case 'X': return 147;
    case 'Y': return 148;
    case 'T': return 150;
    case 'R': return 312;
    case 'Q': return 315;
    case '1': return 152;
    case '2': return 154;
    case '3': return 484;
    default: return 0;
    }
}

void DrawMarginIcon(ui::DC& dc, const ui::Rect& row, int icon, int dpi)
{
    const int pixels = kMarginIconBox * dpi / 96;
    const ui::Image* image = IconImage(icon, pixels);
    if (image == nullptr) return;
    // Fixed 2 pixels from the left and centred vertically; e.g. a row 20 to 40 with 16 pixels
    // gives y 22.
    const int y = (row.top + row.bottom - pixels) / 2;
    dc.DrawImage(*image, {2, y, 2 + pixels, y + pixels});
}

void DrawCellIcon(ui::DC& dc, const ui::Rect& cell, int icon, int dpi)
{
    const int large = 32 * dpi / 96;
    // Only a cell larger than the large size both ways gets the large variant; if that has no
    // image nothing is drawn, with no fallback to the small icon.
    if (cell.Width() > large && cell.Height() > large) {
        const ui::Image* image = IconImage(LargeIconOf(icon), large);
        if (image == nullptr) return;
        const int x = (cell.left + cell.right - large) / 2, y = (cell.top + cell.bottom - large) / 2;
        dc.DrawImage(*image, {x, y, x + large, y + large});
        return;
    }
    // The width test is against 17 unscaled pixels.
    if (cell.Width() < 17) return;
    const int small = 16 * dpi / 96;
    const ui::Image* image = IconImage(icon, small);
    if (image == nullptr) return;
    // Centring uses a scaled 14-pixel height rather than the icon's, so at 96 dpi a cell 0 to 20
    // places the 16-pixel icon at y 3.
    const int x = (cell.left + cell.right - small) / 2, y = (cell.top + cell.bottom - 14 * dpi / 96) / 2;
    dc.DrawImage(*image, {x, y, x + small, y + small});
}

}  // namespace vview
