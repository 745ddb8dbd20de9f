// One open accounting file in the window model: the books (CVedrinDoc) read from the file through
// the file format and written back to it, under the document manager's New, Open and Close. The
// document holds its file under the suite's lock from the open on (a second program opens it for
// reading only) and saves it safely: previous-version copy, backup archives, the new file put in
// place only once complete.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/document.h"
#include "platform/ui/view.h"
#include "vizadu/fileformat/reader/load_errors.h"
#include "vizadu/lifecycle/books_file.h"
#include "vizadu/lifecycle/change_log.h"
#include "vizadu/lifecycle/description_file.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/idle_work.h"
#include "vizadu/app/program_mode.h"

class CVedrinDoc;
struct Ecriture;

namespace vapp {

// The record this program adds to the file's save history: identification, version, language.
std::array<std::string, 3> SaveRecordOfThisProgram();

// Reads the file into the books: loaded, or what the file format makes of the failure (give up, or
// open the previous version, asked or not); secondChance reads the previous version in the file's place.
// newer, when given, receives whether the file was written by a newer program version.
fileformat::LoadDecision LoadBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode, bool secondChance,
                                   bool* newer = nullptr);
// Reads the file into the books; false, with the reason traced, when it cannot be read.
bool OpenBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode);
// Writes the books with this program's record in the save history, under the file's lock; the file
// is replaced only once the new one is complete. False, with the reason traced, when it could not be
// written or another program holds the file.
bool SaveBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode);

class VedrinDocument : public ui::Document, public AutoSavingDocument {
public:
    // workingDir gives the folder File-New proposes for a new file; settings are the program's (the
    // defaults when null): backup archives, NoTildaFile, the second close question.
    explicit VedrinDocument(ProgramMode mode, std::function<std::string()> workingDir = {},
                            const CAppSettings* settings = nullptr);
    ~VedrinDocument() override;

    CVedrinDoc& Doc() { return *doc_; }
    // Another program held the file at the open, or its volume had too little room for changes:
    // its saves are refused.
    bool IsHeldElsewhere() const { return books_.IsReadOnly(); }
    // How the open reads the room left on a volume, in KiB (none when it cannot be read); the
    // volume's own free space unless set.
    using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::filesystem::path& root)>;
    void SetFreeSpaceQuery(FreeSpaceQuery query) { freeSpace_ = std::move(query); }

    // File-New: the new-file wizard makes the file from a model, which is then opened, or takes the
    // books of an existing file as new unnamed books. The QM mode makes its new files from its
    // command line instead.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // A save while a multiple entry is being typed says that its end is not saved yet and leaves the
    // books modified.
    bool OnSaveDocument(const std::string& path) override;
    // A read-only target and a file another program holds are named in their own messages.
    void ReportSaveFailure(const std::string& path) override;
    // The next open first restores a copy of the file's backup folder chosen by the user (Open SOS);
    // for a lost file without asking before the file is replaced.
    enum class RestoreRequest { kNone, kOpenSos, kLostFile };
    void RequestRestore(RestoreRequest request) { restoreRequest_ = request; }
    // The text the change log of the next open receives as "Restitution" (a restored backup).
    void SetRestoreNote(std::string note) { restoreNote_ = std::move(note); }
    // How a file restored from a backup archive is opened: the program's open routine, with the note.
    using ReopenRoutine = std::function<void(const std::string& path, const std::string& note)>;
    void SetReopenAfterRestore(ReopenRoutine reopen) { reopen_ = std::move(reopen); }

    // "Sauvegarder..." (32886): the save question, then the file and its companions to a backup
    // archive of the user's choice, recorded in the change log.
    void OnFileBackup();
    // "Restituer..." (32887): closes the document, restores a backup archive of the user's choice
    // into the file's folder and opens the restored file. The document is gone afterwards.
    void OnFileRestore();
    // The questions before a modified document closes: save or not, then, for a user who declined
    // after two minutes or more of work, the second question; a document closed without saving
    // leaves its unsaved state in "Autosav.bak" of the backup folder and event 37 or 38 in the log.
    bool SaveModified() override;
    // The books keep the modified flag: what the entry road or a dialog changes in them shows in the
    // close question, the autosave and the Save command.
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    // The idle-time autosave: unsaved changes of a writable document go to the hidden copy beside
    // the file. True when there was nothing to write or the copy was written.
    bool AutoSave() override;
    // The change log's lines written since the last idle pass go out to its file.
    void FlushChangeLog() { log_.Flush(); }
    lifecycle::CRegistreLog& ChangeLog() { return log_; }
    // "Propriétés" (32848): the file-properties dialog over the books and the file.
    void OnFileProps();
    // Writes the description file beside the books at path (the document's own when empty).
    bool WriteDescriptionFile(const std::string& path = {});

