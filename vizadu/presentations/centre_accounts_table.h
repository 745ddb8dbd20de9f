// The cost-centre table turned around: its rows are the charge and product accounts and under each
// come the cost centres that carry amounts on it, with every entry or with their sums, the amounts of
// distribution codes passed on to their targets or shown on the codes themselves.
#pragma once

namespace centres {

class AnalyseCentres;

// Builds the by-accounts layouts into the document's cell grid from a prepared analysis (entries
// selected, centres totalled and ordered).
void BuildAnalytiqueComptes(AnalyseCentres& analyse);

}  // namespace centres
