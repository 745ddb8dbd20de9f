// Amounts shown in a foreign currency: the conversion of a base-currency amount with a currency's
// unit and rate, and the amount a presentation shows for an entry in the currency it is shown in.
// A currency's unit and rate are those of its record in the document's currency list, found by the
// currency's identifier.
#pragma once

#include <cstdint>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
class CMonnaie;

// The currency of an identifier in the document's currency list; null for 0, for an unknown identifier
// and for a record of the list that carries no rate.
const CMonnaie* GetMonnaieCours(const CVedrinDoc& doc, std::uint16_t currency);

// amount x (unit x 1,000,000) / rate of the currency, truncated toward zero, in *out; 0 when the
// currency has no record or its rate is 0. The product is formed on 128 bits, so a unit of 100 does
// not overflow on large amounts; a quotient beyond the 64-bit range is held at its bound.
void MontantEnMonnaie(const CVedrinDoc& doc, Montant* out, Montant amount, std::uint16_t currency);

// The amount as shown in the currency of the shown presentation: the balance sheet and the profit and
// loss statement show the currency chosen in their parameters, every other presentation the entry's
// own currency. Unchanged when that currency is none or unknown to the document, or the amount is the
// no-value marker; the entry's currency amount when the entry is in that currency and its amount
// differs from its currency amount; else the amount converted into that currency.
Montant GetMontantAffiche(CVedrinDoc& doc, Montant amount, Montant currencyAmount, std::uint16_t currency);
