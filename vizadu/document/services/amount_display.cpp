/*
 * Converts base-currency amounts into a currency, and chooses the amount a presentation shows in
 * the currency that presentation uses.
 */
#include "vizadu/document/services/amount_display.h"

#include <algorithm>
#include <limits>

#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"

const CMonnaie* GetMonnaieCours(const CVedrinDoc& doc, std::uint16_t currency)
{
    // A record of another type, or no record, gives null through the dynamic_cast.
    return dynamic_cast<const CMonnaie*>(doc.Listes().monnaies.GetById(currency));
}

void MontantEnMonnaie(const CVedrinDoc& doc, Montant* out, Montant amount, std::uint16_t currency)
{
    const CMonnaie* record = GetMonnaieCours(doc, currency);
    if (record == nullptr || record->cours == 0) {
        *out = 0;
        return;
    }
    // For example, amount 1000, unit 1 and rate 1,250,000 give 1000 x 1 x 1,000,000 / 1,250,000 =
    // 800.
    const __int128 quotient = static_cast<__int128>(amount) * record->unite * 1000000 / record->cours;
    constexpr __int128 kMin = std::numeric_limits<Montant>::min();
    constexpr __int128 kMax = std::numeric_limits<Montant>::max();
    *out = static_cast<Montant>(std::clamp(quotient, kMin, kMax));
}

Montant GetMontantAffiche(CVedrinDoc& doc, Montant amount, Montant currencyAmount, std::uint16_t currency)
{
    std::uint16_t shown = currency;
    if (doc.GetPresentationKind() == kind::kBilan)
        shown = doc.Params().bilan.o.m_nMonnaie;
    else if (doc.GetPresentationKind() == kind::kPP)
        shown = doc.Params().pp.o.m_nMonnaie;
    // Amounts without a value carry the same marker as quantities without one.
    if (shown == 0 || GetMonnaie(doc, shown) == nullptr || amount == kQuantiteAucune)
        return amount;
    // An entry already in the shown currency gives its stored currency amount; when that equals
    // the amount, it falls through to the conversion.
    if (currency == shown && amount != currencyAmount)
        return currencyAmount;
    Montant converted = 0;
    MontantEnMonnaie(doc, &converted, amount, shown);
    return converted;
}
