/*
 * Mirrors a model dialog and its child windows in Qt widgets. DialogPeer builds one widget per
 * model window and keeps two maps, from handle to widget and back. Each Sync copies model state
 * into a widget while syncing_ is raised and the widget's signals are blocked, so nothing it sets
 * reads back as user input. The slots made by Connect turn widget signals into the model's User*
 * calls, looking the model up again by handle each time. The event filter routes dialog keys,
 * focus, clicks on statics, tool tips, painting and closing to the model. Keys it does not map are
 * offered to the frame's accelerators.
 */
#include "platform/qt/dialog_peer.h"

#include "platform/ui/input.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGuiApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/painter_dc.h"
#include "platform/qt/text.h"
#include "platform/rc/styles.h"
#include "platform/ui/application.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "platform/ui/treeview.h"

namespace qtpeer {

namespace {

using ui::WindowKind;

// Owner-drawn control: paints through the model's OnPaint and passes the mouse on.
class CustomWidget : public QWidget {
public:
    // Keeps the handle, not a reference. Control() looks the model up on every event and gets null
    // once the model is gone, so a widget that outlives its model does nothing.
    CustomWidget(ui::CustomControl& control, QWidget* parent) : QWidget(parent), handle_(control.Handle()) {
        // StrongFocus lets the control take focus by Tab and by click. Mouse tracking delivers
        // moves with no button held, which UserMouseMove needs.
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (auto* c = Control()) {
            QPainter painter(this);
            // The model's font is selected before OnPaint, so any text the model draws uses it.
            PainterDC dc(painter, width(), height());
            dc.SelectFont(c->GetFont());
            c->OnPaint(dc);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (auto* c = Control()) c->UserMouseDown(At(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (auto* c = Control()) c->UserMouseUp(At(e));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (auto* c = Control()) c->UserDoubleClick(At(e));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (auto* c = Control()) c->UserMouseMove(At(e));
    }
    void leaveEvent(QEvent*) override {
        if (auto* c = Control()) c->UserMouseLeave();
    }

private:
    ui::CustomControl* Control() const { return dynamic_cast<ui::CustomControl*>(ui::FromHandle(handle_)); }
    // The position is relative to the widget, rounded to whole pixels.
    static ui::Point At(QMouseEvent* e) { return {e->position().toPoint().x(), e->position().toPoint().y()}; }
    std::uint32_t handle_;
};

// A combo box that tells the model when its list opens and closes, so that the model sends
// CBN_DROPDOWN as the list opens and keeps the keyboard on a closed list to CBN_SELCHANGE alone.
class ComboWidget : public QComboBox {
public:
    ComboWidget(ui::ComboBox& combo, QWidget* parent) : QComboBox(parent), handle_(combo.Handle()) {}

    void showPopup() override {
        // UserDropDown runs only while the model sees the list as closed, so a second showPopup
        // does not announce the drop-down again. The model is looked up again afterwards because a
        // handler may have destroyed it.
        if (auto* m = Model(); m != nullptr && !m->GetDroppedState()) m->UserDropDown();
        if (Model() != nullptr) QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        // A pick in the list is announced by `activated` right after this call and closes the list
        // with its item; a list closed without a pick (Escape, a click outside) closes on its old
        // item once the pick could have come.
        const std::uint32_t h = handle_;
        // Runs after the events already queued. If the model still sees the list as dropped, no
        // pick closed it, so UserCloseUp(-1) closes it without an item. The handle is captured
        // rather than the model, so a model destroyed meanwhile is skipped, and `this` as context
        // drops the call if the widget is deleted first.
        QTimer::singleShot(0, this, [h] {
            auto* m = dynamic_cast<ui::ComboBox*>(ui::FromHandle(h));
            if (m != nullptr && m->GetDroppedState()) m->UserCloseUp(-1);
        });
    }

private:
    ui::ComboBox* Model() const { return dynamic_cast<ui::ComboBox*>(ui::FromHandle(handle_)); }
    std::uint32_t handle_;
};

// A single-line field: the model paints over it (a calendar button) and sees the mouse move, leave
// and release.
class FieldWidget : public QLineEdit {
public:
    FieldWidget(ui::Edit& field, QWidget* parent) : QLineEdit(parent), handle_(field.Handle()) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent* e) override {
        // Qt paints the field first, so what PaintOver draws lands on top of it.
        QLineEdit::paintEvent(e);
        if (auto* f = Field()) {
            QPainter painter(this);
            PainterDC dc(painter, width(), height());
            dc.SelectFont(f->GetFont());
            f->PaintOver(dc);
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QLineEdit::mouseMoveEvent(e);
        // The base handler runs first, so selecting text with the mouse still works. The model
        // then gets the message with the point packed by PointParam.
        Send(ui::WM_MOUSEMOVE, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        // Only a release of the left button becomes WM_LBUTTONUP.
        if (e->button() == Qt::LeftButton) Send(ui::WM_LBUTTONUP, e);
    }
    void leaveEvent(QEvent* e) override {
        QLineEdit::leaveEvent(e);
        if (auto* f = Field()) f->SendMessage(ui::WM_MOUSELEAVE);
    }

private:
    ui::Edit* Field() const { return dynamic_cast<ui::Edit*>(ui::FromHandle(handle_)); }
    void Send(unsigned message, QMouseEvent* e) {
        const QPoint at = e->position().toPoint();
        if (auto* f = Field()) f->SendMessage(message, 0, ui::PointParam(at.x(), at.y()));
    }
    std::uint32_t handle_;
};

// The up-down control: two arrow buttons stacked.
class SpinWidget : public QWidget {
public:
    explicit SpinWidget(QWidget* parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up, down}) {
            // Expanding makes the two arrows share the control's whole height.
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // Neither arrow ever takes keyboard focus.
            b->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(b);
        }
    }
    QToolButton* up;
    QToolButton* down;
};

// A null model date and an invalid QDate stand for each other in both directions.
QDate ToQDate(const ui::Date& d) { return d.IsNull() ? QDate() : QDate(d.year, d.month, d.day); }
ui::Date FromQDate(const QDate& d) { return d.isValid() ? ui::Date{d.year(), d.month(), d.day()} : ui::Date{}; }

// The model keeps CR LF line ends and QPlainTextEdit uses LF. "a\r\nb" becomes "a\nb" here and
// turns back in MultiLineFromQt, so the text comparison in SyncWidget sees equal texts.
QString MultiLineToQt(const std::string& text) {
    QString q = ToQString(text);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

std::string MultiLineFromQt(const QString& text) {
    QString q = text;
    q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(q);
}

// Only the bits under SS_TYPEMASK count. SS_CENTER centres, SS_RIGHT aligns right, and any other
// type aligns left, always at the top.
Qt::Alignment StaticAlignment(std::uint32_t style) {
    switch (style & ui::SS_TYPEMASK) {
        case ui::SS_CENTER: return Qt::AlignHCenter | Qt::AlignTop;
        case ui::SS_RIGHT: return Qt::AlignRight | Qt::AlignTop;
        default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// The items are rebuilt only when the count or any text differs, so a change of selection alone
// does not clear the list.
void SyncListItems(QListWidget* list, const ui::ListBox& model) {
    bool same = list->count() == model.GetCount();
    for (int i = 0; same && i < model.GetCount(); ++i) same = list->item(i)->text() == ToQString(model.GetText(i));
    if (!same) {
        list->clear();
        for (int i = 0; i < model.GetCount(); ++i) list->addItem(ToQString(model.GetText(i)));
    }
    // Selection is copied item by item whether or not the list was rebuilt.
    for (int i = 0; i < model.GetCount(); ++i) list->item(i)->setSelected(model.GetSel(i));
    // NoUpdate moves the current row without touching the selection just set. A current selection
    // of -1 leaves the current row as it is.
    if (model.GetCurSel() >= 0) list->setCurrentRow(model.GetCurSel(), QItemSelectionModel::NoUpdate);
}

// A custom role that holds the text the open list shows; kImageRole uses the next role.
constexpr int kListTextRole = Qt::UserRole + 1;

// Shows a combo item in the open list with its list text, which may differ from the closed box's.
class ListTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the text drawn in the open list is replaced. An item with no value in that role keeps
    // its own text.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant list = index.data(kListTextRole);
        if (list.isValid()) option->text = list.toString();
    }
};

void SyncCombo(QComboBox* combo, const ui::ComboBox& model) {
    // The item text is what the closed box shows; the open list shows kListTextRole (ListTextDelegate).
    bool same = combo->count() == model.GetCount();
    for (int i = 0; same && i < model.GetCount(); ++i)
        same = combo->itemText(i) == ToQString(model.ItemDisplayText(i, true)) &&
               combo->itemData(i, kListTextRole).toString() == ToQString(model.ItemDisplayText(i, false));
    if (!same) {
        combo->clear();
        for (int i = 0; i < model.GetCount(); ++i) {
            combo->addItem(ToQString(model.ItemDisplayText(i, true)));
            combo->setItemData(i, ToQString(model.ItemDisplayText(i, false)), kListTextRole);
        }
    }
    // Set after the items, so the index refers to the new items. A selection of -1 shows no item.
    combo->setCurrentIndex(model.GetCurSel());
    // Written only when the text differs, so an unchanged line keeps the user's cursor and
    // selection.
    if (combo->isEditable() && combo->lineEdit()->text() != ToQString(model.GetWindowText()))
        combo->lineEdit()->setText(ToQString(model.GetWindowText()));
}

constexpr int kImageRole = Qt::UserRole + 2;  // the image shown, plus one (0: none)

void SyncListView(QTreeWidget* tree, const ui::ListView& model) {
    QStringList headings;
    for (int c = 0; c < model.GetColumnCount(); ++c) headings << ToQString(model.GetColumn(c).text);
    // The headings are reset only when the column count or the first heading changes. A list view
    // with no columns still gets one column, so item text 0 has a place.
    if (tree->columnCount() != std::max(1, model.GetColumnCount()) || tree->headerItem()->text(0) != headings.value(0)) {
        tree->setColumnCount(std::max(1, model.GetColumnCount()));
        tree->setHeaderLabels(headings);
    }
    for (int c = 0; c < model.GetColumnCount(); ++c) {
        tree->setColumnWidth(c, model.GetColumnWidth(c));
        const int format = model.GetColumn(c).format;
        // Format 1 aligns the heading right and any other value aligns it left. The cells below
        // also centre on format 2.
        tree->headerItem()->setTextAlignment(c, (format == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    while (tree->topLevelItemCount() > model.GetItemCount()) delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    while (tree->topLevelItemCount() < model.GetItemCount()) tree->addTopLevelItem(new QTreeWidgetItem());
    // Rows are trimmed from the end or appended empty, so existing items are reused, and then
    // every cell is refreshed in place.
    for (int i = 0; i < model.GetItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        for (int c = 0; c < std::max(1, model.GetColumnCount()); ++c) {
            const QString text = ToQString(model.GetItemText(i, c));
            if (item->text(c) != text) item->setText(c, text);
            const int format = c < model.GetColumnCount() ? model.GetColumn(c).format : 0;
            item->setTextAlignment(c, (format == 1 ? Qt::AlignRight : format == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        const std::vector<ui::Image>& images = model.GetImageList(ui::LVSIL_SMALL);
        const int image = model.GetItemImage(i);
        // An image index outside the small image list shows no icon. With 3 images, an index of 5
        // or -1 both give -1.
        const int shown = image >= 0 && image < static_cast<int>(images.size()) ? image : -1;
        // Stored plus one because a missing role reads as 0. A fresh item therefore matches "no
        // image", image 0 is stored as 1, and the icon is converted only when it changes.
        if (item->data(0, kImageRole).toInt() != shown + 1) {
            item->setData(0, kImageRole, shown + 1);
            item->setIcon(0, shown < 0 ? QIcon() : QIcon(QPixmap::fromImage(ToQImage(images[static_cast<std::size_t>(shown)]))));
        }
        if (model.HasCheckBoxes()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, model.GetCheck(i) ? Qt::Checked : Qt::Unchecked);
        }
        // The tree's selection mode is NoSelection, yet this selection takes effect because
        // SyncWidget switches to MultiSelection around the call.
        item->setSelected(model.GetItemState(i, ui::LVIS_SELECTED) != 0);
    }
}

// Builds the tree depth first. Each child goes under `into`, or at top level when `into` is null,
// and then its own children are added beneath it.
void AddTreeItems(const ui::TreeView& model, ui::TreeItem parent, QTreeWidgetItem* into, QTreeWidget* tree) {
    for (ui::TreeItem child : model.ChildrenOf(parent)) {
        auto* item = new QTreeWidgetItem(QStringList(ToQString(model.GetItemText(child))));
        // The model's item id is kept in UserRole. The click and expand slots read it back to name
        // the item to the model.
        item->setData(0, Qt::UserRole, child);
        if (into != nullptr) {
            into->addChild(item);
        } else {
            tree->addTopLevelItem(item);
        }
        AddTreeItems(model, child, item, tree);
        // setExpanded comes after the item has been placed in the tree, where the expansion takes
        // effect.
        item->setExpanded(model.IsExpanded(child));
        if (model.GetSelectedItem() == child) tree->setCurrentItem(item);
    }
}

}  // namespace

namespace {

// A pop-up without caption (a splash window) shows without frame, over the other windows when the
// style asks for it; every other dialog is an ordinary dialog window.
Qt::WindowFlags TopWindowFlags(const ui::Dialog& dialog) {
    // A caption, or a style without WS_POPUP, makes an ordinary dialog. Only a pop-up without a
    // caption becomes a frameless splash window, and only there does WS_EX_TOPMOST keep it on top.
    if ((dialog.GetStyle() & ui::WS_CAPTION) != 0 || (dialog.GetStyle() & ui::WS_POPUP) == 0) return Qt::Dialog;
    Qt::WindowFlags flags = Qt::SplashScreen | Qt::FramelessWindowHint;
    if ((dialog.GetExStyle() & rc::WS_EX_TOPMOST) != 0) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

}  // namespace

// top_ has no Qt parent. The peer owns it through unique_ptr, and every control widget hangs
// beneath it.
DialogPeer::DialogPeer(ui::Dialog& dialog) : dialog_(dialog), dialogHandle_(dialog.Handle()), top_(std::make_unique<QWidget>(nullptr, TopWindowFlags(dialog))) {
    top_->setWindowTitle(ToQString(dialog.GetWindowText()));
    // LayeredAlpha runs from 0 to 255 and is scaled to an opacity from 0 to 1: 204 gives 0.8.
    top_->setWindowOpacity(dialog.LayeredAlpha() / 255.0);
    // The size is fixed because controls are placed by their template rectangles, not by Qt
    // layouts.
    top_->setFixedSize(dialog.GetRect().Width(), dialog.GetRect().Height());
    top_->setFont(ToQFont(dialog.GetFont()));
    top_->setLocale(UiLocale());
    // The filter sees the top window's keys, focus, painting and closing. CreateWidget installs it
    // on each control too.
    top_->installEventFilter(this);
    // The top widget is entered in both maps under the dialog's handle, so WidgetOf(GetParent())
    // finds it for the dialog's direct children.
    widgets_[dialog.Handle()] = top_.get();
    windows_[top_.get()] = dialog.Handle();
    dialog.SetPeer(this);
    // While syncing_ is above zero, slots and FocusIn handling ignore the signals that building
    // the widgets causes.
    ++syncing_;
    for (ui::Window* child : dialog.Children()) {
        child->SetPeer(this);
        CreateWidget(*child);
    }
    --syncing_;
}

DialogPeer::~DialogPeer() {
    // Every window of the dialog points at this peer, those without a widget (tooltips) too.
    if (ui::FromHandle(dialogHandle_) != nullptr) {
        std::vector<ui::Window*> pending{&dialog_};
        while (!pending.empty()) {
            ui::Window* w = pending.back();
            pending.pop_back();
            // Only windows that still point at this peer are reset. A window handed to another
            // peer keeps that peer.
            if (w->Peer() == this) w->SetPeer(nullptr);
            pending.insert(pending.end(), w->Children().begin(), w->Children().end());
        }
    }
    widgets_.clear();
    windows_.clear();
}

QWidget* DialogPeer::WidgetOf(const ui::Window* window) const {
    if (window == nullptr) return nullptr;
    auto it = widgets_.find(window->Handle());
    // The map holds QPointers, so a widget Qt has already deleted reads as null here.
    return it == widgets_.end() ? nullptr : it->second.data();
}

// An id that GetDlgItem does not find gives null.
QWidget* DialogPeer::WidgetOf(int controlId) const { return WidgetOf(dialog_.GetDlgItem(controlId)); }

ui::Window* DialogPeer::WindowOf(QObject* widget) const {
    auto it = windows_.find(widget);
    // Goes back through the handle, so a model window destroyed in the meantime gives null.
    return it == windows_.end() ? nullptr : ui::FromHandle(it->second);
}

QWidget* DialogPeer::CreateWidget(ui::Window& window) {
    // A window whose parent has no widget yet gets none now. The parent's own CreateWidget builds
    // it later in its loop over children.
    QWidget* parent = WidgetOf(window.GetParent());
    if (parent == nullptr) return nullptr;
    QWidget* w = nullptr;
    switch (window.Kind()) {
        case WindowKind::Static: {
            auto* label = new QLabel(parent);
            if ((window.GetStyle() & ui::SS_TYPEMASK) == ui::SS_ETCHEDHORZ) label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            w = label;
            break;
        }
        case WindowKind::Button: {
            auto& b = static_cast<ui::Button&>(window);
            if (b.IsGroupBox()) {
                w = new QGroupBox(parent);
            } else if (b.IsCheckBox()) {
                w = new QCheckBox(parent);
            } else if (b.IsRadioButton()) {
                auto* radio = new QRadioButton(parent);
                radio->setAutoExclusive(false);  // the model keeps the groups
                w = radio;
            } else {
                auto* push = new QPushButton(parent);
                // With auto-default off, only the model decides which button a keypress triggers.
                push->setAutoDefault(false);
                w = push;
            }
            break;
        }
        case WindowKind::Edit:
            if (static_cast<ui::Edit&>(window).IsMultiLine()) {
                w = new QPlainTextEdit(parent);
            } else {
                w = new FieldWidget(static_cast<ui::Edit&>(window), parent);
            }
            break;
        case WindowKind::ComboBox: {
            auto* combo = new ComboWidget(static_cast<ui::ComboBox&>(window), parent);
            // A drop-down list stays read-only. Every other combo style gets an edit line, which
            // Connect watches.
            combo->setEditable(!static_cast<ui::ComboBox&>(window).IsDropDownList());
            combo->setItemDelegate(new ListTextDelegate(combo));
            w = combo;
            break;
        }
        case WindowKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(static_cast<ui::ListBox&>(window).IsMultiSelect() ? QAbstractItemView::MultiSelection
                                                                                     : QAbstractItemView::SingleSelection);
            w = list;
            break;
        }
        case WindowKind::ListView: {
            auto* tree = new QTreeWidget(parent);
            tree->setRootIsDecorated(false);
            tree->setUniformRowHeights(true);
            tree->setSelectionMode(QAbstractItemView::NoSelection);  // the model selects
            tree->setSelectionBehavior(QAbstractItemView::SelectRows);
            w = tree;
            break;
        }
        case WindowKind::TreeView: {
            auto* tree = new QTreeWidget(parent);
            tree->setHeaderHidden(true);
            w = tree;
            break;
        }
        case WindowKind::Tab: {
            auto* tabs = new QTabBar(parent);
            tabs->setDrawBase(true);
            tabs->setExpanding(false);
            w = tabs;
            break;
        }
        case WindowKind::Progress:
            w = new QProgressBar(parent);
            // The bar shows no percentage text.
            static_cast<QProgressBar*>(w)->setTextVisible(false);
            break;
        case WindowKind::Spin:
            w = new SpinWidget(parent);
            break;
        case WindowKind::MonthCalendar: {
            auto* cal = new QCalendarWidget(parent);
            cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            cal->setGridVisible(false);
            w = cal;
            break;
        }
        case WindowKind::DatePicker: {
            auto* date = new QDateEdit(parent);
            date->setCalendarPopup(true);
            // Day.month.year, whatever the locale.
            date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            // The pop-up calendar is a window of its own: it does not take the dialog's locale.
            date->calendarWidget()->setLocale(UiLocale());
            w = date;
            break;
        }
        case WindowKind::Custom:
            w = new CustomWidget(static_cast<ui::CustomControl&>(window), parent);
            break;
        case WindowKind::Dialog:  // a child dialog: a property page
        case WindowKind::Window:
            w = new QWidget(parent);
            break;
        case WindowKind::ToolTip:
            // A tool tip gets no widget and no map entry. The ToolTip event in eventFilter asks it
            // for its text instead.
            return nullptr;
    }
    // The maps are filled before the children are built, so each child finds w as its parent
    // through WidgetOf. Connect runs before SyncWidget, whose own signals are blocked anyway.
    w->setFont(ToQFont(window.GetFont()));
    w->installEventFilter(this);
    widgets_[window.Handle()] = w;
    windows_[w] = window.Handle();
    Connect(window, w);
    SyncWidget(window, w);
    for (ui::Window* child : window.Children()) {
        child->SetPeer(this);
        // A child that already has a widget is skipped, so no window ever gets two.
        if (WidgetOf(child) == nullptr) CreateWidget(*child);
    }
    return w;
}

void DialogPeer::Connect(ui::Window& window, QWidget* widget) {
    const std::uint32_t h = window.Handle();
    // Each slot finds the model window again by handle: a handler may have destroyed it.
    auto model = [h]() { return ui::FromHandle(h); };
    // Read when the signal fires. A signal emitted while syncing_ is raised comes from the peer's
    // own changes, not from the user.
    auto guard = [this]() { return syncing_ > 0; };
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        // Each slot captures the handle and the widget pointers by value. `this` serves as the
        // connection context, so the slots are disconnected when the peer is destroyed.
        connect(b, &QAbstractButton::clicked, this, [=, this] {
            if (auto* m = dynamic_cast<ui::Button*>(model()); m != nullptr && !guard()) m->UserClick();
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        connect(line, &QLineEdit::textEdited, this, [=, this](const QString& text) {
            // The model gets the cursor position along with the new text.
            if (auto* m = dynamic_cast<ui::Edit*>(model()); m != nullptr && !guard()) m->UserEdit(FromQString(text), line->cursorPosition());
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        // textChanged also fires when setPlainText runs. The guard and the signal blocker in
        // SyncWidget keep those changes from reaching the model.
        connect(plain, &QPlainTextEdit::textChanged, this, [=, this] {
            if (auto* m = dynamic_cast<ui::Edit*>(model()); m != nullptr && !guard())
                m->UserEdit(MultiLineFromQt(plain->toPlainText()), plain->textCursor().position());
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A pick in the open list closes it on that item; the keyboard on a closed list only moves
        // the selection.
        connect(combo, &QComboBox::activated, this, [=, this](int index) {
            auto* m = dynamic_cast<ui::ComboBox*>(model());
            if (m == nullptr || guard()) return;
            // With the list open, a pick closes it on that item. With the list closed, the
            // keyboard changes the item, which is reported as a selection alone.
            if (m->GetDroppedState()) {
                m->UserCloseUp(index);
            } else {
                m->UserKeySelect(index);
            }
        });
        if (combo->isEditable()) {
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, [=, this](const QString& text) {
                if (auto* m = dynamic_cast<ui::ComboBox*>(model()); m != nullptr && !guard()) m->UserEditText(FromQString(text));
            });
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::clicked, this, [=, this](const QModelIndex& index) {
            if (auto* m = dynamic_cast<ui::ListBox*>(model()); m != nullptr && !guard()) m->UserSelect(index.row());
        });
        connect(list, &QListWidget::doubleClicked, this, [=, this](const QModelIndex& index) {
            if (auto* m = dynamic_cast<ui::ListBox*>(model()); m != nullptr && !guard()) m->UserDoubleClick(index.row());
        });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget); tree != nullptr && window.Kind() == WindowKind::ListView) {
        connect(tree, &QTreeWidget::itemClicked, this, [=, this](QTreeWidgetItem* item, int) {
            if (auto* m = dynamic_cast<ui::ListView*>(model()); m != nullptr && !guard()) m->UserClick(tree->indexOfTopLevelItem(item));
        });
        connect(tree, &QTreeWidget::itemChanged, this, [=, this](QTreeWidgetItem* item, int column) {
            auto* m = dynamic_cast<ui::ListView*>(model());
            // Only a change in column 0 of a model with check boxes counts; any other change to an
            // item is ignored.
            if (m == nullptr || guard() || column != 0 || !m->HasCheckBoxes()) return;
            const int index = tree->indexOfTopLevelItem(item);
            // Toggles only when the widget's check state differs from the model's, so a state the
            // model already holds is not flipped back.
            if ((item->checkState(0) == Qt::Checked) != m->GetCheck(index)) m->UserToggleCheck(index);
        });
    } else if (tree != nullptr) {
        connect(tree, &QTreeWidget::itemClicked, this, [=, this](QTreeWidgetItem* item, int) {
            if (auto* m = dynamic_cast<ui::TreeView*>(model()); m != nullptr && !guard()) m->UserSelect(item->data(0, Qt::UserRole).toInt());
        });
        // One handler serves both signals. It toggles only when the model and the widget disagree,
        // so a state the model already holds is not reported back.
        auto toggled = [=, this](QTreeWidgetItem* item) {
            auto* m = dynamic_cast<ui::TreeView*>(model());
            const ui::TreeItem t = item->data(0, Qt::UserRole).toInt();
            if (m != nullptr && !guard() && m->IsExpanded(t) != item->isExpanded()) m->UserToggleExpand(t);
        };
        connect(tree, &QTreeWidget::itemExpanded, this, toggled);
        connect(tree, &QTreeWidget::itemCollapsed, this, toggled);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        connect(tabs, &QTabBar::tabBarClicked, this, [=, this](int index) {
            if (auto* m = dynamic_cast<ui::Tab*>(model()); m != nullptr && !guard()) m->UserSelect(index);
            // Runs whether or not UserSelect accepted, so Qt's own tab change always gives way to
            // the model's current selection.
            if (ui::Window* m = model()) Sync(*m);  // a refused change puts the old tab back
        });
    } else if (auto* spin = dynamic_cast<SpinWidget*>(widget)) {
        connect(spin->up, &QToolButton::clicked, this, [=, this] {
            if (auto* m = dynamic_cast<ui::Spin*>(model()); m != nullptr && !guard()) m->UserStep(1);
        });
        connect(spin->down, &QToolButton::clicked, this, [=, this] {
            if (auto* m = dynamic_cast<ui::Spin*>(model()); m != nullptr && !guard()) m->UserStep(-1);
        });
    } else if (auto* cal = qobject_cast<QCalendarWidget*>(widget)) {
        connect(cal, &QCalendarWidget::clicked, this, [=, this](QDate date) {
            if (auto* m = dynamic_cast<ui::MonthCalendar*>(model()); m != nullptr && !guard()) m->UserSelect(FromQDate(date));
        });
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        // dateChanged also fires on typing in the field; each change goes to the model as a new
        // time.
        connect(date, &QDateEdit::dateChanged, this, [=, this](QDate d) {
            if (auto* m = dynamic_cast<ui::DatePicker*>(model()); m != nullptr && !guard()) m->UserSetTime(FromQDate(d));
        });
    }
}

// The model calls this after a window changes. For the dialog itself it refreshes the title,
// opacity, topmost state and any new children; any other window has its widget refreshed or
// created.
void DialogPeer::Sync(ui::Window& window) {
    if (&window == &dialog_) {
        top_->setWindowTitle(ToQString(dialog_.GetWindowText()));
        // Set only when it changes, raised only where the platform can: the offscreen platform warns
        // on each call, and a warning per message fills the error output of a program run by another.
        const qreal opacity = dialog_.LayeredAlpha() / 255.0;
        if (top_->windowOpacity() != opacity) top_->setWindowOpacity(opacity);
        // A window over all others stays there also where no window manager keeps it on top.
        static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
        if (canRaise && (dialog_.GetExStyle() & rc::WS_EX_TOPMOST) != 0 && top_->isVisible()) top_->raise();
        // A dialog made again from another template (a bar of a frame) shows all of its new controls,
        // those the program has not changed yet too.
        for (ui::Window* child : dialog_.Children()) {
            // Children that already have widgets are left alone here; they refresh through their
            // own Sync.
            if (WidgetOf(child) != nullptr) continue;
            child->SetPeer(this);
            // syncing_ is raised so the signals that building the new widget causes are ignored.
            ++syncing_;
            CreateWidget(*child);
            --syncing_;
        }
        // What the dialog paints between its controls follows its state.
        top_->update();
        // onEnded is told once the model marks the dialog ended, after every other update for this
        // call.
        if (dialog_.IsEnded() && onEnded) onEnded();
        return;
    }
    QWidget* w = WidgetOf(&window);
    if (w == nullptr) {
        // A control created after the peer: it gets its widget on its first change.
        window.SetPeer(this);
        ++syncing_;
        CreateWidget(window);
        --syncing_;
        return;
    }
    // Runs only for a window whose widget already exists; a window without one got its widget
    // above instead.
    SyncWidget(window, w);
}

// Maps the global cursor position into the widget and tests it against the widget's rectangle. A
// window without a widget gives false.
bool DialogPeer::PointerInside(const ui::Window& window) {
    QWidget* w = WidgetOf(&window);
    return w != nullptr && w->rect().contains(w->mapFromGlobal(QCursor::pos()));
}

// Copies one model window's state into its widget. The QSignalBlocker silences w's own signals
// only. syncing_ covers the rest, such as signals from a combo's inner line edit and the FocusIn
// events that setFocus causes.
void DialogPeer::SyncWidget(ui::Window& window, QWidget* w) {
    ++syncing_;
    QSignalBlocker block(w);
    const ui::Rect& r = window.GetRect();
    int height = r.Height();
    // A combo's template height includes its open list; the closed box is one line high.
    if (window.Kind() == WindowKind::ComboBox || window.Kind() == WindowKind::DatePicker)
        height = std::min(height, w->sizeHint().height());
    w->setGeometry(r.left, r.top, r.Width(), height);
    w->setEnabled(window.IsWindowEnabled());
    // Visibility follows WS_VISIBLE alone.
    w->setVisible((window.GetStyle() & ui::WS_VISIBLE) != 0);
    if (window.GetCursorId() != 0) {
        w->setCursor(ToQtCursor(window.GetCursorId()));
    } else {
        w->unsetCursor();
    }
    const std::string& text = window.GetWindowText();
    switch (window.Kind()) {
        case WindowKind::Static: {
            auto* label = static_cast<QLabel*>(w);
            if ((window.GetStyle() & ui::SS_TYPEMASK) == ui::SS_ETCHEDHORZ) break;
            label->setText((window.GetStyle() & ui::SS_NOPREFIX) != 0 ? ToQString(text) : WithoutPrefix(text));
            label->setAlignment(StaticAlignment(window.GetStyle()));
            label->setWordWrap(true);
            if (const auto* model = dynamic_cast<const ui::Static*>(&window)) {
                // Only the role set here overrides the palette the label inherits.
                QPalette palette;
                if (const std::optional<ui::Colour> colour = model->GetTextColour())
                    palette.setColor(QPalette::WindowText, QColor(ui::RedOf(*colour), ui::GreenOf(*colour), ui::BlueOf(*colour)));
                // Set even without a colour. An empty palette restores the inherited colours after
                // a colour has been removed.
                label->setPalette(palette);
            }
            break;
        }
        case WindowKind::Button: {
            auto& b = static_cast<ui::Button&>(window);
            if (auto* group = qobject_cast<QGroupBox*>(w)) {
                group->setTitle(ToQString(text));
            } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
                check->setText(ToQString(text));
                // Tristate is on only for the two 3-state styles, where BST_INDETERMINATE maps to
                // PartiallyChecked.
                check->setTristate(b.ButtonType() == ui::BS_3STATE || b.ButtonType() == ui::BS_AUTO3STATE);
                check->setCheckState(b.GetCheck() == ui::BST_CHECKED       ? Qt::Checked
                                     : b.GetCheck() == ui::BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                           : Qt::Unchecked);
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                radio->setText(ToQString(text));
                radio->setChecked(b.GetCheck() == ui::BST_CHECKED);
            } else if (auto* push = qobject_cast<QPushButton*>(w)) {
                push->setText(ToQString(text));
                push->setDefault(b.IsDefault());
            }
            break;
        }
        case WindowKind::Edit: {
            auto& e = static_cast<ui::Edit&>(window);
            if (auto* line = qobject_cast<QLineEdit*>(w)) {
                // The text is set only when it differs, because setText moves the cursor and
                // clears the undo history.
                if (line->text() != ToQString(text)) line->setText(ToQString(text));
                line->setReadOnly(e.IsReadOnly());
                line->setEchoMode(e.IsPassword() ? QLineEdit::Password : QLineEdit::Normal);
                // The limit binds typing only: a longer program text stays whole.
                line->setMaxLength(std::max(e.GetLimitText(), static_cast<int>(text.size())));
                line->setPlaceholderText(ToQString(e.GetCueBanner()));
                const ui::Rect format = e.FormatRect();
                // Each margin is the distance from a side of the field to the format rectangle. A
                // width of 100 with format.right at 80 gives a right margin of 20; a margin is
                // never negative.
                line->setTextMargins(format.left, format.top, std::max(0, r.Width() - format.right),
                                     std::max(0, height - format.bottom));
                line->update();  // what the field paints over itself may have changed
                if (const std::optional<ui::EditColours> colours = e.PaintColours()) {
                    QPalette palette = line->palette();
                    palette.setColor(QPalette::Base, ToQColor(colours->background));
                    palette.setColor(QPalette::Text, ToQColor(colours->text));
                    line->setPalette(palette);
                }
                line->setAlignment((e.GetStyle() & ui::ES_RIGHT) != 0 ? Qt::AlignRight : (e.GetStyle() & ui::ES_CENTER) != 0 ? Qt::AlignHCenter : Qt::AlignLeft);
                // The selection is applied after the text, so it indexes the new text. An empty
                // selection only places the cursor.
                if (e.GetSelEnd() > e.GetSelStart()) {
                    line->setSelection(e.GetSelStart(), e.GetSelEnd() - e.GetSelStart());
                } else {
                    line->setCursorPosition(e.GetSelStart());
                }
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
                if (plain->toPlainText() != MultiLineToQt(text)) plain->setPlainText(MultiLineToQt(text));
                plain->setReadOnly(e.IsReadOnly());
                plain->setPlaceholderText(ToQString(e.GetCueBanner()));
            }
            break;
        }
        case WindowKind::ComboBox:
            SyncCombo(static_cast<QComboBox*>(w), static_cast<ui::ComboBox&>(window));
            break;
        case WindowKind::ListBox:
            SyncListItems(static_cast<QListWidget*>(w), static_cast<ui::ListBox&>(window));
            break;
        case WindowKind::ListView: {
            auto* tree = static_cast<QTreeWidget*>(w);
            // MultiSelection is switched on briefly so the setSelected calls in SyncListView take
            // effect. Switching back to NoSelection leaves user clicks to the model alone.
            tree->setSelectionMode(QAbstractItemView::MultiSelection);
            SyncListView(tree, static_cast<ui::ListView&>(window));
            tree->setSelectionMode(QAbstractItemView::NoSelection);
            break;
        }
        case WindowKind::TreeView: {
            auto* tree = static_cast<QTreeWidget*>(w);
            // The tree is rebuilt from scratch on every sync; its signals are blocked while the
            // items are replaced.
            tree->clear();
            AddTreeItems(static_cast<ui::TreeView&>(window), ui::TVI_ROOT, nullptr, tree);
            break;
        }
        case WindowKind::Tab: {
            auto* tabs = static_cast<QTabBar*>(w);
            auto& model = static_cast<ui::Tab&>(window);
            while (tabs->count() > model.GetItemCount()) tabs->removeTab(tabs->count() - 1);
            for (int i = 0; i < model.GetItemCount(); ++i) {
                // Tabs are added empty as needed and then all receive their text, so existing tabs
                // are reused.
                if (i >= tabs->count()) tabs->addTab(QString());
                tabs->setTabText(i, ToQString(model.GetItemText(i)));
            }
            tabs->setCurrentIndex(model.GetCurSel());
            break;
        }
        case WindowKind::Progress: {
            auto* bar = static_cast<QProgressBar*>(w);
            auto& model = static_cast<ui::Progress&>(window);
            if (model.IsMarquee()) {
                // A range of 0 to 0 makes Qt show a busy indicator instead of a value.
                bar->setRange(0, 0);
            } else {
                bar->setRange(model.GetLower(), model.GetUpper());
                bar->setValue(model.GetPos());
            }
            break;
        }
        case WindowKind::MonthCalendar: {
            auto* cal = static_cast<QCalendarWidget*>(w);
            auto& model = static_cast<ui::MonthCalendar&>(window);
            // A null bound leaves the calendar's current bound as it was.
            if (!model.GetMinimum().IsNull()) cal->setMinimumDate(ToQDate(model.GetMinimum()));
            if (!model.GetMaximum().IsNull()) cal->setMaximumDate(ToQDate(model.GetMaximum()));
            if (!model.GetCurSel().IsNull()) cal->setSelectedDate(ToQDate(model.GetCurSel()));
            break;
        }
        case WindowKind::DatePicker: {
            const ui::Date& d = static_cast<ui::DatePicker&>(window).GetTime();
            // A null model time leaves the shown date as it was.
            if (!d.IsNull()) static_cast<QDateEdit*>(w)->setDate(ToQDate(d));
            break;
        }
        case WindowKind::Custom:
            w->update();
            break;
        default:
            break;
    }
    // The model moves the focus by Tab, by an arrow in a group or by the program: Win32 then shows the
    // focus frame, which Qt draws only after a keyboard focus change.
    if (ui::GetFocus() == &window && !w->hasFocus() && top_->isVisible()) {
        top_->setAttribute(Qt::WA_KeyboardFocusChange);
        // Focus is set only while syncing_ is raised, so the FocusIn filter does not report it
        // back to the model.
        w->setFocus(Qt::TabFocusReason);
    }
    --syncing_;
}

// Forgets a model window's widget. The top widget is only dropped from the map, because top_ owns
// it.
void DialogPeer::Detach(ui::Window& window) {
    auto it = widgets_.find(window.Handle());
    if (it == widgets_.end()) return;
    QPointer<QWidget> w = it->second;
    widgets_.erase(it);
    if (w != nullptr && w != top_.get()) {
        windows_.erase(w.data());
        w->hide();
        w->deleteLater();  // it may be the sender of the signal being handled
    }
}

namespace {

// The modifiers held with a key, as the model reads them while the key is handled.
ui::KeyModifiers ModifiersOf(const QKeyEvent& key) {
    // Alt fills both of the last two fields. Key_Backtab counts as Shift even if the modifier is
    // missing, so Shift+Tab always reads as backwards.
    const bool alt = key.modifiers().testFlag(Qt::AltModifier);
    return {key.modifiers().testFlag(Qt::ShiftModifier) || key.key() == Qt::Key_Backtab,
            key.modifiers().testFlag(Qt::ControlModifier), alt, alt};
}

}  // namespace

bool DialogPeer::OfferToFrameAccelerators(const QKeyEvent& key) {
    // Ctrl+letter, Ctrl+digit, a function key or Pause typed into a bar of a frame (the entry line) is
    // first the frame's accelerator, as a frame translates its keys before the focused control sees
    // them; a modal dialog keeps its keys.
    ui::WinApp* app = ui::AfxGetApp();
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    // Only a DialogBar forwards its keys. Any other dialog returns false, and the key goes on to
    // its control.
    if (app == nullptr || dynamic_cast<ui::DialogBar*>(&dialog_) == nullptr) return false;
    int vk = 0;
    // Letters and digits map onto their ASCII key codes: Ctrl+C gives 'A' + 2, which is 'C'.
    // Function keys count from VK_F1, so F5 gives VK_F1 + 4.
    if (ctrl && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) vk = 'A' + (key.key() - Qt::Key_A);
    else if (ctrl && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) vk = '0' + (key.key() - Qt::Key_0);
    else if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F24) vk = rc::VK_F1 + (key.key() - Qt::Key_F1);
    else if (key.key() == Qt::Key_Pause) vk = rc::VK_PAUSE;
    // A key none of the rules above matched, such as a letter without Ctrl, is not an accelerator
    // here.
    if (vk == 0) return false;
    const ui::InputMessage input{ui::GetFocus(), ui::WM_KEYDOWN, vk, {}, 0, ModifiersOf(key)};
    // The command the key runs reads the modifiers held with it (Shift+Ctrl+F is not Ctrl+F).
    ui::SetCurrentKeyState(input.modifiers);
    // True when the frame handled the key; eventFilter returns that value, so a handled key never
    // reaches the control.
    return app->PreTranslateMessage(input);
}

bool DialogPeer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            int vk = 0;
            switch (key->key()) {
                // Backtab also becomes VK_TAB. ModifiersOf marks it as Shift, so the dialog moves
                // backwards.
                case Qt::Key_Tab: vk = ui::VK_TAB; break;
                case Qt::Key_Backtab: vk = ui::VK_TAB; break;
                case Qt::Key_Return:
                case Qt::Key_Enter: vk = ui::VK_RETURN; break;
                case Qt::Key_Escape: vk = ui::VK_ESCAPE; break;
                case Qt::Key_Up: vk = ui::VK_UP; break;
                case Qt::Key_Down: vk = ui::VK_DOWN; break;
                case Qt::Key_Left: vk = ui::VK_LEFT; break;
                case Qt::Key_Right: vk = ui::VK_RIGHT; break;
                // Any other key stays with the widget unless the frame takes it as an accelerator.
                default: return OfferToFrameAccelerators(*key);
            }
            // Arrows belong to the control unless the focus is on a radio button.
            if (vk == ui::VK_UP || vk == ui::VK_DOWN || vk == ui::VK_LEFT || vk == ui::VK_RIGHT) {
                auto* b = dynamic_cast<ui::Button*>(ui::GetFocus());
                if (b == nullptr || !b->IsRadioButton()) return false;
            }
            // The dialog's own key handling reads the modifiers held with this key, never those of an
            // earlier accelerator (Shift+Tab goes back in a bar that moves its own focus).
            const ui::KeyModifiers held = ModifiersOf(*key);
            ui::SetCurrentKeyState(held);
            // Returning true consumes the key, so the widget never sees Tab, Enter, Escape or an
            // arrow the model handles.
            dialog_.UserKey(vk, held.shift);
            return true;
        }
        case QEvent::FocusIn: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            ui::Window* w = WindowOf(watched);
            // Only a focus change the user made goes to the model. It is skipped during a sync, on
            // window activation, when a popup closes, and when the model already has the focus
            // there.
            if (w != nullptr && w != &dialog_ && syncing_ == 0 && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason && ui::GetFocus() != w)
                w->SetFocus();
            return false;
        }
        case QEvent::MouseButtonRelease: {
            // Labels have no click signal, so the release reaches the model here and still goes on
            // to the label.
            if (auto* s = dynamic_cast<ui::Static*>(WindowOf(watched))) s->UserClick();
            return false;
        }
        case QEvent::ToolTip: {
            ui::Window* w = WindowOf(watched);
            if (w == nullptr) return false;
            // Asks each ToolTip sibling that knows the hovered window. The first such tip answers,
            // and the event is consumed even when its text is empty.
            for (ui::Window* sibling : dialog_.Children()) {
                auto* tip = dynamic_cast<ui::ToolTip*>(sibling);
                if (tip == nullptr || !tip->HasTool(w)) continue;
                const std::string text = tip->TextFor(w);
                if (!text.empty()) QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(text));
                return true;
            }
            return false;
        }
        case QEvent::Paint:
            // The background is filled already; the dialog paints over it, its controls come after.
            if (watched == top_.get()) {
                QPainter painter(top_.get());
                PainterDC dc(painter, top_->width(), top_->height());
                dc.SelectFont(dialog_.GetFont());
                dialog_.OnPaint(dc);
            }
            return false;
        case QEvent::Close:
            if (watched == top_.get()) {
                // The window stays open. The model decides whether to end, and Sync reports the
                // end through onEnded.
                event->ignore();
                dialog_.UserClose();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace qtpeer
