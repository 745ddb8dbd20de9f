// Unattended and passive runs: the answer file named on the command line (".ANS"), and the option
// line that a parent installer leaves in the user's private temporary folder.
//
// Answer file: cp1252 lines "key = value"; ';' starts a comment line; keys installmode, desktopicon
// (integers), dstpath, docpath, name, company (texts), compared in lower case.
#pragma once

#include <string>
#include <vector>

namespace inst {

class InstallApp;

// Scans the arguments for an answer file; false when one was named but could not be used.
bool ScanCommandLine(InstallApp& app, const std::vector<std::string>& arguments);
// Reads an answer file; false (after the message) when it cannot be opened or holds an unknown key.
bool ReadAnswerFile(InstallApp& app, const std::string& path);
// [CMDLINEFILE]: reads and deletes an option file of this user written less than 20 s ago.
void ReadOptionFile(InstallApp& app);
// Applies "-nobackground", "-passive", "-lang=de", "-lang=en" of the option line.
void ScanOptions(InstallApp& app);

}  // namespace inst
