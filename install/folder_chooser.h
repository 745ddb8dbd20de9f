// The folder chooser behind the "Parcourir..." buttons of the wizard pages. It opens on the parent of
// the folder typed, so that the user sees where the proposed folder would go.
#pragma once

#include <string>

namespace ui {
class Window;
}

namespace inst {

constexpr int kFolderChosen = 1;
constexpr int kFolderCancelled = 2;

// Answers kFolderChosen with the chosen path in folder, or kFolderCancelled with folder unchanged.
int ChooseFolder(std::string& folder, const std::string& title, ui::Window* owner);

// The folder the chooser selects when it opens: the text cut before its last separator ("/opt/X"
// gives "/opt", "/opt" gives "/"); a text without a separator stays as it is.
std::string BrowseStart(const std::string& folder);

}  // namespace inst
