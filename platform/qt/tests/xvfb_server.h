// A real X server for tests that type into windows from outside (Xvfb, xdotool): the server runs on
// a free display for the test's scope and is ended politely, so that it leaves nothing in /tmp.
#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/base/process.h"

namespace xvfbtest {

// Whether the program can be found along PATH.
inline bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    for (std::size_t from = 0; from <= rest.size();) {
        std::size_t to = rest.find(':', from);
        if (to == std::string::npos) to = rest.size();
        if (access((rest.substr(from, to - from) + "/" + program).c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

// What xdotool did on a display: whether it ended well, and what it printed (with its errors when it
// failed).
struct XdotoolRun {
    bool ok = false;
    std::string output;
};

inline XdotoolRun RunXdotool(const std::string& display, std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    plat::Process tool(plat::ProcessStart{.argv = args, .environment = {{"DISPLAY", display}},
                                          .pipeStdout = true, .pipeStderr = true});
    if (!tool.Wait(20000)) {
        tool.Terminate();
        tool.Wait(plat::kInfiniteWait);
        return {false, "xdotool did not end"};
    }
    std::string out = tool.ReadAllStdout();
    if (tool.GetExitCode() == 0) return {true, out};
    return {false, out + tool.ReadStderr(4096)};
}

// An Xvfb server of this test on a free display, ended with the test.
class XServer {
public:
    // The display's name, empty when no server could start.
    std::string Start(const std::string& screen = "800x600x24") {
        for (int n = 90 + static_cast<int>(getpid() % 100); n < 290; ++n) {
            const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::filesystem::path lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            const std::string display = ":" + std::to_string(n);
            try {
                server_ = std::make_unique<plat::Process>(plat::ProcessStart{
                    .argv = {"Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"},
                    .pipeStdout = true, .pipeStderr = true});
            } catch (const std::exception&) {
                return {};
            }
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) return display;
                if (server_->Wait(30)) break;  // it ended: the display was taken after all
            }
            server_.reset();
        }
        return {};
    }
    // Ended politely, so that it removes its lock file and socket from /tmp.
    ~XServer() {
        if (server_ == nullptr) return;
        kill(server_->Id(), SIGTERM);
        if (!server_->Wait(5000)) {
            server_->Terminate();
            server_->Wait(plat::kInfiniteWait);
        }
    }

private:
    std::unique_ptr<plat::Process> server_;
};

}  // namespace xvfbtest
