// Arithmetic between the base currency and the foreign currencies of the books: conversions at a rate
// quoted per currency unit, a rate found from two amounts, and the exchange difference of an account.
// Rates are 64-bit fixed-point numbers with 6 decimals (1.05 is 1050000). Base amounts carry the
// document's decimals, currency amounts hundredths.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/document/services/exchange_conversions.h"
#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;

namespace pres {

inline constexpr Montant kCoursUn = kCoursUnite;

// The conversions at a rate for a number of currency units (the document's, shared with the posting).
using ::ConvertToBase;
using ::ConvertFromBase;
// At the current rate and unit of a currency of the document; an unknown currency converts nothing (0).
Montant ConvertToBaseMonnaie(const CVedrinDoc& doc, Montant currencyAmount, std::uint16_t currency);
// base x unit x 1,000,000 / rate in integers, the quotient truncated; 0 when the rate is 0. The product
// is taken in 128 bits, so large amounts with a unit of 100 do not overflow; a quotient beyond the
// 64-bit range saturates.
Montant ConvertFromBaseMonnaie(const CVedrinDoc& doc, Montant baseAmount, std::uint16_t currency);
// The rate that turns currencyAmount into baseAmount, brought from hundredths to the document's
// decimals; 0 with *error = 1 when the currency amount is 0, else *error = 0.
Montant CalculeCours(const CVedrinDoc& doc, Montant baseAmount, Montant currencyAmount, std::int32_t unit,
                     int* error = nullptr);
// An amount in hundredths brought to the document's decimals (more than 2: multiplied; fewer: divided,
// a remainder of at least half rounding up).
Montant CentiemesEnMontant(const CVedrinDoc& doc, Montant hundredths);
// The reverse: an amount in the document's decimals brought to hundredths, rounded the same way.
Montant MontantEnCentiemes(const CVedrinDoc& doc, Montant amount);

// The four amounts of an account's exchange difference; all 0 for an account without currency.
struct DifferenceChange {
    Montant soldeMonnaie = 0;  // currency balance, hundredths, debit minus credit (credit minus debit
                               // for liability and revenue accounts)
    Montant valeur = 0;        // that balance at the currency's current rate, document decimals
    Montant soldeBase = 0;     // book balance, signed like the currency balance
    Montant difference = 0;    // valeur - soldeBase, always debit minus credit
};
DifferenceChange GetDifferenceChange(const CVedrinDoc& doc, const Compte& account);

// 1 and message 41289 filled with the count when some currency has rate 0 or unit 0; else 0.
int CountBadCurrencies(const CVedrinDoc& doc, std::string& message);

// The entry line's currency choices: side (1 first, 2 second, 3 both) and rate (auto or manual).
// Storing 0 keeps the stored choice.
int GetSaisieSens(const CVedrinDoc& doc);
void SetSaisieSens(CVedrinDoc& doc, int choice);
int GetSaisieAuto(const CVedrinDoc& doc);
void SetSaisieAuto(CVedrinDoc& doc, int choice);

}  // namespace pres
