// The backup library's archive calls.
#include "libquessa/selvaro/selvaro_backup.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "libquessa/selvaro/selvaro_archive.h"
#include "platform/base/paths.h"

namespace selvaro {

namespace {

// Guards g_chooser, which SetArchiveChooser may replace while another thread is asking for an
// archive.
std::mutex g_chooserMutex;
ArchiveChooser g_chooser;

// Copies the chooser under the lock and calls the copy after releasing it, so a chooser that waits
// on a dialog or installs another chooser neither holds nor re-takes the mutex. With none
// installed the answer is empty, which every caller treats as cancelled.
std::string Choose(bool save, const std::string& proposed)
{
    ArchiveChooser chooser;
    {
        std::lock_guard<std::mutex> lock(g_chooserMutex);
        chooser = g_chooser;
    }
    return chooser ? chooser(save, proposed) : std::string();
}

// Splits on '|' and keeps empty fields: "a||b" gives {"a", "", "b"}, a trailing bar adds an empty
// last field, and an empty text gives one empty field.
std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// "%1" replaced by the base; the other program's folder separators made ours.
std::string FileOfField(std::string field, const std::string& base)
{
    // The search resumes after the inserted base, so a base that itself contains "%1" is not
    // expanded again; "%1.vdq" with base "firm.2024" gives "firm.2024.vdq".
    for (std::size_t at = field.find("%1"); at != std::string::npos; at = field.find("%1", at + base.size()))
        field.replace(at, 2, base);
    for (char& c : field)
        if (c == '\\') c = '/';
    return field;
}

// Writes at most size - 1 characters and always a terminating NUL: a 300-character text in 256
// bytes keeps its first 255. A null buffer or zero size writes nothing.
void CopyOut(const std::string& text, char* out, std::size_t size)
{
    if (out == nullptr || size == 0) return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// "C:\Books\" becomes "C:/Books/"; an empty folder stays empty, which BackupRestore then refuses
// as a target.
std::string WithSlash(std::string folder)
{
    for (char& c : folder)
        if (c == '\\') c = '/';
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The listed files that the folder holds: every required one, the others when present.
// Empty when a required file is missing or a name would leave the folder.
std::vector<std::string> FilesToSave(const BackupFileList& spec, const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    std::error_code error;
    for (const std::string& name : spec.required) {
        // One unsafe or absent required file empties the whole list, so SaveListed makes no
        // archive.
        if (!IsSafeEntryName(name) || !std::filesystem::is_regular_file(folder / name, error)) return {};
        names.push_back(name);
    }
    for (const std::string& name : spec.optional)
        if (IsSafeEntryName(name) && std::filesystem::is_regular_file(folder / name, error)) names.push_back(name);
    return names;
}

}  // namespace

// An empty function restores the cancelled answer for every later Choose.
void SetArchiveChooser(ArchiveChooser chooser)
{
    std::lock_guard<std::mutex> lock(g_chooserMutex);
    g_chooser = std::move(chooser);
}

// With "-r|C:\Books\|firm.2024|%1.nmc|%1.ecc" the restore flag is set, the target is "C:/Books/",
// the base "firm.2024" and the main file "firm.2024.nmc". The first file without a suffix becomes
// the main file, and every file without one is required.
BackupFileList ParseFileList(const std::string& fileList)
{
    BackupFileList spec;
    std::vector<std::string> fields = Fields(fileList);
    std::size_t first = 0;
    if (fields.size() >= 2 && fields[0] == "-r") {
        spec.restore = true;
        spec.targetFolder = WithSlash(fields[1]);
        first = 2;
    }
    // A list holding only the restore prefix, or nothing, has no base and no main file, and each
    // caller then returns 0.
    if (first >= fields.size()) return spec;
    spec.base = fields[first];
    for (std::size_t i = first + 1; i < fields.size(); ++i) {
        std::string field = fields[i];
        // The size check keeps a bare "/N" or "/1" field from being cut to nothing.
        const bool companion = field.size() > 2 && (field.ends_with("/N") || field.ends_with("/1"));
        if (companion) field.resize(field.size() - 2);
        const std::string file = FileOfField(field, spec.base);
        // Fields left empty, as between two bars, are dropped.
        if (file.empty()) continue;
        if (spec.mainFile.empty() && !companion) spec.mainFile = file;
        (companion ? spec.optional : spec.required).push_back(file);
    }
    return spec;
}

}  // namespace selvaro

namespace {

constexpr std::size_t kOutText = 256;
constexpr std::size_t kOutFolder = 260;

// The backup archive's extension; the files of the municipal mode have their own.
std::string ArchiveExtension(const std::string& mainFile)
{
    // A main file ending in ".nmc" gets ".nk1"; any other gets ".ck1".
    return mainFile.ends_with(".nmc") ? ".nk1" : ".ck1";
}

int SaveListed(const char* fileList, const char* folder, std::string* where)
{
    if (fileList == nullptr || folder == nullptr) return 0;
    const selvaro::BackupFileList spec = selvaro::ParseFileList(fileList);
    // A restore list, or one without a main file, is never saved.
    if (spec.restore || spec.mainFile.empty()) return 0;
    const std::filesystem::path source = plat::PathFromAnsi(folder);
    const std::vector<std::string> names = selvaro::FilesToSave(spec, source);
    if (names.empty()) return 0;
    // The proposal is the source folder plus base and extension, e.g. books/firm.2024.ck1; the
    // archive written is the user's answer, not the proposal.
    const std::string archive = selvaro::Choose(true, (source / (spec.base + ArchiveExtension(spec.mainFile))).string());
    if (archive.empty()) return 0;
    if (!selvaro::WriteArchive(plat::PathFromAnsi(archive), source, names)) return 0;
    // The chosen path is handed back only after the archive was written.
    if (where != nullptr) *where = archive;
    return 1;
}

}  // namespace

int BackupSave2(const char* fileList, const char* folder, char* outText, int* sentByMail)
{
    std::string where;
    const int made = SaveListed(fileList, folder, &where);
    // Set to 0 whatever the outcome, while outText is touched only on success.
    if (sentByMail != nullptr) *sentByMail = 0;
    if (made != 0) selvaro::CopyOut(where, outText, kOutText);
    return made;
}

int BackupSave(const char* fileList, const char* folder) { return SaveListed(fileList, folder, nullptr); }

int BackupRestore(const char* fileList, const char* folder, char* outText, int)
{
    if (fileList == nullptr) return 0;
    const selvaro::BackupFileList spec = selvaro::ParseFileList(fileList);
    // Without its own target ("-r|folder|..."), the restore goes into the folder given.
    const std::string target = spec.restore ? spec.targetFolder : selvaro::WithSlash(folder != nullptr ? folder : "");
    // An empty target, or "/" from a folder of "/" or "\" alone, is refused before the user is
    // asked.
    if (target.empty() || target == "/" || spec.mainFile.empty()) return 0;
    // The chooser is offered the folder argument, not the target, as where to start looking.
    const std::string archive = selvaro::Choose(false, folder != nullptr ? folder : "");
    if (archive.empty()) return 0;
    const selvaro::RestoreReport report = selvaro::RestoreArchive(plat::PathFromAnsi(archive), plat::PathFromAnsi(target));
    // The accounting file restored: an entry with the extension of the listed file.
    const std::string extension = spec.mainFile.substr(spec.mainFile.find_last_of('.'));
    for (const std::string& entry : report.restored) {
        // Only top-level entries count, and the first match in restore order wins: target "books/"
        // and entry "firm.2024.vdq" give "books/firm.2024.vdq". Files can be restored and the
        // result still be 0 when none matches.
        if (entry.find('/') == std::string::npos && entry.ends_with(extension)) {
            selvaro::CopyOut(target + entry, outText, kOutText);
            return 1;
        }
    }
    return 0;
}

int BackupRestoreToFile(const char* fileList, const char* workingDir, const char* target, const char* archive)
{
    if (fileList == nullptr || workingDir == nullptr || target == nullptr || archive == nullptr) return 0;
    const selvaro::BackupFileList spec = selvaro::ParseFileList(fileList);
    if (spec.mainFile.empty()) return 0;
    // The whole archive goes to a private folder of the working folder; the one file is then moved.
    std::error_code error;
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern string becomes the scratch
    // folder's path.
    std::string pattern = (plat::PathFromAnsi(workingDir) / "rst-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 0;
    const std::filesystem::path scratch = pattern;
    const selvaro::RestoreReport report = selvaro::RestoreArchive(plat::PathFromAnsi(archive), scratch);
    int done = 0;
    // The main file must sit at the top of the archive under its listed name; from a damaged
    // archive nothing is moved, even if that file came through.
    if (!report.damaged && std::filesystem::is_regular_file(scratch / spec.mainFile, error)) {
        std::filesystem::rename(scratch / spec.mainFile, plat::PathFromAnsi(target), error);
        done = error ? 0 : 1;
    }
    // The scratch folder and every other restored entry are removed on success and failure alike.
    std::filesystem::remove_all(scratch, error);
    return done;
}

int BackupAutoSave(const char* archive, const char* fileList, const char* folder)
{
    if (archive == nullptr || fileList == nullptr || folder == nullptr) return 0;
    std::vector<std::string> names;
    // Names are taken literally, with no base, "%1" or suffix handling: backslashes become
    // slashes, empty fields are dropped, and unsafe names are left to WriteArchive.
    for (std::string name : selvaro::Fields(fileList)) {
        for (char& c : name)
            if (c == '\\') c = '/';
        if (!name.empty()) names.push_back(name);
    }
    return selvaro::WriteArchive(plat::PathFromAnsi(archive), plat::PathFromAnsi(folder), names) ? 1 : 0;
}

// The password argument is not read. Refused entries do not fail the call; only a damaged archive
// does.
int BackupAutoRestore(const char* archive, const char*, const char* target, char* outFolder)
{
    if (archive == nullptr || target == nullptr) return 0;
    const selvaro::RestoreReport report = selvaro::RestoreArchive(plat::PathFromAnsi(archive), plat::PathFromAnsi(target));
    if (report.damaged) return 0;
    // outFolder gets the target with a trailing slash, cut to 260 characters.
    selvaro::CopyOut(selvaro::WithSlash(target), outFolder, kOutFolder);
    return 1;
}
