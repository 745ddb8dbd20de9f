/*
 * Mirrors a model MDI frame in a Qt main window: its menu, tool bars, status panes and child
 * windows, each holding dialog bars, a view or a two-row splitter. The constructor builds every
 * widget once from the model, and Sync later re-reads the model and changes only what differs,
 * such as menus, button states, visibility, sub-window placement and view scroll bars. View
 * widgets turn mouse, wheel and key events into model input messages, then pull the model's new
 * state back. User moves and sizes of the main window flow the other way through an event filter
 * that writes them into the frame.
 */
#include "platform/qt/frame_peer.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

#include "platform/qt/painter_dc.h"
#include "platform/qt/text.h"
#include "platform/rc/styles.h"
#include "platform/ui/application.h"
#include "platform/ui/line_view.h"

namespace qtpeer {

namespace {

ui::KeyModifiers Modifiers(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
            m.testFlag(Qt::AltModifier)};
}

// Keys the model names get its virtual-key codes; function keys are offset from rc::VK_F1, so
// Key_F3 becomes rc::VK_F1 + 2.
int VirtualKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Up: return ui::VK_UP;
        case Qt::Key_Down: return ui::VK_DOWN;
        case Qt::Key_Left: return ui::VK_LEFT;
        case Qt::Key_Right: return ui::VK_RIGHT;
        case Qt::Key_PageUp: return ui::VK_PRIOR;
        case Qt::Key_PageDown: return ui::VK_NEXT;
        case Qt::Key_Home: return ui::VK_HOME;
        case Qt::Key_End: return ui::VK_END;
        case Qt::Key_Escape: return ui::VK_ESCAPE;
        case Qt::Key_Return: return ui::VK_RETURN;
        case Qt::Key_Tab: return ui::VK_TAB;
        default: break;
    }
    // A function key typed in a view is the frame's accelerator (F3 shows the journal); the low byte of
    // the toolkit's code would make it a digit.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return rc::VK_F1 + (qtKey - Qt::Key_F1);
    // Letters map to 'A'..'Z', and any other key keeps only the low byte of the toolkit's code.
    return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? 'A' + (qtKey - Qt::Key_A) : qtKey & 0xFF;
}

// Hands the user's moves and sizes of the main window to the frame, which keeps its placement: the
// rectangle of the normal window, and whether it stands maximised or minimised.
class FrameGeometryWatch : public QObject {
public:
    explicit FrameGeometryWatch(ui::MDIFrameWnd& frame) : frame_(frame) {}

protected:
    // Watches the main window's own events and always returns the base result, so the window still
    // handles every event it sees.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QWidget* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange) {
            using State = ui::MDIFrameWnd::ShowState;
            const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            // The flag passed with Minimized is true when the window was maximised before, or was
            // already minimised while the frame recorded that it restores maximised.
            if (window->isMinimized())
                frame_.SetShowState(State::Minimized, (before & Qt::WindowMaximized) != 0 ||
                                                          (before & Qt::WindowMinimized && frame_.RestoresMaximized()));
            else
                frame_.SetShowState(window->isMaximized() ? State::Maximized : State::Normal);
        }
        // Only a window in the normal state records its geometry, so a maximised, minimised or
        // full-screen rectangle never overwrites the normal placement.
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0) {
            const QRect g = window->geometry();
            // The toolkit's size becomes an exclusive right and bottom: geometry (10, 20) sized
            // 300×200 gives {10, 20, 310, 220}.
            const ui::Rect r{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            // Writing the model only on a real change keeps it from acting on a move that leaves
            // the rectangle where it was.
            if (!(r == frame_.GetRect())) frame_.MoveWindow(r);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ui::MDIFrameWnd& frame_;
};

// Builds the toolkit menu from the model menu by walking its items in order and recursing into
// pop-ups; the actions keep a reference to the frame, which must outlive them.
void FillMenu(QMenu* qmenu, ui::Menu& menu, ui::FrameWnd& frame) {
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const ui::Menu::Item& item = menu.ItemAt(pos);
        if (item.IsSeparator()) {
            qmenu->addSeparator();
        } else if (ui::Menu* sub = menu.GetSubMenu(pos)) {
            // Doubled ampersands in a pop-up's title become a single literal ampersand.
            QMenu* child = qmenu->addMenu(ToQString(item.text).replace("&&", "&"));
            // Update-UI when the pop-up opens, then the pop-up is rebuilt from the model.
            QObject::connect(child, &QMenu::aboutToShow, child, [child, sub, &frame] {
                frame.OnInitMenuPopup(*sub);
                child->clear();
                FillMenu(child, *sub, frame);
            });
            FillMenu(child, *sub, frame);
        } else {
            const std::string text = item.text;
            // Text after a tab is the shortcut label: "Open\tCtrl+O" gives the item "Open" with
            // the shortcut Ctrl+O shown beside it.
            const auto tab = text.find('\t');
            QAction* action = qmenu->addAction(ToQString(text.substr(0, tab)));
            if (tab != std::string::npos) action->setShortcut(QKeySequence(ToQString(text.substr(tab + 1))));
            action->setShortcutContext(Qt::WidgetShortcut);  // the model's accelerators translate keys
            action->setEnabled((item.flags & rc::MF_GRAYED) == 0);
            // An item is checkable only while checked, so an unchecked item shows no check box at
            // all.
            action->setCheckable((item.flags & rc::MF_CHECKED) != 0);
            action->setChecked((item.flags & rc::MF_CHECKED) != 0);
            // The command id is copied into the lambdas; clicking sends it to OnCommand, and
            // hovering sends it to OnMenuSelect.
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, action, [id, &frame] { frame.OnCommand(id); });
            QObject::connect(action, &QAction::hovered, action, [id, &frame] { frame.OnMenuSelect(id); });
        }
    }
}

}  // namespace

