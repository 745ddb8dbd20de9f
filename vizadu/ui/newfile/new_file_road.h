// The road of File-New: the new-file wizard over the models of the models folder, then the creation
// of the file from the answers. Messages of the creation reach the user in message boxes.
#pragma once

#include <string>

namespace vizui {

struct NouveauFichierDemande {
    std::string modelsFolder;   // the program's models folder
    std::string workingDir;     // proposed folder of the new file
    int currentYear = 0;        // the proposed period
    bool municipal = false;
};

// Runs the wizard and makes the file; its path, or empty when the user cancelled or no file was made.
// The road of a file based on an existing one is not offered by this build: it makes no file.
std::string RunNewFileWizard(const NouveauFichierDemande& request);

}  // namespace vizui
