// Integrating the copy of the accounting that the fiduciary sends back: its chart, journals and cost
// centres complete or replace this file's, and its entries up to the link's boundary day replace this
// file's. Every returned entry is checked before anything changes, so a refused integration leaves the
// books exactly as they were and names the entries it could not take.
#pragma once

#include <vector>

#include "vizadu/engine/core/records.h"

class CIDObject;
class CVedrinDoc;

// A returned entry that this file cannot take, with the reason's message number.
struct RefusIntegration {
    Ecriture ecriture;
    int message = 0;
};

// Integrates the returned document other: 0 when done (also when the chart collection stops it);
// 41328 for a copy of another accounting, 41329 for a copy not returned for integration, 41201 when
// this file may not be changed, or the message of the first refused entry (41000 no date, 41004 or
// 41005 an account neither chart knows; every refused entry then goes into refused). Nothing changes
// unless 0 is returned. newCurrencies receives the currencies created here. The entries of this file
// change: the caller rebuilds what the shown presentation took from them.
int IntegreVizaduFiduciaire(CVedrinDoc& doc, CVedrinDoc& other, std::vector<CIDObject*>& newCurrencies,
                            std::vector<RefusIntegration>* refused = nullptr);
