// Processes and running programs.
#include "install/processes.h"

#include <signal.h>

#include <chrono>

#include "install/install_app.h"
#include "install/text_utils.h"
#include "platform/base/named_object.h"
#include "platform/base/process.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Detects running programs of the suite and stops the updater processes that run from the
// installation folder. CheckRunningPrograms reads [RUNCHECK] as pairs of lines, a semaphore name
// and then a display name, and asks the user one question about every program found. StopUpdaters
// sends SIGTERM to each matching updater, waits, and then ends whatever still runs. UpdaterStop
// runs StopUpdaters on its own thread, and Join must run before that thread is replaced or
// destroyed.
constexpr const char* kUpdaters[] = {"VedrinUpdater.exe", "VedrinUpdaterX.exe"};

// The program name on this system: without the ".exe" of the other one.
std::string NativeName(const std::string& name)
{
    // Drops the ".exe" suffix, compared without case, so "Updater.exe" becomes "Updater"; a name
    // of four characters or fewer, such as ".exe" itself, is kept whole so no empty name is
    // searched.
    return name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4), ".exe") ? name.substr(0, name.size() - 4) : name;
}

// True only when the normalized file path starts with the folder path and goes on past it at a
// separator: "/opt/app2/x" is not in "/opt/app", but "/opt/app/x" is; an empty folder matches
// nothing.
bool InFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const std::string f = folder.lexically_normal().string();
    const std::string p = file.lexically_normal().string();
    return !f.empty() && p.compare(0, f.size(), f) == 0 && p.size() > f.size() && (f.back() == '/' || p[f.size()] == '/');
}

}  // namespace

bool CheckRunningPrograms(InstallApp& app, bool& declined)
{
    declined = false;
    std::vector<std::string> running;
    const auto& lines = app.script.List("[RUNCHECK]");
    // Lines are taken two at a time, so an odd last line is ignored.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        try {
            if (plat::NamedSemaphore::Exists(lines[i]))
                running.push_back(lines[i + 1]);
        } catch (const std::exception&) {
            // A semaphore that cannot be asked counts as not running.
        }
    }
    if (running.empty())
        return false;
    std::string text;
    if (running.size() == 1)
        text = running[0];
    else
        for (const std::string& name : running)
            text += "- " + name + "\r\n";
    // One program is shown by its plain name with string 40032; several are shown as "- name"
    // lines with string 40033.
    const std::string message = app.Expand(app.FormatString(running.size() == 1 ? 40032 : 40033, {text}));
    // Only a No answer sets declined; the result is true whenever a program ran, whatever the
    // answer.
    declined = app.MessageBox(message, ui::MB_YESNO) == ui::IDNO;
    return true;
}

int StopUpdaters(InstallApp& app, const std::string& installFolder)
{
    // With no installation folder there is nothing to match, so nothing is stopped.
    if (installFolder.empty())
        return 0;
    const std::filesystem::path folder = DiskPath(installFolder);
    int ended = 0;
    for (const char* updater : kUpdaters) {
        auto found = plat::FindProcessesByName(NativeName(updater));
        std::vector<plat::ProcessEntry> ours;
        for (const auto& process : found)
            if (InFolder(process.executable, folder))
                ours.push_back(process);
        if (ours.empty())
            continue;
        for (const auto& process : ours) {
            app.log.Print("Asking %s (%d) to end\n", process.executable.string().c_str(), static_cast<int>(process.pid));
            ::kill(process.pid, SIGTERM);
        }
        // The wait happens once for each updater name that had processes in the folder.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // The list is read again, so processes that ended on SIGTERM are not ended twice; the
        // count covers only processes ended here, not those that quit on the signal.
        for (const auto& process : plat::FindProcessesByName(NativeName(updater))) {
            if (!InFolder(process.executable, folder))
                continue;
            const bool killed = plat::TerminateProcessById(process.pid);
            app.log.Print("Ending %s (%d): %s\n", process.executable.string().c_str(), static_cast<int>(process.pid),
                          killed ? "SUCCESS" : "ECHEC");
            ended += killed ? 1 : 0;
        }
    }
    return ended;
}

void UpdaterStop::Start(InstallApp& app)
{
    // Assigning to a std::thread that is still joinable calls std::terminate, so the previous
    // worker is joined first.
    Join();
    const std::string folder = app.destination;
    // The folder is copied, so later changes to destination do not reach the worker; app is
    // captured by reference and must outlive the thread, which the destructor's Join ensures.
    thread_ = std::thread([&app, folder] { StopUpdaters(app, folder); });
}

}  // namespace inst
