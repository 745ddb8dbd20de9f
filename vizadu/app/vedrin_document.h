// One open accounting file in the window model: the books (CVedrinDoc) read from the file through
// the file format and written back to it, under the document manager's New, Open and Close. The
// document holds its file under the suite's lock from the open on (a second program opens it for
// reading only) and saves it safely: previous-version copy, backup archives, the new file put in
// place only once complete.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/document.h"
#include "platform/ui/view.h"
#include "vizadu/lifecycle/books_file.h"
#include "vizadu/lifecycle/change_log.h"
#include "vizadu/lifecycle/description_file.h"
#include "vizadu/app/idle_work.h"
#include "vizadu/app/program_mode.h"

class CVedrinDoc;
struct Ecriture;

namespace vapp {

// The record this program adds to the file's save history: identification, version, language.
std::array<std::string, 3> SaveRecordOfThisProgram();

// Reads the file into the books; false, with the reason traced, when it cannot be read.
bool OpenBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode);
// Writes the books with this program's record in the save history, under the file's lock; the file
// is replaced only once the new one is complete. False, with the reason traced, when it could not be
// written or another program holds the file.
bool SaveBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode);

class VedrinDocument : public ui::Document, public AutoSavingDocument {
public:
    // workingDir gives the folder File-New proposes for a new file.
    explicit VedrinDocument(ProgramMode mode, std::function<std::string()> workingDir = {});
    ~VedrinDocument() override;

    CVedrinDoc& Doc() { return *doc_; }
    // Another program held the file at the open: its saves are refused.
    bool IsHeldElsewhere() const { return books_.IsReadOnly(); }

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
    // Writes the description file beside the books at path (the document's own when empty).
    bool WriteDescriptionFile(const std::string& path = {});

private:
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
};

// The document window's view until the presentation view takes its place: an empty white page.
class EmptyDocumentView : public ui::View {
public:
    void OnDraw(ui::DC& dc) override;
};

}  // namespace vapp
