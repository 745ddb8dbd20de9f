// The command that checks the VAT entries: runs the entry check, shows the warning dialog when it
// finds problems and reports a clean result when asked to.
#pragma once

#include <array>

class CVedrinDoc;

// What the check needs from outside the document: the entry check itself, the warning dialog, the
// marking of the entries and the information message.
class VerifTVAEcrituresHote {
public:
    virtual ~VerifTVAEcrituresHote() = default;
    // The four problem counts over the entries of the shown VAT period (all entries without one).
    virtual std::array<int, 4> VerifieEcritures() = 0;
    // The warning dialog; it may change sansBloquees (blocked entries left out of the check). True
    // when the entries with a problem are to be marked.
    virtual bool Avertissement(const std::array<int, 4>& counts, bool& sansBloquees) = 0;
    virtual void MarqueEcrituresEnErreur() = 0;
    virtual void Information(int messageId) = 0;
};

// Checks the VAT entries of a file in VAT-codes mode that does not use the net-tax-rate method
// (option 0x80000); verbose (the command) reports a clean result. A change of sansBloquees in the
// dialog marks the document modified. True when problems were found.
bool CheckTVAEcritures(CVedrinDoc& doc, bool& sansBloquees, VerifTVAEcrituresHote& hote, bool verbose);
