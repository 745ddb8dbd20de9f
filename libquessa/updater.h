// The updater program beside the accounting program: where it is and how it is started.
#pragma once

#include <string>
#include <sys/types.h>

// <program folder>/vedrinupdater/VedrinUpdater.exe, else <program folder>/VedrinUpdaterX.exe when
// either is a file, else <program folder>/VedrinUpdater.exe whether it exists or not.
std::string FindUpdaterPath();

// Starts the updater with "-relaunched -language=<code>" when the updater file exists and can run here:
// a program of this system, or one for the .NET Framework 2.0 or 4 when a key of it is registered under
// HKEY_LOCAL_MACHINE. Non-zero when it was started, with its process id in *processId. errno is left
// at the start's failure, or 0.
int LaunchUpdater(const char* languageCode, pid_t* processId);
// LaunchUpdater without keeping the process id.
int StartVedrinUpdater(const char* languageCode);

namespace quessa {
// FindUpdaterPath's rule in a given program folder.
std::string FindUpdaterPathIn(const std::string& programFolder);
// LaunchUpdater with the updater looked for in a given program folder.
int LaunchUpdaterFrom(const std::string& programFolder, const char* languageCode, pid_t* processId);
}
