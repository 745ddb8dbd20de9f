// The VAT-code equivalences of the document: a map from a VAT code to its equivalent code, with the
// reverse map, and the one text form the accounting file stores them in: per pair the code, a tab,
// the equivalent and a line feed, in the map's order.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class CVedrinDoc;

class CEquivalencesTVA {
public:
    // Sets (or, with an empty equivalent, removes) the equivalent of a code; the reverse map follows.
    void SetEquivalentTVA(const std::string& code, const std::string& equivalent);
    // The equivalent of a code, empty when it has none.
    std::string GetEquivalentTVA(const std::string& code) const;
    // The code whose equivalent this is, empty when none.
    std::string GetCodeOfEquivalent(const std::string& equivalent) const;
    // Empties the map, then enters every line of the text that holds a code, a tab and an equivalent
    // (both not empty); other lines are dropped. The reverse map is rebuilt.
    void ParseEquivalentsTVA(const std::string& text);
    // The text form of the map.
    std::string GetEquivalentsTVATexte() const;
    const std::map<std::string, std::string>& Paires() const { return m_directes; }
    bool empty() const { return m_directes.empty(); }

private:
    void RebuildEquivalentsTVA();

    std::map<std::string, std::string> m_directes;  // code -> equivalent
    std::map<std::string, std::string> m_inverses;  // equivalent -> code
};

// The standard equivalences delivered with the program ("VAT/stdtvaequiv.txt" in the program's
// folder) in the text form: each line's runs of blanks and tabs become one tab, trimmed at both ends;
// empty lines and lines without a tab are dropped. Empty when the file cannot be read.
std::string LitEquivalentsTVAStandard(const std::filesystem::path& file);
std::filesystem::path CheminEquivalentsTVAStandard();
// Replaces the document's map by the standard equivalences.
void ChargeEquivalentsTVAStandard(CVedrinDoc& doc);
