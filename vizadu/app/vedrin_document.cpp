// Open and save of an accounting file through the file format.
#include "vizadu/app/vedrin_document.h"

#include <ctime>
#include <functional>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "platform/base/cformat.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "platform/ui/services.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/backup_folder.h"
#include "vizadu/app/save_as_format.h"
#include "vizadu/app/install_folders.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/fileformat/document/attachment_import.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/lifecycle/attachment_copy.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/lifecycle/change_log_events.h"
#include "vizadu/lifecycle/safe_save.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/newfile/fiduciary_save_warning.h"
#include "vizadu/ui/newfile/new_file_road.h"

namespace vapp {

namespace {

constexpr int kStrInterfaceLanguageCode = 56032;  // "fr" in the program's own resources
constexpr char kProgramIdentification[] = "VDQ Linux";

fileformat::DocRoad RoadOfMode(ProgramMode mode)
{
    fileformat::DocRoad road;
    road.municipal = mode.municipal;
    road.qmMode = mode.qm;
    return road;
}

}  // namespace

std::array<std::string, 3> SaveRecordOfThisProgram()
{
    return {kProgramIdentification, vizui::GetVersionString(), rc::LoadString(kStrInterfaceLanguageCode)};
}

bool OpenBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    try {
        plat::File file(plat::PathFromAnsi(path), plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        fileformat::DocRoad road = RoadOfMode(mode);
        const fileformat::SerializeResult result = fileformat::Serialize(doc, ar, road);
        if (result.decision.outcome == fileformat::LoadOutcome::kLoaded) return true;
        TraceMessage("OnOpenDocument: %s not read (message %d)\n", path.c_str(), result.decision.message.id);
    } catch (const plat::Error& e) {
        TraceMessage("OnOpenDocument: %s: %s\n", path.c_str(), e.what());
    }
    return false;
}

namespace {

// The writer of the books for the safe save; a document the file format refuses to write raises, so
// that nothing replaces the file.
std::function<void(plat::Archive&)> BooksWriter(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    return [&doc, path, mode](plat::Archive& ar) {
        doc.Blocs().historique.programme = SaveRecordOfThisProgram();
        fileformat::DocRoad road = RoadOfMode(mode);
        const fileformat::SerializeResult result = fileformat::Serialize(doc, ar, road);
        if (result.decision.outcome != fileformat::LoadOutcome::kLoaded)
            throw plat::Error(plat::FormatC("not written (message %d)", static_cast<int>(result.decision.message.id)));
    };
}

// 0 when written, else the message that says why not.
int SaveHeldBooks(CVedrinDoc& doc, lifecycle::BooksFile& books, const std::string& path, ProgramMode mode)
{
    if (!books.Hold(plat::PathFromAnsi(path))) {
        TraceMessage("OnSaveDocument: %s is held by another program (message %d)\n", path.c_str(),
                     lifecycle::kHeldByAnother);
        return lifecycle::kHeldByAnother;
    }
    lifecycle::SaveSettings settings;
    settings.backupFolder = plat::PathFromAnsi(GetBackupFolder(path, CAppSettings{}).folder);
    settings.modeLetter = mode.municipal ? 'c' : 'q';
    settings.nowFileTime = plat::FileTimeFromTime(std::time(nullptr));
    std::string cause;
    const int error = lifecycle::SafeSave(books, BooksWriter(doc, path, mode), settings, &cause);
    if (error != 0) TraceMessage("OnSaveDocument: %s not written (message %d) %s\n", path.c_str(), error, cause.c_str());
    return error;
}

}  // namespace

bool SaveBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    lifecycle::BooksFile books;
    return SaveHeldBooks(doc, books, path, mode) == 0;
}

namespace {

constexpr int kEventOpen = 12;
constexpr int kMsgMultipleEnCours = 43023;
constexpr int kEventSave = 10;
constexpr int kEventSaveAs = 11;

}  // namespace

VedrinDocument::VedrinDocument(ProgramMode mode, std::function<std::string()> workingDir)
    : mode_(mode), workingDir_(std::move(workingDir)), doc_(std::make_unique<CVedrinDoc>())
{
    WatchEntries();
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // A file another program holds cannot be saved under its own name.
    OnUpdateCommandUI(ID_FILE_SAVE, [this](ui::CmdUI& ui) { ui.Enable(IsModified() && !IsHeldElsewhere()); });
}

bool VedrinDocument::IsModified() const { return doc_->IsModified(); }

void VedrinDocument::SetModifiedFlag(bool modified)
{
    ui::Document::SetModifiedFlag(modified);
    doc_->SetModifiedFlag(modified);
}

void VedrinDocument::WatchEntries()
{
    doc_->EntryRoad().Hooks().journal = [this](int event, const Ecriture& entry) { LogEntry(event, entry); };
}

void VedrinDocument::LogEntry(int event, const Ecriture& entry)
{
    std::string amount;
    MontantToCStringAssign(entry.amount, &amount, doc_->Formats().montant.decimals);
    log_.WriteLine(event, doc_->FormatDate(entry.date) + "\t" + entry.debitAccount + "\t" + entry.creditAccount + "\t" + entry.piece +
                              "\t" + entry.text + "\t" + amount);
}

