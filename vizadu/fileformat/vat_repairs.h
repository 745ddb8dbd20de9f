// Repairs of the VAT codes and rate sets of a file just loaded: old files carry codes, rates and
// flags from before the VAT rate changes and the later code kinds. Each step is idempotent: loading
// a repaired and saved file again leaves the rates as they are.
#pragma once

#include "vizadu/engine/vat_codes.h"

class CVedrinDoc;

// The codes of the option for the reduced rate (text "TVAOPTRED" or "USTOPTRED") move to the reduced
// rate: 7.6 to 2.4 and 8.0 to 2.5, and a reduced rate of 2.4 on to the rate of the other code nearest
// to it, when there is one. With old and new rates kept, a code holding new normal rate k goes back
// to old normal rate k.
void RepairTauxTVAOptRed(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux);

// Accounts drop a VAT code that no longer exists and the marks the VAT conversions set while they run.
void RepairComptesTVACode(CVedrinDoc& doc);

// Marks the codes "MF1", "MF2", "MC1" and "MC2" as switched off once (codesMarques records it), gives
// a code without a rate the new rate of its slot when old and new rates are kept, and drops an
// account number that names no account.
void RepairTVACodes(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux, bool& codesMarques);

// In a net-tax-rate file with old and new rates kept, the rates of before 2018 (7.6, 2.4, 3.6) move
// to those of 2011 (8.0, 2.5, 3.8) in the codes and the old normal set, and the new normal set gets
// 7.7, 2.5 and 3.7 in the same slots.
void RepairTauxForfaitaires(CVedrinDoc& doc, TauxTVASlots& rates, bool anciensEtNouveaux);
