// The texts above the lines of a presentation and in the printed headers: the account extract's
// subtitle (balance, budgets, previous amount), the date or imputation-period range the shown
// presentation covers, and the journal of the line being edited under the journal of all journals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/montant.h"

class CFiltreEcritures;
class CVedrinDoc;

// What the subtitle reads besides the document's records.
struct ReglagesSousTitre {
    std::uint32_t optionsPresentation = 0;       // option flags of the shown presentation (bits 7, 13, 14, 15)
    std::array<std::int32_t, 4> impression{};    // balance, budget, budget +1, previous when printing
    bool bouclement = false;                     // the extract's closing entries change the balance
    bool monnaie = false;                        // amounts in the account's currency
    bool resultatsAuto = false;                  // automatic result accounts (for the opening balances)
    std::int32_t signePassif = 0;                // liability balances kept as debit minus credit
    std::int32_t signeRevenu = 0;                // revenue balances kept as debit minus credit
};

// Ranges of the presentations that keep their own instead of a document filter.
struct PlagesPropres {
    std::array<std::int32_t, 2> resumePeriodique{};  // kind 10: first day of the set, its last day
    std::array<std::int32_t, 2> resumeTVA{};         // kind 12
    std::array<std::int32_t, 2> decompteTVA{};       // kind 13
    std::array<std::int32_t, 2> analytique{};        // kind 17
    std::array<std::int32_t, 2> quantites{};         // kind 19
    const CFiltreEcritures* tableur = nullptr;       // kind 21: the user spreadsheet's filter
};

// 1 when a balance of an account of the category is shown with its sign reversed: a liability while
// the liability sign option is 0, else a revenue account while the revenue sign option is 0.
int IsSaisieCategorieBloquee(std::uint16_t category, std::int32_t signePassif, std::int32_t signeRevenu);

// The extract's subtitle; empty for any other presentation and for an extract of a nature.
// The settings come from the document (CVedrinDoc::SousTitreReglages).
void GetSousTitrePresentation(CVedrinDoc& doc, const TextesListe& textes, std::string& out, bool printing);

// The first and last date or imputation period of the shown presentation; empty for the chart (1)
// and kinds 14, 18 and 24. Open dates take the bounds of the accounting year.
// The presentations' own ranges come from the document (CVedrinDoc::PlagesPresentation).
void GetPeriodePresentationTexte(CVedrinDoc& doc, const TextesListe& textes, std::string& out);

// 1 and the journal of the edited line when the journal of all journals (-1) is shown and the entry
// line edits a journal line (editing code 1 or 2); 0 otherwise, out untouched.
int GetJournalLigneModifiee(const CVedrinDoc& doc, std::int32_t journalCourant, int etatEdition,
                            std::int32_t journalLigne, std::int32_t& out);
