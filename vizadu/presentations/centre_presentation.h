// The cost-centre table: the charges, products and result of the analysis centres, the distribution
// codes and the manual distributions, by centres (with or without every entry) or by accounts, with
// budgets, percentages, totals and the difference that distributing leaves. Built as a cell grid.
#pragma once

#include "vizadu/engine/core/montant.h"

class CCentreCharge;
class CVedrinDoc;

namespace centres {

class AnalyseCentres;

// Builds the table into the document's cell grid with the presentation's options and filter; the
// line count becomes the number of rows. 0 or the engine's error of the entry selection.
int BuildAnalytique(CVedrinDoc& doc);

// The budget column shows the centres without amounts that have a budget of the chosen kind.
bool MontreCodesBudget(const AnalyseCentres& analyse);
// The centre's budget of the chosen budget kind over the presentation's dates.
Montant BudgetCentre(AnalyseCentres& analyse, CCentreCharge& centre);

}  // namespace centres
