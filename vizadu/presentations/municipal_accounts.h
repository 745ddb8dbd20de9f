// The operating account, the investment account and the closing accounts of the municipal mode,
// grouped by functions or by material groups: per account a number, an indented title and up to three
// amount pairs (expenses, revenue), excess rows ("Excédent", "Revenus nets", "Charges nettes") after
// the groups, and a closing block of totals and results. The account lines with their pairs come from
// the account-line builders of the municipal chart; this builder places them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/presentations/municipal_totals.h"

class CVedrinDoc;
struct Compte;

namespace pres {

// One account line of the line builders.
struct LigneCompteMCH {
    const Compte* compte = nullptr;
    TripleMCH montants;
};

// The document options of the statement beside the profit and loss block's flags.
struct OptionsComptesMCH {
    int mode = 0;                      // 0 operating, 1 investment, else closing accounts
    bool lignesSeparees = false;       // revenue and expense excesses on separate rows
    bool excedentParGroupe = false;    // an excess after every group
    bool totalExcedents = false;       // the closing block of totals and results
    bool numerosComplets = false;      // full account numbers
    int paires = 1;                    // column pairs shown, 1 to 3
    int niveauFonction = 0;            // level of the selected function group: the indentation's base
    int profondeurMatieres = 2;        // depth when grouped by material groups
};

// The categories the line builder selects for the mode; when none of the mode's boxes is ticked, the
// four category bits are set in the profit and loss block and 0 (no restriction) is returned.
std::uint16_t GetCategoriesComptesMCH(CVedrinDoc& doc, int mode);

// Builds the grid (8 columns) from the account lines; the line count becomes the row count.
void BuildComptesMCH(CVedrinDoc& doc, const std::vector<LigneCompteMCH>& lines, const OptionsComptesMCH& options);

}  // namespace pres
