// Modal and modeless dialogs on screen: the Qt modal driver shows a dialog's widgets through a
// DialogPeer and runs a nested event loop until the model ends the dialog. Timers of the model and
// posted messages run inside the loop.
#pragma once

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "platform/qt/dialog_peer.h"
#include "platform/ui/modal.h"

namespace qtpeer {

// The application object, created on first use when the program has none.
QApplication& EnsureApplication();

// Held while a modal window runs: when it ends, the window that was active before it is active again,
// with the keyboard focus on the widget that had it, as Win32 gives the activation back to the owner
// of an ended dialog or message box. Without it, on an X server without a window manager nothing
// would give the program's window its keyboard back and the keys typed next would go nowhere.
class ActivationReturn {
public:
    ActivationReturn();
    ~ActivationReturn();
    ActivationReturn(const ActivationReturn&) = delete;
    ActivationReturn& operator=(const ActivationReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

class QtModalDriver : public ui::ModalDriver {
public:
    QtModalDriver();            // becomes the current driver
    ~QtModalDriver() override;  // puts back the previous driver

    void RunModal(ui::Dialog& dialog) override;
    void ShowModeless(ui::Dialog& dialog) override;
    void HideModeless(ui::Dialog& dialog) override;

    // The peer of the dialog being run or shown, for tests that drive its widgets; null when none.
    DialogPeer* PeerOf(const ui::Dialog& dialog) const;
    // Called with the peer once a modal dialog is on screen, inside its loop (tests act as the user
    // here); the loop still runs until the dialog ends.
    std::function<void(ui::Dialog&, DialogPeer&)> onShown;

private:
    std::map<const ui::Dialog*, DialogPeer*> peers_;
    std::map<const ui::Dialog*, std::unique_ptr<DialogPeer>> modeless_;
    ui::ModalDriver* previous_;
};

// Whether one of the program's windows is the desktop's active window.
bool IsProgramActive();
// The vertical dots per inch of the primary screen (logical, as text sizes use it); 96 without one.
int ScreenDpiY();

// Renders a created dialog's client area with its widgets, as it shows on screen.
QImage RenderDialog(ui::Dialog& dialog);
// RenderDialog saved as a PNG file; false when the file cannot be written.
bool SaveDialogPng(ui::Dialog& dialog, const std::string& path);

}  // namespace qtpeer
