/*
 * Keeps currency ids and VAT rates consistent across the document's accounts, entries and VAT
 * codes. The currency operations work on pointers to the currency field of every account and
 * entry, collected by ChampsMonnaie, so those lists must not change while the pointers are held.
 * TauxTVAIndex collects distinct rates, from the rate sets or from the codes, and SnapTauxTVA then
 * moves a rate to the nearest collected one.
 */
#include "vizadu/document/vat/upkeep.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/base/cformat.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Set on a field already given its new id, so a later currency whose old id equals that new id
// does not move it again; ids must stay below this bit.
constexpr std::uint16_t kRenumerote = 0x8000;  // already moved during this renumbering

// The currency fields of every account and entry of the books.
std::vector<std::uint16_t*> ChampsMonnaie(CVedrinDoc& doc) {
    std::vector<std::uint16_t*> fields;
    Vizadu* core = doc.GetVizadu();
    if (!core) return fields;
    for (int i = 0, n = PtrListGetCount(&core->comptes); i < n; ++i)
        fields.push_back(&static_cast<Compte*>(PtrListAt(&core->comptes, i))->currency);
    for (int i = 0, n = PtrListGetCount(&core->ecritures); i < n; ++i)
        fields.push_back(&static_cast<Ecriture*>(PtrListAt(&core->ecritures, i))->currency);
    return fields;
}

}  // namespace

void DedupeTaux(float* rates, int count) {
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (rates[j] != 0.0f && TauxEgaux(rates[i], rates[j])) {
                rates[i] = 0.0f;
                break;
            }
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (rates[i] != 0.0f) rates[kept++] = rates[i];
    for (int i = kept; i < count; ++i) rates[i] = 0.0f;
}

void TauxTVAIndex::Ajoute(float rate) {
    for (int i = 0; i < m_count; ++i)
        if (TauxEgaux(m_taux[static_cast<std::size_t>(i)], rate)) return;
    // Rates within a thousandth of one already held are ignored; once kMax rates are held, further
    // ones are dropped.
    if (m_count < kMax) m_taux[static_cast<std::size_t>(m_count++)] = rate;
}

void TauxTVAIndex::BuildTauxTVAIndex(CVedrinDoc& doc, TauxTVASlots& rates, bool rateSetMode, bool onlyNew) {
    m_taux.fill(-1.0f);
    m_count = 0;
    if (rateSetMode) {
        // The caller's rate sets are changed in place.
        DedupeTaux(rates.ancienNormal.data(), 9);
        DedupeTaux(rates.nouveauNormal.data(), 9);
        for (std::size_t k = 0; k < TauxTVASlots::kSlotsNormaux; ++k) {
            // New before old in each slot: this order decides SnapTauxTVA's ties.
            Ajoute(rates.nouveauNormal[k]);
            if (!onlyNew) Ajoute(rates.ancienNormal[k]);
        }
        return;
    }
    for (CIDObject* record : doc.Listes().codesTVA) Ajoute(static_cast<CTVACode*>(record)->taux);
}

bool TauxTVAIndex::SnapTauxTVA(float& rate) const {
    if (m_count == 0) return false;
    float best = 100.0f;
    int found = -1;
    for (int i = 0; i < m_count; ++i) {
        float distance = std::fabs(m_taux[static_cast<std::size_t>(i)] - rate);
        // The strict comparison keeps the first of equally near rates, and a distance of 100 or
        // more is never taken. Example: table {7.7, 8.1} and rate 8.0 give 8.1.
        if (distance < best) {
            best = distance;
            found = i;
        }
    }
    if (found < 0) return false;
    rate = m_taux[static_cast<std::size_t>(found)];
    return true;
}

void RenumberMonnaies(CVedrinDoc& doc) {
    std::vector<std::uint16_t*> fields = ChampsMonnaie(doc);
    CIDObList& currencies = doc.Listes().monnaies;
    std::vector<CIDObject*> order(currencies.begin(), currencies.end());
    std::uint16_t next = 1;
    for (CIDObject* currency : order) {
        std::uint16_t old = currency->GetId();
        if (old != next) {
            // Example: ids 2 then 1 in list order: fields holding 2 become 1 with the mark; then
            // fields holding 1 become 2, while the marked ones, no longer equal to 1, stay.
            currencies.ChangeId(currency, next);
            for (std::uint16_t* field : fields)
                if (*field == old) *field = static_cast<std::uint16_t>(next | kRenumerote);
        }
        ++next;
    }
    for (std::uint16_t* field : fields) *field = static_cast<std::uint16_t>(*field & ~kRenumerote);
}

void ReplaceMonnaieId(CVedrinDoc& doc, std::uint16_t oldId, std::uint16_t newId) {
    for (std::uint16_t* field : ChampsMonnaie(doc))
        if (*field == oldId) *field = newId;
}

bool RemplaceMonnaie(CVedrinDoc& doc, const std::string& oldName, const std::string& rateText,
                     const std::string& newName, const MonnaieRecalcul* recompute) {
    const CIDObList& currencies = doc.Listes().monnaies;
    int oldId = currencies.FindIdByName(oldName.c_str());
    int newId = currencies.FindIdByName(newName.c_str());
    std::size_t rateLength = 0;
    const double divisor = plat::ParseDoubleC(rateText, &rateLength);
    // A zero or unreadable rate would turn every currency amount into garbage: refused.
    if (oldId <= 0 || newId <= 0 || rateLength == 0 || divisor == 0.0 ||
        !std::isfinite(divisor))
        return false;
    Vizadu* core = doc.GetVizadu();
    if (!core) return false;
    for (int i = 0, n = PtrListGetCount(&core->ecritures); i < n; ++i) {
        auto* entry = static_cast<Ecriture*>(PtrListAt(&core->ecritures, i));
        if (entry->currency != oldId) continue;
        entry->currency = static_cast<std::uint16_t>(newId);
        // Example: 100.00 in the old currency (10000) at rate 2 becomes 5000, rounded half away
        // from zero.
        entry->currencyAmount = static_cast<Montant>(std::llround(static_cast<double>(entry->currencyAmount) / divisor));
        if (recompute) {
            entry->rate = recompute->rate;
            entry->amount = recompute->convertToBase(entry->currencyAmount, entry->rate);
        } else if (entry->currencyAmount == 0) {
            entry->rate = 0;
        } else {
            // Example: amount 9000 against currency amount 5000 gives 1.8 × 10000 = 18000 for the
            // rate.
            DoubleToMontant(doc, entry->rate,
                            static_cast<double>(entry->amount) / static_cast<double>(entry->currencyAmount) * 10000.0);
        }
    }
    for (int i = 0, n = PtrListGetCount(&core->comptes); i < n; ++i) {
        auto* account = static_cast<Compte*>(PtrListAt(&core->comptes, i));
        if (account->currency == oldId) account->currency = static_cast<std::uint16_t>(newId);
    }
    return true;
}
