// Prerequisites and their start checks.
#include "install/prerequisites.h"

#include <cstdio>
#include <system_error>

#include "install/dotnet_probes.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/registry_lines.h"
#include "install/script_checks.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "platform/base/cmdline.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Exit codes of launched installers that need special handling: restart needed, cancelled by the
// user, and one that asks for a retry.
constexpr std::uint32_t kRestartRequested = 3010;
constexpr std::uint32_t kUserCancelled = 1602;
constexpr std::uint32_t kRetryDotNet = 5100;

// Joins from index first, with CR LF only between lines. {"T","a","b"} from 1 gives "a\r\nb".
std::string JoinLines(const std::vector<std::string>& lines, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i)
        text += (i > first ? "\r\n" : "") + lines[i];
    return text;
}

// Lower-case hexadecimal without a prefix: 1602 gives "642".
std::string Hex(std::uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}

// Replaces the C-style conversions of a message, in order, by the texts.
std::string FormatC(std::string text, const std::vector<std::string>& values)
{
    // Each value replaces the next '%' and the one character after it, whatever that character is.
    // The search resumes after the inserted text, so a '%' inside a value stays. Surplus values
    // are dropped. "%s failed (%x)" with {"Tool","642"} gives "Tool failed (642)".
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find('%', from);
        if (at == std::string::npos || at + 1 >= text.size())
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

// "0.0.0" stands for absent or unknown. "PACKAGE name" asks the package database, and kinds
// starting "VEDRININSTALLER" read the registry line after the first blank.
std::string InstalledVersion(InstallApp& app, const std::string& kind)
{
    if (StartsWith(kind, "PACKAGE ")) {
        const std::string version = InstalledPackageVersion(kind.substr(8));
        return version.empty() ? "0.0.0" : version;
    }
    std::string value;
    if (kind == "MIRQUEL")
        return GetRegistryKey(app, "HKLM,SOFTWARE\\Corvant\\Mirquel,Version", value, false, false) ? value : "0.0.0";
    if (StartsWith(kind, "VEDRININSTALLER")) {
        const std::size_t blank = kind.find(' ');
        if (blank != std::string::npos && GetRegistryKey(app, kind.substr(blank + 1), value, false, false))
            return value;
        return "0.0.0";
    }
    // These three kinds always report "0" here.
    if (kind == "VCREDIST10" || kind == "VCREDIST13" || kind == "VCREDIST15")
        return "0";
    return "0.0.0";
}

// One [DOTNETFILES] entry, built from five consecutive lines; file is already resolved against the
// source folder.
struct Record {
    std::string kind, version, name, file, arguments;
};

class PrerequisiteRun {
public:
    explicit PrerequisiteRun(InstallApp& app) : app_(app) {}

    bool Run()
    {
        const auto& lines = app_.script.List("[DOTNETFILES]");
        // Only complete groups of five are read, and the first failed install stops the run.
        for (std::size_t i = 0; i + 4 < lines.size(); i += 5) {
            const Record record{lines[i], lines[i + 1], lines[i + 2], app_.SourcePath(lines[i + 3]), lines[i + 4]};
            if (CheckComponentInstalled(app_, record.kind, record.version))
                continue;
            if (!Install(record, false))
                return false;
        }
        return true;
    }

private:
    bool Install(const Record& record, bool retried)
    {
        std::string arguments = record.arguments;
        // An '@' argument holding a blank goes through WriteOptionFile, and its result is what the
        // installer receives.
        if (!arguments.empty() && arguments[0] == '@' && arguments.find(' ') != std::string::npos)
            arguments = WriteOptionFile(arguments);
        app_.log.Print("LaunchProc: %s, %s\n", record.file.c_str(), arguments.c_str());
        std::vector<std::string> argv = {record.file};
        for (std::string& argument : plat::SplitArguments(arguments))
            argv.push_back(std::move(argument));
        std::uint32_t code = 0;
        try {
            plat::ProcessStart start;
            for (const std::string& arg : argv)
                start.argv.push_back(plat::AnsiToUtf8(arg));
            // argv[0] becomes the disk path, and the working folder is the installer's own folder,
            // so files beside it are found.
            start.argv[0] = DiskPath(record.file).string();
            start.workingFolder = DiskPath(record.file).parent_path();
            plat::Process process(start);
            app_.log.Write("LaunchProc: SUCCESS\n");
            // The wait has no time limit; a hanging installer holds the installation here.
            process.Wait(plat::kInfiniteWait);
            code = process.GetExitCode();
        } catch (const std::system_error& error) {
            return Fail(record, error.code().value());
        } catch (const std::exception&) {
            return Fail(record, ENOENT);
        }
        app_.log.Print("  ProcessExitCode (%s) == %d\n", record.file.c_str(), static_cast<int>(code));
        // Retry recurses once with retried set. HandleInstallerExit gives no second retry, so the
        // depth is at most two.
        switch (HandleInstallerExit(app_, record.kind, record.name, record.file, code, retried)) {
        case InstallerEnd::Done:
            return true;
        case InstallerEnd::Retry:
            return Install(record, true);
        case InstallerEnd::Failed:
            return false;
        }
        // Reached only for a value outside the three cases, which counts as failure.
        return false;
    }

    bool Fail(const Record& record, int error)
    {
        // The folder keeps its trailing separator. A file with no separator gives an empty folder,
        // since npos+1 wraps to 0.
        const std::string folder = record.file.substr(0, record.file.find_last_of("\\/") + 1);
        app_.log.Print("ERR_SUPPINSTALLLAUNCH: %s, %d, %s\n", record.name.c_str(), error, folder.c_str());
        app_.MessageBox(FormatC(app_.String(41060), {record.name, Hex(static_cast<std::uint32_t>(error)), folder}),
                        ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }

    // "@name text": the text, with the run's language, goes to the option file the installer reads.
    std::string WriteOptionFile(const std::string& arguments)
    {
        const std::size_t blank = arguments.find(' ');
        // The text after the first blank, then a blank and a language flag for 'D' or 'E'; other
        // letters add nothing.
        std::string text = arguments.substr(blank + 1) + " ";
        if (app_.language == 'D')
            text += "-lang=de";
        else if (app_.language == 'E')
            text += "-lang=en";
        try {
            const std::string name = arguments.substr(1, blank - 1);
            const std::filesystem::path path = plat::PrivateTempFolder("install") / plat::PathFromAnsi(name);
            // Only a plain file name is written, inside the private temporary folder. Any
            // exception is swallowed, so the launch proceeds either way.
            if (plat::IsPlainFileName(plat::AnsiToUtf8(name))) {
                std::FILE* file = std::fopen(path.c_str(), "wb");
                if (file) {
                    std::fwrite(text.data(), 1, text.size(), file);
                    std::fclose(file);
                }
            }
        } catch (const std::exception&) {
        }
        return {};
    }

    InstallApp& app_;
};

}  // namespace

InstallerEnd HandleInstallerExit(InstallApp& app, const std::string& kind, const std::string& name,
                                 const std::string& file, std::uint32_t code, bool retried)
{
    // Only the DOTNET kind retries, and only once; a second 5100 falls through to the error
    // message.
    if (code == kRetryDotNet && kind == "DOTNET" && !retried) {
        app.log.Write("  Retrying .net installation \n");
        return InstallerEnd::Retry;
    }
    // For kinds starting "VCREDIST", 5100 counts as success.
    if (code == kRetryDotNet && StartsWith(kind, "VCREDIST")) {
        app.log.Print("Exitcode 5100 ignored while launching VCREDIST (%s)\n", name.c_str());
        code = 0;
    }
    if (code == 0)
        return InstallerEnd::Done;
    if (code == kRestartRequested) {
        // The component works only after a restart: the end of the installation asks for one.
        app.rebootNeeded = true;
        return InstallerEnd::Done;
    }
    const std::string product = DisplayText(app.script.Text("[PRODUCTNAME]"));
    if (code == kUserCancelled) {
        // String 41058 takes, in order, the component name, the product name and the component
        // name again.
        app.MessageBox(FormatC(app.String(41058), {name, product, name}), ui::MB_OK);
        app.log.Print("ERR_SUPPINSTALLCANCEL: %s, %s\n", name.c_str(), product.c_str());
        return InstallerEnd::Failed;
    }
    // Any other non-zero code shows the hexadecimal code and the installer's path.
    app.MessageBox(FormatC(app.String(41057), {name, Hex(code), file}), ui::MB_OK | ui::MB_ICONERROR);
    app.log.Print("ERR_SUPPINSTALL 1: %s, %d\n", name.c_str(), static_cast<int>(code));
    return InstallerEnd::Failed;
}

std::string InstalledPackageVersion(const std::string& package)
{
    try {
        // The query prints "status|version", and only "install ok installed" counts. "install ok
        // installed|1:2.3-1" gives "1:2.3-1"; a non-zero exit, a missing bar or a launch error
        // gives empty.
        plat::ProcessStart start{{"dpkg-query", "-W", "-f=${Status}|${Version}", package}};
        start.pipeStdout = start.pipeStderr = true;
        plat::Process query(start);
        const std::string answer = query.ReadAllStdout();
        query.Wait(10000);
        const std::size_t bar = answer.find('|');
        if (query.GetExitCode() != 0 || bar == std::string::npos || answer.substr(0, bar) != "install ok installed")
            return {};
        return answer.substr(bar + 1);
    } catch (const std::exception&) {
        return {};
    }
}

bool CheckComponentInstalled(InstallApp& app, const std::string& kind, const std::string& version)
{
    // For DOTNET the version is a name. A name IsDotNetVersionPresent does not know counts as not
    // installed.
    if (kind == "DOTNET") {
        bool present = false;
        return IsDotNetVersionPresent(version, present) && present;
    }
    // A Debian version keeps its upstream numbers first ("1:2.3.4-1" compares as 2.3.4).
    std::string installed = InstalledVersion(app, kind);
    // The epoch is dropped only when its colon comes before the first dot; with no dot at all,
    // find gives npos and it is dropped too.
    if (const std::size_t colon = installed.find(':'); colon != std::string::npos && colon < installed.find('.'))
        installed.erase(0, colon + 1);
    app.log.Print("CheckComponentInstalled: \"%s\", \"%s\": RESULT: \"%s\"\n", kind.c_str(), version.c_str(),
                  installed.c_str());
    // Installed at or above the required version passes.
    const bool ok = CompareVersions(installed, version) >= 0;
    app.log.Print("  return value = %d\n", ok ? 1 : 0);
    return ok;
}

bool RunPrerequisiteStartChecks(InstallApp& app)
{
    const Script& s = app.script;
    // This system is 64-bit and is neither a Windows version nor a server edition of one: the checks
    // of [PUREX], [EXCLUDEWINDOWS], [NEEDWINDOWS] and [NOSERVER] pass.
    const auto& regLines = s.List("[UNINSTALLFIRSTREG]");
    const auto& first = s.List("[UNINSTALLFIRST]");
    // Both sections are needed. first[0] expands to the installed version and first[1] is the
    // minimum. An expansion shorter than 5 characters, such as an empty one, skips the check.
    if (!regLines.empty() && first.size() >= 2) {
        const std::string installed = app.Expand(first[0]);
        if (installed.size() >= 5 && CompareVersions(installed, first[1]) < 0) {
            app.MessageBox(app.Expand(JoinLines(s.List("[UNINSTALLFIRSTTEXT]"), 0)), ui::MB_OK | ui::MB_ICONERROR);
            // The line marks the installed version for the next run; written as a logged step.
            app.log.Write("Uninstall first: marking the installed version\n");
            ProcessRegistryString(app, app.Expand(regLines[0]), false);
            return false;
        }
    }
    // Every .NET name the script mentions is collected, and any unknown one is fatal before
    // anything is installed.
    std::vector<std::string> names;
    if (s.HasLines("[DOTNETPARTIALINSTALL]"))
        names.push_back(s.List("[DOTNETPARTIALINSTALL]")[0]);
    if (s.HasLines("[DOTNETINSTALL]"))
        names.push_back(s.List("[DOTNETINSTALL]")[0]);
    const auto& files = s.List("[DOTNETFILES]");
    // Every fifth line from index 0 is a kind, and the line after it is that kind's version.
    for (std::size_t i = 0; i + 1 < files.size(); i += 5)
        if (files[i] == "DOTNET")
            names.push_back(files[i + 1]);
    for (const std::string& name : names) {
        bool present = false;
        if (!IsDotNetVersionPresent(name, present)) {
            ShowFatalScriptError(app, "Unknown .net version " + name + " in .ini file\nValid versions:\n" + DotNetVersionList());
            return false;
        }
    }
    if (s.HasLines("[DOTNETPARTIALINSTALL]")) {
        const auto& partial = s.List("[DOTNETPARTIALINSTALL]");
        bool present = false;
        // The result is ignored because the loop above already accepted this name.
        IsDotNetVersionPresent(partial[0], present);
        // When the version is missing, the user is asked with the section's remaining lines;
        // anything but Yes stops the installation.
        if (!present && app.MessageBox(JoinLines(partial, 1), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return false;
    }
    return true;
}

bool InstallPrerequisites(InstallApp& app)
{
    const auto& lines = app.script.List("[DOTNETFILES]");
    bool allInstalled = true;
    // The loop stops at the first missing component. When none is missing nothing runs, and the
    // stored app.prerequisitesOk is returned unchanged.
    for (std::size_t i = 0; i + 4 < lines.size() && allInstalled; i += 5)
        allInstalled = CheckComponentInstalled(app, lines[i], lines[i + 1]);
    if (allInstalled)
        return app.prerequisitesOk;
    app.log.Separator();
    app.log.Write("Installation des composants suppl\xE9mentaires\n");
    app.log.Separator();
    // The result is kept in app.prerequisitesOk, so a later call that finds everything installed
    // returns it.
    app.prerequisitesOk = PrerequisiteRun(app).Run();
    app.log.Separator();
    app.log.Write("Fin d'installation des composants suppl\xE9mentaires\n");
    app.log.Separator();
    return app.prerequisitesOk;
}

}  // namespace inst
