// The road of File-New: the new-file wizard over the models of the models folder, then either the
// file made from the chosen model, or the books of an existing file the user picks, kept whole or
// down to their chart. Messages of the creation reach the user in message boxes.
#pragma once

#include <string>

class CVedrinDoc;

namespace vizui {

struct NouveauFichierDemande {
    std::string modelsFolder;   // the program's models folder
    std::string workingDir;     // proposed folder of the new file
    int currentYear = 0;        // the proposed period
    bool municipal = false;
};

struct NouveauFichierResultat {
    enum Issue { kAucun, kFichierCree, kBaseChargee } issue = kAucun;
    std::string chemin;         // kFichierCree: the path of the new file
};

// Runs the wizard. kFichierCree: the file was made from a model and saved at chemin (doc is left
// as a scratch copy); kBaseChargee: doc holds the new, unnamed books based on an existing file;
// kAucun: the user cancelled or nothing could be made.
NouveauFichierResultat RunNewFileWizard(const NouveauFichierDemande& request, CVedrinDoc& doc);

}  // namespace vizui
