// The creation of a new accounting file from a model: the wizard's road (the answers of the new-file
// wizard applied to the loaded model, the file saved under its new name) and the QM road (a base file
// copied under the name the command line gives, with the VAT method of "/tva:", asking nothing).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "vizadu/lifecycle/newfile/vizadu_modele.h"

class CVedrinDoc;

namespace newfile {

// The answers of the new-file wizard.
struct ReponsesNouveauFichier {
    std::string modeleFichier;      // model file name in the models folder
    std::string titre;
    std::int32_t debut = 0, fin = 0;  // the new period, day numbers
    int sansTVA = 0;                // the model has no VAT, or the set-up left none
    int methodeTVA = 0;             // MethodeTVA
    int tauxMultiples = 0;
    int contrePrestationsRecues = 0;
    int periodicite = 1;            // 0 monthly, 1 quarterly, 2 half-yearly
    std::array<float, 6> anciensTaux{}, nouveauxTaux{};
    int tauxNormal = 1, tauxReduit = 0, tauxHebergement = 0;
    int exportation = 0, paveh = 0, exclu = 0;  // the deduction answers: no page asks them
    std::string journalAvecTVA, journalAvecTVANew, journalSansTVA, journalSAN, useAltTVACode, journalNom;
    int langue = 0;
    bool exemples = false, analytique = false;
    std::string nomFichier;         // without extension
    std::string dossier;
    bool allerReglages = true;      // open the file's settings right after
};

// The answers that a model itself gives: its file name, whether it has VAT and the journal and code
// keys of its definitions (as they stand, not reduced to a language).
ReponsesNouveauFichier ReponsesDuModele(CVizaduModele& model);

// What the creation tells the user on its way (a message text or a string number's text).
using MessageCreation = std::function<void(const std::string&)>;

struct ResultatCreation {
    bool cree = false;              // the new file was written
    std::string chemin;             // its path
    int erreur = 0;                 // when not created: a string number (41462 model, 61698 write, ...)
};

// The path of the new file: the folder, a '/' when it lacks one, the name and the mode's extension.
std::string CheminNouveauFichier(const std::string& folder, const std::string& name, bool municipal = false, bool qm = false);

// The wizard's road: loads the model from the folder into doc, applies the answers and writes the
// file; an existing file is never replaced (the file-name page refuses the name before).
ResultatCreation CreeDepuisModele(CVedrinDoc& doc, const std::string& modelsFolder, const ReponsesNouveauFichier& answers,
                                  const MessageCreation& message);

// The QM command line's parameters.
struct ParametresQM {
    std::string fichierBase;        // "/basedon:"
    std::string nouveauFichier;
    std::int32_t debut = 0;         // 1 January of "/new:", day number
    int codeTVA = 0;                // "/tva:": 0, 1 no VAT; 2 effective; 3 net tax rate; 4, 5 flat rates
    bool allemand = false;          // the interface resources are German
};

// The QM road: copies the base file (never over an existing one), adapts it without asking anything
// and saves it.
ResultatCreation NewFileFromQMParameters(CVedrinDoc& doc, const ParametresQM& parameters, const MessageCreation& message);

}  // namespace newfile
