// Missing and orphan attachments.
#include "vizadu/lifecycle/attachment_scan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

std::string Upper(std::string text)
{
    // Per-byte std::toupper gives the keys that the scan compares case-insensitively.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::uint32_t Size32(const fs::directory_entry& entry)
{
    std::error_code ec;
    const std::uintmax_t size = entry.file_size(ec);
    // The size is cut to its low 32 bits, and 0 when it cannot be read.
    return ec ? 0u : static_cast<std::uint32_t>(size);
}

void Remove(const fs::path& path)
{
    std::error_code ec;
    // The owner write bit is added before removing; any error is ignored.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(path, ec);  // a file in use stays; the next scan counts it again
}

void Count(std::uint32_t& count, std::uint32_t& size, const fs::directory_entry& entry)
{
    ++count;
    // The sum is kept in 32 bits, like each size.
    size += Size32(entry);
}

}  // namespace

std::set<std::string> CollectFileNames(const AttachmentFolder& folder, bool upperCase)
{
    std::set<std::string> names;
    for (auto& [id, set] : folder.Sets().Sets())
        for (const std::string& name : set.fichiers)
            if (const auto relative = folder.RelativePath(id, name))
                names.insert(upperCase ? Upper(relative->generic_string()) : relative->generic_string());
    return names;
}

int CountMissingFiles(AttachmentFolder& folder, bool remove)
{
    int missing = 0;
    for (auto& [id, set] : folder.Sets().Sets()) {
        // i moves on only when the current name stays. Erasing shifts the later names down to i.
        // Worked example: with [a, b, c] where b is missing and remove is set, c moves to index 1
        // and is checked next; missing ends at 1.
        for (std::size_t i = 0; i < set.fichiers.size();) {
            const auto path = folder.StoredPath(id, i);
            std::error_code ec;
            if (path && fs::exists(*path, ec)) {
                ++i;
                continue;
            }
            ++missing;
            if (remove)
                set.fichiers.erase(set.fichiers.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        // After erasing, the indexes held in manquants would point at shifted names, so they are
        // cleared.
        if (remove) set.manquants.clear();
    }
    return missing;
}

AttachmentStatistics ScanFolder(const AttachmentFolder& folder, bool deleteOrphans, const std::set<std::string>& alsoKnown)
{
    AttachmentStatistics stats;
    // Known names are upper-cased so that a file differing only in letter case still counts as
    // known.
    std::set<std::string> known = CollectFileNames(folder, true);
    known.insert(alsoKnown.begin(), alsoKnown.end());
    std::error_code ec;
    fs::directory_iterator it(folder.Folder(), ec);
    if (ec) return stats;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Flat layout: only top-level entries count. A name that is neither known nor in the
        // attachment pattern is neither counted nor removed.
        if (!folder.SubfolderLayout()) {
            if (known.count(Upper(name)) != 0) {
                Count(stats.knownCount, stats.knownSize, entry);
            } else if (IsAttachmentFileName(name)) {
                Count(stats.orphanCount, stats.orphanSize, entry);
                if (deleteOrphans) Remove(entry.path());
            }
            continue;
        }
        std::error_code step;
        if (!entry.is_directory(step)) continue;
        // The "_X" suffix lets the file-name pattern test a folder name.
        const bool setFolder = IsAttachmentFileName(name + "_X");
        // Files inside a folder that is not a set folder count as known when listed and are never
        // removed. If the folder cannot be listed, nothing inside it is counted.
        for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), step)) {
            const std::string key = Upper(name + "/" + file.path().filename().string());
            if (known.count(key) != 0) {
                Count(stats.knownCount, stats.knownSize, file);
            } else if (setFolder) {
                Count(stats.orphanCount, stats.orphanSize, file);
                if (deleteOrphans) Remove(file.path());
            }
        }
        // Removing a folder that still holds files fails, so only an emptied one goes.
        if (deleteOrphans && setFolder) fs::remove(entry.path(), step);  // goes only once empty
    }
    return stats;
}

void PurgeOrphanFiles(const AttachmentFolder& folder, const std::set<std::string>& alsoKnown)
{
    // The statistics are not needed; only the deletions matter here.
    ScanFolder(folder, true, alsoKnown);
    std::error_code ec;
    fs::remove(folder.Folder(), ec);  // only an empty folder goes
}

std::vector<fs::path> BooksSharingTheFolder(const fs::path& books)
{
    std::vector<fs::path> others;
    // Each extension is tried against the same base name. The one books already has gives books
    // itself and is skipped by the comparison.
    for (const char* extension : {".vdq", ".vdq-qm", ".nmc"}) {
        fs::path other = books;
        other.replace_extension(extension);
        std::error_code ec;
        if (other != books && fs::exists(other, ec)) others.push_back(other);
    }
    return others;
}

}  // namespace lifecycle
