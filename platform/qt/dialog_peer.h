// The Qt widgets of one model dialog. The peer creates a widget per control at the control's pixel
// rectangle, mirrors every change of the model into its widget (with the widget's signals blocked), and
// turns the user's input on the widgets into the model's User* calls, so that the model sends the
// notifications Win32 would. Keys the dialog manager owns (Tab, Enter, Escape, arrows in radio groups)
// go to Dialog::UserKey.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/ui/dialog.h"

namespace qtpeer {

class DialogPeer : public QObject, public ui::WindowPeer {
public:
    // Builds the widgets from the dialog's current state; the dialog must be created.
    explicit DialogPeer(ui::Dialog& dialog);
    ~DialogPeer() override;

    QWidget* TopWidget() const { return top_.get(); }
    const ui::Dialog& Model() const { return dialog_; }
    // The widget of a model window, or null.
    QWidget* WidgetOf(const ui::Window* window) const;
    QWidget* WidgetOf(int controlId) const;

    // Called when the model's dialog ends (EndDialog).
    std::function<void()> onEnded;

    void Sync(ui::Window& window) override;
    void Detach(ui::Window& window) override;
    bool PointerInside(const ui::Window& window) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ctrl+letter in a bar of a frame goes to the frame's accelerators first; true when taken.
    bool OfferToFrameAccelerators(const QKeyEvent& key);

private:
    QWidget* CreateWidget(ui::Window& window);
    void Connect(ui::Window& window, QWidget* widget);
    void SyncWidget(ui::Window& window, QWidget* widget);
    ui::Window* WindowOf(QObject* widget) const;

    ui::Dialog& dialog_;
    std::uint32_t dialogHandle_;
    std::unique_ptr<QWidget> top_;
    std::unordered_map<std::uint32_t, QPointer<QWidget>> widgets_;  // by window handle
    std::unordered_map<QObject*, std::uint32_t> windows_;           // widget -> handle
    int syncing_ = 0;  // > 0 while the model writes into widgets
};

}  // namespace qtpeer
