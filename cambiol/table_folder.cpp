/*
 * Checks whether a folder can be listed, turns error numbers into text, lists table files and
 * copies one folder's table files into another. Before anything is copied over an existing file,
 * CopyTableFiles asks the caller. CopyTableFiles refills the lister it is given with the source's
 * *.tcc names, so whatever the lister held before is lost.
 */
#include "cambiol/table_folder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cambiol/cambiol_ids.h"
#include "cambiol/utilities.h"
#include "platform/base/cformat.h"
#include "platform/base/files.h"
#include "platform/rc/module.h"

int TestFolderAccess(const std::string& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A missing path returns its error number here, before the directory test is reached.
    if (error) return error.value();
    if (!std::filesystem::is_directory(status)) return ENOTDIR;
    // Opening the iterator is enough to learn whether the folder can be listed; no entry is read.
    std::filesystem::directory_iterator entries(folder, error);
    return error ? error.value() : 0;
}

std::string GetSystemErrorText(int errorNumber) {
    return errorNumber == 0 ? std::string() : std::generic_category().message(errorNumber);
}

void CTCCLister::List(const std::string& folder, const std::string& pattern) {
    // Each call replaces the previous list rather than adding to it.
    names_.clear();
    for (const plat::FileEntry& entry : plat::ListFolder(folder, pattern, plat::ListKind::kFiles))
        names_.push_back(entry.name);
}

void CTCCLister::ListReferenceTables() { List(FolderOfPath(tablePath_), "change_*.tcc"); }

CopyOutcome CopyTableFiles(CTCCLister& lister, const std::string& source, const std::string& destination,
                           const std::function<bool(const std::string& question)>& ask,
                           std::vector<std::string>* failed) {
    lister.List(source, "*.tcc");
    std::string existing;
    // Builds the question's list of names already in the destination, as " - a,\n - b".
    for (int i = 0; i < lister.GetCount(); ++i) {
        std::error_code error;
        // Whether the file is there, open elsewhere or not.
        if (!std::filesystem::exists(JoinFolderAndName(destination, lister.GetAt(i)), error)) continue;
        if (!existing.empty()) existing += ",\n";
        existing += " - " + lister.GetAt(i);
    }
    // When no file exists there yet, ask is never called and the copy goes ahead without a
    // question.
    if (!existing.empty() &&
        !ask(plat::FormatText(rc::LoadString(IDS_TABLES_EXIST), {destination, existing, destination, source})))
        return CopyOutcome::kRefused;
    bool all = true;
    for (int i = 0; i < lister.GetCount(); ++i) {
        const std::string& name = lister.GetAt(i);
        if (plat::CopyFileTo(JoinFolderAndName(source, name), JoinFolderAndName(destination, name), false)) {
            all = false;
            if (failed) failed->push_back(name);
        }
    }
    return all ? CopyOutcome::kCopied : CopyOutcome::kFailed;
}
