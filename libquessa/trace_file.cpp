// The trace file of the run; see trace_file.h.
#include "libquessa/trace_file.h"

#include "libquessa/crash_report_internal.h"
#include "libquessa/paths.h"
#include "libquessa/trace_file_internal.h"
#include "platform/base/cformat.h"
#include "platform/base/diagnostics.h"
#include "platform/base/file.h"
#include "platform/base/registry.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <mutex>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quessa::detail {

TraceState& traceState() {
    static TraceState state{};
    return state;
}

}  // namespace quessa::detail

namespace {

const char kOpenExtension[] = ".tplog";
const char kKeptExtension[] = ".plog";

quessa::detail::TraceState& state() { return quessa::detail::traceState(); }

// Guards the trace stream: a thread may still trace while the program closes the file at exit. Never
// destroyed, for the traces of static destructors.
std::mutex& streamMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

void copyText(char* target, std::size_t size, const std::string& text) {
    quessa::detail::JoinText(target, size, {text.c_str()});
}

// Another process holds the file (a live trace of a running instance).
bool lockedByOther(const fs::path& file) {
    try {
        return plat::IsFileLocked(file);
    } catch (const std::exception&) {
        return true;  // unsure: leave the file alone
    }
}

void writeTrace(const char* prefix, const char* format, va_list args) {
    const int savedErrno = errno;
    if (state().stream) {
        // One trace line stays within 2000 bytes, as it always has.
        std::string message = plat::VFormatC(format, args);
        if (message.size() > 1999)
            message.resize(1999);
        // Text-mode line ends on disk: each line feed is written as CR LF.
        std::string text = prefix;
        for (char c : message) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
        const std::lock_guard<std::mutex> lock(streamMutex());
        if (FILE* stream = state().stream) {
            std::fwrite(text.data(), 1, text.size(), stream);
            std::fflush(stream);
        }
    }
    errno = savedErrno;
}

}  // namespace

bool QueryKeepLogs() {
    try {
        const plat::RegKey key = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Debug");
        const auto value = key.QueryValue("KeepLogs");
        if (!value || value->data.size() > 4)
            return false;
        for (std::uint8_t byte : value->data)
            if (byte != 0)
                return true;
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

std::string SetDiagnosticsFolder(const char* makerFolder, const char* applicationName) {
    std::error_code ec;
    // The XDG data folder may not exist yet on a fresh account, so missing parents are made too.
    // When it cannot be made (no home, no rights), the folder beside the program takes its place.
    std::string folder = CombinePath(CombinePath(GetFolderPath(CSIDL_LOCAL_APPDATA), makerFolder), applicationName);
    if (!fs::create_directories(folder, ec) && !fs::is_directory(folder, ec)) {
        folder = CombinePath(GetModuleDir(), "Crashes");
        fs::create_directories(folder, ec);
    }
    copyText(state().folder, sizeof state().folder, folder);
    return state().folder;
}

std::string GetDiagnosticsFolder() { return state().folder; }

FILE* OpenTraceFile(int keep) {
    auto& s = state();
    s.keep = (keep != 0 || QueryKeepLogs()) ? 1 : 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    quessa::detail::FormatTimeStamp(s.timeStamp, static_cast<long long>(now) + local.tm_gmtoff);
    quessa::detail::JoinText(s.fileName, sizeof s.fileName, {s.folder, "/Log ", s.timeStamp, kOpenExtension});

    // A run started in the same second left a file of this name; it goes unless it is still live.
    if (keep == 0 && !lockedByOther(s.fileName))
        ::unlink(s.fileName);

    // Read access too: a shared lock needs it.
    const int fd = ::open(s.fileName, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    // Shared, so that a second instance of the same second can append to the same file.
    bool locked = false;
    try {
        locked = plat::TryLockFile(fd, plat::LockKind::kShared);
    } catch (const std::exception&) {
        locked = false;
    }
    if (!locked) {
        ::close(fd);
        return nullptr;
    }
    FILE* stream = ::fdopen(fd, "a");
    if (!stream) {
        ::close(fd);
        return nullptr;
    }
    {
        const std::lock_guard<std::mutex> lock(streamMutex());
        s.stream = stream;
    }
    plat::SetDiagnosticSink([](const char* message) { TraceMessage("%s\n", message); });
    return stream;
}

void SetKeepTrace(int keep) { state().keep = (keep != 0 || QueryKeepLogs()) ? 1 : 0; }

void TraceMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeTrace("", format, args);
    va_end(args);
}

void TraceTimedMessage(const char* format, ...) {
    const int savedErrno = errno;
    char prefix[16] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(prefix, sizeof prefix, "%M:%S:", &local);
    errno = savedErrno;
    va_list args;
    va_start(args, format);
    writeTrace(prefix, format, args);
    va_end(args);
}

std::string GetTraceFileName() { return state().fileName; }

void CloseTraceFile() {
    auto& s = state();
    {
        const std::lock_guard<std::mutex> lock(streamMutex());
        if (s.stream) {
            std::fclose(s.stream);
            s.stream = nullptr;
        }
    }
    if (!s.fileName[0])
        return;
    const std::string name = s.fileName;
    if (s.keep == 1) {
        const std::size_t at = name.find(kOpenExtension);
        if (at != std::string::npos && at + std::strlen(kOpenExtension) == name.size()) {
            const std::string kept = name.substr(0, at) + kKeptExtension;
            // An existing ".plog" of that name stays; the trace then stays as it is.
            ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE);
        }
        return;
    }
    if (!lockedByOther(name))
        ::unlink(name.c_str());
    std::error_code ec;
    for (fs::directory_iterator it(s.folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path file = it->path();
        if (file.extension() == kOpenExtension && !lockedByOther(file))
            fs::remove(file, ec);
    }
}
