// Open and save of an accounting file through the file format.
#include "vizadu/app/vedrin_document.h"

#include <cctype>
#include <utility>
#include <functional>

#include "libquessa/paths.h"
#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "platform/base/cformat.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/base/files.h"
#include "platform/ui/dc.h"
#include "platform/ui/frame.h"
#include "platform/ui/services.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/backup_folder.h"
#include "vizadu/app/save_as_format.h"
#include "vizadu/app/install_folders.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/vat/vat_posting.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/fileformat/document/attachment_import.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/lifecycle/attachment_copy.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/lifecycle/change_log_events.h"
#include "vizadu/lifecycle/safe_save.h"
#include "vizadu/presentations/centre_totals.h"
#include "vizadu/presentations/entry_rates.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/newfile/fiduciary_save_warning.h"
#include "libquessa/selvaro/selvaro.h"
#include "libquessa/selvaro/selvaro_backup.h"
#include "vizadu/document/vat/rate_tables.h"
#include "vizadu/lifecycle/backup_archives.h"
#include "vizadu/lifecycle/backup_commands.h"
#include "vizadu/lifecycle/chart_checks.h"
#include "vizadu/lifecycle/close_document.h"
#include "vizadu/lifecycle/cloud_rate_table.h"
#include "vizadu/lifecycle/free_space.h"
#include "vizadu/fileformat/document/attachment_helpers.h"
#include "vizadu/lifecycle/previous_copy.h"
#include "vizadu/ui/lifecycle/chart_warning_dialogs.h"
#include "vizadu/ui/lifecycle/file_is_open_dialog.h"
#include "vizadu/ui/lifecycle/file_props_dialog.h"
#include "vizadu/ui/lifecycle/newer_file_dialog.h"
#include "vizadu/ui/newfile/format_save_dialog.h"
#include "vizadu/fileformat/blocks/file_props.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/engine/records/guid_value.h"
#include "platform/base/process.h"
#include "platform/ui/application.h"
#include "libquessa/paths.h"
#include "vizadu/ui/lifecycle/previous_version_dialog.h"
#include "vizadu/ui/lifecycle/save_again_dialog.h"
#include "vizadu/ui/newfile/new_file_road.h"

namespace vapp {

namespace {

constexpr int kStrInterfaceLanguageCode = 56032;  // "fr" in the program's own resources
// Message numbers of the program's resources, read through rc::LoadString; the open, the restore
// and the close questions show them.
constexpr int kFileIsEmpty = 41252;
constexpr int kOpenFailed = 61697;
constexpr int kNotAVedrinFile = 41381;
constexpr int kIsABackupArchive = 41382;
constexpr int kPreviousUnreadableToo = 41392;
constexpr int kNoPreviousVersionOf = 41353;
constexpr int kVersionRestored = 44231;
constexpr int kStrLanguageCode = 56019;      // "FRA": its first letter names the language
constexpr int kStrAttachmentsTitle = 56064;  // "Les pièces jointes"
constexpr unsigned kBackupOfUnsavedBooks = 41062;
constexpr unsigned kRestoreOverUnsavedBooks = 41063;
constexpr int kAskSaveChanges = 57699;       // "... au fichier\n\"%1\" ?"
constexpr int kAskSaveChangesShort = 61699;  // "Enregistrer les modifications apportées à %1 ?"
// First of the three texts of the save record that every write stamps into the books' history,
// before the version string and the interface language code.
constexpr char kProgramIdentification[] = "VDQ Linux";

// Only the municipal and QM flags of the mode reach the file format's road; every other option
// keeps its default unless a caller sets it, as the second-chance read and the anonymous copy do.
fileformat::DocRoad RoadOfMode(ProgramMode mode)
{
    fileformat::DocRoad road;
    road.municipal = mode.municipal;
    road.qmMode = mode.qm;
    return road;
}

}  // namespace

// The fixed order is identification, version string, language code; BooksWriter stores it before
// each write, so the file names the program that wrote it last.
std::array<std::string, 3> SaveRecordOfThisProgram()
{
    return {kProgramIdentification, vizui::GetVersionString(), rc::LoadString(kStrInterfaceLanguageCode)};
}

// Reads the file into doc and returns the file format's decision. A plat::Error from opening or
// reading becomes a give-up with kOpenFailed, and an empty file a give-up with kFileIsEmpty. newer
// may be null; when given, it is set only after a read took place, so an empty or unopenable file
// leaves it as the caller set it.
fileformat::LoadDecision LoadBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode, bool secondChance,
                                   bool* newer)
{
    try {
        plat::File file(plat::PathFromAnsi(path), plat::File::OpenMode::kRead);
        // An empty file holds nothing to read: the open reports it as empty.
        if (file.GetLength() == 0) return {fileformat::LoadOutcome::kGiveUp, {kFileIsEmpty, {}, {}, false}};
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        fileformat::DocRoad road = RoadOfMode(mode);
        // Tells the format that this read is of the previous version taken in after a failed read,
        // as LoadWithSecondChance passes it.
        road.secondChanceOpen = secondChance;
        const fileformat::SerializeResult result = fileformat::Serialize(doc, ar, road);
        if (newer != nullptr) *newer = result.newer;
        if (result.decision.outcome == fileformat::LoadOutcome::kLoaded)
            // Stored files hold entries whose computed rate claims the monthly tables: they and their
            // link runs get that rate as their own.
            pres::FixeCoursLiens(doc);
        else
            TraceMessage("OnOpenDocument: %s not read (message %d)\n", path.c_str(), result.decision.message.id);
        return result.decision;
    } catch (const plat::Error& e) {
        TraceMessage("OnOpenDocument: %s: %s\n", path.c_str(), e.what());
        return {fileformat::LoadOutcome::kGiveUp, {kOpenFailed, {}, {}, false}};
    }
}

