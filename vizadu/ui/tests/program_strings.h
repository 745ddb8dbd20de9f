// The accounting program's French resources, with the window layer's strings (message boxes by
// string id) read from them, as the program sets it up at start.
#pragma once

#include <optional>
#include <string>

#include "platform/rc/module.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"

namespace vizui::testing {

inline void InstallProgramStrings() {
    vizadu::res::InstallProgramResources();
    ui::SetStringLoader([](unsigned id) -> std::optional<std::string> {
        std::string text = rc::LoadString(static_cast<int>(id));
        if (text.empty()) return std::nullopt;
        return text;
    });
}

}  // namespace vizui::testing
