// The editing of a presentation's filter: the dialog that matches the kind gets a copy of the
// filter, and only OK writes it back with the word telling which dialog wrote it last. The filter
// command (Ctrl+F) runs one of these by the kind shown; with Shift held the filter is switched off,
// or back on, without a dialog. A result of 1 asks the caller to rebuild the presentation.
#pragma once

class CFiltreEcritures;
class CVedrinDoc;

namespace vfilter {

// The word each dialog leaves in the filter it wrote.
inline constexpr int kOrigineComptes = 1;          // accounts, categories only
inline constexpr int kOrigineEcritures = 2;        // entries
inline constexpr int kOriginePeriode = 3;          // period
inline constexpr int kOrigineComptesPeriode = 4;   // accounts with period
inline constexpr int kOrigineDecTVA = 5;           // VAT statement

inline constexpr int kFiltreOk = 1;
inline constexpr int kFiltreAnnule = 2;

// The entry filter dialog on the filter (journal, account extract, journal balance, cost-centre
// analysis). 1 after OK, 2 after Cancel.
int EditFiltreEcritures(CVedrinDoc& doc, CFiltreEcritures& filtre, int kind);
// The VAT statement's filter dialog; OK writes the kind word kOrigineDecTVA.
int EditFiltreDecTVA(CVedrinDoc& doc, CFiltreEcritures& filtre);
// The period dialog on the statements' filter.
int EditFiltreBilan(CVedrinDoc& doc, CFiltreEcritures& filtre);
// The account filter dialog of the kind; OK also keeps the special entry filter the dialog edited.
int EditFiltreComptes(CVedrinDoc& doc, int kind, CFiltreEcritures& filtre);
// The filter of the accounts presentation shown (chart, trial balance, budgets, quantities): switched
// off or on with Shift (1), else its dialog; 2 at once for the other kinds.
int EditFiltreComptesCurrent(CVedrinDoc& doc, bool shift);
// For the favourites editor: the trial balance's account dialog for kind 2, else the period dialog.
int EditFiltreFavori(CVedrinDoc& doc, int kind, CFiltreEcritures& filtre);

// The filter command on the kind shown: 1 when the filter changed (dialog OK or Shift toggle), 2 when
// it did not, 0 when the kind has no filter to edit.
int RunFilter(CVedrinDoc& doc, int kind, bool shift);

// The special entry filter that counts the balances of an accounts presentation in the special-filter
// mode: the quantities' own one for kind 19, else the trial balance's.
CFiltreEcritures& FiltreSpecial(CVedrinDoc& doc, int kind);

}  // namespace vfilter
