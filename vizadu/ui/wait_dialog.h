// Long operations on the UI thread show a small modeless dialog with a progress bar while the main
// window is disabled, and may let posted messages run between steps so that windows repaint.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kWaitTemplate = 197;
inline constexpr int kWaitProgress = 221;

class CMyWaitDlg : public ui::Dialog {
public:
    // `messageId` 0 or an empty message keeps the template's caption ("Attendez un instant").
    CMyWaitDlg(int templateId, unsigned messageId, ui::Window* mainWindow);
    CMyWaitDlg(int templateId, std::string message, ui::Window* mainWindow);
    ~CMyWaitDlg() override;

    // Disables the main window (when it was enabled) and shows the dialog; with `pump`, each step lets
    // the queued messages run.
    void Open(bool pump);
    // Moves the bar to 0..100; answers the previous position, or 0 after pumping.
    int Step(int position);
    // Enables the main window again when Open disabled it, and removes the dialog.
    void Close();

    bool OnInitDialog() override;
    int Position() const;

private:
    std::string message_;
    ui::Window* mainWindow_;
    bool pump_ = false;
    bool mainWasEnabled_ = false;
};

// What a document operation's progress needs of the document: its views marked busy and redrawn.
class BusyViews {
public:
    virtual ~BusyViews() = default;
    virtual void InvalidateViews(bool busy) = 0;
};

class CWaitProgress {
public:
    CWaitProgress(int templateId, unsigned captionId, BusyViews& document, ui::Window* mainWindow);
    CWaitProgress(int templateId, std::string caption, BusyViews& document, ui::Window* mainWindow);

    void Begin(bool viewsBusy);
    int Step(int position) { return dialog_.Step(position); }
    void End();
    CMyWaitDlg& Dialog() { return dialog_; }

private:
    BusyViews& document_;
    CMyWaitDlg dialog_;
    bool viewsBusy_ = false;
};

}  // namespace vizui
