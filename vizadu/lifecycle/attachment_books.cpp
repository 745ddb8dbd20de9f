// Attachment sets of entries, accounts and the file; their ZIP export.
#include "vizadu/lifecycle/attachment_books.h"

#include <minizip/zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/text.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/attachment_import.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/file_utils.h"
#include "vizadu/text/text_functions.h"

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

// Copies the list's pointers into a vector in list order, so the callers can walk entries and
// accounts with range-for loops. An empty list gives an empty vector.
template <class T>
std::vector<T*> Items(const PtrList* list)
{
    std::vector<T*> items;
    const int n = PtrListGetCount(list);
    for (int i = 0; i < n; ++i) items.push_back(PtrListItemAt<T>(list, i));
    return items;
}

// Makes a piece or account number fit inside a file name. Characters forbidden in file names
// become '_', and then the blanks at either end are trimmed.
std::string CleanFileText(std::string text)
{
    vizui::ReplaceInvalidFileChars(text, '_');
    vizui::TrimSpaces(text);
    return text;
}

// One file to export: its source and its name in the archive.
struct ZipItem {
    fs::path source;
    std::string name;
};

// Appends one ZipItem for each listed file of set id that has a stored path. Names that give no
// safe path are left out without notice, and an id that names no set adds nothing. name turns the
// stored name into the name the file gets in the archive.
void AddSet(const AttachmentFolder& folder, std::uint32_t id, const std::function<std::string(const std::string&)>& name,
            std::vector<ZipItem>& items)
{
    const CAttachmentSet* set = folder.Sets().Find(id);
    if (set == nullptr) return;
    for (std::size_t i = 0; i < set->fichiers.size(); ++i)
        if (const auto path = folder.StoredPath(id, i)) items.push_back({*path, name(set->fichiers[i])});
}

// Reads the whole source into memory, then writes it as one deflated entry. False when the source
// cannot be opened or the entry cannot be opened, written or closed.
bool AddToZip(zipFile zip, const ZipItem& item)
{
    std::ifstream in(item.source, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The archive name is converted from the ANSI to the OEM code page before it goes into the
    // archive.
    const std::string name = plat::AnsiToOem(item.name);
    zip_fileinfo info{};
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK)
        return false;
    // The entry is closed even after a failed write, so the archive stays consistent. The result
    // is true only when both the write and the close succeed.
    const bool written = zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

}  // namespace

// The view holds the document's set map and layout flag by reference. Changes made through it,
// such as AddFile or a layout conversion, therefore land in the document itself. The folder path
// comes from fileformat::AttachmentFolder(booksPath).
AttachmentFolder AttachmentsOf(CVedrinDoc& doc, const fs::path& booksPath)
{
    DocTVAPieces& pieces = doc.TVAPieces();
    return AttachmentFolder(pieces.piecesJointes, pieces.piecesModifiables, fileformat::AttachmentFolder(booksPath));
}

// Cheapest check first: the file's own set id, then the entries, then the accounts. An entry
// counts as soon as its id is non-zero, even if that set is empty or absent. An account counts
// only when its set exists and lists a file.
bool HaveAttachments(CVedrinDoc& doc)
{
    DocTVAPieces& pieces = doc.TVAPieces();
    if (pieces.jeuGeneral != 0) return true;
    const Vizadu* core = doc.GetVizadu();
    // Without the engine core, only the file's own set id can answer.
    if (core == nullptr) return false;
    for (const Ecriture* entry : Items<Ecriture>(&core->ecritures))
        if (entry->attachmentSet != 0) return true;
    for (const Compte* account : Items<Compte>(&core->comptes)) {
        const CAttachmentSet* set = account->attachmentSet ? pieces.piecesJointes.Find(account->attachmentSet) : nullptr;
        if (set != nullptr && !set->fichiers.empty()) return true;
    }
    return false;
}

