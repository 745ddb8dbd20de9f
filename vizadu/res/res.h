// The accounting program's resources: the French set built into the program and the German and
// English language libraries (libvizadu-deu.so, libvizadu-eng.so) beside it.
#pragma once

#include <string>

#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

extern "C" const rc::Tables* vizadu_res_tables();

namespace vizadu::res {

// Installs the French set as the program's own resource module; call once at start-up.
void InstallProgramResources();

// File name of the language library for a language code ("DEU" -> "libvizadu-deu.so"); empty for
// "FRA", whose texts are the program's own, and for a code that is not three letters.
std::string LanguageLibraryName(const std::string& code);

// The resource module of a language code: the program's own for "FRA", else its library loaded from
// the program's folder; null when that library is missing or invalid.
rc::ModulePtr LoadLanguageModule(const std::string& code);

// Makes the resources of a language code current. False, with the resources in use left as they were,
// when its library is missing or invalid.
bool SelectLanguage(const std::string& code);

}  // namespace vizadu::res
