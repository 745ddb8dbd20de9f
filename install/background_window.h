// The window behind the wizard pages: a background picture stretched over it (or a plain colour), the
// installation's title in large white letters at the top left and a small picture in the bottom-right
// corner. It takes no input. The model chooses and paints; the program shows it full screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "install/dib_image.h"
#include "platform/ui/geometry.h"

namespace ui {
class DC;
}

namespace inst {

class InstallApp;

class BackgroundWindow {
public:
    // The size of the window's client area, set by what shows it.
    ui::Size clientSize{1024, 768};
    // Called when the window must be painted again or its caption changed.
    std::function<void()> changed;

    // Takes the background among the files (relative to the source folder): the largest picture that
    // fits into the client area, else the first; an empty list leaves no picture.
    void ChooseBackground(const std::vector<std::string>& names, const std::string& sourceFolder);
    // The small picture: the first name of the list; an empty list leaves none.
    void SetSmallPicture(const std::vector<std::string>& names, const std::string& sourceFolder);
    void SetColour(int red, int green, int blue) { colour_ = ui::Rgb(red, green, blue); }
    // Stores the title with runs of blanks made single.
    void SetTitle(const std::string& title);
    // All of it from the script: [BACKGROUNDIMAGE], [SMALLIMAGE], [COLORS] and the title.
    void Prepare(InstallApp& app, const std::string& title);
    // The copy's progress in the caption; a negative value removes it.
    void ShowProgress(int percent);

    const std::string& BackgroundFile() const { return backgroundFile_; }
    const std::string& Title() const { return title_; }
    // The window's caption: the title, with the progress while the files are copied.
    std::string Caption() const;

    // Paints the client area; dpi: the screen's pixels per logical inch (96 = 100 %).
    void Paint(ui::DC& dc, int dpi);

private:
    std::string backgroundFile_, smallFile_;
    DibImage background_, small_;
    ui::Colour colour_ = ui::Rgb(0, 0, 255);
    std::string title_;
    int percent_ = -1;
};

}  // namespace inst
