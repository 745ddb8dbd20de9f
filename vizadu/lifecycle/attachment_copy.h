// The attached files follow the books: a save under a new name copies exactly the files the sets list
// into the new file's attachments folder, after checking that the target drive has room for them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "vizadu/lifecycle/attachment_folder.h"

namespace lifecycle {

inline constexpr std::uint16_t kFirstFormatWithAttachments = 94;

// Room for neededKiB on a drive with freeKiB: below it, and leaving at least half of it free.
bool HasRoomForAttachments(std::uint64_t neededKiB, std::uint64_t freeKiB);

// KiB the copy needs: each listed file of source counts size / 1024, less what the same name already
// takes in target.
std::uint64_t AttachmentCopySize(const AttachmentFolder& source, const std::filesystem::path& target);

enum class CopyResult { kCopied, kNoRoom, kFolderFailed, kCopyFailed };

// Copies every listed file of source into target (the attachments folder of the new name). Nothing to
// do (no set, a chosen format without attachments, no source folder, the same folder): kCopied. A
// listed file that is absent is skipped; any other failure stops, error holding the message text.
// format is the format chosen for the save, 0 for the current one.
CopyResult CopyAttachmentFolder(const AttachmentFolder& source, const std::filesystem::path& target,
                                std::uint16_t format, std::string* error);

}  // namespace lifecycle
