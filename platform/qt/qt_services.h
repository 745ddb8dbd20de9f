// The desktop services on screen: Qt message boxes and file, folder, colour and font choosers.
#pragma once

#include <QStringList>

#include "platform/ui/services.h"

namespace qtpeer {

class QtServices : public ui::Services {
public:
    int MessageBox(ui::Window* owner, const ui::MessageBoxRequest& request) override;
    std::optional<ui::FileDialogResult> ChooseFile(ui::Window* owner, const ui::FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(ui::Window* owner, const ui::FolderRequest& request) override;
    std::optional<ui::Colour> ChooseColour(ui::Window* owner, const ui::ColourRequest& request) override;
    std::optional<ui::FontResult> ChooseFont(ui::Window* owner, const ui::FontRequest& request) override;
};

// "Fichiers Vedrin|*.vdq;*.vdb|Tous|*.*" as Qt's name filters: "Fichiers Vedrin (*.vdq *.vdb)", "Tous (*)".
QStringList ToNameFilters(const std::string& filter);

}  // namespace qtpeer