// A plain yes or no with no second chance and no newer flag: any outcome but kLoaded, even one
// that offers a fallback, counts as failure. TakeOverAutosaveCopy reads candidate copies this way.
bool OpenBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    return LoadBooks(doc, path, mode, false).outcome == fileformat::LoadOutcome::kLoaded;
}

namespace {

// The writer of the books for the safe save; a document the file format refuses to write raises, so
// that nothing replaces the file.
std::function<void(plat::Archive&)> BooksWriter(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    // doc is captured by reference, so the writer may run only while those books live. The save
    // record goes into the history before the serialize, so it is part of what is written.
    return [&doc, path, mode](plat::Archive& ar) {
        doc.Blocs().historique.programme = SaveRecordOfThisProgram();
        fileformat::DocRoad road = RoadOfMode(mode);
        const fileformat::SerializeResult result = fileformat::Serialize(doc, ar, road);
        // Writing reports through the same LoadOutcome as reading: kLoaded means the books were
        // written.
        if (result.decision.outcome != fileformat::LoadOutcome::kLoaded)
            throw plat::Error(plat::FormatC("not written (message %d)", static_cast<int>(result.decision.message.id)));
    };
}

// 0 when written, else the message that says why not.
int SaveHeldBooks(CVedrinDoc& doc, lifecycle::BooksFile& books, const std::string& path, ProgramMode mode,
                  const CAppSettings& appSettings)
{
    // The file is held before anything is written; when another program holds it, the save stops
    // with IDS_HELD_BY_ANOTHER, which ReportSaveFailure shows with the file's name.
    if (!books.Hold(plat::PathFromAnsi(path))) {
        TraceMessage("OnSaveDocument: %s is held by another program (message %d)\n", path.c_str(),
                     IDS_HELD_BY_ANOTHER);
        return IDS_HELD_BY_ANOTHER;
    }
    // The safe save takes this file's backup folder, the automatic archives (on when autoArchive
    // is nonzero, with their count and interval in minutes), whether the tilde copy is skipped,
    // and the mode letter: 'c' for municipal, 'q' otherwise, the same letter SwapInPreviousVersion
    // gets.
    lifecycle::SaveSettings settings;
    settings.backupFolder = plat::PathFromAnsi(GetBackupFolder(path, appSettings).folder);
    settings.archives.enabled = appSettings.autoArchive != 0;
    settings.archives.count = appSettings.autoArchiveNb;
    settings.archives.intervalMinutes = appSettings.autoArchiveInt;
    settings.noTildaFile = appSettings.noTildaFile != 0;
    settings.modeLetter = mode.municipal ? 'c' : 'q';
    settings.nowFileTime = plat::FileTimeFromTime(plat::CurrentTime());
    // The file keeps each cost centre's totals and what it receives from the distribution codes.
    centres::CalculeTotauxStockage(doc);
    std::string cause;
    // 0 means written; cause only goes to the trace, the caller sees the message number alone.
    const int error = lifecycle::SafeSave(books, BooksWriter(doc, path, mode), settings, &cause);
    if (error != 0) TraceMessage("OnSaveDocument: %s not written (message %d) %s\n", path.c_str(), error, cause.c_str());
    return error;
}

}  // namespace

// A save outside any open document: a BooksFile of its own and default application settings, so
// none of the user's archive settings apply. True when SaveHeldBooks returned 0.
bool SaveBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    lifecycle::BooksFile books;
    return SaveHeldBooks(doc, books, path, mode, CAppSettings{}) == 0;
}

namespace {

// Event numbers of the change log, and the message shown when a multiple entry is still open at
// save time.
constexpr int kEventOpen = 12;
constexpr int kMsgMultipleEnCours = 43023;
constexpr int kEventOpenSos = 34;
constexpr int kEventSave = 10;
constexpr int kEventSaveAs = 11;

}  // namespace

// workingDir is only asked for by the new-file wizard and may be empty; settings may be null, then
// Settings() gives defaults. The books start empty, and the commands bound here reach this
// document's handlers.
VedrinDocument::VedrinDocument(ProgramMode mode, std::function<std::string()> workingDir, const CAppSettings* settings)
    : mode_(mode), workingDir_(std::move(workingDir)), doc_(std::make_unique<CVedrinDoc>()), settings_(settings)
{
    // The entry hooks belong to this doc_: every place that replaces doc_ calls WatchEntries
    // again, or the new books' entries would go unlogged and without their VAT lines.
    WatchEntries();
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // A file another program holds cannot be saved under its own name.
    OnUpdateCommandUI(ID_FILE_SAVE, [this](ui::CmdUI& ui) { ui.Enable(IsModified() && !IsHeldElsewhere()); });
    OnCommand(ID_SAUVEGARDER, [this] { OnFileBackup(); });
    OnCommand(ID_RESTITUER, [this] { OnFileRestore(); });
    OnCommand(ID_FILE_PROPS, [this] { OnFileProps(); });
}

// The modified state is the books' own; SetModifiedFlag keeps the framework's flag equal to it.
bool VedrinDocument::IsModified() const { return doc_->IsModified(); }

void VedrinDocument::SetModifiedFlag(bool modified)
{
    ui::Document::SetModifiedFlag(modified);
    doc_->SetModifiedFlag(modified);
}

void VedrinDocument::WatchEntries()
{
    // Each entry event of the entry road becomes a change log line through LogEntry; the hook
    // captures this, so the books must not outlive the document.
    doc_->EntryRoad().Hooks().journal = [this](int event, const Ecriture& entry) { LogEntry(event, entry); };
    // Typed entries with a VAT code are booked with their VAT lines.
    InstallePosteTVA(*doc_);
}

