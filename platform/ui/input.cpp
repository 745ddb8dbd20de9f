/*
 * Keeps one shared input state, made on first use: the queue of pending messages, the modifiers of
 * the message being handled, and the capture window's handle. Queued messages keep their target's
 * handle, and TakeInput looks the target up again, skipping any message whose window no longer
 * resolves. IsKeyWaiting looks ahead without taking a key, but it discards key-ups on the way.
 */
#include "platform/ui/input.h"

#include <cstdint>
#include <deque>

#include "platform/ui/window.h"

namespace ui {

namespace {

// The handle is kept next to the message because the target pointer may outlive its window.
struct QueuedInput {
    std::uint32_t handle;
    InputMessage message;
};

struct InputState {
    std::deque<QueuedInput> queue;
    KeyModifiers current;
    std::uint32_t capture = 0;
};

InputState& InputQueueState() {
    static InputState state;
    return state;
}

bool IsKeyUp(unsigned m) { return m == WM_KEYUP || m == WM_SYSKEYUP; }
bool IsKeyDownMessage(unsigned m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }

}  // namespace

void QueueInput(const InputMessage& message) {
    InputQueueState().queue.push_back({message.target != nullptr ? message.target->Handle() : 0u, message});
}

std::size_t PendingInputCount() { return InputQueueState().queue.size(); }

// The loop goes past dropped messages, so one call answers the first one whose window still
// resolves.
std::optional<InputMessage> TakeInput() {
    auto& queue = InputQueueState().queue;
    while (!queue.empty()) {
        QueuedInput next = queue.front();
        queue.pop_front();
        // Input for a window destroyed meanwhile is dropped.
        next.message.target = FromHandle(next.handle);
        if (next.message.target != nullptr) return next.message;
    }
    return std::nullopt;
}

// Key-ups are erased until the first key-down or WM_CHAR, even behind mouse messages, which are
// skipped but left queued. A WM_CHAR first answers false.
bool IsKeyWaiting() {
    auto& queue = InputQueueState().queue;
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

KeyModifiers CurrentKeyState() { return InputQueueState().current; }
void SetCurrentKeyState(const KeyModifiers& modifiers) { InputQueueState().current = modifiers; }

// Any other virtual key answers false.
bool IsKeyDown(int virtualKey) {
    const KeyModifiers& k = InputQueueState().current;
    switch (virtualKey) {
        case VK_SHIFT: return k.shift;
        case VK_CONTROL: return k.control;
        case VK_MENU: return k.alt;
        case VK_LMENU: return k.leftAlt;
        default: return false;
    }
}

Window* GetCapture() { return FromHandle(InputQueueState().capture); }

// Answers the previous capture window so a caller can give it back later.
Window* SetCapture(Window* window) {
    Window* old = GetCapture();
    InputQueueState().capture = window != nullptr ? window->Handle() : 0u;
    return old;
}

void ReleaseCapture() { InputQueueState().capture = 0; }

}  // namespace ui