bool VedrinDocument::WriteDescriptionFile(const std::string& path)
{
    const std::filesystem::path books = plat::PathFromAnsi(path.empty() ? GetPathName() : path);
    lifecycle::DescriptionContext context;
    context.programVersion = vizui::GetVersionString();
    lifecycle::PreviousYearDates(history_, books, context.previousBegin, context.previousEnd);
    return lifecycle::WriteDescriptionFile(*doc_, books, history_, context);
}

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
    default: return false;
    }
}

VedrinDocument::~VedrinDocument() = default;

bool VedrinDocument::OnOpenDocument(const std::string& path)
{
    try {
        books_ = lifecycle::BooksFile::Open(plat::PathFromAnsi(path));
    } catch (const plat::Error& e) {
        TraceMessage("OnOpenDocument: %s: %s\n", path.c_str(), e.what());
        return false;
    }
    history_ = lifecycle::PathHistory();
    history_.ReadAtOpen(plat::PathFromAnsi(path));
    if (!OpenBooks(*doc_, path, mode_)) return false;
    TakeOverAutosaveCopy(path);
    SetTitle(std::string(plat::FileNamePart(path)));
    if (books_.IsReadOnly()) return true;
    log_.Open(plat::PathFromAnsi(path), true);
    log_.WriteLine(kEventOpen, lifecycle::OpenEventDetail());
    log_.WriteLine(lifecycle::kEventSeparator);
    // Sets of older files get their GUID, their files are renamed to it: the books are saved at once,
    // so that file and folder agree.
    if (lifecycle::AttachmentsOf(*doc_, plat::PathFromAnsi(path)).AssignMissingGuids()) {
        OnSaveDocument(path);
    }
    return true;
}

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
    const auto sameFile = [&](const std::filesystem::path& copy) {
        const std::string& id = doc_->Blocs().textes.guid;
        return !id.empty() && OpenBooks(*copyDoc, copy.string(), mode_) && copyDoc->Blocs().textes.guid == id;
    };
    const auto file = plat::PathFromAnsi(path);
    if (lifecycle::ExamineAutosave(file, books_.IsReadOnly(), sameFile) != lifecycle::AutosaveFound::kTakeOver) return;
    if (lifecycle::TakeOverAutosave(books_, [](const std::filesystem::path&) { return true; }) != lifecycle::kRecovered)
        return;
    doc_ = std::move(copyDoc);
    WatchEntries();
    SetModifiedFlag(true);
    TraceMessage("Recovered %s (message %d)\n", path.c_str(), lifecycle::kRecovered);
}

bool VedrinDocument::OnSaveDocument(const std::string& path)
{
    const bool saveAs = !GetPathName().empty() && GetPathName() != path;
    // The multiple entry being typed is not finished: what stands of it is written, and the books
    // stay modified so that its end is saved too.
    const bool multipleOpen = doc_->EntryRoad().GetStateMulti() != 0;
    if (multipleOpen) vizui::ErrorDialog(kMsgMultipleEnCours, 1);
    saveError_ = 0;
    if (!CopyAttachmentsTo(path)) return false;
    saveError_ = SaveHeldBooks(*doc_, books_, path, mode_);
    if (saveError_ != 0) return false;
    SetModifiedFlag(false);
    AfterSave(path, saveAs);
    if (multipleOpen) SetModifiedFlag(true);
    return true;
}

void VedrinDocument::ReportSaveFailure(const std::string& path)
{
    if (saveError_ != lifecycle::kFileReadOnly && saveError_ != lifecycle::kHeldByAnother) {
        ui::Document::ReportSaveFailure(path);
        return;
    }
    // The QM mode does not name its files.
    const std::string name = saveError_ == lifecycle::kFileReadOnly && mode_.qm ? std::string() : std::string(plat::FileNamePart(path));
    ui::AfxMessageBox(plat::FormatText(rc::LoadString(saveError_), {name}), ui::MB_OK | ui::MB_ICONWARNING);
}

void VedrinDocument::OnFileSave()
{
    TraceMessage("OnFileSave\n");
    vizui::WarnFiduciarySave(*doc_, vizui::FiduciaryWarning::kSave);
    DoFileSave();
}

void VedrinDocument::OnFileSaveAs()
{
    TraceMessage("OnFileSaveAs\n");
    vizui::WarnFiduciarySave(*doc_, vizui::FiduciaryWarning::kSave);
    const std::optional<std::uint16_t> version = ChooseSaveAsFormat(*doc_, mode_.municipal);
    if (!version) return;
    doc_->Fichier().saveAsVersionNumber = *version;
    DoSave({}, true);
    doc_->Fichier().saveAsVersionNumber = 0;
}

void EmptyDocumentView::OnDraw(ui::DC& dc) { dc.FillSolidRect(dc.GetClipBox(), ui::Rgb(255, 255, 255)); }

}  // namespace vapp