// One tab-separated line after the event: date as the books format it, debit account, credit
// account, piece, text, and the amount with the books' number of amount decimals.
void VedrinDocument::LogEntry(int event, const Ecriture& entry)
{
    std::string amount;
    MontantToCStringAssign(entry.amount, &amount, doc_->Formats().montant.decimals);
    log_.WriteLine(event, doc_->FormatDate(entry.date) + "\t" + entry.debitAccount + "\t" + entry.creditAccount + "\t" + entry.piece +
                              "\t" + entry.text.c_str() + "\t" + amount);
}

// An empty path means the document's current path. The description gets the program version and
// the previous year's dates taken from the path history read at open.
bool VedrinDocument::WriteDescriptionFile(const std::string& path)
{
    const std::filesystem::path books = plat::PathFromAnsi(path.empty() ? GetPathName() : path);
    lifecycle::DescriptionContext context;
    context.programVersion = vizui::GetVersionString();
    lifecycle::PreviousYearDates(history_, books, context.previousBegin, context.previousEnd);
    return lifecycle::WriteDescriptionFile(*doc_, books, history_, context);
}

// Runs before a save writes the books. An unnamed document or a save under the same name has
// nothing to copy and succeeds; otherwise the old file's attachment folder is copied to the one of
// path, and any result but kCopied stops the save.
bool VedrinDocument::CopyAttachmentsTo(const std::string& path)
{
    const std::string old = GetPathName();
    if (old.empty() || old == path) return true;
    lifecycle::AttachmentFolder folder = lifecycle::AttachmentsOf(*doc_, plat::PathFromAnsi(old));
    std::string cause;
    const auto result = lifecycle::CopyAttachmentFolder(folder, fileformat::AttachmentFolder(plat::PathFromAnsi(path)), 0, &cause);
    if (result == lifecycle::CopyResult::kCopied) return true;
    TraceMessage("OnSaveDocument: attachments of %s not copied: %s\n", path.c_str(), cause.c_str());
    return false;
}

// After a successful write: on save-as an open log moves to the new name; a log not open yet (new
// or unnamed books) is opened at path; a plain save keeps the open log. Then the save event, the
// description file and, with attachments, their conversion to subfolders.
void VedrinDocument::AfterSave(const std::string& path, bool saveAs)
{
    const std::filesystem::path books = plat::PathFromAnsi(path);
    if (saveAs && log_.IsOpen())
        log_.MoveWithDocument(books, false);
    else if (!log_.IsOpen())
        log_.Open(books, true);
    log_.WriteLine(saveAs ? kEventSaveAs : kEventSave, path);
    WriteDescriptionFile(path);
    if (lifecycle::HaveAttachments(*doc_)) lifecycle::AttachmentsOf(*doc_, books).ConvertToSubfolders();
}

// The QM mode makes a plain empty document; the other modes run the new-file wizard with the
// models folder, the working folder, the current year and the mode.
bool VedrinDocument::OnNewDocument()
{
    if (mode_.qm) return ui::Document::OnNewDocument();
    vizui::NouveauFichierDemande request;
    request.modelsFolder = InstallFolders::OfRunningProgram().GetModelsDir();
    request.workingDir = workingDir_ ? workingDir_() : std::string();
    request.currentYear = vizui::DayToYear(vizui::GetToday());
    request.municipal = mode_.municipal;
    auto books = std::make_unique<CVedrinDoc>();
    const vizui::NouveauFichierResultat made = vizui::RunNewFileWizard(request, *books);
    switch (made.issue) {
    // The wizard wrote a file: it goes through the full open, then the document takes its name.
    case vizui::NouveauFichierResultat::kFichierCree:
        if (!OnOpenDocument(made.chemin)) return false;
        SetPathName(made.chemin);
        return true;
    case vizui::NouveauFichierResultat::kBaseChargee:
        // Unnamed books: their first save asks for a name.
        doc_ = std::move(books);
        WatchEntries();
        SetModifiedFlag(true);
        return true;
    // A cancelled wizard or any other result leaves no new document.
    default: return false;
    }
}

VedrinDocument::~VedrinDocument() = default;

