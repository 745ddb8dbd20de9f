// Lost accounting files.
#include "vizadu/app/lost_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace vapp {

namespace {

constexpr char kBackupFolderExtension[] = ".vdqbk";

bool HasBackupFolderExtension(const std::filesystem::path& name)
{
    std::string extension = name.extension().string();
    // Only ASCII capitals are lowered, so ".VDQBK" and ".VdqBk" both match without depending on a
    // locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == kBackupFolderExtension;
}

bool IsReadableFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    // Opening is the whole test: the path must be a regular file that can be opened for reading,
    // and no byte is read.
    return in.good();
}

}  // namespace

std::vector<std::string> RecoverableFiles(const std::string& folder, ProgramMode mode)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code constructor turns a missing or unreadable folder into an empty list instead
    // of an exception.
    std::filesystem::directory_iterator it(folder, error);
    if (error) return names;
    const std::string extension = FileExtension(mode);
    for (const std::filesystem::directory_entry& entry : it) {
        const std::filesystem::path name = entry.path().filename();
        // Entries are matched by name alone, so a plain file named "T.vdqbk" counts just like a
        // folder.
        if (!HasBackupFolderExtension(name)) continue;
        const std::string stem = name.stem().string();
        // For "T.vdqbk" and the mode's extension E, the file "T" + E beside it is checked; when it
        // is missing or cannot be read, "T" is listed.
        if (!IsReadableFile(std::filesystem::path(folder) / (stem + extension))) names.push_back(stem);
    }
    // Sorted because the order of the directory listing is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

int CountRecoverableFiles(const std::string& folder, ProgramMode mode)
{
    return static_cast<int>(RecoverableFiles(folder, mode).size());
}

std::string RecoverableFilesStatus(int count)
{
    // 0 and 1 have their own strings; for any other count the first "%d" is replaced, so 3 gives
    // the text with "3", and a string without "%d" is returned as it is.
    if (count == 0) return rc::LoadString(IDS_NO_RECOVERABLE_FILE);
    if (count == 1) return rc::LoadString(IDS_ONE_RECOVERABLE_FILE);
    std::string text = rc::LoadString(IDS_RECOVERABLE_FILES);
    if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(count));
    return text;
}

ui::FolderRequest LostFilesFolderRequest(const std::string& startFolder, ProgramMode mode)
{
    constexpr int kLostFilesFolderTitle = 44584;  // "Choisissez le dossier dans lequel ..."
    ui::FolderRequest request;
    request.instruction = rc::LoadString(kLostFilesFolderTitle);
    request.folder = startFolder;
    // The mode is captured by value, and each folder under selection is scanned again; the folder
    // can be chosen only when its count is not 0.
    request.judge = [mode](const std::string& candidate) {
        const int count = CountRecoverableFiles(candidate, mode);
        return ui::FolderVerdict{RecoverableFilesStatus(count), count != 0};
    };
    return request;
}

}  // namespace vapp
