// What the VAT panel of the journal's entry line decides from the typed texts: the side a chosen VAT
// code applies to, the code and side the typed accounts propose, and the net, VAT and gross amounts
// that the panel shows for the typed amount. The panel's window writes the results into its controls
// and the entry line's working state (the document's LigneSaisie), which the VAT posting reads.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
class CTVACode;

namespace entryline {

inline constexpr std::uint32_t kCodeTVACoteInverse = 0x40000000;  // the code books on the other side

// The sides marked for a code chosen on the line: a credit account that is an expense or revenue
// marks the credit (and the debit too when the debit is one); else a debit that is one, or has a
// default code, marks the debit; else a credit with a default code the credit; else the debit. A code
// with kCodeTVACoteInverse exchanges the two marks.
struct MarquesCote {
    bool debit = false;
    bool credit = false;
    // The VAT side the marks give: 0 debit when the debit is marked, else 1 credit.
    int Cote() const { return debit ? 0 : 1; }
};
MarquesCote MarquesCoteCode(const CVedrinDoc& doc, const std::string& debit, const std::string& credit,
                            std::uint32_t codeFlags);

// What the typed accounts propose: the code (kCodeInchange: leave the line's code) and the side (-1:
// leave it). with: bit 1 the debit's code may apply, bit 2 the credit's.
inline constexpr int kCodeInchange = -1;
struct DefautsComptes {
    int code = kCodeInchange;
    int cote = -1;
    bool debitACode = false;
    bool creditACode = false;
};
DefautsComptes DefautsTVAComptes(const CVedrinDoc& doc, const std::string& debit, const std::string& credit, int flags);

// The amounts the panel shows, hundredths brought to the document's decimals.
struct ChampsTVA {
    Montant net = 0;
    Montant tva = 0;
    Montant brut = 0;
};
// From the amount text (106) and the line's code, rate and net/gross choice. With a code and one of
// the accounts a VAT account the amount is the VAT itself; typedVat (the text of 128 when the user
// typed there, else null) replaces the computed VAT. Without a code: the gross is the amount.
ChampsTVA CalculeChampsTVA(const CVedrinDoc& doc, const CTVACode* code, float rate, bool gross,
                           const std::string& amountText, const std::string& debit, const std::string& credit,
                           const std::string* typedVat);
// "Net: %s Brut: %s" (the template given) filled with the two amounts, in the document's format.
std::string TexteResumeTVA(const CVedrinDoc& doc, const std::string& templateText, const ChampsTVA& amounts);
std::string TexteMontantPanneau(const CVedrinDoc& doc, Montant amount);

}  // namespace entryline