namespace {

// The text of a message of the file format, its nested messages filling the arguments it lacks.
std::string LoadMessageText(const fileformat::LoadMessage& message)
{
    // Nested messages fill only the places after the given arguments: with two arguments and three
    // nested messages, only the third nested message is used, as argument three. Each nested text
    // is built the same way, so nesting may go deeper.
    std::vector<std::string> args = message.args;
    for (std::size_t n = args.size(); n < message.nested.size(); ++n) args.push_back(LoadMessageText(message.nested[n]));
    return ui::FormatMessageText(rc::LoadString(message.id), args);
}

// Lower-case extension with its dot, taken from the name part only, so a dot in a folder name does
// not count: "Firm.VDQ-QM" gives ".vdq-qm", a name without a dot gives an empty text.
std::string ExtensionOf(const std::string& path)
{
    const std::string name(plat::FileNamePart(path));
    const auto dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// An attribute that cannot be read counts as not read-only.
bool HasReadOnlyAttribute(const std::filesystem::path& path)
{
    try {
        return plat::IsReadOnly(path);
    } catch (const plat::Error&) {
        return false;
    }
}

}  // namespace

// The municipal mode accepts only .nmc, the other modes .vdq and .vdq-qm. Any other extension is
// refused with a message: the mode's backup archive extension (.nk1 or .ck1) gets the note that it
// is a backup archive, everything else the note that it is no file of the program.
bool VedrinDocument::HasModeExtension(const std::string& path) const
{
    const std::string extension = ExtensionOf(path);
    if (mode_.municipal ? extension == ".nmc" : extension == ".vdq" || extension == ".vdq-qm") return true;
    const bool archive = extension == (mode_.municipal ? ".nk1" : ".ck1");
    ui::AfxMessageBox(rc::LoadString(archive ? kIsABackupArchive : kNotAVedrinFile),
                      ui::MB_OK | (archive ? ui::MB_ICONINFORMATION : 0u));
    return false;
}

// books_ keeps the opened file for the document's lifetime; an open that throws leaves a trace
// line and fails without a message.
bool VedrinDocument::HoldForOpen(const std::string& path)
{
    const auto file = plat::PathFromAnsi(path);
    try {
        books_ = lifecycle::BooksFile::Open(file);
    } catch (const plat::Error& e) {
        TraceMessage("OnOpenDocument: %s: %s\n", path.c_str(), e.what());
        return false;
    }
    // A file that is read-only for everybody opens read-only without a word; one that another
    // program holds asks first.
    if (!books_.IsReadOnly() || HasReadOnlyAttribute(file)) return true;
    TraceMessage(" OnOpenDocument: fileislocked = TRUE\n");
    // The question's owner is the first view, when the document has one.
    vizui::CFileIsOpenDlg held(Views().empty() ? nullptr : Views().front());
    held.SetFileName(std::string(plat::FileNamePart(path)));
    // Only the read-only answer keeps the open; any other answer releases the file and the open
    // fails.
    if (vizui::CFileIsOpenDlg::OpensReadOnly(held.DoModal())) return true;
    books_.Release();
    return false;
}

// OnOpenDocument calls it only for a file not opened read-only. A size that cannot be read ends
// the check; freeSpace_, when set, replaces the volume query.
void VedrinDocument::CheckFreeSpace(const std::string& path)
{
    TraceMessage("OnOpenDocument: 1\n");
    const auto file = plat::PathFromAnsi(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return;
    const std::filesystem::path root = lifecycle::VolumeRoot(file);
    // A volume whose room cannot be read is not judged: the open stays as it is.
    const std::optional<std::uint64_t> freeKB = freeSpace_ ? freeSpace_(root) : lifecycle::FreeSpaceKB(root);
    if (!freeKB) return;
    // The verdict weighs the free KiB against the file's size; a verdict with no message ends the
    // check quietly.
    const lifecycle::FreeSpaceVerdict verdict = lifecycle::JudgeFreeSpace(*freeKB, size);
    const int message = lifecycle::FreeSpaceMessage(verdict);
    if (message == 0) return;
    TraceMessage("OnOpenDocument: %s has %llu KiB free\n", root.string().c_str(), static_cast<unsigned long long>(*freeKB));
    std::string text = rc::LoadString(message);
    // The message's first %s gets the volume root, the second the free room as a byte size (KiB
    // times 1024); a text with fewer %s takes fewer values.
    for (const std::string& value : {root.string(), fileformat::FormatByteSize(static_cast<std::int64_t>(*freeKB) * 1024)})
        if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONWARNING);
    // Only kTooLittle makes the open read-only: the hold is released, and readOnlyForSpace_ makes
    // OnOpenDocument mark the books read-only and OnSaveDocument refuse a save under the same
    // name.
    if (verdict != lifecycle::FreeSpaceVerdict::kTooLittle) return;
    books_.Release();
    readOnlyForSpace_ = true;
}

// Reads the held file; on failure the file format's decision chooses between giving up, with or
// without a message, asking whether to fall back, and falling back at once to the previous
// version. The call repeats at most once, as the repeat has secondChance true and stops at any
// fallback.
bool VedrinDocument::LoadWithSecondChance(const std::string& path, bool secondChance)
{
    bool newer = false;
    const fileformat::LoadDecision decision = LoadBooks(*doc_, path, mode_, secondChance, &newer);
    if (decision.outcome == fileformat::LoadOutcome::kLoaded) return true;
    if (newer) {
        // The notice says it all; the open ends without a further message.
        vizui::CIncompatDlg notice([] {
            // The notice's action sends the update command to the main window, when there is one.
            if (ui::WinApp* app = ui::AfxGetApp(); app != nullptr && app->GetMainWnd() != nullptr)
                app->GetMainWnd()->SendMessage(ui::WM_COMMAND, ID_APP_UPDATE, 0);
        }, Views().empty() ? nullptr : Views().front());
        notice.DoModal();
        return false;
    }
    // kFallbackNow falls back without a question, kAskFallback on Yes; any other outcome shows its
    // message, if it has one, and the open ends.
    bool fallback = decision.outcome == fileformat::LoadOutcome::kFallbackNow;
    if (decision.outcome == fileformat::LoadOutcome::kAskFallback)
        fallback = ui::AfxMessageBox(LoadMessageText(decision.message), ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES;
    else if (decision.message.id != 0)
        ui::AfxMessageBox(LoadMessageText(decision.message), ui::MB_OK | ui::MB_ICONWARNING);
    if (!fallback) return false;
    // The previous version itself failed to read: it is not retried, and the message says so.
    if (secondChance) {
        ui::AfxMessageBox(rc::LoadString(kPreviousUnreadableToo), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // The previous version takes the unreadable file's place, which is kept as the previous
    // version in its turn, and is opened as the file.
    books_.Release();
    if (lifecycle::SwapInPreviousVersion(plat::PathFromAnsi(path), mode_.municipal ? 'c' : 'q') != 0) {
        ui::AfxMessageBox(rc::LoadString(lifecycle::kNoPreviousVersion), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    TraceMessage("OnOpenDocument: %s replaced by its previous version\n", path.c_str());
    // Fresh books with their hooks, so nothing of the failed read stays; the file is held anew
    // before the second read.
    doc_ = std::make_unique<CVedrinDoc>();
    WatchEntries();
    return HoldForOpen(path) && LoadWithSecondChance(path, true);
}

// Lists the archives of the file's backup folder, newest first, each with its name, size (0 when
// it cannot be read) and time, lets the user pick one and restores it over the file. False only
// when there is no archive or the dialog is not confirmed; label gets the chosen line for the
// change log.
bool VedrinDocument::RestoreFromArchive(const std::string& path, bool lostFile, std::string& label)
{
    const auto file = plat::PathFromAnsi(path);
    const std::string folder = GetBackupFolder(path, Settings()).folder;
    std::vector<vizui::BackupCopy> copies;
    for (const auto& archive : lifecycle::ListArchivesNewestFirst(plat::PathFromAnsi(folder))) {
        std::error_code error;
        const auto size = std::filesystem::file_size(archive, error);
        copies.push_back({archive.filename().string(), error ? 0 : size, plat::GetLastWriteTime(archive)});
    }
    if (copies.empty()) {
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(kNoPreviousVersionOf), {path}), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    vizui::COpenPrecedDlg choice(copies, path, lostFile, Views().empty() ? nullptr : Views().front());
    if (choice.DoModal() != ui::IDOK) return false;
    label = choice.ChosenLine();
    const auto archive = plat::PathFromAnsi(folder) / choice.Chosen().name;
    lifecycle::BooksFile target;
    int result = 0;
    try {
        // A file that does not exist gives an empty BooksFile, so a lost file can be restored
        // under its name; an open that throws leaves target empty too.
        target = std::filesystem::exists(file) ? lifecycle::BooksFile::Open(file) : lifecycle::BooksFile();
    } catch (const plat::Error&) {
    }
    // A read-only file must be held before it is written over; otherwise the restore is skipped
    // with IDS_CANNOT_WRITE_FILE.
    if (target.IsReadOnly() && !target.Hold(file)) result = IDS_CANNOT_WRITE_FILE;
    if (result == 0) result = lifecycle::RestoreArchive(archive, target);
    if (target.IsNewFile()) {
        // A lost file that could not be restored leaves no empty file behind.
        target.Release();
        std::error_code error;
        std::filesystem::remove(file, error);
    }
    // The hold ends in every case; OnOpenDocument holds the file again itself.
    target.Release();
    // The open goes on with the file as it now stands: restored, or untouched by a failed restore.
    if (result == IDS_CANNOT_READ_FILE)
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(IDS_CANNOT_READ_FILE), {archive.string()}), ui::MB_OK | ui::MB_ICONWARNING);
    else if (result == IDS_CANNOT_WRITE_FILE)
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(IDS_CANNOT_WRITE_FILE), {path}), ui::MB_OK | ui::MB_ICONWARNING);
    else
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(kVersionRestored), {choice.ChosenDate(), path}),
                          ui::MB_OK | ui::MB_ICONINFORMATION);
    // The result only tells whether an archive was chosen, not whether the restore succeeded.
    return true;
}

