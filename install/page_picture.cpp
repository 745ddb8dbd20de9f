// The page picture and separator.
#include "install/page_picture.h"

#include "install/wizard_page.h"

namespace inst {

namespace {

constexpr int kArtWidth = 142;   // logical pixels
constexpr int kArtHeight = 288;

struct Tint {
    int number;
    int red, green, blue;
};

// Each picture has its own colour: a band that fades from it at the top to white at the bottom, with
// a row of rising squares in the lower half.
constexpr Tint kTints[] = {
    {103, 0, 84, 166}, {143, 0, 122, 96}, {144, 150, 40, 40}, {151, 96, 64, 150}, {152, 190, 120, 0}};

std::uint32_t Mix(const Tint& tint, int step, int steps)
{
    auto channel = [&](int value) { return static_cast<std::uint32_t>(value + (255 - value) * step / steps); };
    return 0xFF000000u | (channel(tint.red) << 16) | (channel(tint.green) << 8) | channel(tint.blue);
}

}  // namespace

ui::Image PageArtwork(int number)
{
    const Tint* tint = nullptr;
    for (const Tint& candidate : kTints)
        if (candidate.number == number)
            tint = &candidate;
    if (!tint)
        return {};
    ui::Image image;
    image.width = kArtWidth;
    image.height = kArtHeight;
    image.pixels.resize(static_cast<std::size_t>(kArtWidth * kArtHeight));
    for (int y = 0; y < kArtHeight; ++y)
        for (int x = 0; x < kArtWidth; ++x)
            image.pixels[static_cast<std::size_t>(y * kArtWidth + x)] = Mix(*tint, y, kArtHeight + kArtHeight / 3);
    // Rising squares: white blocks that grow towards the right.
    for (int i = 0; i < 4; ++i) {
        const int size = 12 + 6 * i;
        const int left = 10 + 32 * i;
        const int bottom = kArtHeight - 30 - 18 * i;
        for (int y = bottom - size; y < bottom; ++y)
            for (int x = left; x < left + size && x < kArtWidth; ++x)
                image.pixels[static_cast<std::size_t>(y * kArtWidth + x)] = 0xFFFFFFFFu;
    }
    return image;
}

void PagePicture::OnPaint(ui::DC& dc)
{
    const ui::Image image = PageArtwork(PageImage());
    if (image.pixels.empty())
        return;  // the picture area stays empty
    // Drawn in logical pixels: the screen's scaling makes it larger on a screen of more dots per inch.
    dc.DrawImage(image, {0, 0, image.width, image.height});
}

void PageSeparator::OnPaint(ui::DC& dc)
{
    const int width = GetRect().Width();
    dc.SelectPen({ui::PS_SOLID, 1, ui::Rgb(160, 160, 160)});
    dc.MoveTo(0, 0);
    dc.LineTo(width, 0);
    dc.SelectPen({ui::PS_SOLID, 1, ui::Rgb(255, 255, 255)});
    dc.MoveTo(0, 1);
    dc.LineTo(width, 1);
}

}  // namespace inst
