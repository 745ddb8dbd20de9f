// The checks of a script that has been read: mandatory sections by kind of installation, section
// counts that must hold, the defaults of [COMPANY] and [MESSAGEBOXTITLE], the working folder of
// [WORKINGDIR], and the component files of [DOTNETFILES]. All script errors are shown in one of two
// boxes.
#pragma once

#include <string>

namespace inst {

class InstallApp;

// Runs the checks after the last line; 0 when the script may be used, 1 after a failure was shown.
int RunScriptChecks(InstallApp& app);
bool CheckComponentFiles(InstallApp& app);
bool CheckSixtyFourBitSections(InstallApp& app);
// The start-up chain of checks that the run calls before the first page.
bool RunStartChecks(InstallApp& app);
// Logs and shows "Erreur fatale dans le script d'installation" + text.
void ShowFatalScriptError(InstallApp& app, const std::string& text);
void ShowScriptError(InstallApp& app, const std::string& text);

}  // namespace inst
