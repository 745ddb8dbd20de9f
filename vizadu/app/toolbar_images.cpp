// Every image is described on a grid of 16 x 15 units and drawn at the bitmap's height by testing
// each pixel's centre against the shapes, so that larger scales stay sharp instead of being blown up.
#include "vizadu/app/toolbar_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/rc/module.h"

namespace vapp {

namespace {

using Argb = std::uint32_t;

constexpr Argb kInk = 0xFF1F2A44u;
constexpr Argb kPaper = 0xFFFFFFFFu;
constexpr Argb kPaperEdge = 0xFF5A6472u;
constexpr Argb kBlue = 0xFF2F6FC0u;
constexpr Argb kLightBlue = 0xFFA9C8EEu;
constexpr Argb kYellow = 0xFFF2C230u;
constexpr Argb kDarkYellow = 0xFFB8860Bu;
constexpr Argb kGreen = 0xFF3C9A45u;
constexpr Argb kRed = 0xFFC83A32u;
constexpr Argb kGrey = 0xFF8A9099u;
constexpr Argb kPink = 0xFFE89AB0u;

// Every shape coordinate is in units of this height, so a bitmap h pixels high has h / 15 pixels
// per unit.
constexpr double kGridHeight = 15.0;

struct Point {
    double x;
    double y;
};

// One image being drawn: shapes in grid units, painted where a pixel's centre falls inside them.
class Canvas {
public:
    // strip is the whole bitmap, left is the pixel column where this image starts, and size is
    // both its height and the grid scale; the image is size + 1 pixels wide.
    Canvas(ui::Image& strip, int left, int size) : strip_(strip), left_(left), size_(size) {}

    void Rect(double x0, double y0, double x1, double y1, Argb colour)
    {
        // Edges are half-open: x0 and y0 are inside and x1 and y1 are not, so two rectangles that
        // share an edge never paint the same pixel centre.
        Paint(colour, [&](Point p) { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; });
    }
    // A rectangle's outline, one unit wide, on the inside of its edges.
    void Frame(double x0, double y0, double x1, double y1, Argb colour)
    {
        Paint(colour, [&](Point p) {
            const bool inside = p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
            return inside && (p.x < x0 + 1 || p.x >= x1 - 1 || p.y < y0 + 1 || p.y >= y1 - 1);
        });
    }
    void Line(Point a, Point b, double width, Argb colour)
    {
        // A pixel is painted when its centre lies within half the width of the segment, which
        // gives the line round ends.
        Paint(colour, [&](Point p) { return DistanceToSegment(p, a, b) <= width / 2; });
    }
    void Disc(Point centre, double radius, Argb colour)
    {
        Paint(colour, [&](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; });
    }
    void Ring(Point centre, double radius, double width, Argb colour)
    {
        // The band is width wide and centred on the circle of the given radius, so half of it lies
        // inside that circle and half outside.
        Paint(colour, [&](Point p) { return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) <= width / 2; });
    }
    void Polygon(const std::vector<Point>& corners, Argb colour)
    {
        Paint(colour, [&](Point p) { return Inside(corners, p); });
    }
    // Capitals and digits of a 3 x 5 unit font, their top left corner at (x, y).
    void Text(const char* text, double x, double y, Argb colour)
    {
        // Each character advances 4 units, its 3 columns and one of space; a character without a
        // glyph leaves a blank of the same width.
        for (; *text != '\0'; ++text, x += 4)
            if (const char* rows = Glyph(*text))
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 3; ++c)
                        if (rows[r * 3 + c] == '#') Rect(x + c, y + r, x + c + 1, y + r + 1, colour);
    }

private:
    template <typename Test>
    void Paint(Argb colour, Test inside)
    {
        // Example at a height of 30: unit is 2, so pixel (5, 0) has its centre at (2.75, 0.25) in
        // grid units.
        const double unit = size_ / kGridHeight;
        // Later calls overwrite earlier ones pixel by pixel, so the order of the calls in
        // DrawCommand decides which shape lies on top.
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_ + 1; ++x)
                if (inside(Point{(x + 0.5) / unit, (y + 0.5) / unit}))
                    strip_.pixels[static_cast<std::size_t>(y * strip_.width + left_ + x)] = colour;
    }

    static double DistanceToSegment(Point p, Point a, Point b)
    {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = dx * dx + dy * dy;
        // t is the projection of p on the segment, clamped to its ends; a zero-length segment
        // makes t 0, so the distance is measured to point a.
        const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
        return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
    }

    static bool Inside(const std::vector<Point>& corners, Point p)
    {
        bool inside = false;
        // Even-odd test: a ray from p towards increasing x flips the answer at each edge it
        // crosses; j trails i, so every edge, including the one from the last corner to the first,
        // is tested once.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // The first condition keeps only edges that straddle p.y, so their two y values differ
            // and the division never divides by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }

    static const char* Glyph(char c)
    {
        switch (c) {
            case 'A': return ".#.#.####.##.##";
            case 'B': return "##.#.###.#.###.";
            case 'C': return ".###..#..#...##";
            case 'E': return "####..##.#..###";
            case 'I': return "###.#..#..#.###";
            case 'J': return "..#..#..##.#.#.";
            case 'N': return "##.#.##.##.##.#";
            case 'O': return ".#.#.##.##.#.#.";
            case 'P': return "##.#.###.#..#..";
            case 'R': return "##.#.###.#.##.#";
            case 'V': return "#.##.##.##.#.#.";
            case '1': return ".#.##..#..#.###";
            default: return nullptr;
        }
    }

    // strip_ is a reference, so a Canvas must not outlive the bitmap it draws into.
    ui::Image& strip_;
    int left_;
    int size_;
};

