// The background window.
#include "install/background_window.h"

#include "install/install_app.h"
#include "install/text_utils.h"
#include "platform/ui/dc.h"

namespace inst {

void BackgroundWindow::ChooseBackground(const std::vector<std::string>& names, const std::string& sourceFolder)
{
    // An empty list returns before anything changes, so the earlier choice and its loaded picture
    // stay.
    if (names.empty())
        return;
    std::string chosen;
    ui::Size best{0, 0};
    for (const std::string& name : names) {
        const std::string path = DiskPath(JoinPath(sourceFolder, name)).string();
        ui::Size size;
        int bits = 0;
        if (!ReadBmpInfo(path, size, bits))
            continue;  // not a bitmap: its size is unknown, so it never fits
        // A picture is taken only if it fits both dimensions and beats the best so far in both
        // width and height. In a 1024x768 area with 800x600 as the best, a 1024x600 picture is not
        // taken, because its height is not larger.
        if (size.cx <= clientSize.cx && size.cy <= clientSize.cy && size.cx > best.cx && size.cy > best.cy) {
            best = size;
            chosen = path;
        }
    }
    // When nothing fits, the first name is used anyway. Paint then draws it, or fills the area
    // with the colour if drawing fails.
    backgroundFile_ = chosen.empty() ? DiskPath(JoinPath(sourceFolder, names[0])).string() : chosen;
    // Freeing the image makes Paint load the newly chosen file on its next call.
    background_.Free();
}

void BackgroundWindow::SetSmallPicture(const std::vector<std::string>& names, const std::string& sourceFolder)
{
    if (names.empty())
        return;
    smallFile_ = DiskPath(JoinPath(sourceFolder, names[0])).string();
    small_.Free();
}

void BackgroundWindow::SetTitle(const std::string& title)
{
    const std::string single = CollapseSpaces(title);
    if (single == title_)
        return;
    title_ = single;
    if (changed)
        changed();
}

void BackgroundWindow::Prepare(InstallApp& app, const std::string& title)
{
    ChooseBackground(app.script.List("[BACKGROUNDIMAGE]"), app.sourceFolder);
    SetSmallPicture(app.script.List("[SMALLIMAGE]"), app.sourceFolder);
    SetColour(app.script.colors[0], app.script.colors[1], app.script.colors[2]);
    SetTitle(title);
    // Called even when SetTitle has already fired, so changes to the picture and colour are
    // repainted when the title stays the same.
    if (changed)
        changed();
}

void BackgroundWindow::ShowProgress(int percent)
{
    percent_ = percent;
    if (changed)
        changed();
}

std::string BackgroundWindow::Caption() const
{
    // For example, title "Setup" at 42 gives "Setup - 42 %".
    return percent_ < 0 ? title_ : title_ + " - " + std::to_string(percent_) + " %";
}

void BackgroundWindow::Paint(ui::DC& dc, int dpi)
{
    const ui::Rect client{0, 0, clientSize.cx, clientSize.cy};
    if (!backgroundFile_.empty() && background_.IsEmpty())
        background_.Load(backgroundFile_);
    if (backgroundFile_.empty() || !background_.Draw(dc, client))
        dc.FillSolidRect(client, colour_);
    ui::Font font;
    font.face = "Arial";
    font.weight = 700;
    // The title is 32 or 45 pixels high at 96 dpi, scaled by dpi. At 144 dpi with a width of 1024
    // it is 45 * 144 / 96 = 67.
    font.height = dpi * (clientSize.cx <= 640 ? 32 : 45) / 96;
    dc.SelectFont(font);
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(ui::Rgb(255, 255, 255));
    dc.DrawText(title_, ui::Rect{23 * dpi / 96, 15 * dpi / 96, 800 * dpi / 96, 300 * dpi / 96},
                ui::DT_WORDBREAK | ui::DT_NOPREFIX);
    if (!smallFile_.empty() && small_.IsEmpty())
        small_.Load(smallFile_);
    if (!small_.IsEmpty()) {
        const ui::Size size = small_.GetSize();
        // The small picture sits at the bottom right with a 20-pixel margin that is not scaled by
        // dpi.
        small_.DrawAt(dc, client.right - 20 - size.cx, client.bottom - 20 - size.cy);
    }
}

}  // namespace inst
