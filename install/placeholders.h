// Placeholder expansion: %NAME% tokens of a script line become their values just before the line is
// used. The script's own definitions ([STRINGS], then those read from the registry) come first, in
// their order, then the built-in folders, versions, user and progress values. A token left unknown
// afterwards stops the installation (FatalStop).
#pragma once

#include <string>
#include <vector>

namespace inst {

class InstallApp;

// Replaces the first occurrence of placeholder; in path mode one trailing separator of the value is
// dropped and one is put after it unless the text has one there. False when there is none.
bool ReplaceOnce(std::string& text, const std::string& placeholder, std::string value, bool pathMode);
// Expands the text in place; lastValue receives the value of each definition in turn. Throws FatalStop
// for an unknown token or an undefined variable.
void ExpandPlaceholders(InstallApp& app, std::string& text, std::string* lastValue = nullptr);
void ExpandPlaceholderList(InstallApp& app, std::vector<std::string>& lines);
// The value of the NAME=value line whose %NAME% equals key ("%INSTALLDIR%"); empty when none.
std::string LookupDefinition(const std::vector<std::string>& lines, const std::string& key);
// Reads [READREGISTRY] (or [READREGISTRY64]) groups of three lines into definitions; false when a value
// was missing and had no default (the group's third line is then the error text).
bool ReadRegistryVariables(InstallApp& app, bool view64);
// "a,b,==" or "a,b,!=", compared without regard to case after expansion; false for anything else.
bool CompareCondition(InstallApp& app, const std::string& text, std::string* lastValue = nullptr);
// The text as shown: runs of blanks collapsed.
std::string DisplayText(const std::string& text);
// The scan for tokens left after expansion (throws FatalStop naming the last unknown one).
void CheckUnknownPlaceholders(const std::string& text);

}  // namespace inst
