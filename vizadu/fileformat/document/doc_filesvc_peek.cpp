/*
 * Opens an accounting file and reads only its settings into a new document. It then copies the
 * title, identity, merge data, versions, base currency, date range, account count and plan
 * languages into a PeekInfo. The block reader comes from the caller's factory when one is given,
 * and otherwise from the standard serializers. RelativePathTo writes one path relative to the
 * folder of another, using forward slashes, and gives an empty string when the two cannot be
 * related.
 */
#include "vizadu/fileformat/document/doc_filesvc_peek.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_blocks.h"

namespace {

// The value of an entry's standard field that marks a language as not standard.
constexpr std::int32_t kLangueSansStandard = -1;  // a plan language of the user's own

std::string AvecBarres(std::string path)
{
    // Backslashes become forward slashes, so that drive detection and std::filesystem treat
    // Windows-style paths the same way on every platform.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// "C:" at the start of a path, upper-cased; empty without a drive.
std::string Lecteur(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return {static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))), ':'};
    return {};
}

}  // namespace

bool PeekAccountingFile(const std::string& path, PeekInfo& out, const DocBlockReaderFactory& blocks)
{
    // out is reset first, so any false return leaves it at its defaults.
    out = PeekInfo{};
    auto doc = CVedrinDoc::CreateObject();
    if (!doc) return false;
    fileformat::ReadResult result;
    try {
        // Any std::exception raised while opening or reading the file makes the peek return false.
        plat::File file(path, plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad, plat::Archive::kBuffer1M);
        fileformat::ReadInput input;
        input.settingsOnly = true;
        // Without a factory, the standard reader is used with no after-password callback, so no
        // opening password is asked.
        input.bodyBlocks = blocks ? blocks(*doc)
                                  : fileformat::MakeDocBlockReader(*doc, fileformat::StandardDocBlocks(), {});
        fileformat::ReadFromArchive(ar, input, result);
    } catch (const std::exception&) {
        return false;
    }
    // A refused read, or one that stopped before the end, fails before anything is copied into
    // out.
    if (result.refusal != 0 || !result.endReached) return false;
    const OptionsFichier& options = doc->Options();
    out.titre = options.titre;
    out.identite = doc->Reglages().fichier.guid;
    out.fusion = result.header.merge;
    out.nbFusions = static_cast<int>(doc->Listes().fusions.GetCount());
    // sansCodesTVA is true when the kTVACodes flag is clear in the file options.
    out.sansCodesTVA = (options.options & OptionsFichier::kTVACodes) == 0;
    out.versionMajeure = result.state.major;
    out.versionMineure = result.state.minor;
    out.version = result.state.version;
    out.monnaieBase = doc->MonnaieBase();
    out.dateMin = options.dateMin;
    out.dateMax = options.dateMax;
    out.nbComptes = doc->Reglages().compteurs.nombreComptes;
    const DocLangues& langues = doc->Blocs().langues;
    out.plusieursLangues = langues.nombre > 1;
    out.langueCourante = langues.courante;
    // The count is clamped to the size of the entries array, so a language count read from the
    // file cannot index past it; a negative count gives 0.
    const int count = std::clamp(langues.nombre, 0, static_cast<int>(langues.entrees.size()));
    for (int i = 0; i < count; ++i)
        if (langues.entrees[static_cast<std::size_t>(i)].standard != kLangueSansStandard) out.languesStandard.push_back(i);
    return true;
}

std::string RelativePathTo(const std::string& target, const std::string& base)
{
    const std::string t = AvecBarres(target), b = AvecBarres(base);
    // Different drives, or a drive on only one of the two paths, give an empty result.
    if (Lecteur(t) != Lecteur(b)) return {};
    const std::filesystem::path to(t.substr(Lecteur(t).size())), from(b.substr(Lecteur(b).size()));
    // One absolute path and one relative path cannot be related, so the result is empty.
    if (to.is_absolute() != from.is_absolute()) return {};
    const std::filesystem::path relative =
        to.lexically_normal().lexically_relative(from.lexically_normal().parent_path());
    std::string text = relative.generic_string();
    // A leading "./" is removed when the result has one.
    if (text.rfind("./", 0) == 0) text.erase(0, 2);
    return text;
}
