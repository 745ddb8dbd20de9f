// The Qt peer of an MDI main frame: a QMainWindow with the model's menu bar, tool bars (button images,
// hot images, tool-tips), status bar panes, and an MDI area whose sub-windows hold each child frame's
// view and dialog bars. Views paint through a memory image of their size (only the damaged part is
// redrawn by the model) and receive the user's mouse, wheel and keys as the model's input.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QScrollBar>
#include <QToolBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/dialog_peer.h"
#include "platform/ui/frame.h"
#include "platform/ui/splitter.h"
#include "platform/ui/view.h"

class QMdiSubWindow;

namespace qtpeer {

// One view on screen.
class ViewWidget : public QWidget {
public:
    explicit ViewWidget(ui::View& view, QWidget* parent = nullptr);
    ui::View& View() const { return view_; }
    // Paints the clip rectangle into the memory image (as a paint event does) and answers it.
    const QImage& PaintToMemory(const QRect& clip);
    // The vertical bar of a line view, kept in step with the view's scroll state; null otherwise.
    QScrollBar* ScrollBar() const { return scrollBar_; }
    void SetScrollBar(QScrollBar* bar);
    // Mirrors the view's scroll state and cursor and repaints.
    void SyncFromModel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Deliver(const ui::InputMessage& input);
    ui::View& view_;
    QImage memory_;  // the memory DC's bitmap, the widget's size
    QScrollBar* scrollBar_ = nullptr;
    bool syncing_ = false;
};

class FramePeer {
public:
    // Builds the widgets from the frame's current state; the frame must outlive the peer.
    explicit FramePeer(ui::MDIFrameWnd& frame);
    ~FramePeer();
    QMainWindow* Window() const { return window_.get(); }
    // Mirrors the model's menu bar (another document kind's, or none during preview), bar states,
    // pane texts and active child into the widgets.
    void Sync();
    ViewWidget* ViewWidgetOf(const ui::View* view) const;
    // Qt's keyboard focus goes where the model has it (a field of a bar, such as the entry line), so
    // that the window's first typed keys reach that field once it is active.
    void FollowModelFocus();

private:
    void BuildMenus();
    void BuildBars();
    void BuildChildren();
    // A view in a row with its scroll bar (line views); `splitBox` puts the box above the bar whose
    // drag splits the view's splitter.
    QWidget* MakeViewRow(ui::View& view, QWidget* splitBox);
    // The client of a child frame that is a splitter: its panes in a vertical QSplitter.
    QWidget* MakeSplitter(ui::SplitterWnd& splitter);
    // The views' widgets leave the list before their model views go.
    void ForgetViewWidgets(QWidget* under);
    // Shows a child minimised, maximised or at its place in the frame's client area, as the model has it.
    void PlaceSubWindow(QMdiSubWindow* sub, const ui::MDIChildWnd& child);
    ui::MDIFrameWnd& frame_;
    std::unique_ptr<QObject> geometryWatch_;  // declared before the window, so it outlives it
    std::unique_ptr<QMainWindow> window_;
    const ui::Menu* shownMenu_ = nullptr;  // the menu bar the widgets show
    std::vector<ViewWidget*> views_;
    std::vector<std::pair<std::uint32_t, QToolBar*>> toolBars_;  // model bar handle, its widget
    bool fullScreen_ = false;
    std::vector<std::unique_ptr<DialogPeer>> dialogBars_;
};

// Renders the whole main window as it shows on screen; false when the file cannot be written.
bool SaveFramePng(FramePeer& peer, const std::string& path);

}  // namespace qtpeer
