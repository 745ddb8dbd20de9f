/*
 * Manages an upper pane that lives as long as the splitter and a lower pane made on demand by
 * makePane_. SplitRow makes and attaches the lower pane. MoveBar moves the bar or drops that pane.
 * Both end in RecalcLayout, which sizes the panes from barTop_ and the splitter's rect.
 */
#include "platform/ui/splitter.h"

namespace ui {

SplitterWnd::SplitterWnd(std::function<std::unique_ptr<Window>()> makePane)
    : makePane_(std::move(makePane)), first_(makePane_()) {
    AttachChild(first_.get());
}

// The panes detach themselves from this window as they go.
SplitterWnd::~SplitterWnd() {
    // The lower pane is destroyed before the upper one.
    second_.reset();
    first_.reset();
}

Window* SplitterWnd::GetPane(int row) const { return row == 0 ? first_.get() : second_.get(); }

bool SplitterWnd::SplitRow(int y) {
    if (second_ || GetRect().Width() < kMinPane) return false;
    // With a height of 100, y must lie in 10..86, leaving at least 10 pixels above and below the
    // 4-pixel bar.
    if (y < kMinPane || GetRect().Height() - y - kBarHeight < kMinPane) return false;
    second_ = makePane_();
    AttachChild(second_.get());
    barTop_ = y;
    RecalcLayout();
    if (onPaneMade) onPaneMade(*second_);
    return true;
}

void SplitterWnd::MoveBar(int y) {
    if (!second_) return;
    if (y < kMinPane || GetRect().Height() - y - kBarHeight < kMinPane) {
        second_.reset();  // the upper pane always stays
    } else {
        barTop_ = y;
    }
    RecalcLayout();
}

void SplitterWnd::RecalcLayout() {
    const int w = GetRect().Width();
    const int h = GetRect().Height();
    first_->MoveWindow({0, 0, w, second_ ? barTop_ : h});
    // The lower pane starts just below the bar and reaches the bottom.
    if (second_) second_->MoveWindow({0, barTop_ + kBarHeight, w, h});
}

}  // namespace ui
