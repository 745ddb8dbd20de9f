// The launcher's whole life: language and switches from the command line, one running copy per user
// (a named semaphore that the accounting program tests too), the main dialog, and after a start the
// wait, without a window, for the started program.
#pragma once

#include <string>
#include <vector>

#include "netholm/launcher_dialog.h"

namespace netholm {

// Name of the semaphore that marks a running launcher.
inline constexpr char kInstanceSemaphore[] = "CorvantNetholmSemaphore";

// Runs the launcher with the arguments after the program's name; answers the process's exit code (0).
// Returns at once when another copy runs.
int RunLauncher(const std::vector<std::string>& arguments, LauncherEnvironment environment);

}  // namespace netholm
