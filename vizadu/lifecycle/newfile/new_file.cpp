// The creation of a new accounting file from a model.
#include "vizadu/lifecycle/newfile/new_file.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/model_content.h"
#include "vizadu/lifecycle/newfile/model_definitions.h"
#include "vizadu/lifecycle/newfile/vat_setup.h"
#include "vizadu/lifecycle/newfile/vizadu_modele.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/language_blocks.h"

namespace newfile {

namespace {

constexpr std::uint32_t kOptionAncienne = 0x10000;
constexpr std::uint32_t kOptionNouvelle = 0x20000;
constexpr const char* kCopieImpossible =
    "Erreur fatale dans, avisez Corvant SA.\nIl faut probablement r\xE9installer le logiciel.\nErreur num\xE9ro %d.\nSource; %s\nDest: %s";

// The carry-forward text, in the file's language, replaces the last usage text; usages is expected
// to hold at least one text.
void SetTexteVirementResultat(CVedrinDoc& doc, int language)
{
    std::string text = rc::LoadString(IDS_CARRY_FORWARD_TEXT);
    vizui::ApplyTextLanguage(text, language, -1);
    doc.Blocs().textes.usages.back() = text;
}

void ShowMessage(const MessageCreation& message, const std::string& text)
{
    if (message) message(text);
}

// The document's entry date brought into the period.
void DateCouranteDansPeriode(CVedrinDoc& doc)
{
    OptionsFichier& options = doc.Options();
    // The entry date is pulled inside the period, so a date before dateMin becomes dateMin; the
    // period bounds must already be set, with dateMin not after dateMax.
    options.dateSaisie = std::clamp(options.dateSaisie, options.dateMin, options.dateMax);
}

}  // namespace

ReponsesNouveauFichier ReponsesDuModele(CVizaduModele& model)
{
    // The model's journals are read first, so the m_ fields copied below are filled in. Answers
    // not taken from the model (period, title, folder, VAT choices) stay at their defaults.
    model.LitJournauxModele();
    ReponsesNouveauFichier answers;
    answers.modeleFichier = model.m_nomFichier;
    answers.sansTVA = model.m_sansTVA;
    answers.journalAvecTVA = model.m_journalAvecTVA;
    answers.journalAvecTVANew = model.m_journalAvecTVANew;
    answers.journalSansTVA = model.m_journalSansTVA;
    answers.journalSAN = model.m_journalSAN;
    answers.useAltTVACode = model.m_useAltTVACode;
    answers.journalNom = model.m_journalNom;
    return answers;
}

std::string CheminNouveauFichier(const std::string& folder, const std::string& name, bool municipal, bool qm)
{
    std::string path = folder;
    // A '/' is added unless the folder is empty or already ends in '/' or '\\'.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + name + ExtensionMode(municipal, qm);
}

ResultatCreation CreeDepuisModele(CVedrinDoc& doc, const std::string& modelsFolder, const ReponsesNouveauFichier& answers,
                                  const MessageCreation& message)
{
    ResultatCreation result;
    std::string modelPath = modelsFolder;
    if (!modelPath.empty() && modelPath.back() != '/' && modelPath.back() != '\\') modelPath += '/';
    modelPath += answers.modeleFichier;
    const std::string path = CheminNouveauFichier(answers.dossier, answers.nomFichier);
    std::error_code error;
    // An existing file refuses the name. If exists itself fails, error is set, it returns false
    // and the creation goes on.
    if (std::filesystem::exists(plat::PathFromAnsi(path), error)) {
        result.erreur = IDS_FILE_NAME_INVALID;
        return result;
    }
    if (!ChargeModele(doc, modelPath)) {
        result.erreur = IDS_READ_ERROR;
        return result;
    }
    doc.Fichier().creation = static_cast<std::int64_t>(std::time(nullptr));
    doc.SetPathName(path);

    // The model's period start is read before dateMin is overwritten, because DecaleDateExemple
    // needs it to move the examples.
    const std::int32_t debutModele = doc.Options().dateMin;
    doc.Options().titre = answers.titre;
    doc.Options().dateMin = answers.debut;
    doc.Options().dateMax = answers.fin;
    DateCouranteDansPeriode(doc);
    // kOptionAncienne is cleared and kOptionNouvelle set before the periods are built from the new
    // dates.
    doc.Options().options = (doc.Options().options & ~kOptionAncienne) | kOptionNouvelle;
    doc.InitPeriodes(true);

    // SetMethodeTVA takes sansTVA by reference and may change it; the content below uses the value
    // it leaves.
    int sansTVA = answers.sansTVA;
    const std::vector<float> before(answers.anciensTaux.begin(), answers.anciensTaux.end());
    const std::vector<float> after(answers.nouveauxTaux.begin(), answers.nouveauxTaux.end());
    // A refusal from the VAT set-up is only shown to the user; the creation carries on with
    // whatever the set-up applied.
    if (const int refused = SetMethodeTVA(doc, sansTVA, answers.methodeTVA, answers.tauxMultiples,
                                          answers.contrePrestationsRecues, before, after, answers.periodicite);
        refused != 0)
        ShowMessage(message, rc::LoadString(refused));

    ContenuModele content;
    content.debutModele = debutModele;
    content.sansTVA = sansTVA;
    content.exemples = answers.exemples;
    content.journalAvecTVA = answers.journalAvecTVA;
    content.journalSansTVA = answers.journalSansTVA;
    content.journalAvecTVANew = answers.journalAvecTVANew;
    content.journalSAN = answers.journalSAN;
    content.analytique = answers.analytique;
    // Only the exact text "1" turns on the alternative codes.
    content.codesAlternatifs = answers.useAltTVACode == "1";
    content.langue = answers.langue;
    content.nomPremierJournal = answers.journalNom;
    AdaptModelContent(doc, content, message);
    // This runs after AdaptModelContent so that it acts on the examples that were kept, not on the
    // whole model.
    ApplyAnalytiqueChoice(doc, answers.exemples, answers.analytique);
    SetTexteVirementResultat(doc, answers.langue);

    // Only with the effective method is each named code switched on or off by its answer. The
    // normal and reduced rates each drive two codes.
    if (answers.methodeTVA == kMethodeEffective) {
        const std::pair<const char*, int> actives[] = {
            {"TVA", answers.tauxNormal},        {"SM", answers.tauxNormal},   {"TVARED", answers.tauxReduit},
            {"SMRED", answers.tauxReduit},      {"TVAHEB", answers.tauxHebergement},
            {"EXPORT", answers.exportation},    {"PAVEH", answers.paveh},     {"EXCLU", answers.exclu},
        };
        for (const auto& [name, active] : actives) SetTVACodeActif(doc, name, active);
    }
    doc.Reglages().tva.decomptesNouveaux = 1;
    // The current language is set only when the file holds more than one language block.
    if (doc.Blocs().langues.nombre > 1) doc.SetLangueCourante(answers.langue);
    doc.Options().options |= kOptionNouvelle;
    // The definitions text is cleared so the new file does not carry the model's description or
    // keys.
    doc.Blocs().fichier.definitions.clear();

    std::string cause;
    result.erreur = EcritNouveauFichier(doc, path, &cause);
    result.cree = result.erreur == 0;
    result.chemin = path;
    // The modified flag is cleared only when the file was written.
    if (result.cree) doc.SetModifiedFlag(false);
    return result;
}

ResultatCreation NewFileFromQMParameters(CVedrinDoc& doc, const ParametresQM& parameters, const MessageCreation& message)
{
    ResultatCreation result;
    result.chemin = parameters.nouveauFichier;
    std::error_code error;
    // copy_options::none makes the copy fail when the target already exists, so an existing file
    // is never overwritten here; the failure is reported with the error code and both paths.
    if (!std::filesystem::copy_file(plat::PathFromAnsi(parameters.fichierBase), plat::PathFromAnsi(parameters.nouveauFichier),
                                    std::filesystem::copy_options::none, error)) {
        ShowMessage(message, plat::FormatC(kCopieImpossible, error.value(), parameters.fichierBase.c_str(),
                                           parameters.nouveauFichier.c_str()));
        result.erreur = IDS_READ_ERROR;
        return result;
    }
    // The copy is read as a model with qm set and municipal cleared.
    if (!ChargeModele(doc, parameters.nouveauFichier, false, true)) {
        result.erreur = IDS_READ_ERROR;
        return result;
    }
    doc.Fichier().creation = static_cast<std::int64_t>(std::time(nullptr));
    doc.SetPathName(parameters.nouveauFichier);
    doc.Options().dateMin = parameters.debut;
    int y, m, d;
    vizui::DayToDate(parameters.debut, y, m, d);
    vizui::DayNumber next = 0;
    // The period ends the day before the same date one year later: a start on 1 Apr 2025 gives an
    // end on 31 Mar 2026.
    vizui::DateToDay(y + 1, m, d, next);
    doc.Options().dateMax = next - 1;

    int sansTVA = 0, method = kMethodeEffective;
    // Codes 0 and 1 mean no VAT and hide the VAT accounts. Code 3 selects the net-rate method.
    // Codes 4 and 5 set the net-rate option bit and select the flat method. Any other code keeps
    // the effective method.
    switch (parameters.codeTVA) {
    case 0:
    case 1:
        sansTVA = 1;
        CacheComptesTVA(doc);
        break;
    case 3: method = kMethodeTauxNet; break;
    case 4:
    case 5:
        doc.Options().options |= OptionsFichier::kMethodeTauxNet;
        method = kMethodeForfaitaire;
        break;
    default: break;
    }
    // Apart from sansTVA and the method, the VAT set-up is given fixed arguments that do not
    // depend on the parameters.
    if (const int refused = SetMethodeTVA(doc, sansTVA, method, 0, 1, {3.0f, 3.5f}, {5.0f, 3.0f}, 1); refused != 0)
        ShowMessage(message, rc::LoadString(refused));
    doc.Options().options = (doc.Options().options & ~kOptionAncienne) | kOptionNouvelle;

    // The keys come from the base file's own definitions text. Only its description is kept in the
    // document; the keys choose the example journals below.
    const DefinitionsModele definitions = LitDefinitionsModele(doc.Blocs().fichier.definitions);
    doc.Blocs().fichier.definitions = definitions.description;
    const int language = parameters.allemand ? 1 : 0;
    doc.SetLangueCourante(language);

    ContenuModele content;
    content.sansTVA = sansTVA;
    content.journalAvecTVA = CleModele(definitions, kCleJournalAvecTVA);
    content.journalSansTVA = CleModele(definitions, kCleJournalSansTVA);
    content.journalAvecTVANew = CleModele(definitions, kCleJournalAvecTVANew);
    content.journalSAN = CleModele(definitions, kCleJournalSAN);
    // The alternative VAT codes go with language 1, the German choice.
    content.codesAlternatifs = parameters.allemand;
    content.langue = language;
    AdaptModelContent(doc, content, message);
    SetTexteVirementResultat(doc, language);
    // QM files are made without examples or analytics, so every cost centre is removed.
    ApplyAnalytiqueChoice(doc, false, false);
    doc.Blocs().fichier.definitions.clear();

    // The copy is replaced by the adapted books only once they are complete on disk.
    result.erreur = EcritNouveauFichier(doc, parameters.nouveauFichier);
    // The flag is cleared only on success; on failure erreur holds the code from
    // EcritNouveauFichier.
    result.cree = result.erreur == 0;
    if (result.cree) doc.SetModifiedFlag(false);
    return result;
}

}  // namespace newfile
