// Programs, commands and desktop icons of the script.
#include "install/programs.h"

#include "install/desktop_entries.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/registry_lines.h"
#include "install/split_fields.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "platform/base/cmdline.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Runs the programs and commands of the script and creates desktop icons. CheckProgramSections
// validates [SPECIAL] and the group sizes of [EXECUTE] and [EXECUTEEND]. RunProgramGroups walks
// groups of four lines: it hands web addresses and .htm or .txt files to the desktop opener and
// starts other targets with an argument vector. RunCommandList parses comma-separated command
// lines, or, when a restart is pending, writes the [REGRESTART] registry lines instead.
// MakeDesktopIcons builds links from the three-line groups of [DESKTOPICON] and from the lines of
// [ICONSDESKTOP].
bool OpensWithShell(const std::string& target)
{
    const std::string lower = ToLowerAscii(target);
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
    };
    return lower.find("http://") != std::string::npos || endsWith(".htm") || endsWith(".txt");
}

std::vector<std::string> Argv(const std::string& program, const std::string& arguments)
{
    // The program is argv[0]; plat::SplitArguments supplies the rest from the argument text.
    std::vector<std::string> argv{program};
    for (std::string& arg : plat::SplitArguments(arguments))
        argv.push_back(std::move(arg));
    return argv;
}

}  // namespace

bool CheckProgramSections(InstallApp& app)
{
    auto special = app.script.List("[SPECIAL]");
    ExpandPlaceholderList(app, special);
    // After expansion, [SPECIAL] is either absent or exactly three lines: a display name, a
    // minimum version, and the name of a variable that holds the installed version.
    if (!special.empty() && special.size() != 3) {
        app.MessageBox("Erreur fatale: [SPECIAL] a besoin de 3 arguments", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    if (special.size() == 3) {
        // The third line is wrapped in percent signs, so Expand resolves it as a variable:
        // "APPVER" becomes "%APPVER%".
        const std::string installed = app.Expand("%" + special[2] + "%");
        // A negative comparison means the installed version is older than the required one, so the
        // installation stops.
        if (CompareVersions(installed, special[1]) < 0) {
            app.MessageBox(app.FormatString(41049, {special[1], special[0]}), ui::MB_OK | ui::MB_ICONERROR);
            return false;
        }
    }
    // The raw line counts are checked because the loop in RunProgramGroups would silently drop an
    // incomplete last group.
    if (app.script.List("[EXECUTE]").size() % 4 != 0) {
        app.MessageBox("Erreur fatale: [EXECUTE] a besoin de 4,8,12,... arguments", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    if (app.script.List("[EXECUTEEND]").size() % 4 != 0) {
        app.MessageBox("Erreur fatale: [EXECUTEEND] a besoin de 4,8,12,... arguments", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

void RunProgramGroups(InstallApp& app, const std::vector<std::string>& lines)
{
    // The third line of each group, the show mode, is not read here.
    for (std::size_t group = 0; group + 3 < lines.size(); group += 4) {
        const std::string target = app.Expand(lines[group]);
        // The arguments are cut to 99 characters after expansion.
        const std::string arguments = app.Expand(lines[group + 1]).substr(0, 99);
        const long seconds = ParseLeadingInt(lines[group + 3]);
        // A negative count waits without limit; otherwise seconds become milliseconds, so 5 gives
        // 5000.
        const std::uint32_t wait = seconds < 0 ? plat::kInfiniteWait : static_cast<std::uint32_t>(seconds) * 1000;
        if (OpensWithShell(target))
            LoggedShellOpen(app, target);  // the desktop's opener is not waited for
        else
            LoggedStart(app, Argv(target, arguments), {}, wait);
    }
}

void RunCommandList(InstallApp& app, const std::vector<std::string>& lines)
{
    // With a restart pending, the lines passed in are ignored and only [REGRESTART] is written.
    if (app.rebootNeeded) {
        for (const std::string& line : app.script.List("[REGRESTART]"))
            ProcessRegistryString(app, app.Expand(line), false);
        return;
    }
    for (const std::string& line : lines) {
        auto fields = SplitFields(line, ",");
        if (fields.empty())
            continue;
        // Short lines are padded to five fields so the first four can be read safely; the fifth,
        // the flags, is not read here.
        fields.resize(std::max<std::size_t>(fields.size(), 5));
        const std::string command = DisplayText(app.Expand(fields[0]));
        const std::string folder = fields[1].empty() ? std::string() : app.Expand(fields[1]);
        // The third field starts with W or w to wait for the command to end.
        const bool wait = !fields[2].empty() && (fields[2][0] == 'W' || fields[2][0] == 'w');
        const std::string arguments = fields[3].empty() ? std::string() : app.Expand(fields[3]);
        const auto argv = Argv(command, arguments);
        // A waited command runs in the given folder, even when it is empty; any other command runs
        // in the temp folder when no folder is given.
        if (wait)
            LoggedStart(app, argv, folder, plat::kInfiniteWait, true);
        else
            LoggedStart(app, argv, folder.empty() ? app.folders.temp : folder);
    }
}

void RunFinalCommands(InstallApp& app)
{
    RunCommandList(app, app.script.List("[FINALCOMMAND]"));
}

void StopPrograms(InstallApp& app)
{
    for (const std::string& line : app.script.List("[STOPPROGRAM]")) {
        const auto fields = SplitFields(line, ",");
        // Only lines of exactly three fields are logged; nothing is stopped.
        if (fields.size() == 3)
            app.log.Print("StopProgram: \"%s\" has no window to reach here\n", fields[1].c_str());
    }
}

void MakeDesktopIcons(InstallApp& app)
{
    // Icons are made only when the user asked for them or a desktop shortcut existed before.
    if (!app.desktopIconWanted && !app.hadDesktopShortcut)
        return;
    app.log.Write("MakeDesktopIcons:\n");
    const auto& icons = app.script.List("[DESKTOPICON]");
    // Starts at 1, so the first line of the section is skipped; each group is a link name, a
    // target "file,index" and a working folder, where "$" means none.
    for (std::size_t group = 1; group + 2 < icons.size(); group += 3) {
        const auto target = SplitFields(app.Expand(icons[group + 1]), ",");
        std::string folder = icons[group + 2] == "$" ? std::string() : app.Expand(icons[group + 2]);
        ShortcutRequest request;
        request.target = target.empty() ? std::string() : target[0];
        // The icon index is read only when the target has exactly two fields; otherwise it is 0.
        request.iconIndex = target.size() == 2 ? static_cast<int>(ParseLeadingInt(target[1])) : 0;
        request.workingFolder = folder;
        request.linkName = JoinPath(app.folders.desktop, app.Expand(icons[group]));
        CreateFolderPath(app.folders.desktop);
        CreateLink(app, request);
    }
    const auto& desktopLines = app.script.List("[ICONSDESKTOP]");
    // [ICONSDESKTOP] also skips its first line.
    for (std::size_t i = 1; i < desktopLines.size(); ++i) {
        const std::string line = DisplayText(app.Expand(desktopLines[i]));
        app.log.Print("CreateDesktopIcon: %s\n", line.c_str());
        CreateDesktopShortcut(app, line);
    }
}

}  // namespace inst
