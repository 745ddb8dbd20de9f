// The retained window model: every window and control has a numeric id, cp1252 text, enabled and
// visible state, style bits, a rectangle in its parent's client pixels, a font and children in
// z-order (which is also the tab order). Messages are delivered synchronously by SendMessage and in
// order by PostMessage + PumpMessages, as Win32 delivers them on the UI thread.
//
// Invariants: a window's handle is unique for the life of the process and never reused; GetFocus()
// is null or a live window; the parent of every child is the window that owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"

namespace ui {

enum class WindowKind {
    Window,
    Dialog,
    Static,
    Button,
    Edit,
    ComboBox,
    ListBox,
    ListView,
    TreeView,
    Tab,
    Progress,
    Spin,
    MonthCalendar,
    DatePicker,
    ToolTip,
    Custom,
};

// What shows a window on screen (the Qt peer). The model calls Sync after each change of state the
// peer may show, and Detach when the window goes away.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void Sync(Window& window) = 0;
    virtual void Detach(Window& window) = 0;
    // Whether the mouse pointer is over the window's rectangle now (also over a tooltip that covers it).
    virtual bool PointerInside(const Window& window) { (void)window; return false; }
};

// Cursor ids: the program's resource cursors, or these system ones; 0 is the window's own cursor (the
// text cursor of a field, the arrow elsewhere).
constexpr int IDC_ARROW = 32512;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_HAND = 32649;

class Window {
public:
    explicit Window(WindowKind kind = WindowKind::Window);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Identity and the tree
    WindowKind Kind() const { return kind_; }
    std::uint32_t Handle() const { return handle_; }
    int GetDlgCtrlID() const { return id_; }
    void SetDlgCtrlID(int id) { id_ = id; }
    Window* GetParent() const { return parent_; }
    // Takes ownership; the child goes last in z-order. Returns the child.
    Window* AddChild(std::unique_ptr<Window> child);
    // Makes a window that lives elsewhere (a property page) a child, last in z-order; it leaves the
    // tree when either is destroyed.
    void AttachChild(Window* child);
    void DetachChild(Window* child);
    // Destroys the owned children and detaches the others.
    void DestroyChildren();
    const std::vector<Window*>& Children() const { return children_; }
    // The direct child with this id, or null when there is none.
    Window* GetDlgItem(int id) const;
    // Next (or previous) enabled, visible WS_TABSTOP child after `from`, wrapping; null when none.
    Window* GetNextDlgTabItem(Window* from, bool previous = false) const;
    // Next (or previous) enabled, visible child in the WS_GROUP group of `from`, wrapping in the group.
    Window* GetNextDlgGroupItem(Window* from, bool previous = false) const;
    // The children of the group that `member` belongs to, in z-order.
    std::vector<Window*> GroupOf(const Window* member) const;
    bool IsChild(const Window* descendant) const;

    // Text (cp1252)
    const std::string& GetWindowText() const { return text_; }
    // A program write; controls send what Win32 sends for WM_SETTEXT (a single-line edit: EN_CHANGE).
    virtual void SetWindowText(std::string_view text);
    // The text a window is created with: no notifications, as at creation.
    void InitText(std::string_view text) { StoreText(text); }

    // State
    bool IsWindowEnabled() const { return (style_ & WS_DISABLED) == 0; }
    void EnableWindow(bool enable);
    // Visible when this window and all its parents have WS_VISIBLE.
    bool IsWindowVisible() const;
    void ShowWindow(bool show);
    std::uint32_t GetStyle() const { return style_; }
    std::uint32_t GetExStyle() const { return exStyle_; }
    void ModifyStyle(std::uint32_t remove, std::uint32_t add);
    void ModifyStyleEx(std::uint32_t remove, std::uint32_t add);
    const Rect& GetRect() const { return rect_; }  // pixels, in the parent's client coordinates
    void MoveWindow(const Rect& rect);
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& font);
    LPARAM GetUserData() const { return userData_; }
    void SetUserData(LPARAM data) { userData_ = data; }
    // Asks the peer to paint the window again.
    void Invalidate() { Changed(); }
    // The cursor shown over the window.
    int GetCursorId() const { return cursor_; }
    void SetCursorId(int id);
    // Whether the mouse pointer is over the window now; false when headless.
    bool IsPointerInside() const { return peer_ != nullptr && peer_->PointerInside(*this); }

    // Focus: kill-focus goes to the old window, then set-focus to this one; GetFocus() already answers
    // this window inside both. Returns the window that had the focus.
    Window* SetFocus();

    // Messages
    LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Depth-first to every descendant, not to this window.
    void SendMessageToDescendants(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends WM_COMMAND (id, code) to the parent, as a control notifies its dialog.
    void NotifyParentCommand(int code);
    // Fills hwndFrom and idFrom and sends WM_NOTIFY to the parent; answers the parent's result.
    LRESULT NotifyParent(NMHDR& header);

    // Timers: WM_TIMER with the timer id; the same id replaces the earlier timer.
    void SetTimer(int timerId, unsigned periodMs);
    void KillTimer(int timerId);

    // The peer showing this window (not owned); null when headless.
    WindowPeer* Peer() const { return peer_; }
    void SetPeer(WindowPeer* peer) { peer_ = peer; }

protected:
    // Handles one message; the base handles WM_SETTEXT and answers 0 to the rest.
    virtual LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam);
    // Tells the peer that the state changed.
    void Changed();
    // Sets the text without the control's notifications.
    void StoreText(std::string_view text);

private:
    WindowKind kind_;
    std::uint32_t handle_;
    int id_ = 0;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;              // z-order
    std::vector<std::unique_ptr<Window>> owned_;  // the children this window destroys
    std::string text_;                   // cp1252
    std::uint32_t style_ = WS_VISIBLE;   // WS_* and the kind's own bits
    std::uint32_t exStyle_ = 0;
    Rect rect_;                          // pixels
    int cursor_ = 0;
    Font font_;
    LPARAM userData_ = 0;
    WindowPeer* peer_ = nullptr;
};

// The window with the keyboard focus, or null.
Window* GetFocus();
// The live window with this handle, or null once it is destroyed.
Window* FromHandle(std::uint32_t handle);

// Queues a message for the window; PumpMessages delivers it after the current handler. A message for
// a window destroyed meanwhile is dropped. Answers false for a null window.
bool PostMessage(Window* window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// Delivers queued messages in order, including those posted while pumping; answers how many.
int PumpMessages();
// Messages still queued.
std::size_t PendingMessageCount();

// The same id for the same name (compared exactly), from 0xC000 upwards.
unsigned RegisterWindowMessage(std::string_view name);

// Timer clock: advances the model's time and sends WM_TIMER to each timer that fell due, once per
// call however many periods passed, earliest first.
void AdvanceTimers(unsigned elapsedMs);
// Milliseconds until the next timer falls due; -1 when none is set.
long long NextTimerDueIn();

}  // namespace ui
