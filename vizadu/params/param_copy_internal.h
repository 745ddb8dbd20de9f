// The other parameter block seen as the caller's own kind: a copy takes values only from a block of
// its own kind and leaves itself unchanged otherwise.
#pragma once

#include "vizadu/params/doc_favori.h"

namespace params::detail {

template <typename T>
const T* Meme(const CDocFavori* other)
{
    return dynamic_cast<const T*>(other);
}

}  // namespace params::detail
