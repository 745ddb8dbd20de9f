// What the window tests share: a button click as the dialog receives it, and the program's cp1252
// texts read as UTF-8 to compare with the expected ones written here.
#pragma once

#include <string>

#include "libquessa/text_services.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

namespace cambiol::test {

inline void Click(ui::Dialog& dialog, int id) {
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(id));  // BN_CLICKED is 0
}

inline std::string Utf8(const std::string& cp1252) {
    std::string utf8;
    AnsiToUtf8(cp1252.c_str(), utf8);
    return utf8;
}

}  // namespace cambiol::test
