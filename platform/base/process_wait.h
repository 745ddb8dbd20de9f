// The time-out value shared by every wait of the layer (processes, named objects).
#pragma once

#include <cstdint>

namespace plat {

constexpr std::uint32_t kInfiniteWait = 0xFFFFFFFF;  // a wait without limit

}  // namespace plat
