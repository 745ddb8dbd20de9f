// Wine and host detection. Wine runs Windows programs only, so this native build is never under
// Wine: every probe answers "not under Wine", the services keep their plain behaviour, and the host
// process queries raise that their export is not available.
#pragma once

#include <string>

// Host kinds answered by GetWineHostKind.
enum : unsigned { HostLinux = 0, HostMac = 1, HostNotWine = 2, HostOther = 3 };

// Wine's file-name export is present.
bool IsRunningUnderWine();
// Wine's version export is present.
bool HasWineVersionExport();
// The host's process id of this process; throws std::runtime_error when the export is missing or fails.
int GetNativeProcessId();
// The host's name of a process; throws std::runtime_error likewise.
std::string GetNativeProcessName(int hostProcessId);
// The host path of a Windows path under Wine; the path itself otherwise.
std::string ToHostPath(const std::string& path);
// Wine's version text into buffer (null allowed); false and an empty buffer without the export.
bool GetWineVersionText(char* buffer);
bool GetWineVersion(std::string& version);
bool GetWineHostVersion(std::string& systemName, std::string& release);
unsigned GetWineHostKind();
// "Linux", "Mac", "Windows" (not under Wine) or "Unix".
void GetHostOSName(std::string& name);
// The first language of the host's list file (one two-letter code a line) that maps into the
// accepted codes (ended by null); "FRA" otherwise.
std::string GetMacUserLanguage(const char* const acceptedCodes[], const char* listFile = "/tmp/corvantmaclanguages");
