// Open and save of an accounting file through the file format.
#include "vizadu/app/vedrin_document.h"

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/text/language_blocks.h"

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

bool SaveBooks(CVedrinDoc& doc, const std::string& path, ProgramMode mode)
{
    doc.Blocs().historique.programme = SaveRecordOfThisProgram();
    try {
        plat::ReplacingFile replacing(plat::PathFromAnsi(path));
        fileformat::SerializeResult result;
        {
            plat::Archive ar(replacing.GetFile(), plat::Archive::Mode::kStore);
            fileformat::DocRoad road = RoadOfMode(mode);
            result = fileformat::Serialize(doc, ar, road);
            ar.Close();
        }
        if (result.decision.outcome == fileformat::LoadOutcome::kLoaded) {
            replacing.Commit();
            return true;
        }
        TraceMessage("OnSaveDocument: %s not written (message %d)\n", path.c_str(), result.decision.message.id);
    } catch (const plat::Error& e) {
        TraceMessage("OnSaveDocument: %s: %s\n", path.c_str(), e.what());
    }
    return false;
}

VedrinDocument::VedrinDocument(ProgramMode mode) : mode_(mode), doc_(std::make_unique<CVedrinDoc>()) {}

VedrinDocument::~VedrinDocument() = default;

bool VedrinDocument::OnOpenDocument(const std::string& path)
{
    if (!OpenBooks(*doc_, path, mode_)) return false;
    SetTitle(std::string(plat::FileNamePart(path)));
    return true;
}

bool VedrinDocument::OnSaveDocument(const std::string& path)
{
    if (!SaveBooks(*doc_, path, mode_)) return false;
    SetModifiedFlag(false);
    return true;
}

void EmptyDocumentView::OnDraw(ui::DC& dc) { dc.FillSolidRect(dc.GetClipBox(), ui::Rgb(255, 255, 255)); }

}  // namespace vapp