// A sheet of paper with its corner folded, the frame of every presentation's image.
void Sheet(Canvas& c, double x0, double y0, double x1, double y1)
{
    c.Rect(x0, y0, x1, y1, kPaper);
    c.Frame(x0, y0, x1, y1, kPaperEdge);
    // The triangle is painted after the frame, so it covers the frame's top right corner.
    c.Polygon({{x1 - 3, y0}, {x1, y0}, {x1, y0 + 3}}, kLightBlue);
}

// A presentation: a sheet with the presentation's initials and a coloured band at its foot.
void Presentation(Canvas& c, const char* initials, Argb band)
{
    Sheet(c, 1, 0, 15, 15);
    // Text starts at x 2.5, and a single initial is moved 3 units further right, to x 5.5.
    c.Text(initials, 2.5 + (std::char_traits<char>::length(initials) == 1 ? 3 : 0), 2, kInk);
    c.Rect(2, 9.5, 14, 13, band);
}

void Arrow(Canvas& c, bool right)
{
    // tip and tail swap ends, so the same seven corners give both directions.
    const double tip = right ? 14 : 2;
    const double tail = right ? 2 : 14;
    c.Polygon({{tip, 7.5}, {8, 2}, {8, 5}, {tail, 5}, {tail, 10}, {8, 10}, {8, 13}}, kGreen);
}

