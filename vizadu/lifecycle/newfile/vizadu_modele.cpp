// Listing and reading the models of accounting files.
#include "vizadu/lifecycle/newfile/vizadu_modele.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/model_definitions.h"
#include "vizadu/text/language_blocks.h"

namespace newfile {

namespace {

// The codes IsCodeLangueStandard accepts.
constexpr const char* kLanguesStandard[] = {"FRA", "DEU", "ENG"};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // Searching resumes after the inserted text, so a replacement is never scanned again. For
    // example, "%NBCOMPTES% comptes" with "120" gives "120 comptes".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

bool LitInfosModele(const std::string& path, InfosModele& out, bool municipal, bool qm)
{
    CVedrinDoc doc;
    if (!ChargeModele(doc, path, municipal, qm)) return false;
    out.titre = doc.Options().titre;
    out.definitions = doc.Blocs().fichier.definitions;
    // A model counts as without VAT when its options lack the VAT-codes bit.
    out.sansTVA = (doc.Options().options & OptionsFichier::kTVACodes) == 0 ? 1 : 0;
    out.avecExemples = vedrin_ecritures_nombre(doc.GetVizadu()) > 0 ? 1 : 0;
    const DocLangues& langues = doc.Blocs().langues;
    out.multilingue = langues.nombre > 1 ? 1 : 0;
    out.langues.clear();
    // The count is bounded by the entries actually present. For example, nombre 3 with two entries
    // gives indices [0, 1]. The list holds positions, not language identifiers.
    const int count = std::clamp(langues.nombre, 0, static_cast<int>(langues.entrees.size()));
    for (int i = 0; i < count; ++i) out.langues.push_back(static_cast<std::uint16_t>(i));
    out.nombreComptes = vedrin_liste_nombre(&doc.GetVizadu()->comptes);
    return true;
}

CVizaduModele::CVizaduModele(std::string fileName, std::string title, std::string definitions, int withoutVat,
                             int withExamples, int multilingual, std::vector<std::uint16_t> languages, int accounts)
    : m_langues(std::move(languages)), m_nomFichier(std::move(fileName)), m_titre(std::move(title)),
      m_definitions(std::move(definitions)), m_sansTVA(withoutVat), m_avecExemples(withExamples),
      m_multilingue(multilingual), m_nombreComptes(accounts)
{
}

void CVizaduModele::LitJournauxModele()
{
    const DefinitionsModele definitions = LitDefinitionsModele(m_definitions);
    // Pairs each definitions key with the member it fills.
    const std::pair<const char*, std::string*> fields[] = {
        {kCleJournalAvecTVA, &m_journalAvecTVA}, {kCleJournalAvecTVANew, &m_journalAvecTVANew},
        {kCleJournalSansTVA, &m_journalSansTVA}, {kCleJournalSAN, &m_journalSAN},
        {kCleUseAltTVACode, &m_useAltTVACode},   {kCleJournalNom, &m_journalNom},
    };
    for (const auto& [key, field] : fields)
        if (const auto found = definitions.cles.find(key); found != definitions.cles.end()) *field = found->second;
}

bool CVizaduModele::HasLangue(int index) const
{
    // A negative index never matches, since every stored entry is unsigned.
    return std::find(m_langues.begin(), m_langues.end(), index) != m_langues.end();
}

bool CVizaduModele::IsCodeLangueStandard(const std::string& code)
{
    return std::find(std::begin(kLanguesStandard), std::end(kLanguesStandard), code) != std::end(kLanguesStandard);
}

std::string ExtensionMode(bool municipal, bool qm)
{
    if (municipal) return ".nmc";
    return qm ? ".vdq-qm" : ".vdq";
}

int NumeroTriModele(const std::string& fileName)
{
    // Without "_" the model sorts after any numbered one.
    const auto underscore = fileName.find('_');
    if (underscore == std::string::npos) return 9999;
    int number = 0;
    // Reads digits up to the first non-digit, capping at 1000000 each step. "FRA_12abc" gives 12;
    // "FRA_x" gives 0.
    for (auto i = underscore + 1; i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9'; ++i)
        number = std::min(number * 10 + (fileName[i] - '0'), 1000000);
    return number;
}

ListeModelesType ListeModeles(const std::string& folder, bool municipal, bool qm)
{
    const std::string extension = ExtensionMode(municipal, qm);
    std::vector<std::string> names;
    std::error_code error;
    // Any error, including an unreadable folder, ends the scan with the names found so far.
    for (std::filesystem::directory_iterator it(plat::PathFromAnsi(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = plat::AnsiFromPath(it->path().filename());
        // A name must be longer than the extension and end with it, so a file named only ".vdq" is
        // skipped.
        if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
            it->is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());  // the system gives no order; the file names then break ties
    ListeModelesType models;
    for (const std::string& name : names) {
        InfosModele info;
        // Models that cannot be loaded are left out of the list.
        if (!LitInfosModele((plat::PathFromAnsi(folder) / plat::PathFromAnsi(name)).string(), info, municipal, qm)) continue;
        // Without a title, the file name minus its extension is shown.
        std::string title = info.titre.empty() ? name.substr(0, name.size() - extension.size()) : info.titre;
        std::string definitions = ReplaceAll(info.definitions, "%NBCOMPTES%", plat::FormatC("%d", info.nombreComptes));
        models.push_back(std::make_shared<CVizaduModele>(name, std::move(title), std::move(definitions), info.sansTVA,
                                                         info.avecExemples, info.multilingue, info.langues,
                                                         info.nombreComptes));
    }
    // stable_sort keeps the alphabetical order from above among models with the same number.
    std::stable_sort(models.begin(), models.end(), [](const auto& a, const auto& b) {
        return NumeroTriModele(a->m_nomFichier) < NumeroTriModele(b->m_nomFichier);
    });
    return models;
}

std::string TitreModelePourLangue(const CVizaduModele& model, int languageIndex)
{
    std::string title = model.m_titre;
    vizui::ApplyTextLanguage(title, languageIndex, -1);
    return title;
}

bool ModeleOffert(const CVizaduModele& model, int languageIndex, const std::string& code)
{
    const std::string& name = model.m_nomFichier;
    // A model is offered for its own language code or when its name starts with "AA".
    if (name.rfind(code, 0) != 0 && name.rfind("AA", 0) != 0) return false;
    // A title holding nothing for the language hides the model.
    if (TitreModelePourLangue(model, languageIndex).empty()) return false;
    return model.m_multilingue == 0 || model.HasLangue(languageIndex);
}

bool LangueOfferte(const ListeModelesType& models, const std::string& code, bool municipal)
{
    if (municipal && code == "ENG") return false;
    if (code.rfind("AA", 0) == 0) return true;
    // With at least one model, a standard code is offered even if no file name starts with it.
    if (!models.empty() && CVizaduModele::IsCodeLangueStandard(code)) return true;
    return std::any_of(models.begin(), models.end(), [&](const auto& m) { return m->m_nomFichier.rfind(code, 0) == 0; });
}

std::string TexteModeleOffert(const CVizaduModele& model, int languageIndex, const std::string& multilingualLabel)
{
    std::string text = TitreModelePourLangue(model, languageIndex);
    if (model.m_multilingue != 0) {
        int languages = 0;
        // Counts how many of the first three language letters FilterLanguageBlocks accepts on a
        // fresh copy of the title. The label is added only when more than one does.
        for (int i = 0; i < 3; ++i) {
            std::string only = model.m_titre;
            if (vizui::FilterLanguageBlocks(only, vizui::LanguageLetter(i), 0)) ++languages;
        }
        if (languages > 1) text += " " + multilingualLabel;
    }
    return text;
}

}  // namespace newfile
