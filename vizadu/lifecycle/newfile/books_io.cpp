// Reading models and writing new accounting files through the file format.
#include "vizadu/lifecycle/newfile/books_io.h"

#include "platform/base/archive.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/lifecycle/books_file.h"
#include "vizadu/lifecycle/safe_save.h"
#include "vizadu/res/resource.h"

namespace newfile {

// Opening, buffering and reading all sit inside the try, so any exception thrown on the way is
// reported as false, just as a refused read is.
bool ChargeModele(CVedrinDoc& doc, const std::string& path, bool municipal, bool qm)
{
    try {
        plat::File file(plat::PathFromAnsi(path), plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad, plat::Archive::kBuffer1M);
        fileformat::DocRoad road;
        road.municipal = municipal;
        road.qmMode = qm;
        // modelLoad selects the model road of the reader, and no handler for erroneous entries is
        // given, so nothing is asked of the user during the read.
        road.modelLoad = true;
        road.warnErroneousEntries = nullptr;
        const fileformat::SerializeResult result = fileformat::Serialize(doc, ar, road);
        // Success needs three things at once: a kLoaded outcome, no refusal code, and a core in
        // the document; a read that reports kLoaded but leaves no core still gives false.
        return result.decision.outcome == fileformat::LoadOutcome::kLoaded && result.refusal == 0 &&
               doc.GetVizadu() != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

int EcritNouveauFichier(CVedrinDoc& doc, const std::string& path, std::string* errorText)
{
    lifecycle::BooksFile books;
    try {
        // The path is held before anything is written, so a file that another program holds is
        // answered with IDS_HELD_BY_ANOTHER and no write is tried.
        if (!books.Hold(plat::PathFromAnsi(path))) return IDS_HELD_BY_ANOTHER;
    } catch (const std::exception& e) {
        if (errorText != nullptr) *errorText = e.what();
        return lifecycle::kSaveFailed;
    }
    const int error = books.Replace(
        [&doc](plat::Archive& ar) {
            fileformat::DocRoad road;
            const fileformat::SerializeResult result = fileformat::Serialize(doc, ar, road);
            // An outcome other than kLoaded is raised as plat::Error carrying the message id, so
            // the store does not count as done.
            if (result.decision.outcome != fileformat::LoadOutcome::kLoaded)
                throw plat::Error("not written (message " + std::to_string(result.decision.message.id) + ")");
        },
        errorText);
    // The hold is released whatever Replace returned.
    books.Release();
    return error;
}

}  // namespace newfile