// Runs after each read, each dialog only when its check finds something: VAT codes whose accounts
// fail the check, groups naming themselves, which are repaired, and groups holding entries, which
// are converted. Each account line shows its number and title.
void VedrinDocument::RunChartChecks()
{
    ui::Window* owner = Views().empty() ? nullptr : Views().front();
    TraceMessage("DboxCheckTVACodes()\n");
    if (const std::vector<std::string> codes = lifecycle::CheckVatCodeAccounts(*doc_); !codes.empty())
        vizui::CWrnTVACodesDlg(codes, owner).DoModal();
    TraceMessage("DboxCheckPlanGrpEcritures()\n");
    const auto show = [&](const std::vector<Compte*>& accounts, int message) {
        if (accounts.empty()) return;
        std::vector<std::string> lines;
        for (Compte* account : accounts) lines.push_back(std::string(account->number) + "   " + account->GetTitre(doc_->GetVizadu()));
        vizui::CWrnGrpSelfDlg(lines, message, owner).DoModal();
    };
    show(lifecycle::RepairGroupsNamingThemselves(*doc_), lifecycle::kGroupsNamingThemselves);
    show(lifecycle::ConvertGroupsWithEntries(*doc_), lifecycle::kGroupsWithEntries);
}

// The order is: extension, an optional restore before the file is held, the hold, free room, path
// history, the read with its fallback, the autosave copy, the chart checks and the title. A
// read-only open returns before the change log opens, so nothing is logged beside a file held
// elsewhere.
bool VedrinDocument::OnOpenDocument(const std::string& path)
{
    TraceMessage("OnOpenDocument(\"%s\")\n", path.c_str());
    if (!HasModeExtension(path)) return false;
    std::string restoredLabel;
    // A restore request is used once: it is cleared before the restore runs, so a failed open does
    // not repeat it.
    if (restoreRequest_ != RestoreRequest::kNone) {
        const bool lostFile = restoreRequest_ == RestoreRequest::kLostFile;
        restoreRequest_ = RestoreRequest::kNone;
        if (!RestoreFromArchive(path, lostFile, restoredLabel)) return false;
    }
    if (!HoldForOpen(path)) return false;
    // Reset for each open; CheckFreeSpace may set it again.
    readOnlyForSpace_ = false;
    if (!books_.IsReadOnly()) CheckFreeSpace(path);
    // Any history of an earlier open is dropped before this file's is read.
    history_ = lifecycle::PathHistory();
    history_.ReadAtOpen(plat::PathFromAnsi(path));
    if (!LoadWithSecondChance(path, false)) return false;
    // An open counts as the last save for the close question about time spent unsaved.
    lastSaveTime_ = plat::FileTimeFromTime(plat::CurrentTime());
    lifecycle::ApplyCloudRateTableTweak(InstallFolders::OfRunningProgram().GetProgramDir());
    // After the read, since a copy matches only by the unique id of the books just read.
    TakeOverAutosaveCopy(path);
    RunChartChecks();
    SetTitle(std::string(plat::FileNamePart(path)));
    // Too little free room marks the books themselves read-only.
    if (readOnlyForSpace_) doc_->Etat().readOnly = 1;
    if (books_.IsReadOnly()) return true;
    log_.Open(plat::PathFromAnsi(path), true);
    // A restored open logs the chosen archive line and a pending restore note; the exchange clears
    // the note, so it is written once.
    if (!restoredLabel.empty()) log_.WriteLine(kEventOpenSos, restoredLabel);
    if (!restoreNote_.empty()) log_.WriteLine(lifecycle::kEventRestoreNote, std::exchange(restoreNote_, {}));
    log_.WriteLine(kEventOpen, lifecycle::OpenEventDetail());
    log_.WriteLine(lifecycle::kEventSeparator);
    // Sets of older files get their GUID, their files are renamed to it: the books are saved at once,
    // so that file and folder agree.
    if (lifecycle::AttachmentsOf(*doc_, plat::PathFromAnsi(path)).AssignMissingGuids()) {
        OnSaveDocument(path);
    }
    return true;
}

