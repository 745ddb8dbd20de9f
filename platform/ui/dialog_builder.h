// Building dialog templates by code, with the statements of a resource script as functions
// (PUSHBUTTON, EDITTEXT, AUTOCHECKBOX ...), for dialogs that have no template in a script and for tests.
#pragma once

#include <string>

#include "platform/rc/resources.h"
#include "platform/ui/messages.h"

namespace ui::build {

// A template of cx x cy dialog units with the caption and "8, MS Shell Dlg".
rc::DialogTemplate Template(std::string caption, int cx, int cy, std::uint32_t style = 0);

// A control at (x, y) of (cx, cy) dialog units; the style gets WS_CHILD | WS_VISIBLE.
rc::ControlTemplate Control(rc::ControlKind kind, int id, std::string text, int x, int y, int cx, int cy,
                            std::uint32_t style = 0, std::string className = {});

rc::ControlTemplate LText(int id, std::string text, int x, int y, int cx, int cy);
rc::ControlTemplate PushButton(int id, std::string text, int x, int y, int cx, int cy);
rc::ControlTemplate DefPushButton(int id, std::string text, int x, int y, int cx, int cy);
rc::ControlTemplate AutoCheckBox(int id, std::string text, int x, int y, int cx, int cy);
rc::ControlTemplate Auto3State(int id, std::string text, int x, int y, int cx, int cy);
// A radio that starts a WS_GROUP group when `group` is set.
rc::ControlTemplate AutoRadio(int id, std::string text, int x, int y, int cx, int cy, bool group);
rc::ControlTemplate GroupBox(int id, std::string text, int x, int y, int cx, int cy);
rc::ControlTemplate EditText(int id, int x, int y, int cx, int cy, std::uint32_t style = 0);
rc::ControlTemplate Combo(int id, int x, int y, int cx, int cy, std::uint32_t style = CBS_DROPDOWNLIST);
rc::ControlTemplate List(int id, int x, int y, int cx, int cy, std::uint32_t style = LBS_NOTIFY);

}  // namespace ui::build
