// Open and save of an accounting file through the file format.
#include "vizadu/app/vedrin_document.h"

#include <ctime>
#include <functional>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/backup_folder.h"
#include "vizadu/app/install_folders.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/lifecycle/safe_save.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/language_blocks.h"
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
            throw plat::Error("not written (message " + std::to_string(result.decision.message.id) + ")");
    };
}

bool SaveHeldBooks(CVedrinDoc& doc, lifecycle::BooksFile& books, const std::string& path, ProgramMode mode)
{
    if (!books.Hold(plat::PathFromAnsi(path))) {
        TraceMessage("OnSaveDocument: %s is held by another program (message %d)\n", path.c_str(),
                     lifecycle::kHeldByAnother);
        return false;
    }
    lifecycle::SaveSettings settings;
    settings.backupFolder = plat::PathFromAnsi(GetBackupFolder(path, CAppSettings{}).folder);
    settings.modeLetter = mode.municipal ? 'c' : 'q';
    settings.nowFileTime = plat::FileTimeFromTime(std::time(nullptr));
    std::string cause;
    const int error = lifecycle::SafeSave(books, BooksWriter(doc, path, mode), settings, &cause);
    if (error == 0) return true;
    TraceMessage("OnSaveDocument: %s not written (message %d) %s\n", path.c_str(), error, cause.c_str());
    return false;
}

}  // namespace

bool SaveBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    lifecycle::BooksFile books;
    return SaveHeldBooks(doc, books, path, mode);
}

VedrinDocument::VedrinDocument(ProgramMode mode, std::function<std::string()> workingDir)
    : mode_(mode), workingDir_(std::move(workingDir)), doc_(std::make_unique<CVedrinDoc>())
{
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
    if (!OpenBooks(*doc_, path, mode_)) return false;
    TakeOverAutosaveCopy(path);
    SetTitle(std::string(plat::FileNamePart(path)));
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
    SetModifiedFlag(true);
    TraceMessage("Recovered %s (message %d)\n", path.c_str(), lifecycle::kRecovered);
}

bool VedrinDocument::OnSaveDocument(const std::string& path)
{
    if (!SaveHeldBooks(*doc_, books_, path, mode_)) return false;
    SetModifiedFlag(false);
    return true;
}

void EmptyDocumentView::OnDraw(ui::DC& dc) { dc.FillSolidRect(dc.GetClipBox(), ui::Rgb(255, 255, 255)); }

}  // namespace vapp
