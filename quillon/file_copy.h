// Copies that tell the user why they failed, with the system's text of the error.
#pragma once

#include <string>

// The system's text of an error number, with " (<number>)" after it when `addCode` is set.
std::string GetSystemErrorText(int code, bool addCode);

// Copies `source` over `destination` (replacing it, keeping the source's permissions); on failure
// shows the copy error with the system's text, the source and the destination, and answers false.
bool CopyFileChecked(const std::string& source, const std::string& destination);
