// User input as the model receives it: the peer (or a test) queues key and mouse messages, and the
// loop hands them out one by one. A long computation that never returns to the loop may ask whether
// a key is waiting without taking it. Key state answers for the message being handled, not the live
// keyboard. Mouse capture sends every mouse message to one window while a drag lasts.
#pragma once

#include <optional>

#include "platform/ui/geometry.h"
#include "platform/ui/messages.h"

namespace ui {

constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr int WHEEL_DELTA = 120;

constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LMENU = 0xA4;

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
