// The dialog templates of the entry line's windows, from the program's resources; an empty template
// when the resources lack it (the window then cannot be created).
#pragma once

#include "platform/rc/module.h"

namespace ventry {

inline rc::DialogTemplate TemplateOf(int id)
{
    const rc::DialogTemplate* found = rc::FindDialog(id);
    return found != nullptr ? *found : rc::DialogTemplate{};
}

}  // namespace ventry