void PurgeAttachments(CVedrinDoc& doc, bool all)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return;
    CAttachmentSetMap& sets = doc.TVAPieces().piecesJointes;
    // Handles one owner's id. With all, any set found is removed; otherwise only an empty one is.
    // Zeroing the id keeps the entry or account from naming a set that is gone.
    const auto purge = [&](std::uint32_t& id) {
        const CAttachmentSet* set = id != 0 ? sets.Find(id) : nullptr;
        if (set == nullptr || !(all || set->IsEmpty())) return;  // an id naming no set stays as it is
        sets.Remove(id);
        id = 0;
    };
    for (Ecriture* entry : Items<Ecriture>(&core->ecritures)) purge(entry->attachmentSet);
    for (Compte* account : Items<Compte>(&core->comptes)) purge(account->attachmentSet);
    // With all, RemoveAll also drops the sets that no entry or account names.
    if (all) sets.RemoveAll();
}

std::string MakeEntryZipName(std::int32_t date, const std::string& piece, const std::string& fileName)
{
    int year = 0, month = 0, day = 0;
    vizui::DayToDate(date, year, month, day);
    // Blanks become '_' only after CleanFileText has trimmed the ends, so just the inner blanks
    // are replaced. fileName itself is used as given.
    std::string part = CleanFileText(piece);
    for (char& c : part)
        if (c == ' ') c = '_';
    char head[32];
    // snprintf bounds the text to the buffer, so unusual date parts are cut short rather than
    // overrun it.
    std::snprintf(head, sizeof head, "%04d.%02d.%02d", year, month, day);
    return part.empty() ? std::string(head) + " - " + fileName : std::string(head) + " - " + part + " - " + fileName;
}

std::string MakeAccountZipName(const std::string& number, const std::string& fileName)
{
    // Only the account number is cleaned; fileName is kept as it is.
    return "Compte " + CleanFileText(number) + " - " + fileName;
}

ZipResult ExportAttachmentsToZip(CVedrinDoc& doc, const AttachmentFolder& folder, const fs::path& zipPath,
                                 const std::function<void(int percent)>& progress, std::string* error)
{
    // Every item is gathered before the archive is opened, so progress can be a share of the known
    // total. Order: entries, then accounts, then the file's own set.
    std::vector<ZipItem> items;
    // Without the engine core, only the file's own set is exported.
    if (const Vizadu* core = doc.GetVizadu()) {
        for (const Ecriture* entry : Items<Ecriture>(&core->ecritures))
            AddSet(folder, entry->attachmentSet,
                   [&](const std::string& name) { return MakeEntryZipName(entry->date, entry->piece, name); }, items);
        for (const Compte* account : Items<Compte>(&core->comptes))
            AddSet(folder, account->attachmentSet,
                   [&](const std::string& name) { return MakeAccountZipName(account->number, name); }, items);
    }
    // The file's own set gets a fixed prefix in front of each stored name.
    AddSet(folder, doc.TVAPieces().jeuGeneral, [](const std::string& name) { return "G\xE9n\xE9ral - " + name; }, items);

    // APPEND_STATUS_CREATE makes a new archive at zipPath rather than adding to an existing one.
    zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        if (error) *error = zipPath.string();
        return ZipResult::kCannotCreate;
    }
    std::size_t added = 0;
    for (const ZipItem& item : items) {
        std::error_code ec;
        // An error while checking counts the file as absent, and it is skipped without failing the
        // export.
        if (!fs::exists(item.source, ec)) continue;  // a missing file is not exported
        if (!AddToZip(zip, item)) {
            // The archive is closed before returning, so the entries already written stay
            // readable.
            zipClose(zip, nullptr);
            if (error) *error = item.name;
            return ZipResult::kAddFailed;
        }
        ++added;
        // Worked example: with 4 items, after the second one is added the report is 100 * 2 / 4 =
        // 50. items is never empty inside this loop, so the division is defined.
        if (progress) progress(static_cast<int>(100 * added / items.size()));
    }
    zipClose(zip, nullptr);
    return ZipResult::kDone;
}

}  // namespace lifecycle
