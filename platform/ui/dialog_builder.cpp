/*
 * Builds dialog and control templates in code, one function per resource-script statement.
 * Template and Control always OR in the base styles a dialog or a child control needs. Each
 * wrapper fixes the control kind and its own style bits before passing everything to Control.
 */
#include "platform/ui/dialog_builder.h"

namespace ui::build {

rc::DialogTemplate Template(std::string caption, int cx, int cy, std::uint32_t style) {
    rc::DialogTemplate t;
    t.caption = std::move(caption);
    // The caller's style is added to, never replaced: popup, caption, system menu, modal frame and
    // DS_SETFONT are always on, and DS_SETFONT makes the font fields below count.
    t.style = style | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.fontName = "MS Shell Dlg";
    t.fontSize = 8;
    t.cx = cx;
    t.cy = cy;
    return t;
}

rc::ControlTemplate Control(rc::ControlKind kind, int id, std::string text, int x, int y, int cx, int cy,
                            std::uint32_t style, std::string className) {
    rc::ControlTemplate c;
    c.kind = kind;
    c.className = std::move(className);
    c.id = id;
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    // WS_CHILD and WS_VISIBLE are always set, so a style argument cannot give a hidden or
    // non-child control.
    c.style = style | WS_CHILD | WS_VISIBLE;
    return c;
}

rc::ControlTemplate LText(int id, std::string text, int x, int y, int cx, int cy) {
    return Control(rc::ControlKind::Static, id, std::move(text), x, y, cx, cy, SS_LEFT | WS_GROUP);
}

rc::ControlTemplate PushButton(int id, std::string text, int x, int y, int cx, int cy) {
    return Control(rc::ControlKind::Button, id, std::move(text), x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP);
}

rc::ControlTemplate DefPushButton(int id, std::string text, int x, int y, int cx, int cy) {
    return Control(rc::ControlKind::Button, id, std::move(text), x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP);
}

rc::ControlTemplate AutoCheckBox(int id, std::string text, int x, int y, int cx, int cy) {
    return Control(rc::ControlKind::Button, id, std::move(text), x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP);
}

rc::ControlTemplate Auto3State(int id, std::string text, int x, int y, int cx, int cy) {
    return Control(rc::ControlKind::Button, id, std::move(text), x, y, cx, cy, BS_AUTO3STATE | WS_TABSTOP);
}

rc::ControlTemplate AutoRadio(int id, std::string text, int x, int y, int cx, int cy, bool group) {
    // With group false the radio gets neither WS_GROUP nor WS_TABSTOP, so it joins the group the
    // last grouped radio started and is reached by arrow keys, not Tab.
    return Control(rc::ControlKind::Button, id, std::move(text), x, y, cx, cy,
                   BS_AUTORADIOBUTTON | (group ? WS_GROUP | WS_TABSTOP : 0));
}

rc::ControlTemplate GroupBox(int id, std::string text, int x, int y, int cx, int cy) {
    // A group box gets no WS_TABSTOP, so Tab skips it.
    return Control(rc::ControlKind::Button, id, std::move(text), x, y, cx, cy, BS_GROUPBOX);
}

rc::ControlTemplate EditText(int id, int x, int y, int cx, int cy, std::uint32_t style) {
    // Edit, combo and list controls start with empty text; the caller's style is extended, so the
    // defaults declared for Combo and List are only starting bits.
    return Control(rc::ControlKind::Edit, id, {}, x, y, cx, cy, style | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
}

rc::ControlTemplate Combo(int id, int x, int y, int cx, int cy, std::uint32_t style) {
    return Control(rc::ControlKind::ComboBox, id, {}, x, y, cx, cy, style | WS_TABSTOP | WS_VSCROLL);
}

rc::ControlTemplate List(int id, int x, int y, int cx, int cy, std::uint32_t style) {
    return Control(rc::ControlKind::ListBox, id, {}, x, y, cx, cy, style | WS_BORDER | WS_TABSTOP | WS_VSCROLL);
}

}  // namespace ui::build
