/*
 * Rewrites entries whose rate was computed from their two amounts while their mode claims the
 * monthly tables. Each such entry takes the rate CalculeCours derives from those amounts as its
 * own, and so does every line of its link run.
 */
#include "vizadu/presentations/entry_rates.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/presentations/currency_conversions.h"

namespace pres {

void FixeCoursLien(CVedrinDoc& doc, Ecriture& entry, PtrList* list, int index)
{
    if (entry.currency == 0 || entry.rateMode != kModeCoursMensuel || entry.rateSource != kSourceCoursCalcule) return;
    const auto* currency = dynamic_cast<const CMonnaie*>(doc.Listes().monnaies.GetById(entry.currency));
    // A currency missing from the list counts with a unit of 1.
    const auto unit = static_cast<std::int32_t>(currency != nullptr ? currency->unite : 1);
    const Montant rate = CalculeCours(doc, entry.amount, entry.currencyAmount, unit);
    entry.rateMode = kModeCoursPropre;
    entry.rate = rate;
    int first = 0, last = 0;
    // When the run bounds are not found, the entry itself keeps its new rate and mode; only its
    // run is left as is.
    if (doc.GetLienBounds(list, index, &first, &last) != 0) return;
    PtrList* run = list != nullptr ? list : &doc.GetVizadu()->ecritures;
    for (int i = first; i <= last; ++i) {
        auto* line = static_cast<Ecriture*>(PtrListAt(run, i));
        line->rateMode = kModeCoursPropre;
        line->rate = rate;
    }
}

void FixeCoursLiens(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int index) {
        // A null list makes each entry's run be looked up in the books at the same index.
        FixeCoursLien(doc, *e, nullptr, index);
        return true;
    });
}

}  // namespace pres
