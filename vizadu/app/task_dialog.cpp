// The task dialog's template is laid out here, in dialog units: the instruction, the content as many
// lines high as it has lines, the links one under the other, Close at the bottom right.
#include "vizadu/app/task_dialog.h"

#include <algorithm>

namespace vapp {
namespace {

constexpr int kTaskMargin = 7;         // dialog units
constexpr int kTaskWidth = 240;        // dialog units
constexpr int kTaskLineHeight = 9;     // dialog units of one text line
constexpr int kTaskLinkHeight = 16;    // dialog units of one command link
constexpr int kTaskLinkGap = 3;        // dialog units between two links
constexpr char kTaskCloseText[] = "Fermer";

rc::ControlTemplate TaskControl(int id, const char* className, const std::string& text, int y, int cx, int cy,
                            std::uint32_t style)
{
    rc::ControlTemplate c;
    c.kind = rc::ControlKindOfClass(className);
    c.className = className;
    c.id = id;
    c.text = text;
    c.x = kTaskMargin;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = rc::WS_CHILD | rc::WS_VISIBLE | style;
    return c;
}

rc::DialogTemplate TaskTemplate(const TaskDialogText& task)
{
    rc::DialogTemplate t;
    t.caption = task.title;
    t.style = rc::DS_MODALFRAME | rc::DS_SETFONT | rc::WS_POPUP | rc::WS_CAPTION | rc::WS_SYSMENU;
    t.fontName = "MS Shell Dlg";
    t.fontSize = 8;
    const int inner = kTaskWidth - 2 * kTaskMargin;
    int y = kTaskMargin;
    t.controls.push_back(TaskControl(kTaskInstructionControl, "Static", task.instruction, y, inner, kTaskLineHeight, rc::SS_LEFT));
    y += kTaskLineHeight + 6;
    const int lines = 1 + static_cast<int>(std::count(task.content.begin(), task.content.end(), '\n'));
    t.controls.push_back(TaskControl(kTaskContentControl, "Static", task.content, y, inner, lines * kTaskLineHeight, rc::SS_LEFT));
    y += lines * kTaskLineHeight + 8;
    for (std::size_t i = 0; i < task.links.size(); ++i) {
        t.controls.push_back(TaskControl(kFirstLinkControl + static_cast<int>(i), "Button", task.links[i].text, y, inner,
                                     kTaskLinkHeight, rc::BS_PUSHBUTTON | rc::BS_LEFT | rc::WS_TABSTOP));
        y += kTaskLinkHeight + kTaskLinkGap;
    }
    rc::ControlTemplate close = TaskControl(rc::IDCANCEL, "Button", kTaskCloseText, y + 5, 50, 14,
                                        rc::BS_DEFPUSHBUTTON | rc::WS_TABSTOP);
    close.x = kTaskWidth - kTaskMargin - close.cx;
    t.controls.push_back(close);
    t.cx = kTaskWidth;
    t.cy = y + 5 + 14 + kTaskMargin;
    return t;
}

}  // namespace

CTaskDialog::CTaskDialog(const TaskDialogText& task, ui::Window* owner)
    : ui::Dialog(TaskTemplate(task), owner), links_(task.links)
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
