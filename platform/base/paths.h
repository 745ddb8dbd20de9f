// Path texts and the program's folders. Paths that the books store use '\' as Windows writes them;
// every helper here accepts '\' and '/' alike, and what the program builds uses '/'. File names on
// disk are UTF-8; the texts of the books are cp1252 and are converted at this edge.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Path texts (either separator).
std::string ToSlashPath(std::string_view path);                 // every '\' becomes '/'
std::filesystem::path PathFromAnsi(std::string_view ansiPath);  // cp1252 text, either separator
std::string AnsiFromPath(const std::filesystem::path& path);    // '?' for characters cp1252 lacks
std::string_view FileNamePart(std::string_view path);           // after the last separator
std::string_view FolderPart(std::string_view path);             // up to and including it
std::string_view ExtensionPart(std::string_view path);          // from the name's last '.', or empty
std::string CombinePath(std::string_view folder, std::string_view name);  // exactly one '/' between
// "C:\x", "C:/x", "\\server\share" and "/x" are absolute; "C:x" and "x\y" are not.
bool IsAbsoluteWindowsPath(std::string_view path);

// Names and paths that come from files, messages or the network. A plain file name has no separator,
// no ':', no control character and is neither "." nor "..". A confined path is relative (either
// separator) without ".." parts; ConfinedPath returns folder/relative for one, nothing otherwise.
bool IsPlainFileName(std::string_view name);
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& folder, std::string_view relative);

// Names compared as Windows compares them: letters of ASCII and Latin-1 without regard to case.
bool SameFileName(std::string_view utf8A, std::string_view utf8B);
// Windows wildcards, without regard to case: '*' any run, '?' one character; "*.*" matches every
// name; a '?' meets zero characters at a '.' or at the end ("*.vdq?" matches "a.vdq"); a '.' before
// a wildcard or at the end also matches the end of a name without one ("*." and "a*.*" match "abc").
bool MatchesWildcard(std::string_view utf8Name, std::string_view utf8Pattern);
// Finds folder/relative on a case-sensitive disk, each part of the relative path (either separator)
// matched without regard to case; an exact match is preferred. Nothing when a part is missing.
std::optional<std::filesystem::path> FindCaseInsensitive(const std::filesystem::path& folder,
                                                         std::string_view relative);

// The program's folders. Variables of the environment that hold a relative path are ignored.
std::filesystem::path ProgramFolder();       // the running executable's folder
std::filesystem::path LocalAppDataFolder();  // $XDG_DATA_HOME, else ~/.local/share
std::filesystem::path ConfigFolder();        // $XDG_CONFIG_HOME, else ~/.config
std::filesystem::path DocumentsFolder();     // $XDG_DOCUMENTS_DIR, else $HOME
std::filesystem::path TempFolder();          // $TMPDIR, else /tmp

// A folder of this user's alone for the program's temporary files: $XDG_RUNTIME_DIR/<program>, else
// <temp>/<program>-<uid>. Created with mode 0700; an existing one must be a real folder (not a link)
// owned by the user, and is narrowed to 0700. The program name defaults to the executable's. Raises
// plat::Error when the folder cannot be made safe.
std::filesystem::path PrivateTempFolder(std::string_view program = {});

// Creates a new empty file "<prefix><4 hex digits>.tmp" in the folder (prefix cut to 3 characters),
// exclusively and with mode 0600, and returns its path. Raises SystemError.
std::filesystem::path CreateTempFile(const std::filesystem::path& folder, std::string_view prefix);

}  // namespace plat
