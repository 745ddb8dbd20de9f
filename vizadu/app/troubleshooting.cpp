// The troubleshooting command and its links. The registry editor, the command window and Explorer of
// the desktop the program came from have these forms here: the folder that holds the user's profile,
// the desktop's terminal, and the file manager on the user's folder.
#include "vizadu/app/troubleshooting.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "platform/ui/services.h"
#include "vizadu/app/task_dialog.h"
#include "vizadu/text/system_messages.h"

namespace vapp {
namespace {

// Link ids returned by the main task dialog; any other result ends RunTroubleshooting.
enum TroubleshootingLink { kLinkSync = 100, kLinkRegistry = 101, kLinkTerminal = 102, kLinkFiles = 103, kLinkTrace = 104 };
// Shares the value 100 with kLinkSync, but only the diagnostics dialog returns it.
constexpr int kLinkWebLogger = 100;
constexpr char kTraceCopyName[] = "VizaduLogFile.txt";

// A launcher that could not start: the system's text for why.
void ShowLauncherFailure(int error)
{
    // An error of 0 would give no useful text, so it is reported as ENOENT.
    ui::AfxMessageBox(vizui::GetSystemErrorText(error != 0 ? error : ENOENT), ui::MB_OK | ui::MB_ICONERROR);
}

void RunShellProgram(const std::function<bool()>& start)
{
    // errno is cleared first so that a failing start that sets nothing reports ENOENT rather than
    // an older error.
    errno = 0;
    if (!start()) ShowLauncherFailure(errno);
}

// Writes the bytes into a new file at `copy`: an older copy is removed first, and the new one is
// created exclusively, never through a link someone put in its place. Answers errno, 0 on success.
int WriteFreshTraceCopy(const std::filesystem::path& copy, const std::string& bytes)
{
    // A missing old copy is fine; any other unlink failure is returned before the open.
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT) return errno;
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried, and a partial write continues from done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as EIO instead of looping
            // forever.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    // The result of close is returned as well, so an error it reports counts as a failed copy.
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

std::string SyncDiagnosticsText(const SyncLinkState& state)
{
    // Without service settings, placeholders keep every %s argument a valid string.
    const SyncServiceSettings service = state.service.value_or(SyncServiceSettings{"?", "?", "disabled ?"});
    return plat::FormatC("Process ID = %d\nHost OS = %s\nInternal HTTP server\n\xBB (%s) %s:%u\n\nVedrin Synchro\n"
                         "\xBB %s:%s (v%s)",
                         state.processId, state.hostOs.c_str(), state.serverRunning ? "started" : "stopped",
                         state.serverHost.c_str(), state.serverPort, service.host.c_str(), service.port.c_str(),
                         service.version.c_str());
}

void ShowSyncDiagnostics(const TroubleshootingHost& host)
{
    for (;;) {
        // The state is read again on every pass, so the text shows the server as it is now.
        const SyncLinkState state = host.syncState();
        TaskDialogText task{host.windowTitle(), "D\xE9pannage Vedrin Synchro", SyncDiagnosticsText(state),
                            {{kLinkWebLogger, "Open HTTP web logger"}}};
        // Closing the dialog, or any result other than the link, ends the loop.
        if (CTaskDialog(task, host.owner()).Run() != kLinkWebLogger) return;
        if (!state.serverRunning) {
            ui::AfxMessageBox("The internal HTTP server is not running", ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        // The result of openWithShell is not checked here, and the dialog is shown again
        // afterwards.
        host.openWithShell(plat::FormatC("http://%s:%u/Logs", state.serverHost.c_str(), state.serverPort));
    }
}

void ShowTraceFile(const TroubleshootingHost& host)
{
    const std::string trace = host.traceFile();
    std::filesystem::path copy;
    int error = 0;
    try {
        copy = host.temporaryFolder() / kTraceCopyName;
        std::ifstream in(trace, std::ios::binary);
        // When the trace cannot be opened, the error is errno, or ENOENT when errno is 0.
        if (!in) error = errno != 0 ? errno : ENOENT;
        else error = WriteFreshTraceCopy(copy, std::string(std::istreambuf_iterator<char>(in), {}));
    } catch (const std::exception&) {
        // An exception maps to errno, or EACCES when errno is 0; copy is still empty if building
        // its path threw.
        error = errno != 0 ? errno : EACCES;
    }
    if (error != 0) {
        ui::AfxMessageBox(plat::FormatC("Impossible de copier le fichier \"%s\" vers \"%s\".\n\n%s", trace.c_str(),
                                        copy.string().c_str(), vizui::GetSystemErrorText(error).c_str()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    // The shell opens the temporary copy, not the trace file itself.
    RunShellProgram([&] { return host.openWithShell(copy.string()); });
}

void RunTroubleshooting(const TroubleshootingHost& host)
{
    const TaskDialogText task{host.windowTitle(),
                              "D\xE9pannage",
                              "D\xE9pannage Vedrin",
                              {{kLinkSync, "D\xE9pannage Vedrin Synchro"},
                               {kLinkRegistry, "Lance RegEdit"},
                               {kLinkTerminal, "Lance une fen\xEAtre cmd"},
                               {kLinkFiles, "Lance une fen\xEAtre Explorer"},
                               {kLinkTrace, "Montre le fichier de log"}}};
    // The main dialog reopens after each action, until it returns an id that matches no link.
    for (;;) {
        switch (CTaskDialog(task, host.owner()).Run()) {
        case kLinkSync: ShowSyncDiagnostics(host); break;
        case kLinkRegistry: RunShellProgram([&] { return host.openWithShell(host.registryFolder().string()); }); break;
        case kLinkTerminal: RunShellProgram(host.startTerminal); break;
        case kLinkFiles: RunShellProgram([&] { return host.openWithShell(host.userFolder().string()); }); break;
        case kLinkTrace: ShowTraceFile(host); break;
        default: return;
        }
    }
}

}  // namespace vapp
