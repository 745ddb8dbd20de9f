// Engine-internal helpers of posting; nothing outside vizadu/engine includes this header.
#pragma once

#include "vizadu/engine/core/records.h"

struct Vizadu;

namespace engine::detail {

// Adds (sign 1) or takes off (sign -1) the entry's amounts on the accounts it was stored with;
// pre-entered entries never reach totals.
void ApplyTotals(Ecriture* entry, int sign);

// The account of one side (0 debit, 1 credit) of a stored entry: the pointer set when it was stored
// while that account still has the number the entry names, else a lookup through the index (which
// refreshes the pointer); null for a placeholder or an unknown number.
Compte* EntryAccount(const Vizadu* core, Ecriture* entry, int side);

}  // namespace engine::detail
