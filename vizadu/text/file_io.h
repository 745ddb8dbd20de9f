// Whole-file reading and writing, temporary file names, simple folder and name tests, opening files
// and addresses with the user's programs, the login name, and the file entry of attachment lists.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vizui {

std::string GetTempDir();  // the system's temporary folder ($TMPDIR or /tmp), with a final '/'
// Creates an empty file "<first three characters of prefix><hex number>.tmp" in the temporary folder
// (or its sub-folder, created when missing), exclusively. With a new extension the file is moved to
// that extension without replacing anything there. `out` receives the name; the answer is the
// number used, 0 on failure (out unchanged).
unsigned MakeTempFileName(std::string& out, std::string_view prefix, const char* subFolder = nullptr,
                          const char* newExtension = nullptr);
std::string GetCurrentDir();
bool DirectoryExists(const std::string& path);  // a folder that can be entered
// False when the file name holds a character other systems forbid in names (< > : " | ? * or a
// control character) or a part of the path is longer than this system allows.
bool IsValidFileName(std::string_view path);
std::string RemoveTrailingBackslash(std::string_view path);  // without one final separator
// The file's bytes up to its first zero byte; false (text unchanged) when it cannot be opened or read.
bool ReadWholeFile(std::string& text, const std::string& path);
// Creates or empties the file and writes the text's bytes; true when all were written.
bool WriteWholeFile(std::string_view text, const std::string& path);
// One line of at most 4999 characters without its final line feed; false (and an empty text) at the end.
bool ReadLine(std::FILE* stream, std::string& text);

// Opens a file, folder or address with the user's default program: above 32 when started, else 0.
int ShellOpenPath(const std::string& path);
int ShellOpen(int stringId);  // the string-table text of the id
int ShellOpenFile(const std::string& path);

std::string GetUserLoginName();  // empty when unknown or longer than 249 characters
// Closes a descriptor and sets the variable to -1, the one "none": 1 when the close succeeded, else 0;
// nothing happens (answer 0) for a negative descriptor. Descriptor 0 is a real one here.
int CloseHandleSafe(int& fd);

// One file entry of the attachment lists.
struct CFileListItem {
    std::string name;         // file name shown in the list
    std::string firstText;    // first display text
    std::string secondText;   // second display text
    std::int32_t flag = 0;
    std::u16string widePath;  // full path of a file dropped from outside; empty for stored entries

    CFileListItem(const char* name, const char* first, const char* second, const char16_t* widePath);
    // A copy keeps the texts and the flag; the dropped file's path stays with the original.
    CFileListItem(const CFileListItem& other);
    CFileListItem& operator=(const CFileListItem&) = delete;
};

}  // namespace vizui
