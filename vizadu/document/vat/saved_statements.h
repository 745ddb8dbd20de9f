// The saved VAT statements of the statement sequence (one per month, quarter or half-year of the year,
// then the year's concordance statement): the figures of every VAT code when the statement was saved,
// the contact texts printed on the form and the statement's state. The document keeps the sequence,
// the business-reference counters and the position of the statement selected or to be made next; the
// statement presentation shows one of them, or the live books when none is selected.
//
// Invariants: the sequence is in period order; `affiche` is -1 or an index of the sequence.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

// One VAT code of a saved statement.
struct CDecEnregCode {
    // Hundredths: set 0 turnover, set 0 tax, set 2 turnover, set 2 tax, set 1 turnover, set 1 tax.
    std::array<Montant, 6> montants{};
    std::uint16_t codeId = 0;           // the VAT code's id
    bool operator==(const CDecEnregCode&) const = default;
};

// One saved statement.
struct CDecEnreg {
    std::vector<CDecEnregCode> codes;   // in the order of the document's VAT codes when saved
    std::int32_t modeExport = 1;        // submission type last chosen for its export; not stored
    std::int32_t finalise = 0;          // 1 once finalised
    std::string dateFinalisation;       // date texts as the program writes dates
    std::int32_t imprime = 0;
    std::string dateImpression;
    std::int32_t envoye = 0;
    std::string dateEnvoi;
    std::string contact;                // contact name printed on the form
    std::string prefixeDate;            // text printed before the date
    std::string telephone;              // contact phone
    std::string dateEnregistre;         // the statement's date text ("enregistré le ...")
    std::string referenceAffaire;       // business reference
    std::int32_t debut = 0;             // day number; equal to fin for a concordance statement
    std::int32_t fin = 0;               // day number
    std::string nom;
    std::string texteSupp;              // copied from the statement parameters when made
    std::int32_t modeAffichage = 0;     // display choice 0 to 4 last used with it

    bool IsConcordance() const { return debut == fin; }
    bool IsFinalized() const { return finalise != 0; }
    bool operator==(const CDecEnreg&) const = default;
};

// The document's saved statements of the sequence.
struct DocDecomptesEnreg {
    std::vector<CDecEnreg> nouveaux;                       // in period order
    bool modeNouveau = false;                              // the file keeps its statements as a sequence
    std::map<std::string, std::uint32_t> referencesAffaires;  // "%04d-%02d" (year, period) -> counter
    std::uint32_t indexCourant = 0;                        // statement selected or to be made next
    int affiche = -1;                                      // the saved statement shown, -1 the live books; not stored

    CDecEnreg* Affiche() { return affiche >= 0 && affiche < static_cast<int>(nouveaux.size()) ? &nouveaux[static_cast<std::size_t>(affiche)] : nullptr; }
    // The shown statement leaves the sequence; nothing is shown afterwards. False when none was shown.
    bool SupprimeAffiche();
    // The statement is the last of the sequence; the last finalised one (none after it is finalised).
    bool IsDernier(const CDecEnreg& s) const { return !nouveaux.empty() && &nouveaux.back() == &s; }
    bool IsDernierFinalise(const CDecEnreg& s) const;
};
