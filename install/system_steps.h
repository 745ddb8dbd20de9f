// The small steps around the copy that change the computer: services, fonts, access for all users,
// setting broadcasts and the product's version values.
#pragma once

#include <string>

namespace inst {

class InstallApp;

// This system has no service manager that the suite's programs use: the service sections are logged
// and, for the uninstaller, recorded.
void StopServicesBeforeCopy(InstallApp& app);
void StopServicesAfterCopy(InstallApp& app);
void RecordServicesForUninstall(InstallApp& app);
// [FONTS]: fonts copied into the fonts folder are found by the system's font search; each line is
// checked and logged. False for a line without two fields.
bool InstallFonts(InstallApp& app);
// [PUBLICACCESS]: read and write for all users on data files and folders.
void OpenToAllUsersStep(InstallApp& app);
// The registry pass, the working folder's line and the Version, BetaVersion and PreviousVersion values.
void WriteSetupValues(InstallApp& app);
// "A.B.C-x" becomes "A.B.<C-1, three digits, never below 0>"; other texts stay.
std::string NormalizeVersion(const std::string& text);

}  // namespace inst
