/*
 * Computes the cost-centre totals stored with the accounting file and the share of an entry
 * belonging to budget-marked centres. CalculeTotauxStockage resets every centre's totals, then
 * adds each entry's amount to its centre by the side on which it hits a result account. It then
 * calls RepartitCumulsCentres, which zeroes what centres received and removes lines aimed at
 * manual distributions. Each code then passes the parts of its own totals to its targets.
 * PartRepartition does the share arithmetic for both the storage totals and GetPartAnalytique.
 */
#include "vizadu/presentations/centre_totals.h"

#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"

namespace centres {
namespace {

// Indices into the centre's totals array and, for the received amounts, into its accumulated
// array.
constexpr std::size_t kCharges = 0, kProduits = 1;          // CCentreCharge::totals
constexpr std::size_t kChargesRecues = 2, kProduitsRecus = 3;  // CCentreCharge::accumulated

CCentreCharge* Centre(CVedrinDoc& doc, std::uint16_t id)
{
    // A record found under the id that is not a cost centre also gives null.
    return dynamic_cast<CCentreCharge*>(doc.Listes().centres.GetById(id));
}

std::vector<CCentreCharge*> Tous(CVedrinDoc& doc)
{
    std::vector<CCentreCharge*> all;
    for (CIDObject* record : doc.Listes().centres)
        if (auto* centre = dynamic_cast<CCentreCharge*>(record)) all.push_back(centre);
    return all;
}

bool MarqueBudget(const CCentreCharge& centre) { return centre.flags[3] != 0; }

}  // namespace

// The amount is converted to a double, scaled by share/totalParts and converted back with
// DoubleToMontant. For example, 100 with share 1 of 3 gives 33.33… before conversion. A zero total
// returns 0 before the division.
Montant PartRepartition(CVedrinDoc& doc, Montant amount, double share, double totalParts)
{
    if (totalParts == 0.0) return 0;
    Montant part = 0;
    return DoubleToMontant(doc, part, MontantToDouble(doc, amount) * share / totalParts);
}

int NettoieRepartitions(CVedrinDoc& doc)
{
    int removed = 0;
    for (CCentreCharge* code : Tous(doc)) {
        if (code->kind != CCentreCharge::kRepartition || code->manuel != 0) continue;
        // Walk down so that a removal never skips the line after it.
        for (std::size_t i = code->GetRepartitionCount(); i-- > 0;) {
            const CCentreCharge* target = Centre(doc, code->GetRepartitionAt(i).target);
            if (target != nullptr && target->manuel != 0) {
                code->RemoveRepartitionAt(i);
                ++removed;
            }
        }
    }
    return removed;
}

void RepartitCumulsCentres(CVedrinDoc& doc)
{
    const std::vector<CCentreCharge*> all = Tous(doc);
    // The received amounts are reset first so repeated runs do not add up. The clean-up runs
    // before distributing so that no part reaches a manual distribution.
    for (CCentreCharge* centre : all) centre->accumulated[kChargesRecues] = centre->accumulated[kProduitsRecus] = 0;
    NettoieRepartitions(doc);
    // Each code passes on only its own charges and products, not what it received, so parts do not
    // flow on from one code to the next. A line whose target is missing is skipped and its part
    // goes nowhere.
    for (const CCentreCharge* code : all) {
        if (code->kind != CCentreCharge::kRepartition) continue;
        for (std::size_t i = 0; i < code->GetRepartitionCount(); ++i) {
            const CentreRepartition& line = code->GetRepartitionAt(i);
            CCentreCharge* target = Centre(doc, line.target);
            if (target == nullptr) continue;
            target->accumulated[kChargesRecues] +=
                PartRepartition(doc, code->totals[kCharges], line.share, code->GetTotalParts());
            target->accumulated[kProduitsRecus] +=
                PartRepartition(doc, code->totals[kProduits], line.share, code->GetTotalParts());
        }
    }
}

void CalculeTotauxStockage(CVedrinDoc& doc)
{
    for (CCentreCharge* centre : Tous(doc)) centre->totals = {};
    Vizadu* core = doc.GetVizadu();
    if (core != nullptr) {
        // An empty number or one starting with the multiple or empty marker is never a result
        // account; otherwise the account's category must carry a result bit.
        auto resultat = [core](const char* number) {
            const auto first = static_cast<unsigned char>(number[0]);
            if (first == 0 || first == kCompteMultiple || first == kCompteVide) return false;
            const Compte* account = CompteMapGet(core, number);
            return account != nullptr && (account->category & kCatMaskResultat) != 0;
        };
        PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
            // Entries of the pre-entry journal are left out of the storage totals.
            CCentreCharge* centre = e->journal == kJournalPresaisie ? nullptr : Centre(doc, e->costCentre);
            if (centre == nullptr) return true;
            // An entry with result accounts on both sides counts in both the charges and the
            // products.
            if (resultat(e->debitAccount)) MontantAddTo(centre->totals[kCharges], e->amount);
            if (resultat(e->creditAccount)) MontantAddTo(centre->totals[kProduits], e->amount);
            return true;
        });
    }
    // Distribution reads the totals just computed, so it must come last.
    RepartitCumulsCentres(doc);
}

Montant GetPartAnalytique(CVedrinDoc& doc, const Ecriture& entry, std::uint16_t centreId)
{
    // An entry booked on an analysis centre gives its whole amount when that centre is marked and
    // 0 otherwise. Through a code, only the parts of marked targets are summed.
    const CCentreCharge* centre = Centre(doc, centreId != 0 ? centreId : entry.costCentre);
    if (centre == nullptr) return 0;
    if (centre->kind != CCentreCharge::kRepartition) return MarqueBudget(*centre) ? entry.amount : 0;
    Montant sum = 0;
    for (std::size_t i = 0; i < centre->GetRepartitionCount(); ++i) {
        const CentreRepartition& line = centre->GetRepartitionAt(i);
        const CCentreCharge* target = Centre(doc, line.target);
        if (target != nullptr && MarqueBudget(*target))
            sum += PartRepartition(doc, entry.amount, line.share, centre->GetTotalParts());
    }
    return sum;
}

}  // namespace centres