// Without application settings the defaults apply, one static object shared by every such
// document.
const CAppSettings& VedrinDocument::Settings() const
{
    static const CAppSettings defaults;
    return settings_ != nullptr ? *settings_ : defaults;
}

// Only with automatic archives on and a named file; the state goes to the file's backup folder.
// The modified flag is put back afterwards, so the books still count as unsaved.
void VedrinDocument::WriteUnsavedState()
{
    if (Settings().autoArchive == 0 || GetPathName().empty()) return;
    const std::string folder = GetBackupFolder(GetPathName(), Settings()).folder;
    const bool modified = IsModified();
    if (!lifecycle::WriteUnsavedStateArchive(plat::PathFromAnsi(folder), BooksWriter(*doc_, GetPathName(), mode_)))
        TraceMessage("SaveModified: the unsaved state of %s could not be written\n", GetPathName().c_str());
    SetModifiedFlag(modified);
}

bool VedrinDocument::SaveModified() { return AskBeforeClosing(false); }

bool VedrinDocument::AskBeforeClosing(bool noSecondQuestion)
{
    const std::string& path = GetPathName();
    ui::Window* owner = Views().empty() ? nullptr : Views().front();
    lifecycle::CloseState state;
    // Read-only only for a named file another program holds; an unnamed document must be saved
    // under a name.
    state.readOnly = IsHeldElsewhere() && !path.empty();
    state.mustSaveAs = path.empty();
    state.askTwice = Settings().onCloseAskTwice != 0;
    state.lastSaveFileTime = lastSaveTime_;
    state.nowFileTime = plat::FileTimeFromTime(plat::CurrentTime());
    // The name the questions show: the file's name, or the title of a document without one.
    const std::string shown = path.empty() ? GetTitle() : std::string(plat::FileNamePart(path));
    lifecycle::CloseHooks hooks;
    hooks.isModified = [this] { return IsModified(); };
    hooks.askSave = [&] {
        // Unnamed books and the QM mode get the short question, the others the one that names the
        // file.
        const int question = state.mustSaveAs || mode_.qm ? kAskSaveChangesShort : kAskSaveChanges;
        switch (ui::AfxMessageBox(ui::FormatMessageText(rc::LoadString(question), {shown}),
                                  ui::MB_YESNOCANCEL | ui::MB_ICONWARNING)) {
        case ui::IDYES: return lifecycle::SaveAnswer::kYes;
        case ui::IDNO: return lifecycle::SaveAnswer::kNo;
        default: return lifecycle::SaveAnswer::kCancel;
        }
    };
    hooks.save = [this] { return DoFileSave(); };
    hooks.askAgain = [&](const lifecycle::UnsavedDuration& duration) {
        vizui::CSaveAgainDlg again(GetFileTitlePart(path.c_str()), duration, owner);
        const int result = again.DoModal();
        return again.Answer(result);
    };
    // Close events are flushed at once; without an open log they are dropped.
    hooks.logEvent = [this](int event) {
        if (!log_.IsOpen()) return;
        log_.WriteLine(event);
        log_.Flush();
    };
    hooks.writeUnsavedState = [this] { WriteUnsavedState(); };
    const bool result = lifecycle::SaveModified(state, hooks, noSecondQuestion);
    TraceMessage("CVedrinDoc::SaveModified(), pathname = \"%s\" returning %d\n", path.c_str(), result ? 1 : 0);
    return result;
}

// Unmodified, read-only or unnamed books need no autosave and count as done. The copy goes next to
// the held file under the name MakeTmpName gives.
bool VedrinDocument::AutoSave()
{
    if (!IsModified() || books_.IsReadOnly() || GetPathName().empty()) return true;
    TraceMessage("AutoSave: %s\n", lifecycle::MakeTmpName(books_.Path()).c_str());
    return lifecycle::WriteAutosave(books_.Path(), BooksWriter(*doc_, GetPathName(), mode_));
}

