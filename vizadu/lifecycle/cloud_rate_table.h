// The rate-table adjustment of hosted installations: where the installation asks for it (a
// "CopyToUserfiles.cfg" beside the program with "tweakchangetccfile : 1") and the shared rate table of
// the rate editor cannot be written by this user, the installation's prepared rate files are copied
// into the user's working folder and the rate editor's settings point to the copy there. Every open
// runs it; nothing is shown, every step leaves a trace line, and a repeated run changes nothing.
#pragma once

#include <functional>
#include <string>

namespace lifecycle {

// Whether this user can write the file (IsFileWritable; the superuser writes every file).
using WritableTest = std::function<bool(const std::string& path)>;

// Reads the configuration beside the program; runs TweakCloudChangeTcc when it asks for it.
void ApplyCloudRateTableTweak(const std::string& programDir, const WritableTest& isWritable = {});
// The adjustment proper: true when the settings were redirected.
bool TweakCloudChangeTcc(const std::string& programDir, const WritableTest& isWritable = {});

}  // namespace lifecycle
