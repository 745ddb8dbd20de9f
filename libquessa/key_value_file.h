// Small texts of "key : value" lines: configuration files of the suite and named values that records
// of the accounting file keep as one text. Lookups prefer the language variant "key.F", "key.D" or
// "key.E" of a key over the key itself.
#pragma once

#include <map>
#include <string>

class CKeyValueFile {
public:
    CKeyValueFile() = default;
    explicit CKeyValueFile(const std::string& text);

    // Adds the entries of a file; false when it cannot be opened (an empty file is true).
    bool Load(const std::string& path);
    // Adds the entries of a text held in memory.
    void Parse(const std::string& text);
    // One "key : value\n" line per entry, in map order.
    std::string ToText() const;

    // The language variant of the key when present, else the key itself.
    bool Lookup(const std::string& key, std::string& value) const;
    bool GetString(const std::string& key, std::string& value, const char* defaultValue) const;
    // True only when the value is a whole base-10 int (optional sign); an empty value is 0.
    bool GetInt(const std::string& key, int& value, int defaultValue) const;

    void SetValue(const std::string& key, const char* value);
    void SetString(const std::string& key, const char* value) { SetValue(key, value); }
    void SetInt(const std::string& key, int value);

    // Characters that may separate key and value (":" by default); the first of them found decides.
    void SetSeparators(const std::string& separators) { m_separators = separators; }
    // Comment prefix ("//" by default); an empty prefix keeps every value whole.
    void SetCommentPrefix(const std::string& prefix) { m_commentPrefix = prefix; }
    // 0 = French, 1 = German, 2 = English: picks the letter of the key variant.
    void SetLanguageIndex(int index) { m_languageIndex = index; }

    const std::map<std::string, std::string>& Entries() const { return m_entries; }

private:
    void ReadLine(const std::string& line);
    std::string StripComment(const std::string& value) const;

    std::map<std::string, std::string> m_entries;
    std::string m_separators = ":";
    std::string m_commentPrefix = "//";
    int m_languageIndex = 0;
};