void DrawCommand(Canvas& c, int command)
{
    switch (command) {
        case 57600:  // new books
            Sheet(c, 2, 0, 13, 15);
            c.Line({11, 9}, {11, 15}, 1.6, kDarkYellow);
            c.Line({8, 12}, {14, 12}, 1.6, kDarkYellow);
            break;
        case 57601:  // open
            c.Polygon({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}, kDarkYellow);
            c.Polygon({{3, 7}, {16, 7}, {14, 13}, {1, 13}}, kYellow);
            break;
        case 57603:  // save
        case 33002:
            c.Rect(1, 1, 15, 15, kBlue);
            c.Rect(4, 1, 12, 6, kPaper);
            c.Rect(9, 2, 11, 5, kBlue);
            c.Rect(3, 9, 13, 15, kLightBlue);
            break;
        case 57607:  // print
        case 33003:
            c.Rect(4, 0, 12, 5, kPaper);
            c.Frame(4, 0, 12, 5, kPaperEdge);
            c.Rect(1, 5, 15, 11, kGrey);
            c.Rect(12, 6.5, 14, 7.5, kGreen);
            c.Rect(4, 9, 12, 15, kPaper);
            c.Frame(4, 9, 12, 15, kPaperEdge);
            break;
        case 32768: Presentation(c, "J", kBlue); break;
        case 32769: Presentation(c, "PC", kGreen); break;
        case 32770: Presentation(c, "BV", kYellow); break;
        case 32771: Presentation(c, "EC", kLightBlue); break;
        case 32772: Presentation(c, "BI", kRed); break;
        case 32773: Presentation(c, "PP", kRed); break;
        case 33071: Presentation(c, "CR", kRed); break;
        case 32843: Presentation(c, "CO", kGreen); break;
        case 32846: Presentation(c, "A1", kYellow); break;
        case 32939: Presentation(c, "AN", kBlue); break;
        case 33009:  // graph
            c.Rect(1, 14, 15, 15, kInk);
            c.Rect(2, 8, 5, 14, kBlue);
            c.Rect(6.5, 3, 9.5, 14, kGreen);
            c.Rect(11, 6, 14, 14, kRed);
            break;
        case 33007:  // back to the suite
            c.Polygon({{8, 1}, {15, 7.5}, {1, 7.5}}, kRed);
            c.Rect(3, 7.5, 13, 15, kPaper);
            c.Frame(3, 7.5, 13, 15, kPaperEdge);
            c.Rect(6.5, 10, 9.5, 15, kDarkYellow);
            break;
        case 32774:  // modify: a pencil
            c.Line({3.5, 11.5}, {12.5, 2.5}, 3.2, kYellow);
            c.Line({12, 3}, {13.5, 1.5}, 3.2, kPink);
            c.Polygon({{1, 14}, {2, 10}, {5, 13}}, kInk);
            break;
        case 32775:  // pipette
            c.Line({2, 13}, {9, 6}, 1.6, kGrey);
            c.Disc({11.5, 3.5}, 2.8, kInk);
            c.Line({7, 5}, {10, 8}, 1.4, kInk);
            break;
        case 32776:  // eraser
            c.Polygon({{1, 10}, {8, 3}, {14, 8}, {7, 15}}, kPink);
            c.Line({4.5, 6.5}, {10.5, 11.5}, 1, kPaper);
            break;
        case 32840:  // transfer: an entry carried to another sheet
            Sheet(c, 0, 0, 7, 10);
            Sheet(c, 9, 5, 16, 15);
            c.Line({4, 12}, {9, 12}, 1.5, kGreen);
            c.Polygon({{6.5, 9}, {9.5, 12}, {6.5, 15}}, kGreen);
            break;
        case 32904:  // copy
            Sheet(c, 1, 0, 10, 11);
            Sheet(c, 6, 4, 15, 15);
            break;
        case 33017:  // marker
            c.Rect(1, 10, 15, 14, kYellow);
            c.Line({6, 8}, {12, 2}, 3.4, kDarkYellow);
            c.Polygon({{3, 11}, {4, 7}, {7, 10}}, kInk);
            break;
        case 32777:  // filter: a funnel
            c.Polygon({{1, 1}, {15, 1}, {9.5, 7.5}, {9.5, 14}, {6.5, 12}, {6.5, 7.5}}, kBlue);
            break;
        case 32853:  // search: a magnifying glass
            c.Disc({6.5, 6}, 4.5, kLightBlue);
            c.Ring({6.5, 6}, 4.5, 1.6, kInk);
            c.Line({10, 9.5}, {14.5, 14}, 2.4, kInk);
            break;
        case 32778:
        case 33004: Arrow(c, false); break;
        case 32779:
        case 33005: Arrow(c, true); break;
        // Any other command draws nothing, so its cell keeps the transparent zero pixels it was
        // filled with.
        default: break;
    }
}

// Mixes a colour a quarter of the way towards white, for the image under the mouse.
Argb Lighter(Argb pixel)
{
    // A pixel with zero alpha stays as it is, so transparent cells keep their zero value.
    if ((pixel >> 24) == 0) return pixel;
    Argb result = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const Argb channel = (pixel >> shift) & 0xFFu;
        // Each colour channel moves a quarter of its distance to 255, with integer division: 0x20
        // (32) becomes 32 + 223 / 4 = 32 + 55 = 87.
        result |= (channel + (0xFFu - channel) / 4) << shift;
    }
    return result;
}

// One row per bitmap id: the tool bar whose buttons give the images, the image height in pixels,
// and whether the images are lightened.
struct BitmapRow {
    int bitmapId;
    int toolBarId;
    int height;  // pixels
    bool hot;
};