// Mouse tracking makes moves arrive without a pressed button, and strong focus lets the view take
// keys by click or Tab.
ViewWidget::ViewWidget(ui::View& view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

const QImage& ViewWidget::PaintToMemory(const QRect& clip) {
    // The image is reallocated only when the widget's size changes; otherwise pixels outside the
    // clip keep what the last paint left.
    if (memory_.size() != size()) memory_ = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&memory_);
    PainterDC dc(painter, width(), height());
    // QRect's right and bottom are inclusive, so one is added: a clip at (0, 0) sized 100×50
    // becomes {0, 0, 100, 50}.
    view_.Paint(dc, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
    return memory_;
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    PaintToMemory(clip);
    QPainter painter(this);
    // Only the clipped part of the memory image is copied onto the widget.
    painter.drawImage(clip.topLeft(), memory_, clip);
}

void ViewWidget::SetScrollBar(QScrollBar* bar) {
    scrollBar_ = bar;
    // Only a line view drives a scroll bar; for any other view, or a null bar, the bar is stored
    // but never connected.
    auto* lines = dynamic_cast<ui::LineView*>(&view_);
    if (bar == nullptr || lines == nullptr) return;
    QObject::connect(bar, &QScrollBar::valueChanged, this, [this, lines](int value) {
        // syncing_ stops the value that SyncFromModel writes into the bar from being sent back to
        // the model as a user scroll.
        if (syncing_) return;
        lines->OnVScroll(ui::SB_THUMBTRACK, value);
        SyncFromModel();
    });
    SyncFromModel();
}

void ViewWidget::SyncFromModel() {
    setCursor(ToQtCursor(view_.GetCursorId()));
    // The bar's range ends at the model's highest top line, not at the line count, so the thumb
    // cannot scroll past the last full page.
    if (auto* lines = dynamic_cast<ui::LineView*>(&view_); lines != nullptr && scrollBar_ != nullptr) {
        const ui::ScrollInfo info = lines->GetScrollInfo();
        syncing_ = true;
        scrollBar_->setRange(0, static_cast<int>(lines->MaxTopLine()));
        scrollBar_->setPageStep(static_cast<int>(info.page));
        scrollBar_->setValue(static_cast<int>(info.pos));
        scrollBar_->setEnabled(info.enabled);
        syncing_ = false;
    }
    // Cursor and scroll state are set above; update then schedules a repaint, which draws through
    // PaintToMemory.
    update();
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    const ui::Rect r = view_.GetRect();
    // The model keeps its own left and top and takes only the widget's new width and height.
    view_.MoveWindow({r.left, r.top, r.left + width(), r.top + height()});
    QWidget::resizeEvent(event);
}

void ViewWidget::Deliver(const ui::InputMessage& input) {
    // With an application object the message goes through its input dispatch; without one it goes
    // straight to the view, with the message struct's address as the LPARAM.
    if (ui::WinApp* app = ui::AfxGetApp())
        app->DispatchInput(input);
    else
        view_.SendMessage(input.message, static_cast<ui::WPARAM>(input.key), reinterpret_cast<ui::LPARAM>(&input));
    // The model may have scrolled or changed its cursor while handling the input, so the widget
    // re-reads it afterwards.
    SyncFromModel();
}

void ViewWidget::mousePressEvent(QMouseEvent* e) {
    // Any button other than the right one is reported as the left button.
    const unsigned m = e->button() == Qt::RightButton ? ui::WM_RBUTTONDOWN : ui::WM_LBUTTONDOWN;
    Deliver({&view_, m, 0, {e->position().toPoint().x(), e->position().toPoint().y()}, 0, Modifiers(e->modifiers())});
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* e) {
    const unsigned m = e->button() == Qt::RightButton ? ui::WM_RBUTTONUP : ui::WM_LBUTTONUP;
    Deliver({&view_, m, 0, {e->position().toPoint().x(), e->position().toPoint().y()}, 0, Modifiers(e->modifiers())});
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    const unsigned m = e->button() == Qt::RightButton ? ui::WM_RBUTTONDBLCLK : ui::WM_LBUTTONDBLCLK;
    Deliver({&view_, m, 0, {e->position().toPoint().x(), e->position().toPoint().y()}, 0, Modifiers(e->modifiers())});
}

void ViewWidget::mouseMoveEvent(QMouseEvent* e) {
    Deliver({&view_, ui::WM_MOUSEMOVE, 0, {e->position().toPoint().x(), e->position().toPoint().y()}, 0,
             Modifiers(e->modifiers())});
}

void ViewWidget::wheelEvent(QWheelEvent* e) {
    // Qt's angle delta is in eighths of a degree: 120 per notch, as the model counts.
    Deliver({&view_, ui::WM_MOUSEWHEEL, 0, {}, e->angleDelta().y(), Modifiers(e->modifiers())});
}

void ViewWidget::keyPressEvent(QKeyEvent* e) {
    Deliver({&view_, ui::WM_KEYDOWN, VirtualKey(e->key()), {}, 0, Modifiers(e->modifiers())});
}

// Builds the menus, bars and child windows in turn, then runs Sync once so their states,
// sub-window placement and view scroll bars follow the model from the start.
FramePeer::FramePeer(ui::MDIFrameWnd& frame) : frame_(frame), window_(std::make_unique<QMainWindow>()) {
    window_->setWindowTitle(ToQString(frame.GetWindowText()));
    window_->setLocale(UiLocale());
    // Never the toolkit's own emblem: the program's icon, or none while it has not set one.
    if (QApplication::windowIcon().isNull() || QApplication::windowIcon().cacheKey() == window_->windowIcon().cacheKey()) {
        // A transparent 16×16 pixmap stands in as the icon.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        window_->setWindowIcon(QIcon(blank));
    }
    window_->setGeometry(frame.GetRect().left, frame.GetRect().top, frame.GetRect().Width(), frame.GetRect().Height());
    // The filter is owned by the peer, so it outlives nothing that installs it beyond the window
    // the peer also owns.
    geometryWatch_ = std::make_unique<FrameGeometryWatch>(frame);
    window_->installEventFilter(geometryWatch_.get());
    BuildMenus();
    BuildBars();
    BuildChildren();
    Sync();
}

FramePeer::~FramePeer() = default;

void FramePeer::BuildMenus() {
    window_->menuBar()->clear();
    // The menu shown is remembered so that Sync rebuilds the bar only when the frame hands out a
    // different menu.
    shownMenu_ = frame_.GetMenu();
    if (ui::Menu* menu = frame_.GetMenu()) {
        for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
            ui::Menu* sub = menu->GetSubMenu(pos);
            // Only items with a pop-up appear on the menu bar; plain commands at the top level are
            // skipped.
            if (sub == nullptr) continue;
            QMenu* top = window_->menuBar()->addMenu(ToQString(menu->GetMenuString(pos)));
            QObject::connect(top, &QMenu::aboutToShow, top, [this, top, sub] {
                frame_.OnInitMenuPopup(*sub);
                top->clear();
                FillMenu(top, *sub, frame_);
            });
            FillMenu(top, *sub, frame_);
        }
    }
}

