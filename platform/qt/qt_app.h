// The program's loop on Qt: InitInstance, the main frame shown through its peer, Qt's event loop
// with the model's timers on the wall clock, posted messages, queued input and cross-thread calls
// served between events, and the idle pass whenever Qt is about to wait; ExitInstance's code at the
// end. Also: context menus as QMenu pop-ups, and the collection of pending user input into the
// model's queue so that a long computation can ask whether a key is waiting.
#pragma once

#include <memory>
#include <string>

#include "platform/qt/frame_peer.h"
#include "platform/ui/application.h"

namespace qtpeer {

// Runs the application to its end; answers the exit code.
int RunApplication(ui::WinApp& app);

// Shows context menus with QMenu::exec.
void InstallPopupMenuDriver();
// A context menu as QMenu shows it (the state its update left: greyed, checked), saved as a PNG file;
// false when the file cannot be written.
bool SaveMenuPng(const ui::Menu& popup, const std::string& path);

// Lets Qt deliver what is pending, taking key messages into the model's input queue instead of
// dispatching them; then answers ui::IsKeyWaiting().
bool IsKeyWaiting();

}  // namespace qtpeer
