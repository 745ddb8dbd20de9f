// The annual overview of the older municipal model: a fixed table that closes the operating account
// and the investment account and shows the financing result, each amount row with three pairs
// (current year, budget, previous year) of an expense and a revenue amount.
#pragma once

#include <array>
#include <string>

class CVedrinDoc;

namespace pres {

// The material groups of the file's municipal settings: two of the net investment, up to three of
// the financing (an empty code ends the list).
struct GroupesMatieresMCH {
    std::array<std::string, 2> investissement;
    std::array<std::string, 3> financement;
};

// 0 when the document knows the material group of every code in use, else message 41469 (the caller
// shows it and does not show the overview).
int CheckGroupesMatieres(CVedrinDoc& doc, const GroupesMatieresMCH& groups);

// Builds the overview's grid (8 columns) from the account totals the books hold; a material group's
// amounts are those of the detail accounts of its nature. The line count becomes the row count.
void BuildApercuMCH1(CVedrinDoc& doc, const GroupesMatieresMCH& groups);

}  // namespace pres
