// The one-line title of the shown presentation, which the title pane shows and printing puts at the
// top of each page, and the print title that a favourite's name replaces.
#pragma once

#include <string>

class CVedrinDoc;

namespace pres {

// Builds the title of the shown kind into the document's presentation state and returns it. The
// municipal kinds (6, 7), the periodic summary, the VAT statement, the budgets of periods and the
// spreadsheet keep the title they had: their builders give it.
std::string GetTitrePresentation(CVedrinDoc& doc);
// The print title: the name of the favourite the shown presentation comes from, else its title.
std::string GetTitreImpression(CVedrinDoc& doc);

}  // namespace pres
