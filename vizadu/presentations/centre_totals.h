// Cost-centre totals that the accounting file keeps and the share of an entry for the selected cost
// centres: how a distribution code passes an amount on to its targets (each part truncated to the
// amount unit, the residue given to no centre), the storage totals received from distribution codes,
// and the clean-up of distribution lines aimed at manual distributions.
#pragma once

#include <cstdint>

#include "vizadu/engine/core/montant.h"

class CCentreCharge;
class CVedrinDoc;
struct Ecriture;

namespace centres {

// The part of amount for a share of a code's total of shares, truncated to the amount unit; a total
// of 0 gives 0 (nothing is distributed).
Montant PartRepartition(CVedrinDoc& doc, Montant amount, double share, double totalParts);

// Removes every line of a distribution code (not itself a manual distribution) that aims at a manual
// distribution. The number of lines removed.
int NettoieRepartitions(CVedrinDoc& doc);

// The totals the accounting file keeps: every centre's charges and products from all entries booked
// on it (on the side of a charge or product account, pre-entered entries left out), without passing
// them on, then what each receives from the distribution codes. Run before the file is written.
void CalculeTotauxStockage(CVedrinDoc& doc);

// Storage totals: the charges and products each centre receives from the distribution codes and
// manual distributions (the parts of their own charges and products), after the clean-up.
void RepartitCumulsCentres(CVedrinDoc& doc);

// The share of the entry's amount that belongs to the centres carrying their budget selection mark:
// through a distribution code the parts of the marked targets, for an analysis centre the whole
// amount when it is marked. centreId 0 takes the entry's own code; no centre gives 0.
Montant GetPartAnalytique(CVedrinDoc& doc, const Ecriture& entry, std::uint16_t centreId);

}  // namespace centres
