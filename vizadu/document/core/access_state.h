// Who opened the file: the part of the document's access state that no other part holds. The rights
// word and the password number live in the document state, the accessible journals with the journals.
#pragma once

#include <cstdint>

struct DocAcces {
    std::int32_t sansMotDePasse = 1;  // 0 once a file with passwords was opened
};
