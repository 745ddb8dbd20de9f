// The main window's tool bars and the table of command images. A flat tool bar takes the bitmap that
// suits the screen's scale (100, 125, 150 or 200 per cent), so that its buttons stay sharp; the command
// images give menus and lists the tool-bar image of a command.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui/control_bars.h"

namespace vizui {

// The tool-bar style of flat buttons.
inline constexpr std::uint32_t TBSTYLE_FLAT = 0x0800u;

// A bitmap resource as loaded: its pixels and the colour depth it was stored with.
struct BitmapResource {
    ui::Image image;
    int bitsPerPixel = 32;  // below 32, light grey RGB(192, 192, 192) is transparent
};
// Loads a bitmap resource by id; empty when there is none.
using BitmapSource = std::function<std::optional<BitmapResource>(int bitmapId)>;

// The screen's scale in per cent: 100 scaled from 96 dots per inch to `dpi`.
int ScreenScale(int dpi);
// The bitmap id for the screen: the row of the 100 % bitmap's group that matches the scale, the row
// below the first larger scale, or the largest; an id that opens no group is answered unchanged.
int ChooseScaledBitmap(int bitmapId, int dpi);

// The images of a bitmap cut as an image list takes them: as high as the bitmap and as wide as high
// (one more when the width is not a multiple of the height); light grey becomes transparent below 32
// bits per pixel. `imageSize` receives the size of one image.
ui::Image PrepareImageStrip(const BitmapResource& bitmap, ui::Size* imageSize);

class CFlatToolBar : public ui::ToolBar {
public:
    // `dpi`: the screen's dots per inch; `scaled` false keeps the 100 % bitmap. The bar has its grip
    // unless the program runs under Wine.
    CFlatToolBar(BitmapSource source, int dpi, bool scaled = true);
    // Buttons from the tool-bar resource, images from the bitmap of the same id chosen for the screen.
    // False when the resource or the bitmap is missing.
    bool LoadToolBar(int resourceId);
    // The bitmap id the images came from; 0 before loading.
    int LoadedBitmapId() const { return loadedBitmap_; }
    // The images of disabled buttons, from the bitmap chosen for the screen; a bar that keeps its
    // 100 % bitmap, or a missing bitmap, loads nothing (false).
    bool LoadDisabledBitmap(int resourceId);
    // The images under the mouse, from the bitmap chosen for the screen (the 100 % one when the bar
    // keeps it); false when the bitmap is missing or narrower than the normal images.
    bool LoadHotBitmap(int bitmapId);

private:
    BitmapSource source_;
    int dpi_;
    bool scaled_;
    int loadedBitmap_ = 0;
};

// The image of each command of the main tool bar (by its position in the tool-bar resource), plus the
// images of extra bitmaps registered by id; images are 16 pixels wide.
class CCommandImages {
public:
    explicit CCommandImages(BitmapSource source) : source_(std::move(source)) {}
    // The tool-bar bitmap's images and the command ids of the tool-bar resource with the same id.
    bool Init(int bitmapId);
    // Appends the images of another bitmap; its first image's index is kept under its id.
    bool AddBitmap(int bitmapId);
    // Appends the images of another tool bar's bitmap with the command ids of its resource.
    bool AddToolBar(int bitmapId);
    // -1 when the command is not on the tool bar, or the bitmap was not added.
    int GetCommandImage(int commandId) const;
    int GetBitmapImage(int bitmapId) const;
    // Replaces the command ids by those of a tool-bar resource; false when it is missing.
    bool LoadCommandIds(int toolBarId);
    int GetImageCount() const { return static_cast<int>(images_.size()); }
    const ui::Image& GetImage(int index) const { return images_.at(static_cast<std::size_t>(index)); }

    // The non-zero command ids of a tool-bar resource, empty when it is missing.
    static std::vector<std::uint16_t> LoadToolbarIds(int toolBarId);
    // The image of the fourteen commands that have a fixed one, -1 for any other.
    static int GetFixedCommandImage(int commandId);

private:
    bool AppendImages(int bitmapId);
    BitmapSource source_;
    std::vector<std::uint16_t> commandIds_;
    std::vector<ui::Image> images_;
    std::map<int, int> bitmapFirstImage_;
};

}  // namespace vizui
