/*
 * Picks per-scale bitmaps for tool bars and cuts bitmaps into image lists. ChooseScaledBitmap maps
 * a 100 % bitmap id and the screen's dots per inch to an id from kScaledBitmaps. PrepareImageStrip
 * sizes the images and clears light grey in bitmaps of fewer than 32 bits. CFlatToolBar loads its
 * normal, disabled and hot strips through the injected BitmapSource. CCommandImages keeps 16-pixel
 * images in one list, with command ids stored at the index of their image and the first index of
 * each added bitmap kept by id.
 */
#include "vizadu/ui/flat_toolbar.h"

#include <algorithm>

#include "libquessa/wine.h"
#include "platform/rc/module.h"

namespace vizui {

namespace {

struct ScaledRow {
    int bitmapId;  // 0 ends a group
    int scale;     // per cent
};

// Groups of bitmaps drawn for each scale; a group's first row is its 100 % bitmap.
constexpr ScaledRow kScaledBitmaps[] = {
    {3, 100},   {509, 125}, {510, 150}, {535, 200}, {0, 0},
    {475, 100}, {511, 125}, {512, 150}, {536, 200}, {0, 0},
    {22, 100},  {531, 125}, {533, 150}, {537, 200}, {0, 0},
    {476, 100}, {532, 125}, {534, 150}, {538, 200}, {0, 0},
};

constexpr ui::Colour kTransparentGrey = 0xFFC0C0C0u;  // RGB(192, 192, 192) as 0xAARRGGBB
constexpr int kCommandImageWidth = 16;

struct FixedImage {
    int command;
    int image;
};
// The second row for 32908 is never reached: the first match wins.
constexpr FixedImage kFixedImages[] = {
    {32768, 0},  {32769, 1},  {32908, 14}, {32770, 2},  {32771, 3},  {32772, 4},  {32773, 5},
    {33071, 23}, {32852, 9},  {32883, 10}, {32895, 12}, {32896, 13}, {32939, 17}, {32908, 24},
};

}  // namespace

// MulDiv(100, dpi, 96): 96 gives 100, 120 gives 125, 144 gives 150.
int ScreenScale(int dpi) { return ui::MulDiv(100, dpi, 96); }

int ChooseScaledBitmap(int bitmapId, int dpi) {
    const int scale = ScreenScale(dpi);
    const std::size_t count = std::size(kScaledBitmaps);
    // Each pass covers one group, from `first` up to its 0 row at `end`; only a group whose first
    // row holds the id is searched, and `first` then steps past the 0.
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first;
        while (end < count && kScaledBitmaps[end].bitmapId != 0) ++end;
        if (kScaledBitmaps[first].bitmapId == bitmapId) {
            for (std::size_t i = first; i < end; ++i) {
                if (kScaledBitmaps[i].scale == scale) return kScaledBitmaps[i].bitmapId;
                // Rows rise in scale, so the first larger row means no exact match: the row before
                // it is used, or the first row when even that one is larger. For bitmap 3, dpi 168
                // (175 %) gives 510 and dpi 72 (75 %) gives 3.
                if (kScaledBitmaps[i].scale > scale) return kScaledBitmaps[i == first ? i : i - 1].bitmapId;
            }
            // A scale above every row, e.g. dpi 240 (250 %), takes the group's last row: 535 for
            // bitmap 3.
            return kScaledBitmaps[end - 1].bitmapId;
        }
        first = end + 1;
    }
    // An id that opens no group, the per-scale ids such as 509 included, comes back unchanged.
    return bitmapId;
}

ui::Image PrepareImageStrip(const BitmapResource& bitmap, ui::Size* imageSize) {
    const int height = bitmap.image.height;
    // Images are as wide as the bitmap is high: a 16-high strip 160 wide gives 16 by 16, one 161
    // wide gives 17 by 16.
    const int width = height > 0 && bitmap.image.width % height != 0 ? height + 1 : height;
    if (imageSize != nullptr) *imageSize = {width, height};
    ui::Image strip = bitmap.image;
    // Alpha is ignored in the comparison; a grey pixel becomes 0, which has zero alpha.
    if (bitmap.bitsPerPixel < 32)
        for (std::uint32_t& pixel : strip.pixels)
            if ((pixel | 0xFF000000u) == kTransparentGrey) pixel = 0;
    return strip;
}

CFlatToolBar::CFlatToolBar(BitmapSource source, int dpi, bool scaled)
    : source_(std::move(source)), dpi_(dpi), scaled_(scaled) {
    // Under Wine the grip would not react: the bar has none.
    SetGripper(!IsRunningUnderWine());
}

