// Loading one line of the shown presentation into a line record of the document, with what the view
// draws above it: the journal's entry lines, the chart's account lines and the trial balance's account
// and totals lines. The cells of the loaded line are then read from the same record (cell_texts.h).
#pragma once

#include <cstdint>

class CVedrinDoc;

namespace pres {

// Separators drawn above a line.
inline constexpr int kSeparateurAucun = 0;
inline constexpr int kSeparateurGroupe = 1;   // a group or multiple-entry boundary
inline constexpr int kSeparateurFin = 2;      // the presentation's last line, or the line after it

// What a load tells the caller besides the record.
struct LigneChargee {
    int separateur = kSeparateurAucun;
    int separateurDate = 0;       // the journal's secondary (date) separator
    std::uint32_t gras = 0;       // bit i: column i in bold; 0xFFFF the whole line
    int marquee = 0;              // the line's entry is marked
};

// Loads line n of the shown presentation into the record of pane (0 the entry line, 1 the drawn line;
// pane 2 receives the previous line for the separator tests, which run only when `avecSeparateur`).
// n = -1 is the new line of the journal or the chart. printing switches the journal to the printed
// separator rules of its page set-up. 0 when the line was read; 1 without books, or without the entry
// or account list the presentation reads; else the engine's error. The last line loaded without error
// is kept in the document.
int LoadLigne(CVedrinDoc& doc, int pane, int n, LigneChargee* out, bool avecSeparateur = true,
              bool printing = false);

}  // namespace pres
