// Taking the general attachments over from another accounting file.
#include "vizadu/fileformat/document/attachment_import.h"

#include <vector>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "vizadu/text/file_names.h"

namespace fs = std::filesystem;

namespace fileformat {
namespace {

// Copies the named files from one attachment folder into the other. True when a file was copied: a
// run whose every copy failed is no success.
bool CopyAttachments(const std::vector<std::string>& names, const fs::path& from, const fs::path& to, bool quiet,
                     const AttachmentCopyReport& report)
{
    // An empty list copies nothing and counts as failure.
    if (names.empty()) return false;
    std::error_code ec;
    // Errors from create_directories are ignored; the is_directory test decides whether to go on.
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec)) return false;
    bool copied = false;
    for (const std::string& name : names) {
        const fs::path target = to / name;
        // For a name such as "a/b.pdf" the subfolder "a" is made first.
        fs::create_directories(target.parent_path(), ec);
        ec = plat::CopyFileTo(from / name, target, false);
        if (!ec) {
            try {
                // Each copied file has its read-only attribute cleared; if that fails, the file
                // counts as a failed copy.
                plat::SetReadOnly(target, false);
            } catch (const plat::SystemError& error) {
                ec = std::error_code(error.ErrorNumber(), std::generic_category());
            }
        }
        // Each failure is reported on its own, as the target path, then a line break, then the
        // error text.
        if (ec && !quiet && report) report(target.string() + "\n" + ec.message());
        // One success makes the whole run succeed.
        copied = copied || !ec;
    }
    return copied;
}

// The general set's file names that pass the filter, unsafe names left out.
template <typename Keep>
std::vector<std::string> GeneralFiles(CAttachmentSetMap& sets, std::uint32_t generalSet, Keep keep)
{
    std::vector<std::string> names;
    // Set number 0 means there is no general set.
    const CAttachmentSet* set = generalSet != 0 ? sets.Find(generalSet) : nullptr;
    if (set == nullptr) return names;
    for (const std::string& name : set->fichiers)
        if (IsSafeAttachmentName(name) && keep(name)) names.push_back(name);
    return names;
}

}  // namespace

fs::path AttachmentFolder(const fs::path& accountingFile)
{
    fs::path folder = accountingFile.parent_path() / accountingFile.stem();
    // "books.vdq" gives "books.vdqatt" in the same directory.
    folder += ".vdqatt";
    return folder;
}

bool IsSafeAttachmentName(const std::string& name)
{
    const fs::path path(name);
    // Empty names and rooted names such as "/x" are refused.
    if (name.empty() || path.has_root_path()) return false;
    // A ".." step is refused anywhere in the name, including in the middle, as in "a/../b".
    for (const fs::path& step : path)
        if (step == "..") return false;
    return true;
}

bool ImportGeneralAttachments(CAttachmentSetMap& sets, std::uint32_t generalSet, const std::string& thisFile,
                              const std::string& otherFile, bool quiet, const AttachmentCopyReport& report)
{
    const fs::path source = AttachmentFolder(otherFile);
    std::error_code ec;
    const auto names =
        GeneralFiles(sets, generalSet, [&](const std::string& name) { return fs::is_regular_file(source / name, ec); });
    return CopyAttachments(names, source, AttachmentFolder(thisFile), quiet, report);
}

bool FetchMissingGeneralAttachments(CAttachmentSetMap& sets, std::uint32_t generalSet, const std::string& thisFile,
                                    bool quiet, const AttachmentCopyReport& report)
{
    const fs::path own = AttachmentFolder(thisFile);
    std::error_code ec;
    const auto names =
        GeneralFiles(sets, generalSet, [&](const std::string& name) { return !fs::exists(own / name, ec); });
    std::string previous = thisFile;
    vizui::IncrementFileNumber(previous, -1);
    // When the name has no number to lower, previous equals thisFile and nothing is fetched; the
    // previous file itself must exist as a regular file.
    if (names.empty() || previous == thisFile || !fs::is_regular_file(previous, ec)) return false;
    return CopyAttachments(names, AttachmentFolder(previous), own, quiet, report);
}

}  // namespace fileformat
