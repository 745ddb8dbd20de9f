// Internal positions are worked out in 64 bits from the lower bound, so that a range that does not
// start at 0 neither overflows nor runs past the bar's end.
#include "libquessa/windows/progress_ctrl.h"

#include <algorithm>
#include <climits>

#include "libquessa/windows/task_bar.h"

CMyProgressCtrl::CMyProgressCtrl(bool mirrorOnTaskBar) {
    if (mirrorOnTaskBar) {
        taskBar_ = std::make_unique<CMyTaskBar>();
        taskBar_->SetProgressState(TBPF_NORMAL);
    }
}

CMyProgressCtrl::~CMyProgressCtrl() {
    if (taskBar_ != nullptr) taskBar_->SetProgressState(TBPF_NOPROGRESS);
}

ui::LRESULT CMyProgressCtrl::SetRange32(int lower, int upper) {
    const ui::LRESULT previous = static_cast<ui::LRESULT>(ui::MakeWParam(GetLower(), GetUpper()));
    if (lower < upper) {
        const long long span = static_cast<long long>(upper) - lower;
        scale_ = static_cast<int>(INT_MAX / span);
        rangeEnd_ = static_cast<int>(span * scale_);
        lower_ = lower;
        ui::Progress::SetRange32(0, rangeEnd_);
    } else {
        ui::Progress::SetRange32(lower, upper);
    }
    return previous;
}

int CMyProgressCtrl::SetPos(int position) {
    const long long bottom = std::min(GetLower(), GetUpper());
    const long long top = std::max(GetLower(), GetUpper());
    const long long internal =
        std::clamp((static_cast<long long>(position) - lower_) * static_cast<long long>(scale_), bottom, top);
    // Setting the bar one step back right after shows the new position at once instead of letting it
    // slide there.
    ui::Progress::SetPos(static_cast<int>(internal));
    ui::Progress::SetPos(static_cast<int>(std::max(internal - 1, bottom)));
    if (taskBar_ != nullptr)
        taskBar_->SetProgressValue(static_cast<std::uint64_t>(std::max(internal, 0LL)),
                                   static_cast<std::uint64_t>(std::max(rangeEnd_, 0)));
    const int previous = position_;
    position_ = position;
    return previous;
}
