/*
 * Builds the pipe-separated file lists that the backup and restore commands pass on. SplitName
 * cuts a path at its last '/' and last '.'. The list functions put the base name first and then
 * the file and its companions as "%1" items. Attachment items carry the attachment folder's name
 * as a prefix.
 */
#include "vizadu/lifecycle/backup_commands.h"

namespace lifecycle {

namespace {

// The file name without its extension, and the extension from its last point; false without point.
bool SplitName(const std::string& path, std::string& base, std::string& extension)
{
    // Without a '/', npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // "firm.v1.vdq" gives the base "firm.v1" and the extension ".vdq".
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    base = name.substr(0, dot);
    extension = name.substr(dot);
    return true;
}

}  // namespace

std::string FolderOfBooks(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/books/firm.vdq" gives "/books/", and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BackupFileList(const std::string& path, bool localRateTable,
                                const std::vector<std::string>& attachmentItems, const std::string& attachmentsTitle)
{
    std::string base;
    std::string extension;
    if (!SplitName(path, base, extension)) return {};
    // "/books/firm.vdq" gives "firm|%1.vdq|%1.vdp/N|%1.ecc/N|%1.vdqlog/N".
    std::string spec = base + "|%1" + extension + "|%1.vdp/N|%1.ecc/N|%1.vdqlog/N";
    if (localRateTable) spec += "|local.tcc/N";
    // The attachments' title is added only when at least one item follows it.
    if (!attachmentItems.empty()) {
        spec += "|" + attachmentsTitle + "/1";
        for (const std::string& item : attachmentItems) spec += "|" + item;
    }
    return spec;
}

std::string RestoreFileList(const std::string& path, const std::string& documentExtension)
{
    std::string base;
    std::string extension;
    if (!SplitName(path, base, extension)) return {};
    // The document extension passed in is used in place of the path's own extension.
    return "-r|" + FolderOfBooks(path) + "|" + base + "|%1" + documentExtension + "|%1.ecc|%1.vdp";
}

std::vector<std::string> BackupAttachmentItems(const AttachmentFolder& folder)
{
    std::vector<std::string> items;
    const std::string prefix = folder.Folder().filename().string() + "/";
    for (const auto& [id, set] : folder.Sets().Sets())
        for (const std::string& name : set.fichiers)
            if (const auto relative = folder.RelativePath(id, name))
                items.push_back(prefix + relative->generic_string() + "/1");
    return items;
}

}  // namespace lifecycle
