#include "platform/qt/qt_driver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include <clocale>

#include "platform/ui/services.h"

namespace qtpeer {

QApplication& EnsureApplication() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "vedrin";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals go before static objects at exit.
    static auto* app = new QApplication(argc, argv);
    // QApplication takes the whole locale from the environment; numbers must keep their decimal point
    // (de_DE would write 12,5 and read 1.2345 as 1), so the numeric part goes back to C.
    std::setlocale(LC_NUMERIC, "C");
    // The work area of the screen under the middle of a rectangle, else of the primary screen.
    ui::SetWorkAreaProvider([](const ui::Rect& r) {
        const QScreen* screen = QGuiApplication::screenAt(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return r;
        const QRect a = screen->availableGeometry();
        return ui::Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
    });
    return *app;
}

namespace {

// DS_CENTER: the dialog sits in the middle of the active window of the program, or of the screen when
// none is shown; else where the program placed it, when it did.
void PlaceDialog(ui::Dialog& dialog, QWidget& top) {
    if ((dialog.GetStyle() & ui::DS_CENTER) == 0) {
        if (const std::optional<ui::Point>& at = dialog.ScreenPosition()) top.move(at->x, at->y);
        return;
    }
    QRect area;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != &top && active->isVisible()) {
        area = active->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty()) return;
    QRect frame = top.frameGeometry();
    frame.moveCenter(area.center());
    top.move(frame.topLeft());
}

}  // namespace

ActivationReturn::ActivationReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

ActivationReturn::~ActivationReturn() {
    if (window_ == nullptr || !window_->isVisible() || QApplication::activeWindow() == window_) return;
    window_->activateWindow();
    if (focus_ != nullptr && focus_->window() == window_ && focus_->isVisible()) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

QtModalDriver::QtModalDriver() : previous_(ui::SetModalDriver(this)) { EnsureApplication(); }

QtModalDriver::~QtModalDriver() { ui::SetModalDriver(previous_); }

DialogPeer* QtModalDriver::PeerOf(const ui::Dialog& dialog) const {
    auto it = peers_.find(&dialog);
    if (it != peers_.end()) return it->second;
    auto m = modeless_.find(&dialog);
    return m == modeless_.end() ? nullptr : m->second.get();
}

void QtModalDriver::RunModal(ui::Dialog& dialog) {
    const ActivationReturn activation;
    DialogPeer peer(dialog);
    QEventLoop loop;
    peer.onEnded = [&loop] { loop.quit(); };
    peers_[&dialog] = &peer;

    // The model's clock follows the wall clock while the loop runs; posted messages run between events.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        ui::AdvanceTimers(static_cast<unsigned>(now - last));
        last = now;
        ui::PumpMessages();
    });
    tick.start();

    PlaceDialog(dialog, *peer.TopWidget());
    peer.TopWidget()->show();
    peer.TopWidget()->activateWindow();
    if (QWidget* focus = peer.WidgetOf(ui::GetFocus())) focus->setFocus(Qt::OtherFocusReason);
    if (onShown && !dialog.IsEnded()) {
        QTimer::singleShot(0, &loop, [&] {
            if (!dialog.IsEnded()) onShown(dialog, peer);
        });
    }
    if (!dialog.IsEnded()) loop.exec();
    ui::PumpMessages();
    peer.TopWidget()->hide();
    peers_.erase(&dialog);
}

void QtModalDriver::ShowModeless(ui::Dialog& dialog) {
    // A child dialog (a bar of a frame, a page of a sheet) shows inside its parent's window.
    if ((dialog.GetStyle() & ui::WS_CHILD) != 0) return;
    auto peer = std::make_unique<DialogPeer>(dialog);
    PlaceDialog(dialog, *peer->TopWidget());
    peer->TopWidget()->show();
    modeless_[&dialog] = std::move(peer);
}

void QtModalDriver::HideModeless(ui::Dialog& dialog) { modeless_.erase(&dialog); }

bool IsProgramActive() { return QApplication::activeWindow() != nullptr; }

int ScreenDpiY() {
    EnsureApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

QImage RenderDialog(ui::Dialog& dialog) {
    EnsureApplication();
    DialogPeer peer(dialog);
    peer.TopWidget()->show();
    QCoreApplication::processEvents();
    return peer.TopWidget()->grab().toImage();
}

bool SaveDialogPng(ui::Dialog& dialog, const std::string& path) {
    return RenderDialog(dialog).save(QString::fromStdString(path), "PNG");
}

}  // namespace qtpeer
