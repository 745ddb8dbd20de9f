// The definitions text a model file carries for the new-file wizard: description lines shown when
// the model is chosen, and "@@KEY = value" lines that tell the creation which journals hold which
// example entries and which VAT codes play which role.
#pragma once

#include <map>
#include <string>

namespace newfile {

// Keys of the definitions text.
inline constexpr const char* kCleJournalAvecTVA = "JOURNALAVECTVA";
inline constexpr const char* kCleJournalAvecTVANew = "JOURNALAVECTVANEW";
inline constexpr const char* kCleJournalSansTVA = "JOURNALSANSTVA";
inline constexpr const char* kCleJournalSAN = "JOURNALSAN";
inline constexpr const char* kCleUseAltTVACode = "USEALTTVACODE";
inline constexpr const char* kCleJournalNom = "JOURNALNOM";
inline constexpr const char* kCleTVACode = "TVACODE";
inline constexpr const char* kCleTDFNCode = "TVATDFNCODE";
inline constexpr const char* kCleTDFNCode2 = "TVATDFNCODE2";
inline constexpr const char* kCleTDFNDesactives = "TDFNDESACT";

struct DefinitionsModele {
    std::map<std::string, std::string> cles;  // key -> value; a later line replaces an earlier one
    std::string description;                  // description lines, each but the text's last ended by "\r\n"
};

// Splits the text: "\r\n" and "\n" end lines; a line starting with "@@" whose trimmed rest splits at
// "=" into exactly two parts is a key line (both parts trimmed), any other "@@" line is dropped, and
// every other line belongs to the description.
DefinitionsModele LitDefinitionsModele(const std::string& text);

// The value of a key, empty when missing.
std::string CleModele(const DefinitionsModele& definitions, const std::string& key);

}  // namespace newfile
