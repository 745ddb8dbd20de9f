// The pictures of the new-file wizard pages, drawn rather than loaded, so that they scale with the page.
#include "vizadu/ui/newfile/wizard_picture.h"

#include <algorithm>

#include "platform/ui/dc.h"

namespace vizui {

namespace {

ui::Colour BandColour(unsigned pictureId)
{
    switch (pictureId) {
    case kPictureTVA: return ui::Rgb(46, 125, 90);
    case kPicturePlan: return ui::Rgb(40, 84, 150);
    case kPictureFichier: return ui::Rgb(196, 110, 30);
    case kPictureAnalytique: return ui::Rgb(110, 70, 150);
    default: return ui::Rgb(30, 110, 130);
    }
}

// A colour a share of the way towards white.
ui::Colour Lighter(ui::Colour c, int percent)
{
    auto mix = [percent](int v) { return v + (255 - v) * percent / 100; };
    return ui::Rgb(mix(ui::RedOf(c)), mix(ui::GreenOf(c)), mix(ui::BlueOf(c)));
}

}  // namespace

void WizardPicture::OnPaint(ui::DC& dc)
{
    const ui::Rect all = GetRect();
    const int width = all.Width(), height = all.Height();
    dc.FillSolidRect({0, 0, width, height}, ui::Rgb(255, 255, 255));
    const int band = BandWidth(width);
    const ui::Colour colour = BandColour(pictureId_);
    // A band lighter towards its bottom.
    const int steps = 24;
    for (int i = 0; i < steps; ++i)
        dc.FillSolidRect({0, height * i / steps, band, height * (i + 1) / steps + 1}, Lighter(colour, i * 2));
    // The emblem: a sheet of the books with its ruled lines, and a mark of the page's kind.
    const int side = std::max(8, band * 11 / 20);
    const ui::Rect sheet{(band - side) / 2, height / 5, (band + side) / 2, height / 5 + side * 5 / 4};
    dc.FillSolidRect(sheet, ui::Rgb(255, 255, 255));
    const int rows = 6;
    for (int r = 1; r < rows; ++r) {
        const int y = sheet.top + sheet.Height() * r / rows;
        dc.FillSolidRect({sheet.left + side / 8, y, sheet.right - side / 8, y + 1}, Lighter(colour, 40));
    }
    const int column = sheet.left + side * 5 / 8;
    dc.FillSolidRect({column, sheet.top + side / 8, column + 1, sheet.bottom - side / 8}, Lighter(colour, 40));
    const int dot = std::max(4, side / 4);
    const ui::Rect mark{sheet.right - dot * 3 / 2, sheet.bottom - dot * 3 / 2, sheet.right + dot / 2, sheet.bottom + dot / 2};
    dc.FillSolidRect(mark, Lighter(colour, pictureId_ == kPictureTVA ? 0 : 20));
    dc.FillSolidRect({band, 0, band + 1, height}, Lighter(colour, 60));
}

}  // namespace vizui
