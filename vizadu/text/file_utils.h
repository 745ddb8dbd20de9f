// Small operations on paths, files, folders and registry keys shared by the shell, the file life
// cycle, the exchange and the output code. Paths may use '\' or '/' between folders.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/registry.h"
#include "vizadu/text/ui_errors.h"

namespace vizui {

// Paths and names
// Folder up to and including the last separator, the name after it and the extension from the
// name's last '.'. A path without separator gives three empty texts.
void SplitPath(std::string_view path, std::string& folder, std::string& name, std::string& extension);
std::string GetFolderOfPath(std::string_view path);  // with its final separator; the path without one
std::string GetFolderNoSlash(std::string_view path);  // before the last separator; the path without one
void RemoveExtension(std::string& path);  // cuts at the file name's last '.'
void CutAtLastDot(std::string& text);     // cuts at the last '.', wherever it is
// A posting source's title: "Achats - Ventes" for ".vdav", "Salaires" for ".salx", else the path;
// then " : " and the last name of `currentFolder`.
std::string SourceTitleFromPath(std::string_view path, std::string_view currentFolder);
void MakeValidFileName(std::string& text);  // removes every one of < > | ? * \ : /
void ReplaceInvalidFileChars(std::string& text, char replacement);

// Files
std::int64_t GetFileSizeByName(const std::string& name);  // -1 when it cannot be opened for reading
// The next line without its final line feed, at most size - 1 bytes; false at the end of the file.
bool ReadTextLine(char* buffer, int size, std::FILE* file);

// File attributes: only read-only has a form on this system (the owner's write permission); hidden
// and archive are accepted and not stored.
inline constexpr std::uint32_t FILE_ATTR_READONLY = 0x01;
inline constexpr std::uint32_t FILE_ATTR_HIDDEN = 0x02;
inline constexpr std::uint32_t FILE_ATTR_ARCHIVE = 0x20;
// The attributes to add plus the current ones outside the mask; false when the file does not exist,
// true when nothing changes or the change succeeded.
bool SetFileAttributesMasked(const std::string& path, std::uint32_t add, std::uint32_t clearMask);

// Names of a folder that match a wildcard pattern ("folder/*.vdq"; the platform's Windows wildcards,
// case ignored), in name order.
class CFileFinder {
public:
    int FindFirst(const std::string& pattern);  // 1 when nothing matches, else 0
    int FindNext(std::string& name);            // 0 with the next name, 1 at the end
private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
};

// Folders
// True when the path is an absolute folder that can be entered. Otherwise, when `message` is given,
// it receives string 41295 with the path.
bool CheckFolderExists(const std::string& path, std::string* message = nullptr);
// Creates, writes, reads and deletes a file and a sub-folder with a file in it, each named by 12
// random letters. 0, or the error number of the failing step (41410 to 41417); what was made before
// the failing step stays. With `message`, a failure gives string 41364, a line feed and the step's text.
int CheckFolderWriteTest(const std::string& path, std::string* message = nullptr);
// CheckFolderExists, then CheckFolderWriteTest: 0, 41295 or the write test's error.
int CheckFolderWritable(const std::string& path, std::string* message = nullptr);

// Shell
inline constexpr int SHELL_WAIT = 0x1;         // wait until the started program ends
inline constexpr int SHELL_NO_ERRORS = 0x100;  // nothing is shown on failure (nothing ever is here)
// Starts a program with its parameters (split by the command-line rules, never through a shell), in
// `folder` when given, or opens a document or address with the user's program. Without parameters a
// file text beginning with '"' is cut after its closing quote and the rest becomes the parameters.
// With SHELL_WAIT a started program is waited for. Answers 33 (above 32) when the program or the
// document's program was started, 0 when not; a failure is traced.
int ShellExecuteWait(std::string_view verb, std::string_view file, std::string_view parameters,
                     const std::string& folder, int flags);

// Registry
// Deletes every sub-key of the key; false when the key cannot be opened. DeleteRegistryKey also
// deletes the key itself.
bool DeleteKeyTree(const plat::RegKey& root, std::string_view subKey);
bool DeleteRegistryKey(const plat::RegKey& root, std::string_view subKey);

}  // namespace vizui