private:
    const CAppSettings& Settings() const;
    // The mode's document extension; another one is refused with its message.
    bool HasModeExtension(const std::string& path) const;
    // Takes the file for the document; a file another program holds asks whether to open it for
    // reading only. False when it cannot be opened or the user declined.
    bool HoldForOpen(const std::string& path);
    // Before a writable open: too little room on the file's volume is announced and, when a save
    // could not fit, the file is let go so that the open goes on for reading only.
    void CheckFreeSpace(const std::string& path);
    // Loads the books; an unreadable file, when the user agrees or the format asks for it, swaps
    // places with its previous version, which is then loaded. False when nothing could be loaded.
    bool LoadWithSecondChance(const std::string& path, bool secondChance);
    // The checks of the chart every open runs: incorrect VAT-code accounts are reported, group accounts
    // naming themselves or carrying entries repaired in memory and reported.
    void RunChartChecks();
    // Restores the copy the user chooses onto the file; label receives the copy's line. False when
    // there is no copy or the user cancelled.
    bool RestoreFromArchive(const std::string& path, bool lostFile, std::string& label);
    // The save question and, unless noSecondQuestion, the second one; true when the document may go.
    bool AskBeforeClosing(bool noSecondQuestion);
    // The books as they stand, written to "Autosav.bak" of the backup folder when archives are on.
    void WriteUnsavedState();
    // A newer autosave copy of this file left by a program that ended without saving replaces the
    // books just read, and then the file, marked modified.
    void TakeOverAutosaveCopy(const std::string& path);

    // The attached files follow a save under a new name; false, with the reason traced, when they
    // could not.
    bool CopyAttachmentsTo(const std::string& path);
    // After a save: the change log follows the file and records the save, the description file is
    // rewritten and the attachments folder takes the layout of the written format.
    void AfterSave(const std::string& path, bool saveAs);
    // Logs the entries the books store, delete or change into the change log.
    void WatchEntries();
    void LogEntry(int event, const Ecriture& entry);

    // The file-properties dialog's actions: the formats older programs read, shown only, and the
    // anonymised copy "__Anonym.vdq" beside the file, written without touching the books' own file,
    // path or modified state.
    void ShowCompatibility();
    void WriteAnonymousCopy();

    // Save and Save As remind the fiduciary's copy of an exchange that it does not go back to the
    // client; Save As then asks the file format, then the name.
    void OnFileSave();
    void OnFileSaveAs();

    ProgramMode mode_;
    int saveError_ = 0;  // why the last save failed, 0 none
    std::function<std::string()> workingDir_;
    std::unique_ptr<CVedrinDoc> doc_;
    lifecycle::BooksFile books_;
    lifecycle::CRegistreLog log_;
    lifecycle::PathHistory history_;
    const CAppSettings* settings_;
    std::int64_t lastSaveTime_ = 0;  // file time of the last save or of the open
    RestoreRequest restoreRequest_ = RestoreRequest::kNone;
    std::string restoreNote_;
    ReopenRoutine reopen_;
    FreeSpaceQuery freeSpace_;
    bool readOnlyForSpace_ = false;  // opened for reading only for lack of room on the volume
};

// The document window's view until the presentation view takes its place: an empty white page.
class EmptyDocumentView : public ui::View {
public:
    void OnDraw(ui::DC& dc) override;
};

}  // namespace vapp
