// The dynamic splitter: one column of at most two rows. The lower pane appears when the user splits
// (or code calls SplitRow) and goes when a drag leaves either pane under the minimum height; panes are
// never smaller than 10 x 10 pixels. The bar between them is kBarHeight pixels and shows the
// north-south cursor.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/window.h"

namespace ui {

class SplitterWnd : public Window {
public:
    static constexpr int kMinPane = 10;
    static constexpr int kBarHeight = 4;

    // `makePane` creates the view of a new pane (the first at once).
    explicit SplitterWnd(std::function<std::unique_ptr<Window>()> makePane);
    ~SplitterWnd() override;
    int RowCount() const { return second_ ? 2 : 1; }
    Window* GetPane(int row) const;
    // Splits at y (client pixels, the top of the bar); false when either pane would be too small.
    bool SplitRow(int y);
    // A drag of the bar that ends at y: moves it, or removes the lower pane when a pane would fall
    // under the minimum.
    void MoveBar(int y);
    // The top of the bar; -1 with one row.
    int BarTop() const { return second_ ? barTop_ : -1; }
    // Lays the panes out over the splitter's own size.
    void RecalcLayout();
    // Told of the lower pane once a split has made and placed it.
    std::function<void(Window&)> onPaneMade;

private:
    std::function<std::unique_ptr<Window>()> makePane_;
    std::unique_ptr<Window> first_;
    std::unique_ptr<Window> second_;  // null with one row
    int barTop_ = 0;
};

}  // namespace ui