void FramePeer::BuildBars() {
    for (ui::ToolBar* bar : frame_.ToolBars()) {
        // The bar's title is its control id; the object name gives each bar a distinct name.
        auto* qbar = window_->addToolBar(QString::number(bar->GetDlgCtrlID()));
        qbar->setObjectName(QString("toolbar%1").arg(bar->GetDlgCtrlID()));
        qbar->setMovable(bar->HasGripper());
        // The images are drawn for their size: the bar shows them as they are, not blown up.
        const ui::Size button = bar->ButtonSize();
        qbar->setIconSize(QSize(button.cx - 7, button.cy - 7));
        // The model bar's handle is stored, so Sync can find the model again and skip a bar that
        // no longer resolves.
        toolBars_.emplace_back(bar->Handle(), qbar);
        qbar->setVisible(bar->IsWindowVisible());
        for (int i = 0; i < bar->GetCount(); ++i) {
            const ui::ToolButton& b = bar->GetButton(i);
            // A button with command id 0 becomes a separator.
            if (b.id == 0) {
                qbar->addSeparator();
                continue;
            }
            QIcon icon;
            icon.addPixmap(QPixmap::fromImage(ToQImage(bar->ButtonImage(i, false))), QIcon::Normal);
            icon.addPixmap(QPixmap::fromImage(ToQImage(bar->ButtonImage(i, true))), QIcon::Active);
            if (const ui::Image disabled = bar->DisabledButtonImage(i); !disabled.pixels.empty())
                icon.addPixmap(QPixmap::fromImage(ToQImage(disabled)), QIcon::Disabled);
            QAction* action = qbar->addAction(icon, ToQString(ui::ToolBar::TooltipText(b.id)));
            // The command id lives in the action's data and is read at click time, so a command
            // Sync writes later takes effect without rebuilding the button.
            action->setData(b.id);
            action->setStatusTip(ToQString(ui::ToolBar::StatusPrompt(b.id)));
            QObject::connect(action, &QAction::triggered, action, [this, action] {
                frame_.OnCommand(action->data().toInt());
                Sync();
            });
        }
    }
    if (ui::StatusBar* status = frame_.GetStatusBar()) {
        for (int i = 0; i < status->GetCount(); ++i) {
            auto* label = new QLabel(ToQString(status->GetPane(i).text));
            // Sync finds each label again by this name to update its text.
            label->setObjectName(QString("pane%1").arg(i));
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The first pane stretches over the free width, and the others keep the model's fixed
            // widths on the right.
            if (i == 0) {
                window_->statusBar()->addWidget(label, 1);
            } else {
                label->setFixedWidth(status->GetPane(i).width);
                window_->statusBar()->addPermanentWidget(label);
            }
        }
    }
}

