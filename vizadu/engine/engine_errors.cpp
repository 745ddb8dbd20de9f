/*
 * Names error numbers: only 0 has a name, "OK"; every other number gives null.
 */
#include "vizadu/engine/engine_errors.h"

namespace engine {

const char* ErrorName(int error)
{
    switch (error) {
    case 0: return "OK";
    default: return nullptr;
    }
}

}  // namespace engine