void VedrinDocument::TakeOverAutosaveCopy(const std::string& path)
{
    // The copy is this file's only when it carries the file's unique id: names of several files of
    // a folder can meet (firm.vdq and firm.vdq-qm).
    auto copyDoc = std::make_unique<CVedrinDoc>();
    // Reads a candidate into copyDoc and compares the unique ids; books without an id never match.
    const auto sameFile = [&](const std::filesystem::path& copy) {
        const std::string& id = doc_->Blocs().textes.guid;
        return !id.empty() && OpenBooks(*copyDoc, copy.string(), mode_) && copyDoc->Blocs().textes.guid == id;
    };
    const auto file = plat::PathFromAnsi(path);
    // Only the kTakeOver finding goes on, and the books are replaced only when the take-over
    // reports IDS_BOOKS_RECOVERED.
    if (lifecycle::ExamineAutosave(file, books_.IsReadOnly(), sameFile) != lifecycle::AutosaveFound::kTakeOver) return;
    if (lifecycle::TakeOverAutosave(books_, [](const std::filesystem::path&) { return true; }) != IDS_BOOKS_RECOVERED)
        return;
    // copyDoc holds the copy that sameFile read last; it replaces the opened books and stays
    // modified, so the user decides whether to save it.
    doc_ = std::move(copyDoc);
    WatchEntries();
    SetModifiedFlag(true);
    ui::AfxMessageBox(ui::FormatMessageText(rc::LoadString(IDS_BOOKS_RECOVERED), {path}), ui::MB_OK | ui::MB_ICONINFORMATION);
    TraceMessage("Recovered %s\n", path.c_str());
}

// saveAs is true only for a named document written under another name; an unnamed document's first
// save counts as a plain save.
bool VedrinDocument::OnSaveDocument(const std::string& path)
{
    const bool saveAs = !GetPathName().empty() && GetPathName() != path;
    // The multiple entry being typed is not finished: what stands of it is written, and the books
    // stay modified so that its end is saved too.
    const bool multipleOpen = doc_->EntryRoad().GetStateMulti() != 0;
    if (multipleOpen) vizui::ErrorDialog(kMsgMultipleEnCours, 1);
    // saveError_ keeps the reason for ReportSaveFailure. After a read-only open for lack of room,
    // only a save under another name is allowed.
    saveError_ = 0;
    if (readOnlyForSpace_ && !saveAs) {
        saveError_ = IDS_FILE_READ_ONLY;
        return false;
    }
    // Attachments go first, so a failed copy leaves the books' file as it was.
    if (!CopyAttachmentsTo(path)) return false;
    saveError_ = SaveHeldBooks(*doc_, books_, path, mode_, Settings());
    if (saveError_ != 0) return false;
    // A successful save ends the free-space read-only state.
    readOnlyForSpace_ = false;
    SetModifiedFlag(false);
    lastSaveTime_ = plat::FileTimeFromTime(plat::CurrentTime());
    AfterSave(path, saveAs);
    if (multipleOpen) SetModifiedFlag(true);
    return true;
}

// Only the free-space refusal and the held-elsewhere refusal get their own message with the file's
// name; every other failure goes to the framework's report.
void VedrinDocument::ReportSaveFailure(const std::string& path)
{
    if (saveError_ != IDS_FILE_READ_ONLY && saveError_ != IDS_HELD_BY_ANOTHER) {
        ui::Document::ReportSaveFailure(path);
        return;
    }
    // The QM mode does not name its files.
    const std::string name = saveError_ == IDS_FILE_READ_ONLY && mode_.qm ? std::string() : std::string(plat::FileNamePart(path));
    ui::AfxMessageBox(plat::FormatText(rc::LoadString(saveError_), {name}), ui::MB_OK | ui::MB_ICONWARNING);
}

void VedrinDocument::OnFileSave()
{
    TraceMessage("OnFileSave\n");
    vizui::WarnFiduciarySave(*doc_, vizui::FiduciaryWarning::kSave);
    // The save counter in the books grows before the save, so it is written with it, whether or
    // not the save succeeds.
    ++doc_->Reglages().compteurs.enregistrements;
    DoFileSave();
}

void VedrinDocument::OnFileSaveAs()
{
    TraceMessage("OnFileSaveAs\n");
    vizui::WarnFiduciarySave(*doc_, vizui::FiduciaryWarning::kSave);
    // No format chosen ends the save-as.
    const std::optional<std::uint16_t> version = ChooseSaveAsFormat(*doc_, mode_.municipal);
    if (!version) return;
    // The municipal mode writes its own format and asks nothing more.
    if (!mode_.municipal) {
        // A refusal at the attachments question ends the save-as; the save-as counter grows only
        // when it goes on.
        if (!ConfirmAttachmentsDuplicated(*doc_, GetPathName(), *version)) return;
        ++doc_->Reglages().compteurs.enregistrementsSous;
    }
    // The chosen version applies only to this save and is reset to 0 afterwards, so later saves
    // write the normal format.
    doc_->Fichier().saveAsVersionNumber = *version;
    DoSave({}, true);
    doc_->Fichier().saveAsVersionNumber = 0;
}

namespace {

// First letter of the language code resource, handed to the backup library.
char BackupLanguageLetter() { return rc::LoadString(kStrLanguageCode).c_str()[0]; }

}  // namespace

