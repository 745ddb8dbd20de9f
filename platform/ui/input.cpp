#include "platform/ui/input.h"

#include <cstdint>
#include <deque>

#include "platform/ui/window.h"

namespace ui {

namespace {

struct QueuedInput {
    std::uint32_t handle;
    InputMessage message;
};

struct InputState {
    std::deque<QueuedInput> queue;
    KeyModifiers current;
    std::uint32_t capture = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsKeyUp(unsigned m) { return m == WM_KEYUP || m == WM_SYSKEYUP; }
bool IsKeyDownMessage(unsigned m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }

}  // namespace

void QueueInput(const InputMessage& message) {
    State().queue.push_back({message.target != nullptr ? message.target->Handle() : 0u, message});
}

std::size_t PendingInputCount() { return State().queue.size(); }

std::optional<InputMessage> TakeInput() {
    auto& queue = State().queue;
    while (!queue.empty()) {
        QueuedInput next = queue.front();
        queue.pop_front();
        // Input for a window destroyed meanwhile is dropped.
        next.message.target = FromHandle(next.handle);
        if (next.message.target != nullptr) return next.message;
    }
    return std::nullopt;
}

bool IsKeyWaiting() {
    auto& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        const unsigned m = it->message.message;
        if (IsKeyUp(m)) {
            it = queue.erase(it);
            continue;
        }
        if (IsKeyDownMessage(m)) return true;
        if (m == WM_CHAR) return false;
        ++it;  // mouse input stays for the loop
    }
    return false;
}

KeyModifiers CurrentKeyState() { return State().current; }
void SetCurrentKeyState(const KeyModifiers& modifiers) { State().current = modifiers; }

bool IsKeyDown(int virtualKey) {
    const KeyModifiers& k = State().current;
    switch (virtualKey) {
        case VK_SHIFT: return k.shift;
        case VK_CONTROL: return k.control;
        case VK_MENU: return k.alt;
        case VK_LMENU: return k.leftAlt;
        default: return false;
    }
}

Window* GetCapture() { return FromHandle(State().capture); }

Window* SetCapture(Window* window) {
    Window* old = GetCapture();
    State().capture = window != nullptr ? window->Handle() : 0u;
    return old;
}

void ReleaseCapture() { State().capture = 0; }

}  // namespace ui
