// User input as the model receives it: the peer (or a test) queues key and mouse messages, and the
// loop hands them out one by one. A long computation that never returns to the loop may ask whether
// a key is waiting without taking it. Key state answers for the message being handled, not the live
// keyboard. Mouse capture sends every mouse message to one window while a drag lasts.
#pragma once

#include <optional>

#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"

namespace ui {

// Modifier keys held when a message was queued.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool leftAlt = false;
};

struct InputMessage {
    Window* target = nullptr;  // the focused window for keys, the window under the mouse otherwise
    unsigned message = 0;      // WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_MOUSEWHEEL ...
    int key = 0;               // virtual key or character
    Point point;               // mouse: client coordinates of the target
    int wheelDelta = 0;        // 120ths of a notch, positive away from the user
    KeyModifiers modifiers;
};

// Queues input; the window must live until it is dispatched or it is dropped then.
void QueueInput(const InputMessage& message);
std::size_t PendingInputCount();
// Takes the next input message, or nullopt.
std::optional<InputMessage> TakeInput();
// Drops key-up messages at the head of the queue, then answers whether a key-down is next; the
// key-down stays queued.
bool IsKeyWaiting();

// The modifiers of the message being handled (set while DispatchInput runs one).
KeyModifiers CurrentKeyState();
void SetCurrentKeyState(const KeyModifiers& modifiers);
// GetKeyState's "down" bit for VK_SHIFT, VK_CONTROL, VK_MENU and VK_LMENU.
bool IsKeyDown(int virtualKey);

// Mouse capture: the window that receives all mouse messages, or null.
Window* GetCapture();
Window* SetCapture(Window* window);
void ReleaseCapture();

}  // namespace ui
