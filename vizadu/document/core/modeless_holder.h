// Holders of the program's modeless windows (the chart check, the search and statement windows …):
// each keeps at most one window, and the document hides them all when it switches presentations.
#pragma once

#include <memory>

#include "platform/ui/dialog.h"

// A modeless window of the program: a dialog with the refresh operation every such window offers and
// the mark it sets when it is about to be destroyed.
class CModelessDialog : public ui::Dialog {
public:
    using ui::Dialog::Dialog;

    // Brings the window up to date with the document; answers the window's own result.
    virtual int Refresh(int value) { return 0; }
    bool IsClosing() const { return m_closing; }
    void SetClosing(bool closing) { m_closing = closing; }

private:
    bool m_closing = false;
};

class CModelessDlgHolder {
public:
    static constexpr int kHide = 0;  // ShowAll commands, as the window show commands number them
    static constexpr int kShow = 5;

    // Joins the program-wide list of holders; no window.
    CModelessDlgHolder();
    // Destroys the window when there is one and leaves the list.
    ~CModelessDlgHolder();
    CModelessDlgHolder(const CModelessDlgHolder&) = delete;
    CModelessDlgHolder& operator=(const CModelessDlgHolder&) = delete;

    // Destroys the held window and forgets it.
    void DestroyWindow();
    // With a window held: gives it the focus and shows it unless it is closing (the given window is
    // dropped). Otherwise holds the given window. Then remembers the owner.
    void Show(std::unique_ptr<CModelessDialog> window, ui::Window* owner);
    // The held window's refresh result, 0 without a window.
    int Refresh(int value);
    // Only kShow and kHide act: this holder's window (unless closing) is shown or hidden, and unless
    // thisOnly every other holder's window is hidden.
    void ShowAll(int command, bool thisOnly);

    CModelessDialog* GetWindow() const { return m_window.get(); }
    ui::Window* GetOwner() const { return m_owner; }

    int value = 0;

private:
    std::unique_ptr<CModelessDialog> m_window;
    ui::Window* m_owner = nullptr;
};