// Gives each MDI child a column: top dialog bars, then the view or splitter taking the spare
// height, then the bottom bars.
void FramePeer::BuildChildren() {
    auto* area = new QMdiArea;
    window_->setCentralWidget(area);
    for (ui::MDIChildWnd* child : frame_.ChildFrames()) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        std::vector<QWidget*> bottom;
        for (ui::DialogBar* bar : child->DialogBars()) {
            auto peer = std::make_unique<DialogPeer>(*bar);
            QWidget* w = peer->TopWidget();
            w->setFixedHeight(bar->GetRect().Height());
            // Bottom bars are collected first and added after the view, so they end up below it in
            // model order.
            if (bar->Align() == ui::BarAlign::Top) layout->addWidget(w); else bottom.push_back(w);
            // The frame peer keeps every dialog peer alive for as long as its widgets.
            dialogBars_.push_back(std::move(peer));
        }
        if (ui::View* view = child->GetActiveView()) {
            if (auto* splitter = dynamic_cast<ui::SplitterWnd*>(view->GetParent()))
                layout->addWidget(MakeSplitter(*splitter), 1);
            else
                layout->addWidget(MakeViewRow(*view, nullptr), 1);
        }
        for (QWidget* w : bottom) layout->addWidget(w);
        QMdiSubWindow* sub = area->addSubWindow(holder);
        sub->setWindowTitle(ToQString(child->GetWindowText()));
        sub->setWindowIcon(window_->windowIcon());
        // The child's handle is stored on the sub-window so Sync can find the model child again
        // from the widget.
        sub->setProperty("handle", child->Handle());
        PlaceSubWindow(sub, *child);
    }
}

// A line view gets a vertical scroll bar column beside it, with the split box above the bar when
// one is given.
QWidget* FramePeer::MakeViewRow(ui::View& view, QWidget* splitBox) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* vw = new ViewWidget(view);
    row->addWidget(vw, 1);
    if (dynamic_cast<ui::LineView*>(&view) != nullptr) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (splitBox != nullptr) column->addWidget(splitBox);
        auto* bar = new QScrollBar(Qt::Vertical);
        column->addWidget(bar, 1);
        row->addLayout(column);
        vw->SetScrollBar(bar);
    }
    // Every view widget is recorded, so Sync refreshes it and focus can be moved onto it.
    views_.push_back(vw);
    return holder;
}

