// The main window is taken once, when the mirror is made, as the task-bar button belongs to it.
#include "libquessa/windows/task_bar.h"

#include "platform/ui/application.h"
#include "platform/ui/frame.h"

namespace quessa {

namespace {

// The factory set by SetTaskBarListFactory is used by every CMyTaskBar made afterwards, and an
// empty factory means the shared model list.
TaskBarListFactory& Factory() {
    static TaskBarListFactory factory;
    return factory;
}

}  // namespace

long ModelTaskBarList::SetProgressState(std::uint32_t window, unsigned flags) {
    // Window 0 is refused and nothing is stored.
    if (window == 0) return kTaskBarInvalidArg;
    if (flags == TBPF_NOPROGRESS) {
        // Removing the entry makes ProgressOf answer nothing for this window.
        progress_.erase(window);
    } else {
        progress_[window].state = flags;
    }
    return kTaskBarOk;
}

long ModelTaskBarList::SetProgressValue(std::uint32_t window, std::uint64_t completed, std::uint64_t total) {
    if (window == 0) return kTaskBarInvalidArg;
    // operator[] makes a fresh entry for a window not yet seen.
    TaskBarProgress& p = progress_[window];
    // A value given without a state shows as a normal progress, as on the desktop's task bar.
    if (p.state == TBPF_NOPROGRESS || p.state == TBPF_INDETERMINATE) p.state = TBPF_NORMAL;
    p.completed = completed;
    p.total = total;
    return kTaskBarOk;
}

std::optional<TaskBarProgress> ModelTaskBarList::ProgressOf(std::uint32_t window) const {
    auto it = progress_.find(window);
    if (it == progress_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<ModelTaskBarList> ModelTaskBar() {
    // One model list is made on first use and shared by every mirror made without a factory.
    static const std::shared_ptr<ModelTaskBarList> list = std::make_shared<ModelTaskBarList>();
    return list;
}

void SetTaskBarListFactory(TaskBarListFactory factory) { Factory() = std::move(factory); }

}  // namespace quessa

// The window is 0 when there is no application or main window. SetProgressValue then does nothing,
// while SetProgressState still reaches the list.
CMyTaskBar::CMyTaskBar()
    : window_(ui::AfxGetApp() != nullptr && ui::AfxGetApp()->GetMainWnd() != nullptr
                  ? ui::AfxGetApp()->GetMainWnd()->Handle()
                  : 0),
      list_(quessa::Factory() ? quessa::Factory()() : quessa::ModelTaskBar()) {}

CMyTaskBar::~CMyTaskBar() = default;

long CMyTaskBar::SetProgressState(unsigned flags) {
    return list_ != nullptr ? list_->SetProgressState(window_, flags) : 0;
}

long CMyTaskBar::SetProgressValue(std::uint64_t completed, std::uint64_t total) {
    return list_ != nullptr && window_ != 0 ? list_->SetProgressValue(window_, completed, total) : 0;
}
