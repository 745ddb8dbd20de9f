// Engine-internal helpers of posting; nothing outside vizadu/engine includes this header.
#pragma once

#include "vizadu/engine/records.h"

namespace engine::detail {

// Adds (sign 1) or takes off (sign -1) the entry's amounts on the accounts it was stored with;
// pre-entered entries never reach totals.
void ApplyTotals(Ecriture* entry, int sign);

}  // namespace engine::detail
