// Updater program path and launch; see updater.h.
#include "libquessa/updater.h"

#include "libquessa/paths.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"

#include <cerrno>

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

int LaunchUpdaterFrom(const std::string& programFolder, const char* languageCode, pid_t* processId) {
    bool framework = false;
    for (const char* key : {"Software\\Microsoft\\NET Framework Setup\\NDP\\v2.0.50727",
                            "Software\\Microsoft\\NET Framework Setup\\NDP\\v4"}) {
        try {
            framework = framework || plat::Registry::Open(plat::Hive::LocalMachine, key).IsValid();
        } catch (const std::exception&) {
            // An unreadable hive counts as a missing key.
        }
    }
    if (!framework) {
        errno = 0;
        return 0;
    }
    const std::string updater = FindUpdaterPathIn(programFolder);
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
