// Progress shown on the program's task-bar button. The desktop's task-bar list is reached through a
// small interface; this build has no desktop task-bar call to make, so its list keeps each window's
// progress in the model, where a peer or a test can read it. Nothing of it is shown on screen yet.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// Progress states of a task-bar button.
enum : unsigned {
    TBPF_NOPROGRESS = 0x0,
    TBPF_INDETERMINATE = 0x1,
    TBPF_NORMAL = 0x2,
    TBPF_ERROR = 0x4,
    TBPF_PAUSED = 0x8,
};

namespace quessa {

constexpr long kTaskBarOk = 0;
constexpr long kTaskBarInvalidArg = static_cast<long>(0x80070057u);  // no such window

// The desktop's task-bar list: one call per change, answering kTaskBarOk or an error code.
class TaskBarList {
public:
    virtual ~TaskBarList() = default;
    virtual long SetProgressState(std::uint32_t window, unsigned flags) = 0;
    virtual long SetProgressValue(std::uint32_t window, std::uint64_t completed, std::uint64_t total) = 0;
};

struct TaskBarProgress {
    unsigned state = TBPF_NOPROGRESS;
    std::uint64_t completed = 0;
    std::uint64_t total = 0;
};

// The list of this build: the progress of each window, by window handle. A window without progress
// (state TBPF_NOPROGRESS) has no entry.
class ModelTaskBarList : public TaskBarList {
public:
    long SetProgressState(std::uint32_t window, unsigned flags) override;
    long SetProgressValue(std::uint32_t window, std::uint64_t completed, std::uint64_t total) override;
    std::optional<TaskBarProgress> ProgressOf(std::uint32_t window) const;

private:
    std::map<std::uint32_t, TaskBarProgress> progress_;
};

// The process's model list, which the default factory hands out.
std::shared_ptr<ModelTaskBarList> ModelTaskBar();
// How a CMyTaskBar gets its list; a factory answering null stands for a desktop without one. An
// empty function puts back the default.
using TaskBarListFactory = std::function<std::shared_ptr<TaskBarList>()>;
void SetTaskBarListFactory(TaskBarListFactory factory);

}  // namespace quessa

// Mirrors a progress on the task-bar button of the main window the program had when it was made.
class CMyTaskBar {
public:
    CMyTaskBar();
    virtual ~CMyTaskBar();
    CMyTaskBar(const CMyTaskBar&) = delete;
    CMyTaskBar& operator=(const CMyTaskBar&) = delete;

    // The list's answer; 0 without a list.
    long SetProgressState(unsigned flags);
    // The list's answer; 0 without a list or without a main window.
    long SetProgressValue(std::uint64_t completed, std::uint64_t total);

    std::uint32_t Window() const { return window_; }

private:
    std::uint32_t window_;                       // handle of the main window, 0 when none
    std::shared_ptr<quessa::TaskBarList> list_;  // null when the desktop has none
};
