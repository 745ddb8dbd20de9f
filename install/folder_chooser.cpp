// The folder chooser.
#include "install/folder_chooser.h"

#include "install/text_utils.h"
#include "platform/base/text.h"
#include "platform/ui/services.h"

namespace inst {

std::string BrowseStart(const std::string& folder)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (IsSeparator(folder[i]))
            last = i;
    if (last == std::string::npos)
        return folder;
    if (last == 0)
        return folder.substr(0, 1);  // the root itself
    // A trailing separator is the one cut: "/opt/" gives "/opt", not "/".
    return folder.substr(0, last);
}

int ChooseFolder(std::string& folder, const std::string& title, ui::Window* owner)
{
    ui::FolderRequest request;
    request.instruction = title;
    // The chooser takes and gives UTF-8 while the installer keeps ANSI text, so the start folder
    // is converted on the way in and the answer is converted back after the choice.
    request.folder = plat::AnsiToUtf8(BrowseStart(folder));
    const std::optional<std::string> chosen = ui::CurrentServices().ChooseFolder(owner, request);
    if (!chosen)
        return kFolderCancelled;
    folder = plat::Utf8ToAnsi(*chosen);
    return kFolderChosen;
}

}  // namespace inst
