// Reading and writing of key/value texts; see key_value_file.h for the line form.
#include "libquessa/key_value_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <memory>

namespace {

// Casts to unsigned char first, because std::isspace on a negative char value is undefined. Tabs
// and "\r" count as blank, so the trims in ReadLine also drop the "\r" of Windows line ends.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trimLeft(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.substr(i);
}

std::string trimRight(const std::string& s) {
    std::size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

// Each search resumes after the inserted text, so text that contains the searched text is not
// scanned again. StripComment uses this to swap "://" for the mark and back.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Stands in for "://" while comments are cut, so that web addresses keep their slashes.
const std::string kUrlMark(1, '\x01');

}  // namespace

CKeyValueFile::CKeyValueFile(const std::string& text) { Parse(text); }

bool CKeyValueFile::Load(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
    if (!file)
        return false;
    // Lines longer than 999 characters are read as several lines, as the reading buffer holds 1,000.
    char buffer[1000];
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        ReadLine(line);
    }
    return true;
}

void CKeyValueFile::Parse(const std::string& text) {
    std::size_t start = 0;
    // Empty lines are skipped, including the one after a final line feed, so "a:1\n\nb:2" gives
    // two entries. With empty text the loop runs once, reads no line and ends with start at 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            ReadLine(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string CKeyValueFile::ToText() const {
    std::string text;
    for (const auto& [key, value] : m_entries)
        text += key + " " + m_separators + " " + value + "\n";
    return text;
}

void CKeyValueFile::ReadLine(const std::string& line) {
    std::size_t at = std::string::npos;
    // Separators are tried in the order of m_separators, not by their position in the line. With
    // ":=" and the line "a=b:c" the colon wins, giving key "a=b" and value "c". A line holding
    // none of them is dropped.
    for (char separator : m_separators) {
        at = line.find(separator);
        if (at != std::string::npos)
            break;
    }
    if (at == std::string::npos)
        return;
    const std::string key = trimRight(trimLeft(line.substr(0, at)));
    const std::string value = trimRight(StripComment(trimLeft(line.substr(at + 1))));
    // A repeated key keeps the last value read. Load and Parse add to the entries already held
    // rather than replacing them.
    m_entries[key] = value;
}

std::string CKeyValueFile::StripComment(const std::string& value) const {
    if (m_commentPrefix.empty() || value.find(m_commentPrefix) == std::string::npos)
        return value;
    std::string rest = value;
    replaceAll(rest, "://", kUrlMark);
    std::string kept;
    bool inQuotes = false;
    // Walks the text piece by piece. A quote before the next comment prefix, or any quote while
    // inside quotes, is kept with everything before it and flips inQuotes; otherwise the text is
    // cut at the prefix. Traced with `"a//b" // x`: kept becomes `"a//b" `, and the trim in
    // ReadLine drops the last blank.
    for (;;) {
        const std::size_t comment = rest.find(m_commentPrefix);
        const std::size_t quote = rest.find('"');
        if (quote != std::string::npos && (inQuotes || quote < comment)) {
            kept += rest.substr(0, quote + 1);
            rest.erase(0, quote + 1);
            inQuotes = !inQuotes;
            continue;
        }
        if (comment != std::string::npos)
            rest.erase(comment);
        break;
    }
    kept += rest;
    replaceAll(kept, kUrlMark, "://");
    return kept;
}

bool CKeyValueFile::Lookup(const std::string& key, std::string& value) const {
    // Indexes 0, 1 and 2 pick "F", "D" and "E"; with index 1 the key "Title" is first looked up as
    // "Title.D". Any other index looks up the plain key only.
    static const char kLanguageLetters[] = "FDE";
    if (m_languageIndex >= 0 && m_languageIndex < 3) {
        auto variant = m_entries.find(key + "." + kLanguageLetters[m_languageIndex]);
        if (variant != m_entries.end()) {
            value = variant->second;
            return true;
        }
    }
    auto plain = m_entries.find(key);
    if (plain == m_entries.end())
        return false;
    value = plain->second;
    return true;
}

bool CKeyValueFile::GetString(const std::string& key, std::string& value, const char* defaultValue) const {
    if (Lookup(key, value))
        return true;
    // A null default gives an empty string.
    value = defaultValue ? defaultValue : "";
    return false;
}

bool CKeyValueFile::GetInt(const std::string& key, int& value, int defaultValue) const {
    std::string text;
    // The default is stored first, so every false return leaves it in value, whether the key is
    // missing or its text is not a number.
    value = defaultValue;
    if (!Lookup(key, text))
        return false;
    if (text.empty()) {
        value = 0;
        return true;
    }
    // A lone sign ("+" or "-") has no digits and fails. "12a" or " 7" fail the digit check below,
    // though strtol alone would partly accept them.
    std::size_t digits = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (digits == text.size())
        return false;
    for (std::size_t i = digits; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // errno is cleared before strtol so that ERANGE reports only this call. The int range test
    // matters where long is wider than int: "3000000000" then parses without ERANGE but is still
    // refused.
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// A null value is stored as an empty string.
void CKeyValueFile::SetValue(const std::string& key, const char* value) { m_entries[key] = value ? value : ""; }

void CKeyValueFile::SetInt(const std::string& key, int value) { m_entries[key] = std::to_string(value); }
