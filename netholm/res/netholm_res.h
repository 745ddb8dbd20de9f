// The launcher's resources, built into the program: its French and German texts and its dialogs.
#pragma once

#include "platform/rc/module.h"

extern "C" const rc::Tables* netholm_res_tables();

namespace netholm {

// Installs the launcher's resources as the program's own module; call once at start-up.
inline void InstallLauncherResources() { rc::SetProgramModule(*netholm_res_tables()); }

}  // namespace netholm