// Each of the two tool bars appears at the heights 15, 19, 23 and 30, once plain and once
// lightened.
constexpr BitmapRow kBitmaps[] = {
    {3, 3, 15, false},    {509, 3, 19, false},  {510, 3, 23, false},  {535, 3, 30, false},
    {475, 3, 15, true},   {511, 3, 19, true},   {512, 3, 23, true},   {536, 3, 30, true},
    {22, 22, 15, false},  {531, 22, 19, false}, {533, 22, 23, false}, {537, 22, 30, false},
    {476, 22, 15, true},  {532, 22, 19, true},  {534, 22, 23, true},  {538, 22, 30, true},
};

// The image of a favourite presentation: a yellow star with a dark edge, one image of 16 x 15.
vizui::BitmapResource DrawFavouriteBitmap()
{
    constexpr double kPi = 3.14159265358979323846;
    constexpr int kHeight = 15;
    vizui::BitmapResource bitmap;
    // The single image is 16 pixels wide and 15 high, the same cell shape as a strip image of that
    // height.
    bitmap.image.width = kHeight + 1;
    bitmap.image.height = kHeight;
    bitmap.image.pixels.assign(static_cast<std::size_t>(bitmap.image.width * bitmap.image.height), 0u);
    std::vector<Point> star;
    // Ten corners alternate between an outer radius of 7.2 and an inner radius of 3.0 around the
    // centre (8, 7.8), starting straight up at -pi/2 and turning pi/5 each step.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.2 : 3.0;
        const double angle = -kPi / 2 + i * kPi / 5;
        star.push_back({8 + radius * std::cos(angle), 7.8 + radius * std::sin(angle)});
    }
    // A Canvas of size 15 has one pixel per unit, so the corners are also pixel positions.
    Canvas canvas(bitmap.image, 0, kHeight);
    canvas.Polygon(star, kDarkYellow);
    std::vector<Point> inner;
    // The inner star moves each corner towards the centre by the factor 0.72 and is painted over
    // the outer one, leaving a dark-yellow edge.
    for (const Point& p : star) inner.push_back({8 + (p.x - 8) * 0.72, 7.8 + (p.y - 7.8) * 0.72});
    canvas.Polygon(inner, kYellow);
    return bitmap;
}

}  // namespace

std::optional<vizui::BitmapResource> DrawToolBarBitmap(int bitmapId)
{
    // The favourite is checked before the table, which has no row for its id.
    if (bitmapId == kFavouriteBitmap) return DrawFavouriteBitmap();
    const auto row = std::find_if(std::begin(kBitmaps), std::end(kBitmaps),
                                  [bitmapId](const BitmapRow& r) { return r.bitmapId == bitmapId; });
    if (row == std::end(kBitmaps)) return std::nullopt;
    const rc::ToolBar* bar = rc::FindToolBar(row->toolBarId);
    // An unknown tool bar also gives no bitmap rather than an empty strip.
    if (bar == nullptr) return std::nullopt;
    std::vector<int> commands;
    // Button ids of 0 take no cell, so image i belongs to the i-th non-zero button.
    std::copy_if(bar->buttons.begin(), bar->buttons.end(), std::back_inserter(commands), [](int id) { return id != 0; });
    // Images one pixel wider than high; a strip whose width the height divides would be cut into
    // square images, so it gets one empty image more.
    const int cell = row->height + 1;
    std::size_t cells = commands.size();
    // Example at height 15: cell is 16, and 15 images make 240 pixels, which 15 divides, so 16
    // cells are allocated; 4 images make 64, which it does not, so 4 cells stay.
    if ((static_cast<int>(cells) * cell) % row->height == 0) ++cells;

    vizui::BitmapResource bitmap;
    bitmap.image.width = static_cast<int>(cells) * cell;
    bitmap.image.height = row->height;
    // Every pixel starts at 0, fully transparent, including the extra cell and any cell
    // DrawCommand leaves blank.
    bitmap.image.pixels.assign(static_cast<std::size_t>(bitmap.image.width * bitmap.image.height), 0u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Each image's canvas starts i cells to the right, at left = i * (height + 1).
        Canvas canvas(bitmap.image, static_cast<int>(i) * cell, row->height);
        DrawCommand(canvas, commands[i]);
    }
    // Lightening runs over the whole strip once, after all images are drawn.
    if (row->hot) std::transform(bitmap.image.pixels.begin(), bitmap.image.pixels.end(), bitmap.image.pixels.begin(), Lighter);
    return bitmap;
}

}  // namespace vapp
