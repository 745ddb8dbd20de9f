#include "platform/qt/qt_app.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <cstdlib>

#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_print.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/text.h"
#include "platform/ui/ui_thread.h"

namespace qtpeer {

namespace {

// Takes key presses and releases into the model's queue, for the focused model window.
class KeyCollector : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers m = key->modifiers();
        ui::QueueInput({ui::GetFocus(), event->type() == QEvent::KeyPress ? ui::WM_KEYDOWN : ui::WM_KEYUP,
                        key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z ? 'A' + (key->key() - Qt::Key_A) : key->key() & 0xFF,
                        {}, 0,
                        {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier),
                         m.testFlag(Qt::AltModifier)}});
        return true;
    }
};

// A quiet program still runs its idle work this often.
constexpr qint64 kQuietIdleMs = 250;

// Marks activity when the user acts on a window or a window is shown, moved, resized or closed.
class ActivityWatch : public QObject {
public:
    explicit ActivityWatch(bool& busy) : busy_(busy) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: case QEvent::MouseMove: case QEvent::Wheel:
            case QEvent::Shortcut: case QEvent::Resize: case QEvent::Move: case QEvent::Close:
            case QEvent::WindowActivate: case QEvent::WindowStateChange: case QEvent::FocusIn:
                busy_ = true;
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool& busy_;
};

void FillPopup(QMenu& qmenu, const ui::Menu& menu, int& chosen) {
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const ui::Menu::Item& item = menu.ItemAt(pos);
        if (item.IsSeparator()) {
            qmenu.addSeparator();
        } else if (item.popup) {
            FillPopup(*qmenu.addMenu(WithoutPrefix(item.text)), *item.popup, chosen);
        } else {
            QAction* action = qmenu.addAction(ToQString(item.text.substr(0, item.text.find('\t'))));
            action->setEnabled((item.flags & rc::MF_GRAYED) == 0);
            action->setCheckable((item.flags & rc::MF_CHECKED) != 0);
            action->setChecked((item.flags & rc::MF_CHECKED) != 0);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, action, [&chosen, id] { chosen = id; });
        }
    }
}


}  // namespace

int RunApplication(ui::WinApp& app) {
    QApplication& qt = EnsureApplication();
    InstallUiThreadWakeHook();
    ui::SetUiThread();
    if (!app.InitInstance()) return app.ExitInstance();
    std::unique_ptr<FramePeer> peer;
    if (ui::MDIFrameWnd* frame = app.GetMDIFrame()) {
        peer = std::make_unique<FramePeer>(*frame);
        switch (frame->GetShowState()) {
            case ui::MDIFrameWnd::ShowState::Maximized: peer->Window()->showMaximized(); break;
            case ui::MDIFrameWnd::ShowState::Minimized: peer->Window()->showMinimized(); break;
            case ui::MDIFrameWnd::ShowState::Normal: peer->Window()->show(); break;
        }
        peer->FollowModelFocus();
        // A picture of the main window as start-up left it, for the user's eye and the tests.
        if (const char* grab = std::getenv("VEDRIN_GRAB_MAIN_WINDOW"); grab != nullptr && *grab != '\0')
            SaveFramePng(*peer, grab);
    }
    // The idle pass runs when Qt has nothing left to do, once per burst of activity: after the model's
    // queue delivered something or the user acted. The peer's own wake-ups (the tick below, repaints)
    // are no activity, else every tick would repaint every view and keep a core busy.
    bool busy = true;
    ActivityWatch activity(busy);
    qt.installEventFilter(&activity);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 lastIdle = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        // Timers fall due only once the queue is empty, as WM_TIMER is made.
        while (app.PumpOne()) busy = true;
        const qint64 now = clock.elapsed();
        ui::AdvanceTimers(static_cast<unsigned>(now - last));
        last = now;
        while (app.PumpOne()) busy = true;
        if (app.QuitRequested()) qt.quit();
    });
    tick.start();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &tick, [&] {
        if (app.QuitRequested()) return;
        const qint64 now = clock.elapsed();
        if (busy) {
            busy = false;
            lastIdle = now;
            app.RunIdle();
            if (peer) peer->Sync();
        } else if (now - lastIdle >= kQuietIdleMs) {
            // The application's own idle work (hand-overs, autosave) still looks in now and then.
            lastIdle = now;
            app.RunIdle();
        }
    });
    if (!app.QuitRequested()) qt.exec();
    qt.removeEventFilter(&activity);
    ui::SetUiWakeHook(nullptr);
    return app.ExitInstance();
}

void InstallPopupMenuDriver() {
    ui::SetPopupMenuDriver([](const ui::Menu& popup, ui::Point) {
        QMenu menu;
        int chosen = 0;
        FillPopup(menu, popup, chosen);
        // A context menu opens where the mouse was clicked: the point the window model gives is its
        // own client position, the mouse's place is the screen position.
        menu.exec(QCursor::pos());
        return chosen;
    });
}

bool SaveMenuPng(const ui::Menu& popup, const std::string& path) {
    EnsureApplication();
    QMenu menu;
    int chosen = 0;
    FillPopup(menu, popup, chosen);
    menu.ensurePolished();
    menu.adjustSize();
    return menu.grab().save(QString::fromStdString(path), "PNG");
}

bool IsKeyWaiting() {
    KeyCollector collector;
    QApplication& qt = EnsureApplication();
    qt.installEventFilter(&collector);
    QCoreApplication::processEvents();
    qt.removeEventFilter(&collector);
    return ui::IsKeyWaiting();
}

}  // namespace qtpeer
