// The small VAT rules run on one entry when it is stored or imported (which side carries the VAT,
// the rate taken from the entry's VAT code) and leaving the VAT-codes mode.
#pragma once

#include <cstdint>

class CVedrinDoc;
class CTVACode;
struct Ecriture;
struct TauxTVASlots;

// The rate of a code in the current sets: its own rate, the new rate of the slot it points to (in the
// net-tax-rate sets for a code of that method), 0 for a code without a rate.
float GetTVACodeTauxBySet(const TauxTVASlots& rates, const CTVACode& code);

// Import: the entry is swapped (VAT computed on the credit side's account) when its debit account is
// the code's VAT account, not when the credit account is; otherwise an expense or revenue account on
// the debit side swaps it, else one on the credit side does not. A multiple-entry side then decides:
// debit side without account → not swapped, credit side → swapped.
void SetPermuteFromTVACode(CVedrinDoc& doc, Ecriture& entry);
// Storing: the same VAT-account tests without the category fallback; with the net-tax-rate method
// the categories of both accounts decide. The multiple-entry sides decide last.
void SetPermuteFromTVACodeEx(CVedrinDoc& doc, Ecriture& entry, bool netTaxRateMethod);

// An entry with a VAT code and no rate takes the code's rate in the current sets.
void CompleteTauxFromCode(CVedrinDoc& doc, const TauxTVASlots& rates, Ecriture& entry);

// Whether the file keeps old and new rates side by side: the rate-set switch stored with the old and
// new rates of the first nine slots and the day of the change.
bool GestionAnciensNouveaux(const CVedrinDoc& doc);
// The rate of a code on a day: when the file keeps old and new rates side by side, the code's old
// rate before the day of the change or when its new rate is 0, else its new rate; otherwise its own
// rate.
float GetTVATauxAtDate(CVedrinDoc& doc, const CTVACode& code, std::int32_t day);
// Import: for an entry whose code follows rate changes, the side comes from which account carries a
// VAT code, and a missing rate becomes the code's rate at the entry's date (marked as taken from the
// code).
void CheckEcritureTVACode(CVedrinDoc& doc, Ecriture& entry);

// Entry flag: the VAT rate was taken from the VAT code.
inline constexpr std::uint32_t kEcrTauxDuCode = 0x10000000;

// Leaving the VAT-codes mode: entries and accounts lose their code, and all codes are deleted. With
// clearAccounts the accounts' VAT accounts are cleared; otherwise an account without VAT account
// keeps its code's VAT account and rate.
void RemoveTVACodes(CVedrinDoc& doc, bool clearAccounts);
