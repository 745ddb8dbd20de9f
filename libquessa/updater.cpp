// Updater program path and launch; see updater.h.
#include "libquessa/updater.h"

#include "libquessa/paths.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quessa {

std::string FindUpdaterPathIn(const std::string& programFolder) {
    const std::string inSubFolder = CombinePath(CombinePath(programFolder, "vedrinupdater"), "VedrinUpdater.exe");
    if (FileExists(inSubFolder))
        return inSubFolder;
    const std::string variant = CombinePath(programFolder, "VedrinUpdaterX.exe");
    if (FileExists(variant))
        return variant;
    return CombinePath(programFolder, "VedrinUpdater.exe");
}

namespace {

// A .NET Framework 2.0 or 4 registered under HKEY_LOCAL_MACHINE, as a runtime for the updater.
bool FrameworkRegistered() {
    bool framework = false;
    for (const char* key : {"Software\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727",
                            "Software\\Microsoft\\NET Framework Setup\\NDP\\v4"}) {
        try {
            framework = framework || plat::Registry::Open(plat::Hive::LocalMachine, key).IsValid();
        } catch (const std::exception&) {
            // An unreadable hive counts as a missing key.
        }
    }
    return framework;
}

// An updater built for this system (an executable ELF program or script) needs no runtime of its own.
bool NativeProgram(const std::string& path) {
    if (::access(path.c_str(), X_OK) != 0)
        return false;
    char magic[4] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const std::size_t read = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    return (read >= 4 && std::memcmp(magic, "\x7f" "ELF", 4) == 0) || (read >= 2 && std::memcmp(magic, "#!", 2) == 0);
}

}  // namespace

int LaunchUpdaterFrom(const std::string& programFolder, const char* languageCode, pid_t* processId) {
    const std::string updater = FindUpdaterPathIn(programFolder);
    // Only a program that can run here is started: a native one, or one the registered framework runs.
    if (!NativeProgram(updater) && !FrameworkRegistered()) {
        errno = 0;
        return 0;
    }
    if (!FileExists(updater))
        return 0;
    errno = 0;
    try {
        plat::ProcessStart start;
        start.argv = {updater, "-relaunched", std::string("-language=") + (languageCode ? languageCode : "")};
        const pid_t pid = plat::StartDetached(start);
        if (processId)
            *processId = pid;
        errno = 0;
        return 1;
    } catch (const std::exception&) {
        if (errno == 0)
            errno = ENOEXEC;
        return 0;
    }
}

}  // namespace quessa

std::string FindUpdaterPath() { return quessa::FindUpdaterPathIn(GetModuleDir()); }

int LaunchUpdater(const char* languageCode, pid_t* processId) {
    return quessa::LaunchUpdaterFrom(GetModuleDir(), languageCode, processId);
}

int StartVedrinUpdater(const char* languageCode) {
    pid_t ignored = 0;
    return LaunchUpdater(languageCode, &ignored);
}
