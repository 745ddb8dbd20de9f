// The closing of the foreign-currency accounts: one generated entry per account whose book balance
// differs from the value of its currency balance at the currency's current rate, posting the gain or
// loss against the currency's gain or loss account. Each currency keeps its loss account in its first
// label and its gain account in its second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVedrinDoc;

namespace pres {

struct ClotureMonnaies {
    std::int32_t date = 0;            // day number of the generated entries
    std::string texteGain;            // default "Gain de change"
    std::string textePerte;           // default "Perte de change"
    std::int16_t journal = -1;
    std::uint32_t options = 0;        // 0x1 the account's title appended, 0x2 the currency's rate appended
    std::uint16_t categories = 0;     // 62, 6, 24 or 0 (no filter: the range below applies)
    std::string premier, dernier;     // account range, each end open when empty or unknown
};

// The loss (first) and gain (second) account of a currency; empty when the currency is unknown.
std::string GetComptePerte(const CVedrinDoc& doc, std::uint16_t currency);
std::string GetCompteGain(const CVedrinDoc& doc, std::uint16_t currency);

// Every currency has both accounts in the chart: true. Otherwise false and message 41383 with the
// codes of the failing currencies, two blanks first, ", " between them and a new line (with two blanks)
// after the separator that brings the running length above 38.
bool CheckComptesChange(CVedrinDoc& doc, std::string& message);

// The currencies of the accounts of the range (or of the categories) with a difference, once each.
std::vector<std::uint16_t> GetMonnaiesACloturer(CVedrinDoc& doc, const std::string& premier,
                                                const std::string& dernier, std::uint16_t categories);

// What a closing did.
struct ResultatCloture {
    int resultat = 0;           // 0, or the error of the posting that stopped the closing
    int ecritures = 0;          // entries posted
    int sansCode = 0;           // entries posted without the cost centre their account wants
    int nonCloturees = 0;       // accounts whose currency lacks the gain or loss account
};

// Generates and posts the closing entries; entries already posted stay when a later one fails.
ResultatCloture CloturerMonnaies(CVedrinDoc& doc, const ClotureMonnaies& parametres);

}  // namespace pres
