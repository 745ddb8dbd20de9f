// Quillon's configuration: flat "key=value" lines, keys compared exactly. A line is cut into tokens at
// every "=" outside double or single quotes; each token is trimmed of blanks and tabs and loses its
// quotes; the first two tokens of a line are its key and value.
#pragma once

#include <map>
#include <string>
#include <vector>

class CTokenizer {
public:
    // The tokens of one line. Consecutive separators give empty tokens; a quote that is not closed
    // runs to the end of the line.
    static std::vector<std::string> Split(const std::string& line, char separator = '=');
    // Trims blanks and tabs; then, when the token holds a double quote, cuts leading and trailing
    // double quotes and removes every other one (single quotes likewise when it holds no double quote).
    static std::string Clean(std::string token);
};

class CIniFile {
public:
    // Reads the file's lines with a buffer of 255 bytes (a longer line counts as several); a later
    // line with the same key replaces the value. False when the file cannot be opened.
    bool Read(const std::string& path);
    void ParseLine(const std::string& line);
    // Null when the key is missing; an empty value counts as present.
    const std::string* Find(const std::string& key) const;

private:
    std::map<std::string, std::string> m_values;
};
