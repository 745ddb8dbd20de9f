// The VAT of a typed entry: the split of an amount into net, VAT and gross at a rate, the two VAT
// roundings, and the expansion of an invoice or return typed with a VAT code into the three lines
// that book it (net on the account that carries the VAT, the VAT on the code's account, the gross on
// the other account), one multiple entry linked as one VAT run, the entry's currency amount split the
// same way. Amounts are hundredths.
#pragma once

#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Ecriture;
struct LigneSaisie;

// Net, VAT and gross of one amount, hundredths.
struct MontantsTVA {
    Montant net = 0;
    Montant tva = 0;
    Montant brut = 0;
};

// How a VAT amount is rounded and what replaces it once.
struct ArrondiTVA {
    bool cinqCentimes = false;    // to 0.05
    Montant* enAttente = nullptr; // a typed VAT amount waiting to replace the computed one; consumed
    bool* enAttenteActif = nullptr;
};

// The VAT of amount at rate (percent) with a deductible share (percent): with rateIncluded the amount
// is the gross, else the net. The VAT is rounded half away from zero to the cent (to 0.05 when asked)
// before the other amount is derived from it.
MontantsTVA CalcMontantTVA(Montant amount, float rate, bool rateIncluded, double deductible,
                           const ArrondiTVA& rounding = {});
// The net of a VAT amount: VAT x 100 / rate, truncated to the cent; 0 when the rate is 0 (within 0.001).
Montant CalcNetFromTVA(Montant vat, float rate);
// To a multiple of 5 cents: a remainder of 3 to 7 cents gives 5, 8 and 9 the next ten; sign kept.
Montant MontantArrondiTVA005(Montant amount);
// VAT amounts of the file are rounded to 0.05 unless its option bit 0x2000 says to the cent.
bool IsArrondiTVA5Centimes(const CVedrinDoc& doc);

// The lines that book the working entry with the entry line's VAT choices (code, rate, side, net or
// gross): the entry alone when the file does not use VAT codes, no code is chosen, the VAT is 0 or
// one of its accounts is a VAT account; otherwise three lines of one new multiple entry and VAT run.
// 0, or the refusal (nothing is counted then).
int PrepareLignesTVA(CVedrinDoc& doc, const Ecriture& working, const LigneSaisie& line, std::vector<Ecriture>& out);

// Makes the document expand typed entries into their VAT lines as they are stored.
void InstallePosteTVA(CVedrinDoc& doc);
