/*
 * ApplyCloudRateTableTweak reads the configuration beside the program and hands over to
 * TweakCloudChangeTcc only when the key holds exactly "1". That function walks a fixed chain of
 * registry and file tests, each failure leaving a trace line and returning false. It then copies
 * the prepared files and rewrites the user's rate settings last, so the settings change only after
 * the copy has succeeded. A second run copies nothing new, since existing files are skipped, and
 * writes the same values again.
 */
#include "vizadu/lifecycle/cloud_rate_table.h"

#include <filesystem>

#include "libquessa/key_value_file.h"
#include "libquessa/paths.h"
#include "libquessa/trace_file.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"

namespace lifecycle {

namespace {

constexpr char kConfigurationFile[] = "CopyToUserfiles.cfg";
constexpr char kTweakKey[] = "tweakchangetccfile";
constexpr char kSourceFolder[] = "CloudChangeTcc";
constexpr char kUserTable[] = "cloud_change.tcc";
constexpr char kVedrinSetup[] = "Software\\Corvant\\Vedrin\\Setup";
constexpr char kRatesSettings[] = "Software\\Corvant\\ExchangeRates\\Settings";
constexpr char kRatesSetup[] = "Software\\Corvant\\ExchangeRates\\Setup";

std::string WithFinalSlash(std::string folder)
{
    // An empty folder stays empty, so names joined to it stay relative; "C:\Prog" becomes
    // "C:\Prog/".
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// Copies the files lying directly in source into target, leaving files already there untouched.
bool CopyMissingFiles(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& error)
{
    std::filesystem::create_directories(target, error);
    if (error) return false;
    // A missing or unreadable source sets error in the iterator's constructor, so the loop never
    // runs and false is returned. Only regular files lying directly in source are copied;
    // subfolders are not walked.
    for (std::filesystem::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const auto to = target / it->path().filename();
        if (std::filesystem::exists(to, error)) continue;
        std::filesystem::copy_file(it->path(), to, error);
        if (error) return false;
    }
    return !error;
}

}  // namespace

void ApplyCloudRateTableTweak(const std::string& programDir, const WritableTest& isWritable)
{
    CKeyValueFile configuration;
    if (!configuration.Load(WithFinalSlash(programDir) + kConfigurationFile)) return;
    TraceMessage("Cloud configuration file read.\n");
    std::string value;
    if (!configuration.GetString(kTweakKey, value, "") || value != "1") {
        TraceMessage("No \"tweakchangetccfile : 1\" in cloud configuration file, aborting tweak.\n");
        return;
    }
    TweakCloudChangeTcc(programDir, isWritable);
}

bool TweakCloudChangeTcc(const std::string& programDir, const WritableTest& isWritable)
{
    TraceMessage("Tweaking Cloud change.tcc file\n");
    const plat::RegKey setup = plat::Registry::Open(plat::Hive::LocalMachine, kVedrinSetup);
    if (!setup.IsValid()) {
        TraceMessage("Can' open registry key HKLM\\Software\\Corvant\\Vedrin\\Setup");
        return false;
    }
    const plat::RegKey userRates = plat::Registry::Open(plat::Hive::CurrentUser, kRatesSettings);
    // UseDefaultFileName is read with 0 as its default, so an absent value lets the tweak go on,
    // while a nonzero one stops it.
    if (!userRates.IsValid() || userRates.GetDword("UseDefaultFileName", 0) != 0) {
        TraceMessage("Tweaking Cloud: UseDefaultFileName != 0, no tweaking Cloud change.tcc file\n");
        return false;
    }
    const std::string workingDir = setup.GetString("WorkingDir");
    if (workingDir.empty()) return false;
    const plat::RegKey ratesSetup = plat::Registry::Open(plat::Hive::LocalMachine, kRatesSetup);
    if (!ratesSetup.IsValid()) return false;
    const std::string shared = ratesSetup.GetString("FileName");
    // Due only for a shared table that exists, is not read-only for everybody, and still refuses
    // this user's writes.
    std::error_code error;
    const auto sharedPath = plat::PathFromAnsi(shared);
    const bool writable = isWritable ? isWritable(shared) : IsFileWritable(shared);
    if (shared.empty() || !std::filesystem::exists(sharedPath, error) || writable) return false;
    // A shared table without the owner-write bit counts as read-only for everybody, and the tweak
    // is then not applied.
    if ((std::filesystem::status(sharedPath, error).permissions() & std::filesystem::perms::owner_write) ==
        std::filesystem::perms::none)
        return false;
    TraceMessage("Tweaking Cloud: can't write to \"%s\", applying tweak.\n", shared.c_str());
    const std::string source = WithFinalSlash(programDir) + kSourceFolder;
    TraceMessage("Tweaking Cloud: copying \"%s\" to \"%s\"\n", source.c_str(), workingDir.c_str());
    if (!CopyMissingFiles(plat::PathFromAnsi(source), plat::PathFromAnsi(workingDir), error)) {
        TraceMessage("Tweaking Cloud : copying failed with error %d.\n", error.value());
        return false;
    }
    // The settings are rewritten only after every file has been copied, so a failed copy leaves
    // the old FileName in place.
    const plat::RegKey settings = plat::Registry::Create(plat::Hive::CurrentUser, kRatesSettings);
    settings.SetString("FileName", WithFinalSlash(workingDir) + kUserTable);
    settings.SetDword("UseDefaultFileName", 0);
    TraceMessage("Tweaking Cloud : copying done.\n");
    return true;
}

}  // namespace lifecycle
