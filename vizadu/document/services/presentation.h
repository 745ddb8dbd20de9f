// Small services the presentation builders, their parameter pages, the title and the printing use:
// amount texts, the period lines of the filter dialogs, indentation, whether a presentation's filter
// restricts anything, the journal's column mapping and the sums of the marked entries.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/montant.h"

class CFiltreEcritures;
class CVedrinDoc;
struct Ecriture;
namespace ui {
class ComboBox;
}

// The amount in the document's format with the given decimals, zeros written as digits.
std::string GetMontantTexte(const CVedrinDoc& doc, Montant amount, int decimals);
// The amount rounded to the whole unit (50 cents and more away from zero) without decimals.
std::string GetMontantArrondiTexte(const CVedrinDoc& doc, Montant amount);
// One line "n: name" per imputation period in use into both combos; the last period record only
// closes the last period. The dialog widens the drop-down lists (AdjustComboDropWidth, at most 200)
// once its controls can measure text.
void FillPeriodeCombos(CVedrinDoc& doc, ui::ComboBox& from, ui::ComboBox& to);
// Appends the indentation text once per level.
void AppendIndent(const CVedrinDoc& doc, const TextesListe& textes, std::string& text, int levels);

// Filters the document does not keep itself.
struct FiltresExternes {
    const CFiltreEcritures* decompteTVA = nullptr;  // the VAT statement's own filter, null when it has none
    const CFiltreEcritures* tableur = nullptr;      // the user spreadsheet's filter
};

// Whether the filter of a presentation kind restricts anything; for the journal (0) journalFlag, when
// given, receives whether the filter lets partial multiple entries through.
// The filters the document does not keep itself come from CVedrinDoc::FiltresExternesPresentation.
bool IsFiltreActif(CVedrinDoc& doc, int kind, bool* journalFlag);
bool IsPresentationFiltree(CVedrinDoc& doc, bool* journalFlag);
// The merged-files filter (which member files are shown) applies to every presentation but the
// journal and the chart, which always list the whole books: filtreFusion there, else 0.
std::int32_t GetFiltreFusion(const CVedrinDoc& doc, std::int32_t filtreFusion);

// A column of the shown presentation as the journal's column table numbers it: from column 7 on,
// the journal moves it by 8 with the extra columns and no cost accounting, else by 5.
int MapJournalColumn(const CVedrinDoc& doc, int column, bool extraColumns, bool analytique);

// The debit and credit sums of the marked entries.
struct SommesMarquees {
    Montant debit = 0;
    Montant credit = 0;
};
// Adds (sign +1) or takes away (-1) a marked entry: a multiple-entry line on the side opposite to its
// placeholder; in the journal on both sides; in an account extract on the side of the shown account.
void AddToMarkedSums(const CVedrinDoc& doc, SommesMarquees& sums, int sign, const Ecriture& entry);
