// System operations of the installation.
#include "install/system_steps.h"

#include <cstdio>

#include "install/copy_engine.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/registry_lines.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"

namespace inst {

namespace {

// The start of every version value line: the root key, the product's registry placeholder with
// "\Setup", and padding before the value name that each use appends.
const char* const kSetupLine = "HKLM, \"%VEDRINREG%\\Setup\",         ";

}  // namespace

void StopServicesBeforeCopy(InstallApp& app)
{
    for (const std::string& name : app.script.List("[STOPSVCUPDATE]"))
        app.log.Print("Stopping service %s\n", name.c_str());
}

void StopServicesAfterCopy(InstallApp& app)
{
    for (const std::string& name : app.script.List("[STOPNTSERVICES]"))
        app.log.Print("Stopping service %s\n", name.c_str());
}

void RecordServicesForUninstall(InstallApp& app)
{
    // Nothing is recorded when the run keeps no uninstall list.
    if (!app.uninstall)
        return;
    for (const std::string& name : app.script.List("[STOPSVCUNINSTALL]"))
        app.uninstall->RecordService(name);
}

bool InstallFonts(InstallApp& app)
{
    int added = 0;
    for (const std::string& line : app.script.List("[FONTS]")) {
        const auto fields = SplitFields(line, ",");
        // A malformed line ends the whole section with false, after earlier lines have already
        // been logged.
        if (fields.size() != 2)
            return false;
        bool skipped = false;
        // A font whose file field is in skippedFonts is passed over without any log line.
        for (const std::string& font : app.skippedFonts)
            skipped = skipped || font == fields[1];
        if (skipped)
            continue;
        // A relative file name is looked up in the fonts folder; one starting with a separator is
        // taken as it stands.
        const std::string path = IsSeparator(fields[1].front()) ? fields[1] : JoinPath(app.folders.fontsDir, fields[1]);
        // A missing or empty file is logged as adding no fonts but does not fail the step.
        if (FileSizeOf(path) == 0) {
            app.log.Print("fontname = %s, AddFontResource : %s added no fonts \n", fields[0].c_str(), fields[1].c_str());
            continue;
        }
        app.log.Print("fontname = %s, %s is in the fonts folder\n", fields[0].c_str(), path.c_str());
        ++added;
    }
    // Shown when every line was skipped or missing, and also for an empty section.
    if (added == 0)
        app.log.Write("No fonts have been added\n");
    return true;
}

void OpenToAllUsersStep(InstallApp& app)
{
    for (const std::string& line : app.script.List("[PUBLICACCESS]"))
        OpenToAllUsers(app, app.Expand(line));
}

std::string NormalizeVersion(const std::string& text)
{
    // E.g. "2.5.3-beta" splits into "2.5.3" and "beta", then 2, 5 and 3, and gives "2.5.002";
    // "2.5.3" or "2.5-b" come back unchanged.
    const auto parts = SplitFields(text, "-");
    if (parts.size() != 2)
        return text;
    const auto numbers = SplitFields(parts[0], ".");
    if (numbers.size() != 3)
        return text;
    // A pre-release of x.y.0 stays at x.y.000: a field never turns negative.
    const long third = std::max(0L, ParseLeadingInt(numbers[2]) - 1);
    char buffer[32];
    // "%03ld" pads to at least three digits, so 12 gives "012" and 1234 keeps all four.
    std::snprintf(buffer, sizeof buffer, "%03ld", third);
    return numbers[0] + "." + numbers[1] + "." + buffer;
}

void WriteSetupValues(InstallApp& app)
{
    // A script with [CHKSOFT] lines writes no setup values at all, not even its registry sections.
    if (app.script.HasLines("[CHKSOFT]"))
        return;
    WriteRegistrySections(app);
    // The 64-bit flag is set when the script asks for it or when IsPure64 holds.
    const bool own64 = app.script.Flag("[REGISTRYINSTALL64]") || app.IsPure64();
    const auto& working = app.script.List("[WORKINGDIR]");
    // Only a [WORKINGDIR] section of exactly two lines is used, and only its second line is
    // written.
    if (working.size() == 2)
        ProcessRegistryString(app, app.Expand(working[1]), own64);
    const std::string& version = app.script.Text("[VERSION]");
    // Without a version, or with version values turned off, none of the three values is written.
    if (app.script.noVersionValues || version.empty())
        return;
    const std::string normal = NormalizeVersion(version);
    // A pre-release keeps its full text in BetaVersion while Version gets the normalized form; a
    // plain version deletes any BetaVersion value already present.
    if (normal != version)
        ProcessRegistryString(app, app.Expand(std::string(kSetupLine) + "BetaVersion  ,," + version), own64);
    else
        ProcessRegistryStringDelete(app, app.Expand(std::string(kSetupLine) + "BetaVersion "));
    ProcessRegistryString(app, app.Expand(std::string(kSetupLine) + "Version  ,," + normal), own64);
    // PreviousVersion is written even when previousVersion is empty.
    ProcessRegistryString(app, app.Expand(std::string(kSetupLine) + "PreviousVersion  ,," + app.previousVersion), own64);
}

}  // namespace inst
