/*
 * Installs the built-in French resource tables, and switches the current resources between them
 * and the loaded German library.
 */
#include "cambiol/res/cambiol_res.h"

namespace cambiol::res {

void InstallProgramResources() { rc::SetProgramModule(*cambiol_res_tables(), "FRA"); }

bool SelectLanguage(const std::string& code) {
    if (code != "DEU") {
        rc::SetCurrentModule(nullptr);
        return true;
    }
    // Any code other than "DEU", "de" included, takes the branch above. A failed load returns
    // before the current module changes.
    rc::ModulePtr german = rc::LoadLibraryModule(kGermanLibrary);
    if (!german) return false;
    rc::SetCurrentModule(german, "DEU");
    return true;
}

}  // namespace cambiol::res
