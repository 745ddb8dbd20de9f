/*
 * Provides small helpers for the program. They cover a list of unique 16-bit values, space
 * trimming and splitting, and path handling that accepts both '/' and '\\'. There are also
 * ISO-code checks, a folder write probe, today's date text, and copying a template with the year
 * substituted. The helpers share no state.
 */
#include "cambiol/utilities.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/base/cformat.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

// A duplicate returns -1 and is not added. Otherwise the new value's index is returned.
int CUniqueWordArray::AddUnique(std::uint16_t value) {
    if (Contains(value)) return -1;
    values_.push_back(value);
    return static_cast<int>(values_.size() - 1);
}

bool CUniqueWordArray::Contains(std::uint16_t value) const {
    return std::find(values_.begin(), values_.end(), value) != values_.end();
}

// Only the space character is trimmed, not tabs; all-space text gives "".
std::string TrimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Empty text gives no parts, but a separator still yields empty parts. With ',' as separator, "a,"
// gives "a" and "", and ",," gives three empty parts.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string JoinFolderAndName(const std::string& folder, const std::string& name) {
    // An empty folder gives the name alone, and a trailing separator is not doubled.
    if (folder.empty() || IsSeparator(folder.back())) return folder + name;
    return folder + "/" + name;
}

std::string FileNameOfPath(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FolderOfPath(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    // A path without a separator is returned whole, so a bare file name is its own folder.
    // "a/b/change.tcc" gives "a/b".
    return at == std::string::npos ? path : path.substr(0, at);
}

std::string GetCodeBeforeExtension(const std::string& fileName) {
    // This takes the three characters before the last four. "rates_USD.tcc" gives "USD". Names
    // under seven characters give "".
    return fileName.size() < 7 ? std::string() : fileName.substr(fileName.size() - 7, 3);
}

bool StringArrayContains(const std::vector<std::string>& array, const std::string& text) {
    return std::find(array.begin(), array.end(), text) != array.end();
}

bool IsIsoCodeText(const std::string& text) {
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
               // Only ASCII letters of either case pass, and only exactly three of them.
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

std::string UpperCase(const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool CanWriteInFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    // Errors are caught in error_code, so a missing folder gives false rather than throwing.
    if (!std::filesystem::is_directory(folder, error)) return false;
    try {
        const std::filesystem::path probe = plat::CreateTempFile(folder, "cam");
        // A failed removal of the probe is ignored; creating it is the test.
        std::filesystem::remove(probe, error);
        return true;
    } catch (const plat::Error&) {
        return false;
    }
}

std::string TodayText() {
    const plat::LocalTime now = plat::Now();
    // The date is zero-padded year/month/day joined by slashes.
    return plat::FormatC("%04d/%02d/%02d", now.year, now.month, now.day);
}

bool CopyTemplateFile(const std::string& templatePath, const std::string& destinationPath, int year) {
    std::ifstream in(templatePath, std::ios::binary);
    if (!in) return false;
    std::ofstream out(destinationPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string yearText = std::to_string(year);
    std::string line;
    while (std::getline(in, line)) {
        // Every "%d" on the line is replaced by the year's digits.
        for (std::size_t at; (at = line.find("%d")) != std::string::npos;) line.replace(at, 2, yearText);
        out << line;
        // A newline is written only when more input follows. A template without a final newline
        // stays without one, while one ending in a newline keeps it.
        if (!in.eof()) out << '\n';
    }
    return static_cast<bool>(out.flush());
}
