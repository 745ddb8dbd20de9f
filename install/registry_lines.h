// Registry lines: the one-line instructions "ROOT, KEY, VALUE, TYPE, DATA" with which the script
// writes, reads, deletes and copies values of the registry (plat::Registry). Roots are HKCR, HKCU,
// HKU, HKLM and HKLM_CREATE_ONLY (writes only a missing value); any other root does nothing. This
// system keeps one registry view, so the 64-bit requests only show in the log.
#pragma once

#include <string>
#include <vector>

namespace inst {

class InstallApp;

// Braces around every key component that is a bare 36-character GUID.
std::string NormalizeKeyPath(const std::string& key);

// Writes one value by TYPE: "hex" (4 bytes), "inc", "DWORD", "sz" (multi-string) or text. A line with
// fewer than five fields, an unknown root or DATA holding "<IGNOREFILE>" writes nothing.
void WriteRegistryLine(const std::string& line);
void ProcessRegistryString(InstallApp& app, const std::string& line, bool sixtyFourBit);
void DeleteRegistryValueLine(const std::string& line);
void ProcessRegistryStringDelete(InstallApp& app, const std::string& line);
// Reads ROOT, KEY, VALUE as text; false when the value cannot be read.
bool ReadRegistryLine(const std::string& line, std::string& value, bool sixtyFourBit, bool defaultViewOnly);
// The logged read.
bool GetRegistryKey(InstallApp& app, const std::string& line, std::string& value, bool sixtyFourBit,
                    bool defaultViewOnly);
// Copies the key of the source key line to the key named by the destination key line; a destination
// below the source is not copied into itself.
void TransferKey(const std::string& source, const std::string& destination);
// The registry pass: [REGISTRY] (or [REGISTRYNET]) and [REGISTRY64], placeholders expanded.
void WriteRegistrySections(InstallApp& app);
// [REGISTEREXT]: the file types of the script.
void RegisterExtensions(InstallApp& app);

}  // namespace inst
