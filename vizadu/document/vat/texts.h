// Texts and sides of the lines of a VAT posting: which of two accounts carries the VAT, the
// expansion of the fixed and the VAT code's line templates, and the check of the posting's accounts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vizadu/engine/core/montant.h"

struct Vizadu;

// 0 when the first account carries the VAT, 1 when the second does. A placeholder number (first byte
// 0xFF or 0xFE) never carries it; an expense or revenue account on the second side does; between
// two other accounts, the second does when only it has a default VAT code.
int GetCoteTVAComptes(const Vizadu* core, const char* first, const char* second);

// The template with each '#' replaced by the text, each '$' by the rate ("%2.1lf %") and each '@' by
// the VAT text of the entry line.
std::string FormatTauxTVA(const std::string& templateText, const std::string& text, double rate,
                          const std::string& texteTVA);

class CVedrinDoc;
class CTVACode;
struct Ecriture;

// The VAT lines built for one posting: position 0 the main entry, then up to three VAT lines.
inline constexpr int kLignesGroupeTVA = 4;

// What the texts of the VAT lines take from the entry line and the settings.
struct ContexteLibelleTVA {
    std::uint16_t codeTVA = 0;       // the entry line's VAT code id, 0 none
    std::string texteTVA;            // the entry line's VAT text
    std::string nomEquivalent;       // with the equivalent-code setting on: the name of the code's
                                     // equivalent code; empty keeps the code's own name
    int langueStandard = -1;         // with several plan languages, the current one's standard
                                     // language; -1 leaves the templates whole
};

// Kind 0 to 2 of a VAT line writes the text of position 0 to 2 of the group. In VAT-codes mode with a
// known code whose template for the kind is set, the code's template writes it (kinds 3 to 5 for a
// main entry of VAT entry type 2 or 5); otherwise the fixed template of string templateId.
void CompleteLibelleTVA(CVedrinDoc& doc, Ecriture* group, int templateId, double rate, int kind, bool shortText,
                        const ContexteLibelleTVA& context);
// Writes the text of the position of the kind (0 to 2 themselves, 3 to 6 that minus 3, 7 position 0)
// from the code's template of the kind, or "%1 (%6)" for a short text: %1 the position's text, %2 the
// rate, %3 %4 %5 the amounts of positions 0, 1 (only with a second rate) and 3, %6 the code's name,
// %7 its own rate, %8 the VAT text. The result is cut to the entry's 120 characters.
void FormatLibelleTVA(CVedrinDoc& doc, Ecriture* group, const CTVACode& code, int kind, float rate, bool shortText,
                      const ContexteLibelleTVA& context);

// What the check of a VAT posting's accounts takes from the entry line.
struct LigneTVA {
    std::uint16_t typeTVA = 0;       // VAT entry type: 2 purchase/payment, 5 sale/collection
    std::uint16_t codeTVA = 0;       // VAT code id, 0 none
    std::string compteSuite;         // account of the second line of a purchase or sale run
    Montant totalSuite = 0;          // hundredths
    Montant totalSuiteDevise = 0;    // hundredths of the run's currency
};
// The file's category check of a VAT code (41319, 41320 or 0) on the entry's accounts.
using VerifieCategorieCode = std::function<int(const Ecriture& entry)>;
// 0, or the error that stops the VAT posting of the entry. The run fields of the entry line are
// cleared unless its VAT entry type is 2 or 5.
int VerifieComptesTVA(CVedrinDoc& doc, const Ecriture& entry, LigneTVA& line, const VerifieCategorieCode& categorie);
