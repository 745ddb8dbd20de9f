// Running programs: the suite's programs the user must quit before the installation ([RUNCHECK]:
// named semaphores that a running program holds), and the updater programs that the installer stops
// itself, but only where they run from the installation folder.
#pragma once

#include <string>
#include <thread>

namespace inst {

class InstallApp;

// True when a program of [RUNCHECK] runs; the user was then asked, and declined says whether the
// answer was No.
bool CheckRunningPrograms(InstallApp& app, bool& declined);
// Asks each updater of the installation folder to end, waits 500 ms, then ends what still runs; each
// step is logged. Answers the number of processes ended.
int StopUpdaters(InstallApp& app, const std::string& installFolder);

// The worker that stops the updaters while the installer goes on.
class UpdaterStop {
public:
    ~UpdaterStop() { Join(); }
    void Start(InstallApp& app);
    void Join() { if (thread_.joinable()) thread_.join(); }
private:
    std::thread thread_;
};

}  // namespace inst
