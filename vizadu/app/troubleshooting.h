// "Dépannage technique": a task dialog that opens the program's registry, a terminal or the file
// manager, shows this session's trace file, and shows the state of the web-service link with the
// synchronisation service, until the user closes it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/window.h"

namespace vapp {

// The synchronisation service's settings "remote.version", "remote.port" and "remote.host".
struct SyncServiceSettings {
    std::string version;
    std::string port;
    std::string host;
};

// What the diagnostics show of the web-service link.
struct SyncLinkState {
    int processId = 0;
    std::string hostOs;                          // the operating system the program runs on
    bool serverRunning = false;                  // the link's local HTTP server
    std::string serverHost;
    unsigned serverPort = 0;
    std::optional<SyncServiceSettings> service;  // none: no service registered as "Sync"
};

// The diagnostics' content: process, host system, the local server and the synchronisation service
// ("disabled ?" as host and "?" as port and version without the service).
std::string SyncDiagnosticsText(const SyncLinkState& state);

// What the commands ask of the program.
struct TroubleshootingHost {
    std::function<ui::Window*()> owner;
    std::function<std::string()> windowTitle;                    // the executable's name
    std::function<bool(const std::string&)> openWithShell;       // a file, folder or address
    std::function<bool()> startTerminal;
    std::function<std::filesystem::path()> registryFolder;       // where the user's profile is stored
    std::function<std::filesystem::path()> userFolder;           // where the file manager opens
    std::function<std::string()> traceFile;                      // this session's trace file, UTF-8
    std::function<std::filesystem::path()> temporaryFolder;      // the program's private one
    std::function<SyncLinkState()> syncState;
};

// Shows the task dialog again after each link until the user closes it.
void RunTroubleshooting(const TroubleshootingHost& host);
// Copies the trace file to "VizaduLogFile.txt" in the temporary folder, replacing an older copy, and
// opens the copy; a failed copy shows why.
void ShowTraceFile(const TroubleshootingHost& host);
// The diagnostics' task dialog; its link opens the link's log page while the server runs.
void ShowSyncDiagnostics(const TroubleshootingHost& host);

}  // namespace vapp
