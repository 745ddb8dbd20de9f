// The services of the installer's run without a screen: each message goes to the error output with
// its caption, and is answered with the box's default button, as a user pressing Enter would.
#pragma once

#include "platform/ui/services.h"

namespace inst {

class ConsoleServices : public ui::Services {
public:
    int MessageBox(ui::Window* owner, const ui::MessageBoxRequest& request) override;
    std::optional<ui::FileDialogResult> ChooseFile(ui::Window*, const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(ui::Window*, const ui::FolderRequest&) override { return std::nullopt; }
    std::optional<ui::Colour> ChooseColour(ui::Window*, const ui::ColourRequest&) override { return std::nullopt; }
    std::optional<ui::FontResult> ChooseFont(ui::Window*, const ui::FontRequest&) override { return std::nullopt; }
};

}  // namespace inst
