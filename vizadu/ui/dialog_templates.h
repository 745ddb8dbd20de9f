// Dialog templates of the program's resources by number.
#pragma once

#include "platform/rc/module.h"

namespace vizui {

// The template of the current resources, or an empty one (no controls) when they have none.
inline rc::DialogTemplate ProgramDialog(int id) {
    const rc::DialogTemplate* found = rc::FindDialog(id);
    return found != nullptr ? *found : rc::DialogTemplate{};
}

}  // namespace vizui
