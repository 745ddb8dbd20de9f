/*
 * Keeps every window of the UI thread in one UiState: a handle-to-window table, the focus, a queue
 * of posted messages, registered message names, timers and a model clock in ms. Each Window
 * registers its handle on construction and removes it on destruction, so FromHandle tells live
 * windows from destroyed ones. Code that sends messages therefore keeps handles rather than
 * pointers and looks them up again after each handler. Children sit in z-order, which also drives
 * tab and group navigation, and owned_ decides which of them the parent destroys. State changes
 * call Changed, which forwards to the peer when there is one.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

namespace ui {

namespace {

struct PostedMessage {
    std::uint32_t handle;
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Timer {
    std::uint32_t handle;
    int id;
    unsigned period;     // ms
    long long due;       // model time, ms
};

// All windows live on the UI thread; this is its state.
struct UiState {
    // Handles start at 1 and only grow, so 0 never names a window.
    std::uint32_t nextHandle = 1;
    std::unordered_map<std::uint32_t, Window*> windows;
    Window* focus = nullptr;
    std::deque<PostedMessage> posted;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, unsigned, std::less<>> registered;
    std::vector<Timer> timers;
    long long now = 0;  // model time, ms
};

UiState& UiThreadState() {
    static UiState state;
    return state;
}

bool StartsGroup(const Window& w) { return (w.GetStyle() & WS_GROUP) != 0; }
// The dialog manager looks at the control's own state: a dialog being initialised is not shown yet.
bool Reachable(const Window& w) { return w.IsWindowEnabled() && (w.GetStyle() & WS_VISIBLE) != 0; }

}  // namespace

Window::Window(WindowKind kind) : kind_(kind), handle_(UiThreadState().nextHandle++) {
    UiThreadState().windows.emplace(handle_, this);
}

Window::~Window() {
    // Children go first, while this window is still registered and its children_ list is still
    // intact.
    DestroyChildren();
    if (parent_ != nullptr) parent_->DetachChild(this);
    UiState& s = UiThreadState();
    if (s.focus == this) s.focus = nullptr;
    std::erase_if(s.timers, [this](const Timer& t) { return t.handle == handle_; });
    s.windows.erase(handle_);
    // The peer is told last, after the window has left every model table.
    if (peer_ != nullptr) peer_->Detach(*this);
}

Window* Window::AddChild(std::unique_ptr<Window> child) {
    Window* raw = child.get();
    owned_.push_back(std::move(child));
    AttachChild(raw);
    return raw;
}

void Window::AttachChild(Window* child) {
    // A child attached elsewhere is moved here. It inherits this window's peer only when it has
    // none of its own.
    if (child->parent_ != nullptr) child->parent_->DetachChild(child);
    child->parent_ = this;
    if (child->peer_ == nullptr) child->peer_ = peer_;
    children_.push_back(child);
}

void Window::DetachChild(Window* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // Detaching a window that is not a child does nothing.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
}

void Window::DestroyChildren() {
    // Owned children go in reverse order of creation, each with its own subtree first.
    while (!owned_.empty()) {
        // The child leaves owned_ before reset, so the vector no longer holds it while its
        // destructor runs; that destructor removes it from children_ through DetachChild.
        std::unique_ptr<Window> last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
    while (!children_.empty()) DetachChild(children_.back());
}

Window* Window::GetDlgItem(int id) const {
    for (Window* c : children_) {
        // Searches direct children only; when ids repeat, the first in z-order wins.
        if (c->id_ == id) return c;
    }
    return nullptr;
}

Window* Window::GetNextDlgTabItem(Window* from, bool previous) const {
    const int n = static_cast<int>(children_.size());
    if (n == 0) return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i) {
        if (children_[i] == from) start = i;
    }
    // When from is not a child, start sits just outside the walk, so the first step reaches the
    // first child going forward or the last child going backward.
    if (start < 0) start = previous ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        // Adding n*2 keeps the left side nonnegative, since step never exceeds n. For example,
        // with n=3, start 0 and going backward, step 1 gives (0-1+6)%3 = 2. Step n returns to from
        // itself.
        int i = previous ? (start - step + n * 2) % n : (start + step) % n;
        Window* c = children_[i];
        if ((c->style_ & WS_TABSTOP) != 0 && Reachable(*c)) return c;
    }
    return nullptr;
}

std::vector<Window*> Window::GroupOf(const Window* member) const {
    std::vector<Window*> group;
    bool found = false;
    for (Window* c : children_) {
        // A group begins at a WS_GROUP child or at the first child, and the next group's start
        // after the member ends the scan. For example, with A(WS_GROUP), B, C(WS_GROUP), D: member
        // B gives {A, B} and member D gives {C, D}.
        if (StartsGroup(*c) || group.empty()) {
            if (found) break;
            group.clear();
        }
        group.push_back(c);
        if (c == member) found = true;
    }
    // A member that is not among the children gives an empty group.
    if (!found) group.clear();
    return group;
}

Window* Window::GetNextDlgGroupItem(Window* from, bool previous) const {
    std::vector<Window*> group = GroupOf(from);
    const int n = static_cast<int>(group.size());
    // When from belongs to no group, the group is empty, n is 0 and the loop never runs.
    int start = static_cast<int>(std::find(group.begin(), group.end(), from) - group.begin());
    for (int step = 1; step <= n; ++step) {
        int i = previous ? (start - step + n * 2) % n : (start + step) % n;
        if (Reachable(*group[i])) return group[i];
    }
    return nullptr;
}

bool Window::IsChild(const Window* descendant) const {
    // The walk starts at the descendant's parent, so a window is not its own child; a descendant
    // at any depth counts.
    for (const Window* w = descendant != nullptr ? descendant->parent_ : nullptr; w != nullptr; w = w->parent_) {
        if (w == this) return true;
    }
    return false;
}

// The text goes through WindowProc so controls can add their notifications. lParam points at the
// local string_view and is valid only during the call.
void Window::SetWindowText(std::string_view text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text)); }

void Window::StoreText(std::string_view text) {
    // Unchanged text does not disturb the peer.
    if (text_ == text) return;
    text_.assign(text);
    Changed();
}

void Window::EnableWindow(bool enable) { ModifyStyle(enable ? WS_DISABLED : 0, enable ? 0 : WS_DISABLED); }

bool Window::IsWindowVisible() const {
    for (const Window* w = this; w != nullptr; w = w->parent_) {
        if ((w->style_ & WS_VISIBLE) == 0) return false;
    }
    return true;
}

void Window::ShowWindow(bool show) { ModifyStyle(show ? 0 : WS_VISIBLE, show ? WS_VISIBLE : 0); }

void Window::ModifyStyle(std::uint32_t remove, std::uint32_t add) {
    // Bits are removed first, then added, so a bit named in both ends up set. Changed runs only
    // when the style really differs.
    std::uint32_t style = (style_ & ~remove) | add;
    if (style == style_) return;
    style_ = style;
    Changed();
}

void Window::ModifyStyleEx(std::uint32_t remove, std::uint32_t add) {
    std::uint32_t style = (exStyle_ & ~remove) | add;
    if (style == exStyle_) return;
    exStyle_ = style;
    Changed();
}

void Window::MoveWindow(const Rect& rect) {
    if (rect == rect_) return;
    const bool resized = rect.Width() != rect_.Width() || rect.Height() != rect_.Height();
    rect_ = rect;
    Changed();
    // WM_SIZE is sent only when the width or height changed, and after rect_ already holds the new
    // rectangle; a pure move sends none.
    if (resized) SendMessage(WM_SIZE, 0, PointParam(rect.Width(), rect.Height()));
}

void Window::SetFont(const Font& font) {
    font_ = font;
    Changed();
}

Window* Window::SetFocus() {
    UiState& s = UiThreadState();
    Window* old = s.focus;
    if (old == this) return old;
    const std::uint32_t oldHandle = old != nullptr ? old->handle_ : 0;
    // The focus switches before either message, so GetFocus already answers this window inside
    // both handlers.
    s.focus = this;
    if (Window* w = FromHandle(oldHandle)) {
        w->SendMessage(WM_KILLFOCUS, handle_);
        w->Changed();
    }
    // A kill-focus handler may have moved the focus on; then this window never gets it.
    if (s.focus == this) {
        SendMessage(WM_SETFOCUS, oldHandle);
        Changed();
    }
    return old;
}

LRESULT Window::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

void Window::SendMessageToDescendants(unsigned message, WPARAM wParam, LPARAM lParam) {
    // Handles, not pointers: a handler may destroy windows.
    std::vector<std::uint32_t> handles;
    // Handles are captured first. Each child is looked up again after its own message, before its
    // subtree is visited.
    for (const Window* c : children_) handles.push_back(c->handle_);
    for (std::uint32_t h : handles) {
        if (Window* c = FromHandle(h)) {
            c->SendMessage(message, wParam, lParam);
            if ((c = FromHandle(h)) != nullptr) c->SendMessageToDescendants(message, wParam, lParam);
        }
    }
}

void Window::NotifyParentCommand(int code) {
    if (parent_ != nullptr) parent_->SendMessage(WM_COMMAND, MakeWParam(id_, code), reinterpret_cast<LPARAM>(this));
}

LRESULT Window::NotifyParent(NMHDR& header) {
    header.hwndFrom = this;
    header.idFrom = id_;
    // hwndFrom and idFrom are filled even without a parent; with no parent the answer is 0.
    if (parent_ == nullptr) return 0;
    return parent_->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id_), reinterpret_cast<LPARAM>(&header));
}

void Window::SetTimer(int timerId, unsigned periodMs) {
    UiState& s = UiThreadState();
    // Killing first lets the same id replace the earlier timer. The first firing falls due period
    // ms after the current model time.
    KillTimer(timerId);
    s.timers.push_back({handle_, timerId, periodMs, s.now + periodMs});
}

void Window::KillTimer(int timerId) {
    std::erase_if(UiThreadState().timers, [&](const Timer& t) { return t.handle == handle_ && t.id == timerId; });
}

LRESULT Window::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    // lParam is the string_view pointer that SetWindowText passes.
    if (message == WM_SETTEXT) StoreText(*reinterpret_cast<const std::string_view*>(lParam));
    return 0;
}

void Window::SetCursorId(int id) {
    if (cursor_ == id) return;
    cursor_ = id;
    Changed();
}

void Window::Changed() {
    // A headless window, with no peer, skips syncing.
    if (peer_ != nullptr) peer_->Sync(*this);
}

Window* GetFocus() { return UiThreadState().focus; }

Window* FromHandle(std::uint32_t handle) {
    auto& windows = UiThreadState().windows;
    auto it = windows.find(handle);
    return it == windows.end() ? nullptr : it->second;
}

bool PostMessage(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (window == nullptr) return false;
    // Stores the handle, not the pointer, so PumpMessages can drop messages for windows destroyed
    // in between.
    UiThreadState().posted.push_back({window->Handle(), message, wParam, lParam});
    return true;
}

int PumpMessages() {
    int count = 0;
    auto& queue = UiThreadState().posted;
    while (!queue.empty()) {
        PostedMessage m = queue.front();
        // Each message is popped before delivery, so messages posted by its handler join the queue
        // and go out in this same call. Only delivered messages are counted.
        queue.pop_front();
        if (Window* w = FromHandle(m.handle)) {
            w->SendMessage(m.message, m.wParam, m.lParam);
            ++count;
        }
    }
    return count;
}

std::size_t PendingMessageCount() { return UiThreadState().posted.size(); }

unsigned RegisterWindowMessage(std::string_view name) {
    auto& registered = UiThreadState().registered;
    auto it = registered.find(name);
    if (it != registered.end()) return it->second;
    // Ids follow the order of first registration: the first name gets kFirstRegisteredMessage, the
    // second one more.
    unsigned id = kFirstRegisteredMessage + static_cast<unsigned>(registered.size());
    registered.emplace(std::string(name), id);
    return id;
}

void AdvanceTimers(unsigned elapsedMs) {
    UiState& s = UiThreadState();
    s.now += elapsedMs;
    for (;;) {
        // The earliest due timer not yet fired in this pass; a handler may set or kill timers.
        auto due = std::min_element(s.timers.begin(), s.timers.end(),
                                    [](const Timer& a, const Timer& b) { return a.due < b.due; });
        // min_element runs again each round because a handler may add or remove timers and so
        // invalidate iterators; this is also why the timer is copied into fired.
        if (due == s.timers.end() || due->due > s.now) return;
        // The due time moves to now + period before sending, so with a nonzero period each timer
        // fires once per call. For example, with due 20, period 20 and now advanced to 100, the
        // timer fires once and is next due at 120.
        due->due = s.now + due->period;
        const Timer fired = *due;
        if (Window* w = FromHandle(fired.handle)) w->SendMessage(WM_TIMER, static_cast<WPARAM>(fired.id));
        if (fired.period == 0) return;  // guards against a zero-period timer firing forever
    }
}

long long NextTimerDueIn() {
    const UiState& s = UiThreadState();
    long long next = -1;
    for (const Timer& t : s.timers) {
        // An overdue timer counts as due in 0 ms.
        long long in = t.due > s.now ? t.due - s.now : 0;
        if (next < 0 || in < next) next = in;
    }
    return next;
}

}  // namespace ui
