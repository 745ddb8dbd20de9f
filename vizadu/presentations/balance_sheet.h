// The balance sheet and the profit and loss: two halves of statement lines (assets and liabilities, or
// expenses and revenue) built from the hierarchy totals, with section headings, the difference line
// that balances the halves ("Différence (capital)" and its siblings), the comparison difference line,
// the totals line, blank lines and, in the one-column profit and loss with automatic result accounts,
// the closing result line. The lines go into the document's statement array; their cells are those of
// cell_texts.h.
#pragma once

#include <cstdint>

class CVedrinDoc;

namespace pres {

// The options of one statement build, as read from the statement's parameter block.
struct ParametresEtat {
    int kind = 4;                          // 4 balance sheet, 5 profit and loss
    std::uint16_t categorie1 = 0x2;        // left half
    std::uint16_t categorie2 = 0x4;        // right half
    std::uint16_t admission = 0x400;       // admission of operating accounts into the statement
    int niveauMax = 4;                     // highest level shown
    int niveauMin = 0;                     // lowest level shown
    bool tousSoldes = false;               // every group shows its amount
    bool seulPremiere = false;
    bool seulSeconde = false;
    bool budget = false;
    bool comptesNuls = false;
    bool precedent = false;
    bool prorata = false;
    bool budget1 = false;
    bool seulNonNuls = false;
    std::uint32_t flags = 0;               // the whole option word
};

// The parameters of the balance sheet (4) or the profit and loss (5) from the document's blocks.
ParametresEtat GetParametresEtat(const CVedrinDoc& doc, int kind);

// Builds the statement of the parameters' kind from the account totals the books hold (the caller has
// computed them for the statement's filter). The document's line count becomes the last line index + 1.
// 0.
int BuildBilanPP(CVedrinDoc& doc, const ParametresEtat& parametres);

}  // namespace pres
