// Small text, path, file and date helpers that several parts of the program share. Paths accept "/"
// and "\" alike; what is built here uses "/".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A list of 16-bit values without duplicates (months, years).
class CUniqueWordArray {
public:
    // The new element's index, or -1 when the value was there.
    int AddUnique(std::uint16_t value);
    bool Contains(std::uint16_t value) const;
    const std::vector<std::uint16_t>& Values() const { return values_; }
    void RemoveAll() { values_.clear(); }

private:
    std::vector<std::uint16_t> values_;
};

std::string TrimSpaces(const std::string& text);  // blanks only
// The parts between separators; an empty text gives none, a trailing separator a last empty part.
std::vector<std::string> SplitText(const std::string& text, char separator);
std::string JoinFolderAndName(const std::string& folder, const std::string& name);
std::string FileNameOfPath(const std::string& path);  // after the last separator
std::string FolderOfPath(const std::string& path);    // before it; the whole text without one
// The three characters before the four-character extension ("change_EUR.tcc" gives "EUR").
std::string GetCodeBeforeExtension(const std::string& fileName);
bool StringArrayContains(const std::vector<std::string>& array, const std::string& text);
// Exactly three letters.
bool IsIsoCodeText(const std::string& text);
std::string UpperCase(const std::string& text);

// Whether a file can be made in the folder (a probe file is created and removed).
bool CanWriteInFolder(const std::string& folder);
// Today's local date "YYYY/MM/DD".
std::string TodayText();
// Copies a text file line by line, each "%d" becoming the year; false (and nothing written) when
// either file cannot be opened.
bool CopyTemplateFile(const std::string& templatePath, const std::string& destinationPath, int year);
