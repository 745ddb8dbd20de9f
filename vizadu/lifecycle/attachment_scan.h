// What the attachments folder and the sets say of each other: stored files that have gone (missing)
// and files that follow the attachment names but that no set lists any more (orphans), with their
// counts and sizes. Only orphan files are ever deleted; anything else in the folder is left alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "vizadu/lifecycle/attachment_folder.h"

namespace lifecycle {

struct AttachmentStatistics {
    std::uint32_t knownCount = 0;
    std::uint32_t knownSize = 0;   // low 32 bits of each size, added in 32 bits
    std::uint32_t orphanCount = 0;
    std::uint32_t orphanSize = 0;
};

// The relative paths of every stored file in the current layout, upper-cased when asked.
std::set<std::string> CollectFileNames(const AttachmentFolder& folder, bool upperCase);

// The number of stored files absent from the folder; with remove their names leave their sets.
int CountMissingFiles(AttachmentFolder& folder, bool remove);

// Counts known and orphan files; with deleteOrphans the orphans go (and a set sub-folder once empty).
// Names in alsoKnown (upper-cased relative paths) count as known: the files of another accounting
// file that shares the folder.
AttachmentStatistics ScanFolder(const AttachmentFolder& folder, bool deleteOrphans,
                                const std::set<std::string>& alsoKnown = {});

// Deletes every orphan file, then the attachments folder itself when nothing is left in it.
void PurgeOrphanFiles(const AttachmentFolder& folder, const std::set<std::string>& alsoKnown = {});

// The accounting files of the other program modes beside books that share its attachments folder
// ("firm.vdq", "firm.vdq-qm" and "firm.nmc" all keep "firm.vdqatt"), those that exist.
std::vector<std::filesystem::path> BooksSharingTheFolder(const std::filesystem::path& books);

}  // namespace lifecycle
