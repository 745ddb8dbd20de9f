// The exchange-rate program's resources: the French set built into the program and the German
// language library (libcambiol2-d.so) beside it.
#pragma once

#include "platform/rc/module.h"

extern "C" const rc::Tables* cambiol_res_tables();

namespace cambiol::res {

inline constexpr const char* kGermanLibrary = "libcambiol2-d.so";

// Installs the French set as the program's own resource module; call once at start-up.
void InstallProgramResources();

// Makes "DEU" (the German library) or "FRA" (the program's own texts) current; false, with the
// resources in use left as they were, when the German library cannot be loaded.
bool SelectLanguage(const std::string& code);

}  // namespace cambiol::res
