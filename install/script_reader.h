// The reader of the installation script: cleans each line, follows the #if/#else/#endif blocks and the
// language variants of the headers ([TITLE.D]), and stores the data lines in their sections; then runs
// the script checks (script_checks.h).
#pragma once

#include <string>

namespace inst {

class InstallApp;

// Reads the whole script; 0 on success, 1 on failure (after the failure was shown).
int ReadScript(InstallApp& app);
// The truth of an "#if NAMES" line (names separated by '|').
bool TestCondition(InstallApp& app, const std::string& line);
// Stores one [STRINGS] line; false (after the message) for a bad or reserved definition.
bool AddStringDefinition(InstallApp& app, const std::string& line);
// Appends a [FILES] line, one line per matching file for a name with '*'.
void ExpandFileLine(InstallApp& app, const std::string& line);

}  // namespace inst