bool CFlatToolBar::LoadToolBar(int resourceId) {
    const rc::ToolBar* resource = rc::FindToolBar(resourceId);
    if (resource == nullptr) return false;
    // The tool-bar resource is always looked up under resourceId; only the bitmap id depends on
    // the scale.
    const int bitmapId = scaled_ ? ChooseScaledBitmap(resourceId, dpi_) : resourceId;
    const std::optional<BitmapResource> bitmap = source_(bitmapId);
    if (!bitmap) return false;
    ui::Size imageSize;
    const ui::Image strip = PrepareImageStrip(*bitmap, &imageSize);
    // A copy, so the shared resource keeps its own button size; scaled bars take the button size
    // from the chosen bitmap's images.
    rc::ToolBar scaledResource = *resource;
    if (scaled_) {
        scaledResource.buttonWidth = imageSize.cx;
        scaledResource.buttonHeight = imageSize.cy;
    }
    if (!ui::ToolBar::LoadToolBar(scaledResource, strip)) return false;
    // loadedBitmap_ changes only after the base bar has accepted the strip.
    ModifyStyle(0, TBSTYLE_FLAT);
    loadedBitmap_ = bitmapId;
    return true;
}

bool CFlatToolBar::LoadDisabledBitmap(int resourceId) {
    // Disabled images exist only for scaled bars; a bar on its 100 % bitmap returns false without
    // loading.
    if (!scaled_) return false;
    const std::optional<BitmapResource> bitmap = source_(ChooseScaledBitmap(resourceId, dpi_));
    if (!bitmap) return false;
    ui::Size imageSize;
    return SetDisabledStrip(PrepareImageStrip(*bitmap, &imageSize));
}

bool CFlatToolBar::LoadHotBitmap(int bitmapId) {
    const std::optional<BitmapResource> bitmap = source_(scaled_ ? ChooseScaledBitmap(bitmapId, dpi_) : bitmapId);
    if (!bitmap) return false;
    ui::Size imageSize;
    return SetHotStrip(PrepareImageStrip(*bitmap, &imageSize));
}

bool CCommandImages::Init(int bitmapId) {
    images_.clear();
    bitmapFirstImage_.clear();
    // The result is ignored: a missing tool-bar resource leaves commandIds_ empty while the images
    // still load.
    LoadCommandIds(bitmapId);
    return AppendImages(bitmapId);
}

bool CCommandImages::AddBitmap(int bitmapId) {
    const int first = GetImageCount();
    if (!AppendImages(bitmapId)) return false;
    // Recorded only when the images were appended, so GetBitmapImage answers -1 for a bitmap that
    // failed.
    bitmapFirstImage_[bitmapId] = first;
    return true;
}

bool CCommandImages::AppendImages(int bitmapId) {
    const std::optional<BitmapResource> bitmap = source_(bitmapId);
    if (!bitmap) return false;
    const ui::Image strip = PrepareImageStrip(*bitmap, nullptr);
    // Cuts 16-pixel columns left to right, and a remainder narrower than 16 is dropped: a 40-wide
    // strip gives two images. Pixels are row-major, so row y of a cell starts at y * strip.width +
    // left.
    for (int left = 0; left + kCommandImageWidth <= strip.width; left += kCommandImageWidth) {
        ui::Image image{kCommandImageWidth, strip.height, {}};
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < kCommandImageWidth; ++x)
                image.pixels.push_back(strip.pixels[static_cast<std::size_t>(y * strip.width + left + x)]);
        images_.push_back(std::move(image));
    }
    return true;
}

bool CCommandImages::AddToolBar(int bitmapId) {
    if (rc::FindToolBar(bitmapId) == nullptr) return false;
    // The ids stand at the index of their images: an image without a command keeps its place.
    commandIds_.resize(images_.size(), 0);
    // The resize above pads with 0, or cuts, to the image count even when these images then fail
    // to load.
    if (!AppendImages(bitmapId)) return false;
    const std::vector<std::uint16_t> ids = LoadToolbarIds(bitmapId);
    commandIds_.insert(commandIds_.end(), ids.begin(), ids.end());
    return true;
}

int CCommandImages::GetCommandImage(int commandId) const {
    // Zero is the padding value in commandIds_, so it must never match.
    if (commandId == 0) return -1;
    const auto it = std::find(commandIds_.begin(), commandIds_.end(), commandId);
    // The first match wins; a match whose index lies past the loaded images gives -1.
    return it == commandIds_.end() || it - commandIds_.begin() >= GetImageCount() ? -1 : static_cast<int>(it - commandIds_.begin());
}

int CCommandImages::GetBitmapImage(int bitmapId) const {
    const auto it = bitmapFirstImage_.find(bitmapId);
    return it == bitmapFirstImage_.end() ? -1 : it->second;
}

bool CCommandImages::LoadCommandIds(int toolBarId) {
    if (rc::FindToolBar(toolBarId) == nullptr) return false;
    commandIds_ = LoadToolbarIds(toolBarId);
    return true;
}

std::vector<std::uint16_t> CCommandImages::LoadToolbarIds(int toolBarId) {
    std::vector<std::uint16_t> ids;
    // Zero entries are skipped, so positions count only the non-zero buttons.
    if (const rc::ToolBar* resource = rc::FindToolBar(toolBarId))
        for (int id : resource->buttons)
            if (id != 0) ids.push_back(static_cast<std::uint16_t>(id));
    return ids;
}

int CCommandImages::GetFixedCommandImage(int commandId) {
    for (const FixedImage& row : kFixedImages)
        if (row.command == commandId) return row.image;
    return -1;
}

}  // namespace vizui
