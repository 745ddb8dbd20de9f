// Copying the attachments folder to a new accounting-file name.
#include "vizadu/lifecycle/attachment_copy.h"

#include <system_error>

#include "vizadu/lifecycle/attachment_scan.h"

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

// Size in whole KiB, rounded down: 3000 bytes give 2. A size that cannot be read, such as a file
// absent from target, gives 0.
std::uint64_t KiB(const fs::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::uint32_t>(size) / 1024u;
}

}  // namespace

bool HasRoomForAttachments(std::uint64_t neededKiB, std::uint64_t freeKiB)
{
    // Worked example: need 100 and free 160 leave 60 ≥ 50, so true; free 140 leaves 40 < 50, so
    // false. The subtraction runs only after need < free, so it cannot wrap.
    return neededKiB < freeKiB && freeKiB - neededKiB >= (neededKiB >> 1);
}

std::uint64_t AttachmentCopySize(const AttachmentFolder& source, const fs::path& target)
{
    // A signed sum lets files that are already larger in target offset the others. A negative
    // total comes out as 0.
    std::int64_t need = 0;
    for (const std::string& name : CollectFileNames(source, false))
        need += static_cast<std::int64_t>(KiB(source.Folder() / name)) - static_cast<std::int64_t>(KiB(target / name));
    return need > 0 ? static_cast<std::uint64_t>(need) : 0;
}

CopyResult CopyAttachmentFolder(const AttachmentFolder& source, const fs::path& target, std::uint16_t format,
                                std::string* error)
{
    std::error_code ec;
    // Each of these early returns counts as success with nothing copied.
    if (source.Sets().GetCount() == 0 || (format != 0 && format < kFirstFormatWithAttachments) ||
        !fs::exists(source.Folder(), ec))
        return CopyResult::kCopied;
    // Copying a folder onto itself is avoided by comparing the normalized paths by name.
    if (source.Folder().lexically_normal() == target.lexically_normal()) return CopyResult::kCopied;
    // The parent is asked because target may not exist yet. An error here gives 0 free KiB, which
    // fails the room check.
    const fs::space_info space = fs::space(target.parent_path(), ec);
    const std::uint64_t freeKiB = ec ? 0 : space.available / 1024;
    const std::uint64_t need = AttachmentCopySize(source, target);
    if (!HasRoomForAttachments(need, freeKiB)) {
        if (error) *error = std::to_string(need) + " KiB / " + std::to_string(freeKiB) + " KiB";
        return CopyResult::kNoRoom;
    }
    // create_directory reports no error when target already exists as a folder.
    fs::create_directory(target, ec);
    if (ec) {
        if (error) *error = "Dossier " + target.string() + "\n" + ec.message();
        return CopyResult::kFolderFailed;
    }
    // The names are collected again here in the same way as for the size check.
    for (const std::string& name : CollectFileNames(source, false)) {
        const fs::path from = source.Folder() / name;
        const fs::path to = target / name;
        if (!fs::exists(from, ec)) continue;
        // In the sub-folder layout a name begins with its set folder, so that folder is made
        // first. An error here is left for copy_file to report.
        fs::create_directory(to.parent_path(), ec);
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            if (error)
                *error = "Fichier source: " + from.string() + "\nFichier de destination: " + to.string() + "\n" + ec.message();
            return CopyResult::kCopyFailed;
        }
    }
    return CopyResult::kCopied;
}

}  // namespace lifecycle
