/*
 * Turns a configuration file into a key-to-value map. Read takes the file one fgets buffer at a
 * time, strips the line end and hands each line to ParseLine. ParseLine splits the line with
 * CTokenizer and keeps its first two tokens. Split only tracks whether it is inside a quote, so
 * that a separator there stays in the token; Clean then trims and unquotes each finished token.
 */
#include "quillon/ini_file.h"

#include <cstdio>
#include <memory>

std::vector<std::string> CTokenizer::Split(const std::string& line, char separator) {
    // Starting with one empty token means a line without a separator still gives a single token.
    // For example, "[Settings]" gives one token, so ParseLine stores nothing.
    std::vector<std::string> tokens(1);
    char quote = 0;
    for (char c : line) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == separator) {
            tokens.back() = Clean(tokens.back());
            tokens.emplace_back();
            continue;
        }
        // Quote characters are kept at this stage; Clean removes them once the token is complete.
        tokens.back() += c;
    }
    tokens.back() = Clean(tokens.back());
    return tokens;
}

std::string CTokenizer::Clean(std::string token) {
    const std::size_t first = token.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    token = token.substr(first, token.find_last_not_of(" \t") - first + 1);
    // For "it's \"x\"" the double quote is chosen, so the apostrophe survives and the result is
    // "it's x".
    const char quote = token.find('"') != std::string::npos ? '"' : '\'';
    if (token.find(quote) == std::string::npos)
        return token;
    const std::size_t start = token.find_first_not_of(quote);
    // A token made only of quote characters, such as "\"\"", becomes empty.
    if (start == std::string::npos)
        return {};
    token = token.substr(start, token.find_last_not_of(quote) - start + 1);
    std::string bare;
    for (char c : token)
        if (c != quote)
            bare += c;
    return bare;
}

bool CIniFile::Read(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    char buffer[255];
    // fgets stores at most 254 characters, so the rest of a longer line comes back as the next
    // "line" and is parsed on its own.
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        // The file may come from a Windows share with CR LF line ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ParseLine(line);
    }
    return true;
}

void CIniFile::ParseLine(const std::string& line) {
    const std::vector<std::string> tokens = CTokenizer::Split(line);
    if (tokens.size() >= 2)
        m_values[tokens[0]] = tokens[1];
}

const std::string* CIniFile::Find(const std::string& key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}
