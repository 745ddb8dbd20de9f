// Accounting file names by program mode and the small path operations that the file dialogs and the
// file life cycle share. The program mode is the caller's (the application object knows it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vizui {

enum class ProgramMode { kNormal, kMunicipal, kQM };

// Extension of the accounting file for dialogs: ".vdq", or ".nmc" in the municipal mode. The QM mode
// gives ".vdq" here although its files end in ".vdq-qm" (see BuildDocPath); callers rely on it.
std::string GetDocExt(ProgramMode mode);
std::string GetBackupExt(ProgramMode mode);  // ".ck1", or ".nk1" in the municipal mode
// Extension that BuildDocPath recognises: ".vdq", ".nmc" or ".vdq-qm".
std::string GetDocPathExt(ProgramMode mode);

// folder + name (a name holding a separator is taken alone); `extension` is appended unless the result
// already ends with the mode's document extension, compared without regard to case.
std::string BuildDocPath(ProgramMode mode, std::string_view folder, std::string_view name,
                         std::string_view extension);
// Deletes the file and its companions ".vdp", ".vd~" and ".ecc" of the same base name. Only a '.' in
// the file name counts: without one nothing is deleted and the result is false. Missing files are
// skipped.
bool DeleteDocumentFiles(const std::string& path);
// Steps the number at the end of the file name (before the extension): up to 99 it wraps within two
// digits ("%02d"), above it is written as it comes. An empty stem leaves the path as it is.
void IncrementFileNumber(std::string& path, int step);
// Replaces the file name's extension, or appends one.
void SetFileExtension(std::string& path, std::string_view extension);
std::string GetFileNameWithExt(std::string_view path);  // the part after the last separator
bool HasInvalidFileChar(std::string_view text);  // any of < > | ? * \ : /
// AddBackslash ends a non-empty path with a separator; AppendBackslash also turns "" into "/". A path
// that ends in '/' or '\' is left alone; the separator added is '/'.
void AddBackslash(std::string& path);
void AppendBackslash(std::string& path);
// Creates the folder and its missing parents; true when the folder was created or exists. Folders
// have no hidden attribute on this system, so `hidden` is accepted and has no effect.
bool CreateDirectoryTree(const std::string& path, bool hidden);
bool CanReadFile(const std::string& path);
// False when one of the first 4096 bytes is a control byte other than tab, LF and CR; a file that
// cannot be opened counts as text.
bool IsPlainTextFile(const std::string& path);
std::uint64_t GetCurrentFileTime();  // now (UTC) in 100 ns since 1.1.1601

// Folder ids of the shell and the folder each stands for here.
inline constexpr int CSIDL_PERSONAL = 0x05;       // documents: $XDG_DOCUMENTS_DIR, else $HOME
inline constexpr int CSIDL_APPDATA = 0x1A;        // application data: $XDG_DATA_HOME
inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;  // local application data: $XDG_DATA_HOME
inline constexpr std::int32_t kFolderFound = 0;                  // S_OK
inline constexpr std::int32_t kFolderUnknown = std::int32_t(0x80004005);  // E_FAIL
// The folder of a shell folder id (flag bits above 0xFF ignored): kFolderFound with the path, or
// kFolderUnknown with an empty text for an id this system has no folder for.
std::int32_t GetSpecialFolder(int csidl, std::string& out);

}  // namespace vizui
