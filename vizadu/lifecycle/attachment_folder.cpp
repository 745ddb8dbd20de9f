// Names and places of attached files, the two layouts and their conversions.
#include "vizadu/lifecycle/attachment_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <system_error>

#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "vizadu/engine/records/guid_value.h"

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

// This length holds only for ids below 1000000 and a 36-character GUID.
constexpr std::size_t kSetFolderLength = 44;  // "A" + 6 digits + "_" + 36 GUID characters

// A GUID text that may go into a name: well formed, or empty for a set that has none yet.
bool UsableGuid(const std::string& guid) { return guid.empty() || IsAttachmentGuidText(guid); }

std::string FlatName(std::uint32_t id, const CAttachmentSet& set, const std::string& name)
{
    return SetFolderName(id, set) + "_" + name;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Compares byte by byte with std::toupper, so the two names must have equal byte lengths.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// The path as it is on disk: the same name in another letter case is the same file, as the folder
// scan counts it.
fs::path OnDisk(const fs::path& path)
{
    // The exact path is tried first; only when it is absent is the parent folder listed, and the
    // first case-insensitive match is returned. With no match the original path comes back, so the
    // caller's existence check reports it missing.
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    const std::string wanted = path.filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), ec))
        if (SameIgnoringCase(entry.path().filename().string(), wanted)) return entry.path();
    return path;
}

void MakeWritable(const fs::path& path)
{
    std::error_code ec;
    // Adds the owner read and write bits to those already set. A failure is ignored.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace

const std::regex& AttachmentNamePattern()
{
    // A function-local static, so the pattern is compiled on the first call only.
    static const std::regex pattern(
        "^A[0-9]+_[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}_.*$");
    return pattern;
}

bool IsAttachmentFileName(const std::string& name) { return std::regex_match(name, AttachmentNamePattern()); }

std::string SetFolderName(std::uint32_t id, const CAttachmentSet& set)
{
    char digits[16];
    // %06u pads to at least six digits: id 42 gives "A000042". Larger ids take more digits.
    std::snprintf(digits, sizeof digits, "A%06u", id);
    return std::string(digits) + "_" + set.guid;
}

bool LiesUnder(const fs::path& path, const fs::path& folder)
{
    // Worked example: folder "/b/att" and path "/b/att/../x" normalize to "/b/att" and "/b/x". The
    // mismatch falls at "att", so the result is false. The folder itself is also false, because
    // nothing follows it.
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    const auto [end, rest] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return end == f.end() && rest != p.end();
}

std::optional<fs::path> AttachmentFolder::RelativePath(std::uint32_t id, const std::string& name) const
{
    const CAttachmentSet* set = sets_.Find(id);
    // The set must exist, the name must be plain and the GUID usable. LiesUnder below is a last
    // guard on the joined path.
    if (set == nullptr || !IsPlainAttachmentName(name) || !UsableGuid(set->guid)) return std::nullopt;
    const fs::path relative = subfolders_ ? fs::path(SetFolderName(id, *set)) / plat::PathFromAnsi(name)
                                          : plat::PathFromAnsi(FlatName(id, *set, name));
    if (!LiesUnder(folder_ / relative, folder_)) return std::nullopt;
    return relative;
}

std::optional<fs::path> AttachmentFolder::StoredPath(std::uint32_t id, std::size_t index) const
{
    const CAttachmentSet* set = sets_.Find(id);
    // An index past the end of the set's list gives no path rather than reading out of range.
    if (set == nullptr || index >= set->fichiers.size()) return std::nullopt;
    const auto relative = RelativePath(id, set->fichiers[index]);
    if (!relative) return std::nullopt;
    return OnDisk(folder_ / *relative);
}

bool AttachmentFolder::AddFile(std::uint32_t id, const fs::path& source, const std::string& storedName,
                               std::string* error)
{
    CAttachmentSet* set = sets_.Find(id);
    std::string name = storedName;
    // An empty stored name takes the source's own file name converted to ANSI. That conversion
    // throws for characters ANSI cannot hold.
    if (name.empty()) {
        try {
            name = plat::Utf8ToAnsi(source.filename().string());
        } catch (const plat::TextError&) {
            if (error) *error = "the file name holds characters the books cannot keep";
            return false;
        }
    }
    const auto relative = RelativePath(id, name);
    // A missing set also gives no relative path; both cases get the same message.
    if (set == nullptr || !relative) {
        if (error) *error = "invalid attachment name: " + name;
        return false;
    }
    const fs::path target = folder_ / *relative;
    std::error_code ec;
    // The parent is created so that a set's first file in the sub-folder layout has its folder.
    // The copy runs only when that succeeded.
    fs::create_directories(target.parent_path(), ec);
    if (!ec) fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    MakeWritable(target);
    // The name is listed only after the copy succeeded, so a failure leaves the set unchanged.
    set->fichiers.push_back(name);
    return true;
}

void AttachmentFolder::MarkMissing(std::uint32_t id)
{
    CAttachmentSet* set = sets_.Find(id);
    if (set == nullptr) return;
    // The marks are rebuilt from scratch on each call, so a file found again on disk loses its
    // mark.
    set->manquants.clear();
    for (std::size_t i = 0; i < set->fichiers.size(); ++i) {
        const auto path = StoredPath(id, i);
        std::error_code ec;
        if (!path || !fs::exists(*path, ec)) set->manquants.insert(i);
    }
}

void AttachmentFolder::ConvertToSubfolders()
{
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Besides the pattern, the character at position 44 must be '_' and something must follow
        // it. With a six-digit id, "A000042_<GUID>_Devis.pdf" moves to "A000042_<GUID>/Devis.pdf".
        // Names with longer ids stay flat.
        if (!IsAttachmentFileName(name) || name.size() <= kSetFolderLength + 1 || name[kSetFolderLength] != '_')
            continue;
        std::error_code step;
        // A folder whose name fits the pattern is not moved.
        if (!entry.is_regular_file(step)) continue;
        const fs::path sub = folder_ / name.substr(0, kSetFolderLength);
        fs::create_directory(sub, step);
        // Each move's error is ignored, and the loop goes on with the next entry.
        fs::rename(entry.path(), sub / name.substr(kSetFolderLength + 1), step);
    }
    // The flag changes even when some moves failed.
    subfolders_ = true;
}

