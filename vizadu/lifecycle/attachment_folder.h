// The attachments folder beside an accounting file and the names its stored files have there. In the
// flat layout every file lies in the folder as "A<id>_<GUID>_<name>"; in the sub-folder layout each set
// has its own folder "A<id>_<GUID>" holding the files under their own names. Stored names and GUID
// texts come from the accounting file: a path is built only from a plain name and a well-formed (or
// empty) GUID, and only when it stays under the folder; anything else has no path and shows missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "vizadu/document/support/vat_attachments.h"

namespace lifecycle {

// "^A[0-9]+_<GUID 8-4-4-4-12>_.*$", letter case as written, compiled once.
const std::regex& AttachmentNamePattern();
bool IsAttachmentFileName(const std::string& name);

// "A%06d_%s" of the id and the GUID text.
std::string SetFolderName(std::uint32_t id, const CAttachmentSet& set);

class AttachmentFolder {
public:
    // The sets of the file whose attachments folder is folder; subfolders is the layout flag.
    AttachmentFolder(CAttachmentSetMap& sets, bool& subfolders, std::filesystem::path folder)
        : sets_(sets), subfolders_(subfolders), folder_(std::move(folder))
    {
    }
    const std::filesystem::path& Folder() const { return folder_; }
    CAttachmentSetMap& Sets() const { return sets_; }
    bool SubfolderLayout() const { return subfolders_; }

    // The path of a stored name relative to the folder in the current layout; none for a name or
    // GUID that would leave the folder.
    std::optional<std::filesystem::path> RelativePath(std::uint32_t id, const std::string& name) const;
    // The full path of file index of set id; none when the set, the index or a safe path is missing.
    std::optional<std::filesystem::path> StoredPath(std::uint32_t id, std::size_t index) const;

    // Copies source into the folder as stored name (its own name when empty) and lists it in the set.
    // The copy is writable whatever the source. A failed copy is not listed: false, error holds why.
    bool AddFile(std::uint32_t id, const std::filesystem::path& source, const std::string& storedName,
                 std::string* error);

    // Marks the set's files that are absent (or have no safe path) missing, clears the others' marks.
    void MarkMissing(std::uint32_t id);

    // Moves the flat files into one sub-folder per set; names that are no attachment stay. The layout
    // flag changes once the folder could be listed.
    void ConvertToSubfolders();
    // Moves the files of every set sub-folder back to flat names and removes the emptied sub-folders.
    void ConvertToFlat();
    // Gives every set read without GUID a new one, renaming its flat files from the empty GUID to the
    // new one; every set is written with its GUID from now on. True when any set got a GUID.
    bool AssignMissingGuids();

private:
    CAttachmentSetMap& sets_;
    bool& subfolders_;
    std::filesystem::path folder_;
};

// True when path lies under folder once "." and ".." are resolved by name.
bool LiesUnder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace lifecycle
