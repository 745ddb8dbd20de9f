// Prerequisites: the components the software needs, each installed by its own installer when the
// installed version is too old, and the start checks that decide whether the installation may begin.
//
// A [DOTNETFILES] record is five lines: kind, required version, display name, installer file (relative
// to the source folder), arguments ("@file text" passes the text through an option file). On this
// system the components are Debian packages: the kind "PACKAGE <name>" reads the installed version
// from the package database (dpkg-query); the other platform's kinds have nothing to read here and
// count as version 0.0.0, the .NET versions as absent.
#pragma once

#include <cstdint>
#include <string>

namespace inst {

class InstallApp;

// True when the component is installed at the required version or later (logged).
bool CheckComponentInstalled(InstallApp& app, const std::string& kind, const std::string& version);
// The version of an installed Debian package; empty when it is not installed.
std::string InstalledPackageVersion(const std::string& package);
// The start checks of the prerequisites: operating system, uninstall first, .NET names, partial .NET.
bool RunPrerequisiteStartChecks(InstallApp& app);
// What an installer's exit code means. On this system a process ends with a code of 0 to 255, so the
// other platform's 3010, 1602 and 5100 reach this only from installers that report them otherwise.
enum class InstallerEnd { Done, Retry, Failed };
InstallerEnd HandleInstallerExit(InstallApp& app, const std::string& kind, const std::string& name,
                                 const std::string& file, std::uint32_t code, bool retried);
// Installs the missing components in record order, waiting for each installer. Exit code 0 succeeds,
// 3010 succeeds and asks for a restart, 1602 is the user's cancel; any other code, or an installer
// that cannot be started or whose end cannot be read, fails. Sets and answers the prerequisites flag.
bool InstallPrerequisites(InstallApp& app);

}  // namespace inst
