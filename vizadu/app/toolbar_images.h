// The button images of the main window's tool bars, drawn by the program itself from simple shapes:
// a bitmap per bar and per screen scale (100, 125, 150 and 200 per cent), each a strip of images as
// high as the bitmap and one pixel wider than high, in the order of the bar's buttons.
#pragma once

#include <optional>

#include "vizadu/ui/flat_toolbar.h"

namespace vapp {

// The image of a favourite presentation in the favourites' lists.
inline constexpr int kFavouriteBitmap = 506;

// The bitmap of that id: the main bar (3, 509, 510, 535), its hot images (475, 511, 512, 536), the
// tools bar (22, 531, 533, 537) and its hot images (476, 532, 534, 538), the favourite (506); empty
// for any other id.
std::optional<vizui::BitmapResource> DrawToolBarBitmap(int bitmapId);

}  // namespace vapp
