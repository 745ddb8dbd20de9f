/*
 * Looks up command ids in one target's tables and builds update-then-execute on the virtual route.
 * OwnCmdMsg answers for this target alone, while UpdateCommandUI and ExecuteCommand go through
 * OnCmdMsg, which subclasses can override to route further.
 */
#include "platform/ui/command.h"

namespace ui {

void CmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
    ranges_.push_back({first, last, std::move(handler)});
}

bool CmdTarget::OwnCmdMsg(int id, CmdMode mode, CmdUI* ui) {
    // Update mode looks only at update handlers and needs a non-null `ui`.
    if (mode == CmdMode::Update) {
        auto it = updates_.find(id);
        if (it == updates_.end()) return false;
        it->second(*ui);
        return true;
    }
    // Single-id handlers come before ranges, and the first registered range containing the id
    // wins; Probe answers without running anything.
    if (auto it = commands_.find(id); it != commands_.end()) {
        if (mode == CmdMode::Execute) it->second();
        return true;
    }
    for (const Range& r : ranges_) {
        if (id < r.first || id > r.last) continue;
        if (mode == CmdMode::Execute) r.handler(id);
        return true;
    }
    return false;
}

bool CmdTarget::OnCmdMsg(int id, CmdMode mode, CmdUI* ui) { return OwnCmdMsg(id, mode, ui); }

void CmdTarget::UpdateCommandUI(CmdUI& ui, bool disableIfNoHandler) {
    // The update handler decides only if it called Enable; otherwise, with disableIfNoHandler, the
    // item is enabled exactly when a command handler exists.
    if (OnCmdMsg(ui.Id(), CmdMode::Update, &ui) && ui.EnableChanged()) return;
    if (!disableIfNoHandler) return;
    // An update handler that left the enabled state alone still leaves it to the command handler.
    ui.Enable(OnCmdMsg(ui.Id(), CmdMode::Probe, nullptr));
}

bool CmdTarget::ExecuteCommand(int id) {
    CmdUI ui(id);
    UpdateCommandUI(ui);
    if (!ui.Enabled()) return false;
    return OnCmdMsg(id, CmdMode::Execute, nullptr);
}

}  // namespace ui
