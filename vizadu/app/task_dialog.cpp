// The task dialog's template is laid out here, in dialog units: the instruction, the content as many
// lines high as it has lines, the links one under the other, Close at the bottom right.
#include "vizadu/app/task_dialog.h"

#include <algorithm>

namespace vapp {
namespace {

constexpr int kMargin = 7;         // dialog units
constexpr int kWidth = 240;        // dialog units
constexpr int kLineHeight = 9;     // dialog units of one text line
constexpr int kLinkHeight = 16;    // dialog units of one command link
constexpr int kLinkGap = 3;        // dialog units between two links
constexpr char kCloseText[] = "Fermer";

rc::ControlTemplate Control(int id, const char* className, const std::string& text, int y, int cx, int cy,
                            std::uint32_t style)
{
    rc::ControlTemplate c;
    c.kind = rc::ControlKindOfClass(className);
    c.className = className;
    c.id = id;
    c.text = text;
    c.x = kMargin;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = rc::WS_CHILD | rc::WS_VISIBLE | style;
    return c;
}

rc::DialogTemplate TaskTemplate(const TaskDialogSpec& spec)
{
    rc::DialogTemplate t;
    t.caption = spec.title;
    t.style = rc::DS_MODALFRAME | rc::DS_SETFONT | rc::WS_POPUP | rc::WS_CAPTION | rc::WS_SYSMENU;
    t.fontName = "MS Shell Dlg";
    t.fontSize = 8;
    const int inner = kWidth - 2 * kMargin;
    int y = kMargin;
    t.controls.push_back(Control(kTaskInstructionControl, "Static", spec.instruction, y, inner, kLineHeight, rc::SS_LEFT));
    y += kLineHeight + 6;
    const int lines = 1 + static_cast<int>(std::count(spec.content.begin(), spec.content.end(), '\n'));
    t.controls.push_back(Control(kTaskContentControl, "Static", spec.content, y, inner, lines * kLineHeight, rc::SS_LEFT));
    y += lines * kLineHeight + 8;
    for (std::size_t i = 0; i < spec.links.size(); ++i) {
        t.controls.push_back(Control(kFirstLinkControl + static_cast<int>(i), "Button", spec.links[i].text, y, inner,
                                     kLinkHeight, rc::BS_PUSHBUTTON | rc::BS_LEFT | rc::WS_TABSTOP));
        y += kLinkHeight + kLinkGap;
    }
    rc::ControlTemplate close = Control(rc::IDCANCEL, "Button", kCloseText, y + 5, 50, 14,
                                        rc::BS_DEFPUSHBUTTON | rc::WS_TABSTOP);
    close.x = kWidth - kMargin - close.cx;
    t.controls.push_back(close);
    t.cx = kWidth;
    t.cy = y + 5 + 14 + kMargin;
    return t;
}

}  // namespace

CTaskDialog::CTaskDialog(const TaskDialogSpec& spec, ui::Window* owner)
    : ui::Dialog(TaskTemplate(spec), owner), links_(spec.links)
{
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const int id = links_[i].id;
        OnControl(kFirstLinkControl + static_cast<int>(i), ui::BN_CLICKED, [this, id] { EndDialog(id); });
    }
}

int CTaskDialog::Run()
{
    const int result = DoModal();
    return result == ui::IDCANCEL || std::none_of(links_.begin(), links_.end(), [&](const TaskLink& l) { return l.id == result; })
               ? ui::IDCANCEL
               : result;
}

}  // namespace vapp