namespace {

// The box above the upper pane's scroll bar: dragged down, it splits the view where it is released.
class SplitBox : public QWidget {
public:
    SplitBox(QSplitter& panes, std::function<void(int)> split) : panes_(panes), split_(std::move(split)) {
        // The box is two pixels taller than the splitter's bar.
        setFixedHeight(ui::SplitterWnd::kBarHeight + 2);
        setCursor(Qt::SplitVCursor);
        setObjectName("splitbox");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().dark().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release point is mapped into the splitter's coordinates, so the y passed is measured
        // from the top of the panes.
        split_(mapTo(&panes_, e->position().toPoint()).y());
    }

private:
    QSplitter& panes_;
    std::function<void(int)> split_;
};

}  // namespace

QWidget* FramePeer::MakeSplitter(ui::SplitterWnd& splitter) {
    auto* panes = new QSplitter(Qt::Vertical);
    panes->setHandleWidth(ui::SplitterWnd::kBarHeight);
    panes->setChildrenCollapsible(true);
    auto* box = new SplitBox(*panes, [this, panes, &splitter](int y) {
        // A split happens only while there is one row and the model accepts the split at that
        // height.
        if (splitter.RowCount() != 1 || !splitter.SplitRow(y)) return;
        auto* lower = dynamic_cast<ui::View*>(splitter.GetPane(1));
        if (lower == nullptr) return;
        panes->addWidget(MakeViewRow(*lower, nullptr));
        const int total = panes->height();
        // The upper pane gets y and the lower the rest less the handle: with 400 pixels, y 150 and
        // a 6-pixel handle, sizes become {150, 244}.
        panes->setSizes({y, std::max(0, total - y - panes->handleWidth())});
        if (QWidget* b = panes->findChild<QWidget*>("splitbox")) b->hide();
        Sync();
    });
    if (auto* upper = dynamic_cast<ui::View*>(splitter.GetPane(0))) panes->addWidget(MakeViewRow(*upper, box));
    QObject::connect(panes, &QSplitter::splitterMoved, panes, [this, panes, &splitter](int pos, int) {
        // Moves matter only while there are two panes; with one row the drag is ignored.
        if (splitter.RowCount() != 2) return;
        // A pane dragged under the minimum goes: its widgets first, then the model's view.
        const int total = panes->height();
        if (pos < ui::SplitterWnd::kMinPane || total - pos - panes->handleWidth() < ui::SplitterWnd::kMinPane) {
            QWidget* lower = panes->widget(1);
            lower->hide();
            // The lower pane's view widgets leave the list before deletion, so later Syncs and
            // focus searches never touch them.
            ForgetViewWidgets(lower);
            // Deletion is deferred because this runs inside the splitter's own signal.
            lower->deleteLater();
            splitter.MoveBar(pos);
            if (QWidget* b = panes->findChild<QWidget*>("splitbox")) b->show();
        } else {
            splitter.MoveBar(pos);
        }
        Sync();
    });
    return panes;
}

void FramePeer::ForgetViewWidgets(QWidget* under) {
    // Removes every recorded view widget lying anywhere under the given widget.
    std::erase_if(views_, [under](ViewWidget* v) { return under->isAncestorOf(v); });
}

void FramePeer::PlaceSubWindow(QMdiSubWindow* sub, const ui::MDIChildWnd& child) {
    // An iconic child is minimised even when the frame is maximised; otherwise the frame's
    // maximised state maximises every child.
    if (child.IsIconic()) {
        if (!sub->isMinimized()) sub->showMinimized();
    } else if (frame_.IsMaximized()) {
        if (!sub->isMaximized()) sub->showMaximized();
    } else {
        if (sub->isMinimized() || sub->isMaximized()) sub->showNormal();
        const ui::Rect r = child.GetRect();
        const ui::Rect client = frame_.ClientArea();
        // Placing a window that already stands there would still move, repaint and wake the loop.
        const QRect place(r.left - client.left, r.top - client.top, r.Width(), r.Height());
        if (sub->geometry() != place) sub->setGeometry(place);
        if (!sub->isVisible()) sub->show();
    }
}