void VedrinDocument::OnFileBackup()
{
    TraceMessage("OnFileBackup\n");
    SelvaroSetLang(BackupLanguageLetter());
    // Offers to save first, without the second question; a cancel ends the backup.
    if (!AskBeforeClosing(true)) return;
    // Books still unsaved need a Yes (No is the default) to be backed up as they stand on disk.
    if (IsModified() &&
        ui::AfxMessageBox(kBackupOfUnsavedBooks, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    const std::string& path = GetPathName();
    const std::string local = GetLocalRatesTableFilename(*doc_);
    std::error_code error;
    const std::vector<std::string> items =
        lifecycle::HaveAttachments(*doc_)
            ? lifecycle::BackupAttachmentItems(lifecycle::AttachmentsOf(*doc_, plat::PathFromAnsi(path)))
            : std::vector<std::string>();
    // The list gets the books' path, whether the local rate table exists and the attachment items
    // under their title; an empty list ends the backup.
    const std::string spec = lifecycle::BackupFileList(path, std::filesystem::exists(plat::PathFromAnsi(local), error),
                                                            items, rc::LoadString(kStrAttachmentsTitle));
    if (spec.empty()) return;
    char where[256] = "";
    int sentByMail = 0;
    // 0 means nothing was backed up. where receives the destination and sentByMail whether it went
    // by mail; the log records one or the other.
    if (BackupSave2(spec.c_str(), lifecycle::FolderOfBooks(path).c_str(), where, &sentByMail) == 0) return;
    if (!log_.IsOpen()) return;
    log_.WriteLine(lifecycle::kEventBackup, sentByMail != 0 ? std::string("via Email") : std::string(where));
    log_.Flush();
}

void VedrinDocument::OnFileRestore()
{
    TraceMessage("OnFileRestore\n");
    SelvaroSetLang(BackupLanguageLetter());
    if (IsModified() &&
        ui::AfxMessageBox(kRestoreOverUnsavedBooks, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    const std::string spec = lifecycle::RestoreFileList(GetPathName(), FileExtension(mode_));
    if (spec.empty()) return;
    // The document goes now, with no further question: nothing of it may be used afterwards.
    const ReopenRoutine reopen = reopen_;
    const std::string workingDir = Settings().workingDir;
    if (ui::DocTemplate* docTemplate = GetDocTemplate()) docTemplate->CloseDocument(*this);
    char restored[256] = "";
    // A restore that returns 0 ends here; otherwise the restored file's path, left in restored, is
    // reopened through the copied routine.
    if (BackupRestore(spec.c_str(), workingDir.c_str(), restored, 0) == 0) return;
    if (reopen) reopen(restored, restored);
}

namespace {

constexpr int kAskAnonymousCopy = 40977;
constexpr int kAnonymousCopyWritten = 40966;
constexpr int kInvalidFileName = 61696;
constexpr int kCannotStoreFile = 41228;
// The anonymous copy always takes this name in the folder of the books, or a bare name when the
// path has no folder.
constexpr char kAnonymousCopyName[] = "__Anonym.vdq";

}  // namespace

// Gathers the file's properties into the dialog's values; the dialog's buttons open the folder,
// show the format compatibility or write the anonymous copy.
void VedrinDocument::OnFileProps()
{
    TraceMessage("OnFileProps\n");
    const fileformat::FilePropsData data = fileformat::GetFileProps(*doc_);
    vizui::FilePropsValues values;
    values.creation = data.creation;
    values.chartChange = data.modifPlan;
    values.journalChange = data.modifEcritures;
    values.path = GetPathName();
    // The first two texts of the file properties are shown as user and company.
    values.user = data.textes[0];
    values.company = data.textes[1];
    values.exchangeState = doc_->ChartState().fiduciaire.etat;
    values.exchangeStateText = data.etatFiduciaire;
    values.boundaryText = data.dateFiduciaire;
    values.exchangeStamp = static_cast<std::uint32_t>(doc_->ChartState().fiduciaire.identifiant);
    GuidText(values.guidText, GuidValue{doc_->Reglages().fichier.guid});
    vizui::FilePropsActions actions;
    actions.openFolder = [](const std::string& path) { plat::ShowInFileManager(plat::PathFromAnsi(path)); };
    actions.compatibility = [this] { ShowCompatibility(); };
    actions.anonymousCopy = [this] { WriteAnonymousCopy(); };
    vizui::CPropsDlg(values, actions, mode_.municipal, Views().empty() ? nullptr : Views().front()).DoModal();
}

// The format dialog in view-only mode: it shows what each format keeps and saves nothing.
void VedrinDocument::ShowCompatibility()
{
    vizui::CFormatSaveDlg formats;
    formats.m_pDoc = doc_.get();
    formats.m_bViewOnly = 1;
    formats.DoModal();
}

// Asks first; the copy is written with the road's anonymise option, through the same replace as a
// save.
void VedrinDocument::WriteAnonymousCopy()
{
    if (ui::AfxMessageBox(rc::LoadString(kAskAnonymousCopy), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    const bool modified = IsModified();
    const std::string& path = GetPathName();
    const std::size_t slash = path.find_last_of("/\\");
    const std::string target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kAnonymousCopyName;
    lifecycle::BooksFile copy;
    int error = 0;
    std::string cause;
    // A name that cannot be held is reported as an invalid file name.
    if (!copy.Hold(plat::PathFromAnsi(target))) {
        error = kInvalidFileName;
    } else {
        // Written beside the file and put in place once complete, as every save is; the books' own
        // file and its previous version stay as they are.
        const int result = copy.Replace(
            [this, &target](plat::Archive& ar) {
                fileformat::DocRoad road = RoadOfMode(mode_);
                road.anonymise = true;
                const fileformat::SerializeResult written = fileformat::Serialize(*doc_, ar, road);
                if (written.decision.outcome != fileformat::LoadOutcome::kLoaded)
                    throw plat::Error(plat::FormatC("%s not written (message %d)", target.c_str(),
                                                    static_cast<int>(written.decision.message.id)));
            },
            &cause);
        if (result != 0) error = kCannotStoreFile;
    }
    copy.Release();
    if (error == 0) {
        ui::AfxMessageBox(ui::FormatMessageText(rc::LoadString(kAnonymousCopyWritten), {target}), ui::MB_OK | ui::MB_ICONINFORMATION);
    } else {
        TraceMessage("OnFileProps: %s not written %s\n", target.c_str(), cause.c_str());
        ui::AfxMessageBox(rc::LoadString(error), ui::MB_OK | ui::MB_ICONWARNING);
    }
    // The modified flag is put back, so writing the copy does not count as saving the books.
    SetModifiedFlag(modified);
}

// The page of a file when no view factory was given: the clip box is filled white.
void EmptyDocumentView::OnDraw(ui::DC& dc) { dc.FillSolidRect(dc.GetClipBox(), ui::Rgb(255, 255, 255)); }

}  // namespace vapp
