// The quantities presentation: for each account that carries quantities, its quantity balance beside
// its money balance, as a cell grid of four columns (number, title, money balance, quantity balance).
// The ratios presentation has no content of its own.
#pragma once

class CVedrinDoc;

namespace pres {

// Row styles of the quantities grid.
inline constexpr int kStyleQuantitesNormal = 0;
inline constexpr int kStyleQuantitesCategorie = 2;   // first row of a new category

// Builds the grid from the account totals the books hold, with the category choice of the quantities
// filter; the line count becomes the number of rows.
void BuildQuantites(CVedrinDoc& doc);
// The ratios: no lines.
void BuildRatios(CVedrinDoc& doc);

}  // namespace pres