void AttachmentFolder::ConvertToFlat()
{
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) return;
    std::vector<fs::path> subs;
    for (const fs::directory_entry& entry : it) {
        // Sub-folders are collected first, so moving files into folder_ cannot disturb that
        // listing. The "_.X" suffix lets the file-name pattern test a folder name.
        std::error_code step;
        if (entry.is_directory(step) && IsAttachmentFileName(entry.path().filename().string() + "_.X"))
            subs.push_back(entry.path());
    }
    for (const fs::path& sub : subs) {
        std::error_code step;
        for (const fs::directory_entry& file : fs::directory_iterator(sub, step)) {
            std::error_code one;
            // Nested folders are not moved, and they make the later removal of their sub-folder
            // fail.
            if (file.is_directory(one)) continue;
            fs::rename(file.path(), folder_ / (sub.filename().string() + "_" + file.path().filename().string()), one);
        }
        // Removing a sub-folder that still holds anything fails, and the error is ignored.
        fs::remove(sub, step);  // only an emptied folder goes
    }
    subfolders_ = false;
}

bool AttachmentFolder::AssignMissingGuids()
{
    bool changed = false;
    for (auto& [id, set] : sets_.Sets()) {
        // The extended flag is set on every set, including those that already had a GUID.
        set.flags |= CAttachmentSet::kFlagExtended;
        if (!set.guid.empty()) continue;
        std::string guid;
        NewGuidText(guid);
        // The copy serves only to build the new flat names: from uses the set's current, empty
        // GUID and to uses the new one.
        CAttachmentSet renamed = set;
        renamed.guid = guid;
        for (const std::string& name : set.fichiers) {
            if (!IsPlainAttachmentName(name)) continue;
            const fs::path from = folder_ / plat::PathFromAnsi(FlatName(id, set, name));
            const fs::path to = folder_ / plat::PathFromAnsi(FlatName(id, renamed, name));
            std::error_code ec;
            // The rename happens only when the target name is free, so no file is overwritten.
            // Flat names are used whatever the layout.
            if (fs::exists(from, ec) && !fs::exists(to, ec)) fs::rename(from, to, ec);
        }
        set.guid = guid;
        changed = true;
    }
    return changed;
}

}  // namespace lifecycle
