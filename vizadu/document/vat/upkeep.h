// Keeping currency numbers and VAT rates consistent on the document: renumbering the currencies,
// moving accounts and entries from one currency to another, and the table of distinct VAT rates that
// typed and computed rates are snapped to.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct TauxTVASlots;

// Each later value equal to an earlier one becomes 0; the non-zero values then move to the front in
// order and the rest is filled with 0.
void DedupeTaux(float* rates, int count);

// Up to 100 distinct VAT rates; unused slots hold -1.
class TauxTVAIndex {
public:
    static constexpr int kMax = 100;
    TauxTVAIndex() { m_taux.fill(-1.0f); }
    // In rate-set mode the normal sets are first cleaned (DedupeTaux on their first 9 slots), then the
    // new and (unless onlyNew) old rates of slots 0 to 4 are taken; otherwise every VAT code's rate.
    void BuildTauxTVAIndex(CVedrinDoc& doc, TauxTVASlots& rates, bool rateSetMode, bool onlyNew);
    // Replaces the rate by the nearest one of the table (the first of equally near ones) when it is
    // nearer than 100; false for an empty table.
    bool SnapTauxTVA(float& rate) const;
    int GetCount() const { return m_count; }
    float At(int i) const { return m_taux[static_cast<std::size_t>(i)]; }

private:
    void Ajoute(float rate);
    std::array<float, kMax> m_taux;
    int m_count = 0;
};

// Numbers the currencies 1..n in list order; accounts and entries follow their currency.
void RenumberMonnaies(CVedrinDoc& doc);
// Every account and entry of currency oldId gets newId.
void ReplaceMonnaieId(CVedrinDoc& doc, std::uint16_t oldId, std::uint16_t newId);

// Recomputing the base amounts when a currency replaces another: the new currency's rate and the
// conversion of a currency amount at a rate to the base currency.
struct MonnaieRecalcul {
    Montant rate = 0;
    std::function<Montant(Montant currencyAmount, Montant rate)> convertToBase;
};
// Every entry of currency oldName moves to newName with its currency amount divided by the rate read
// from rateText (rounded to the cent); with recompute its rate and amount come from the new currency,
// otherwise it keeps its amount and its rate follows from the two amounts. Accounts follow. False,
// changing nothing, for an unknown currency or a rate text that is not a non-zero number.
bool RemplaceMonnaie(CVedrinDoc& doc, const std::string& oldName, const std::string& rateText,
                     const std::string& newName, const MonnaieRecalcul* recompute);