void FramePeer::FollowModelFocus() {
    const ui::Window* focus = ui::GetFocus();
    if (focus == nullptr) return;
    // Dialog bars are searched before views, and the first widget matching the model's focus
    // window takes the focus.
    for (const auto& bar : dialogBars_)
        if (QWidget* w = bar->WidgetOf(focus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    // A view with the focus takes the keys: left to the toolkit, the focus of a window whose first
    // controls sit in hidden bars stays on the window's frame, where no key reaches the program.
    for (ViewWidget* v : views_)
        if (&v->View() == focus) {
            v->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void FramePeer::Sync() {
    // The menus are rebuilt only when the frame's menu pointer differs from the one last shown.
    if (frame_.GetMenu() != shownMenu_) BuildMenus();
    for (const auto& [handle, qbar] : toolBars_) {
        auto* bar = dynamic_cast<ui::ToolBar*>(ui::FromHandle(handle));
        if (bar == nullptr) continue;
        qbar->setVisible((bar->GetStyle() & ui::WS_VISIBLE) != 0);
        // A button given another command (the key scheme's swap) keeps its place and image.
        const QList<QAction*> actions = qbar->actions();
        // Commands are remapped only when there is one action per model button, separators
        // included, so position i is button i.
        if (actions.size() == bar->GetCount())
            for (int i = 0; i < bar->GetCount(); ++i)
                if (bar->GetButton(i).id != 0) actions[i]->setData(bar->GetButton(i).id);
        for (QAction* action : actions) {
            const int index = bar->CommandToIndex(action->data().toInt());
            // Actions whose command the bar does not know are left as they are.
            if (index < 0) continue;
            action->setEnabled(bar->GetButton(index).enabled);
            action->setCheckable(bar->GetButton(index).check != 0);
            action->setChecked(bar->GetButton(index).check != 0);
        }
    }
    if (ui::StatusBar* status = frame_.GetStatusBar())
        window_->statusBar()->setVisible((status->GetStyle() & ui::WS_VISIBLE) != 0);
    // Full screen is switched only when the model's flag changes, and leaving it restores the
    // normal window.
    if (frame_.IsFullScreen() != fullScreen_) {
        fullScreen_ = frame_.IsFullScreen();
        if (fullScreen_) window_->showFullScreen(); else window_->showNormal();
    }
    if (ui::StatusBar* status = frame_.GetStatusBar())
        for (int i = 0; i < status->GetCount(); ++i)
            if (auto* label = window_->findChild<QLabel*>(QString("pane%1").arg(i)))
                label->setText(ToQString(status->GetPane(i).text));
    if (auto* area = qobject_cast<QMdiArea*>(window_->centralWidget())) {
        const ui::MDIChildWnd* active = frame_.MDIGetActive();
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (auto* child = dynamic_cast<ui::MDIChildWnd*>(ui::FromHandle(sub->property("handle").toUInt())))
                PlaceSubWindow(sub, *child);
            // The sub-window whose stored handle matches the model's active child is made active.
            if (active != nullptr && sub->property("handle").toUInt() == active->Handle()) area->setActiveSubWindow(sub);
        }
    }
    // Bars the program shows and hides (a search bar, a pane in place of another) follow the model.
    // A bar just shown takes the focus the model gave one of its controls while it was hidden.
    bool barShown = false;
    for (const auto& bar : dialogBars_) {
        const bool shown = (bar->Model().GetStyle() & ui::WS_VISIBLE) != 0;
        // Bars whose visibility already matches the model are skipped, so only real changes are
        // applied.
        if (bar->TopWidget()->isHidden() != shown) continue;
        bar->TopWidget()->setVisible(shown);
        // Only a bar that has just become visible counts, so hiding bars never moves the focus.
        barShown = barShown || shown;
    }
    if (barShown) FollowModelFocus();
    // Every view re-reads its cursor and scroll state and repaints, whatever else changed.
    for (ViewWidget* v : views_) v->SyncFromModel();
}

// A linear search over the recorded view widgets; null when the view has none.
ViewWidget* FramePeer::ViewWidgetOf(const ui::View* view) const {
    for (ViewWidget* v : views_)
        if (&v->View() == view) return v;
    return nullptr;
}

bool SaveFramePng(FramePeer& peer, const std::string& path) {
    QMainWindow* w = peer.Window();
    // The window is shown and pending events run, so layout and painting happen before the grab;
    // the result is whether the PNG was saved.
    w->show();
    QApplication::processEvents();
    return w->grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace qtpeer
