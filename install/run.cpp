// The run sequence of the installer.
#include "install/run.h"

#include <unistd.h>

#include "install/answer_file.h"
#include "install/copy_engine.h"
#include "install/install_app.h"
#include "install/install_files.h"
#include "install/placeholders.h"
#include "install/prerequisites.h"
#include "install/processes.h"
#include "install/programs.h"
#include "install/registry_lines.h"
#include "install/script_checks.h"
#include "install/script_reader.h"
#include "install/split_fields.h"
#include "install/system_ops.h"
#include "install/system_steps.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"
#include "platform/base/cmdline.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Sections whose lines the installation steps expand; each is tried before anything is changed, so
// that an unknown placeholder never stops the installation halfway.
constexpr const char* kExpandedSections[] = {
    "[FILES]", "[DELETE]", "[KILLDIRS]", "[REGISTRY]", "[REGISTRY64]", "[REGISTEREXT]", "[ICONS]",
    "[ICONSDESKTOP]", "[FORCEDELETE]", "[REGISTRYUNINSTALL]", "[REGISTRYUNINSTALL64]", "[EXECUTE]",
    "[EXECUTEEND]", "[FINALCOMMAND]", "[PUBLICACCESS]", "[REGISTRYTRANSFER]", "[REGRESTART]", "[AUTOLAUNCH]",
    "[CREATEFILES]", "[DESKTOPICON]"};

// Runner ties one run to an InstallApp and a Pages. Run wraps Steps so that every way out,
// returned or thrown, still ends the copy page, joins the updater stop, writes the uninstall list
// and finishes the log.
class Runner {
public:
    Runner(InstallApp& app, Pages& pages) : app_(app), pages_(pages) {}

    int Run(const std::vector<std::string>& arguments)
    {
        // The code starts as failed, so any exception caught below leaves kExitFailed unless a
        // handler sets it otherwise.
        int code = kExitFailed;
        try {
            code = Steps(arguments);
        } catch (const FatalStop& stop) {
            app_.log.Write(std::string(stop.what()) + "\n");
            app_.MessageBox(stop.what(), ui::MB_OK | ui::MB_ICONERROR);
            code = kExitFailed;
        } catch (const std::exception& error) {
            // A failure of the system below a step (a damaged registry store, say) ends the run as failed.
            app_.log.Print("Fatal error: %s\n", error.what());
            app_.MessageBox(std::string("Fatal error:\n") + error.what(), ui::MB_OK | ui::MB_ICONERROR);
            code = kExitFailed;
        }
        // EndCopy also runs here after Install may already have ended the copy; in the base Pages
        // it does nothing.
        pages_.EndCopy(app_);
        updaterStop_.Join();
        // The uninstall list is written once and then reset, so nothing after this point records
        // into it.
        if (app_.uninstall) {
            app_.uninstall->Write();
            app_.uninstall.reset();
        }
        // The launch needs a completed run, the user's launch choice and exactly two [AUTOLAUNCH]
        // lines; LaunchAtEnd uses the second line.
        if (code == kExitCompleted && app_.launchAtEnd && app_.script.List("[AUTOLAUNCH]").size() == 2)
            LaunchAtEnd();
        app_.log.Finish();
        return code;
    }

private:
    int Steps(const std::vector<std::string>& arguments)
    {
        // "/D", "/F" or "/E" sets the language to the letter after the slash; "/E" gives 'E'. When
        // several appear, the last one wins.
        for (const std::string& token : arguments) {
            if (token == "/D" || token == "/F" || token == "/E")
                app_.language = token[1];
        }
        // These flags are cleared before the command line is scanned, so only ScanCommandLine and
        // the script readings can turn them on.
        app_.script.updatePackage = app_.script.noVersionValues = false;
        for (const char* flag : {"[NETINSTALL]", "[NOVERSIONIDEM]", "[NOSERVER]"})
            app_.script.SetFlag(flag, false);
        if (!ScanCommandLine(app_, arguments))
            return kExitFailed;
        app_.log.Separator();
        app_.log.Print("Source Path = \"%s\" \n", app_.sourceFolder.c_str());
        app_.log.Separator();
        ListSourceFiles(app_, app_.sourceFolder);
        app_.log.Separator();
        // The first reading always uses 'F'. The letter from the command line is put back
        // afterwards, and the script is read again once the language is final.
        const char letter = app_.language;
        app_.language = 'F';
        if (ReadScript(app_) != 0)
            return kExitFailed;
        app_.language = letter;
        ReadOptionFile(app_);
        ScanOptions(app_);
        app_.log.Begin(app_.IsAddon() ? "Install Addon" : app_.script.Flag("[EXTENSION]") ? "Install Extension" : "Install");
        app_.log.Print("Installation: %s\n", app_.script.Text("[PRODUCTNAME]").c_str());
        // A language of 0 means neither the command line nor the options chose one; ChooseLanguage
        // then asks or takes the registry default, and 0 after that cancels the run.
        if (app_.language == 0 && !ChooseLanguage())
            return kExitCancelled;
        if (ReadScript(app_) != 0)
            return kExitFailed;
        app_.LoadLanguageLibrary(app_.language);
        if (!app_.script.Text("[MESSAGEBOXTITLE]").empty())
            app_.messageBoxTitle = app_.script.Text("[MESSAGEBOXTITLE]");
        ReadRegistryVariables(app_, false);
        ReadRegistryVariables(app_, true);
        if (app_.script.Flag("[EXTENSION]") && !ExtensionBaseInstalled())
            return kExitFailed;
        // A registry error text that starts with '@' does not stop the run. Any other non-empty
        // text is shown with its newlines and placeholders expanded, and the run fails.
        if (!app_.registryErrorText.empty() && app_.registryErrorText[0] != '@') {
            app_.MessageBox(app_.Expand(ExpandNewlines(app_.registryErrorText)), ui::MB_OK | ui::MB_ICONERROR);
            return kExitFailed;
        }
        if (!RunStartChecks(app_))
            return kExitFailed;
        // The expanded results are thrown away; only the attempt matters, and it comes before the
        // start question and before any change.
        CheckEveryLineExpands();
        if (AskStartQuestion(app_) != ui::IDYES)
            return kExitCancelled;
        // The check is repeated while it answers true. A decline it reports ends the run as
        // cancelled, and the loop ends when it answers false.
        for (bool declined = false; CheckRunningPrograms(app_, declined);)
            if (declined)
                return kExitCancelled;
        if (!ChooseDestination())
            return kExitFailed;
        if (!CheckProgramSections(app_))
            return kExitFailed;
        // [CHKSOFT] lines count as a previous installation found, which also skips the licence
        // page.
        if (app_.script.HasLines("[CHKSOFT]"))
            app_.previousFound = true;
        // The version check is only for an update package without [CHKSOFT].
        if (app_.script.updatePackage && !app_.script.HasLines("[CHKSOFT]") && !CheckUpdateVersions())
            return kExitFailed;
        FillWizard();
        pages_.BeginWizard(app_);
        // The updater stop is started here and again by Install; Run joins it once at the end.
        updaterStop_.Start(app_);
        // The outer loop repeats the wizard and the installation each time Install answers kRetry;
        // the startup commands run again on every pass.
        while (true) {
            RunCommandList(app_, app_.script.List("[STARTUPCOMMANDS]"));
            while (!wizard_.AtEnd()) {
                const PageKind kind = wizard_.Current();
                // The licence page is not shown for an update package or when a previous
                // installation was found.
                if (kind == PageKind::Licence && (app_.script.updatePackage || app_.previousFound)) {
                    wizard_.MarkDone();  // going back passes over it
                    wizard_.Next();
                    continue;
                }
                // AtFirst tells the page that it has no way back.
                const int page = pages_.ShowPage(app_, kind, wizard_.AtFirst());
                if (page == kPageQuit)
                    return kExitCancelled;
                if (page == kPageBack)
                    wizard_.Back();
                else
                    wizard_.Next();
            }
            const int result = Install();
            if (result != kRetry)
                return result;
            // Stepping back from the end makes the inner loop show a page again instead of
            // installing at once.
            app_.unattended = false;  // a retry is always interactive
            wizard_.Back();
        }
    }

    void FillWizard()
    {
        const bool chkSoft = app_.script.HasLines("[CHKSOFT]");
        // Example: with a previous installation found and no [CHKSOFT], slot 0 is the Update page
        // and slot 3 is Skip. A new local installation gets Skip in slot 0 and the WorkingFolder
        // page in slot 3.
        wizard_.Set(0, app_.previousFound && !chkSoft ? PageKind::Update : PageKind::Skip);
        wizard_.Set(1, app_.script.HasLines("[LICENSETEXT]") ? PageKind::Licence : PageKind::Skip);
        wizard_.Set(2, PageKind::Folders);
        wizard_.Set(3, !app_.previousFound && !app_.IsNetwork() ? PageKind::WorkingFolder : PageKind::Skip);
        wizard_.Set(4, PageKind::End);
    }

    // -1 lies outside the exit codes 0 to 2, so Steps can tell a retry from a real result.
    static constexpr int kRetry = -1;

    bool ChooseLanguage()
    {
        char defaultLetter = 0;
        // The %INSTALLLANG% definition names a registry line. Its value is uppercased: DEU or 1
        // gives 'D', ENG or 2 gives 'E', and anything else gives 'F'; "eng" gives 'E'. An empty or
        // unreadable value leaves the default at 0.
        const std::string spec = LookupDefinition(app_.script.List("[SYSSTRINGS]"), "%INSTALLLANG%");
        std::string value;
        if (!spec.empty() && GetRegistryKey(app_, app_.Expand(spec), value, false, false) && !value.empty()) {
            const std::string upper = ToUpperAscii(value);
            defaultLetter = upper == "DEU" || upper == "1" ? 'D' : upper == "ENG" || upper == "2" ? 'E' : 'F';
        }
        // With fewer than two listed languages, 'F' is used without asking. A passive run takes
        // the default as it is, so a default of 0 cancels it.
        if (app_.script.List("[LANGUAGELIST]").size() < 2)
            app_.language = 'F';
        else
            app_.language = app_.passive ? defaultLetter : pages_.ChooseLanguage(app_, defaultLetter);
        return app_.language != 0;
    }

    bool ExtensionBaseInstalled()
    {
        const auto& lines = app_.script.List("[EXTENSION]");
        std::string value;
        // The first [EXTENSION] line is a registry line. If it can be read, the base counts as
        // installed. Otherwise the message names the second line, or an empty text when there is
        // none.
        if (!lines.empty() && GetRegistryKey(app_, app_.Expand(lines[0]), value, false, false))
            return true;
        app_.MessageBox(app_.FormatString(41052, {lines.size() > 1 ? lines[1] : std::string()}), ui::MB_OK);
        return false;
    }

    bool ChooseDestination()
    {
        // [DEFAULTDIR] is set before FindPreviousInstallation runs, so that function works with it
        // in place.
        app_.destination = app_.script.Text("[DEFAULTDIR]");
        FindPreviousInstallation(app_);
        if (app_.IsAddon()) {
            std::string installed;
            // For an add-on the installed version is read from the registry. [ADDON] is expected
            // to hold at least two lines: the minimum version and a message whose first "%s"
            // becomes that version. The add-on is refused when no previous installation was found
            // or the installed version is lower.
            ReadRegistryLine(app_.Expand("HKLM,%VEDRINREG%\\Setup, Version"), installed, false, false);
            const auto& addon = app_.script.List("[ADDON]");
            if (!app_.previousFound || CompareVersions(installed, addon[0]) < 0) {
                std::string text = addon[1];
                if (const std::size_t at = text.find("%s"); at != std::string::npos)
                    text.replace(at, 2, addon[0]);
                app_.MessageBox(text, ui::MB_OK);
                return false;
            }
        }
        // The folder page: in an unattended run the answer file's folder, checked like a typed one; a
        // wizard on screen lets the user choose it on its page.
        const bool onPage = pages_.ShowsPages() && !app_.unattended && !app_.passive && FolderStepShowsPage(app_);
        // The folder is checked here only for a new installation or an unattended run, and only
        // when no page will let the user choose it. The answer file's folder is used only when it
        // is not empty.
        if ((!app_.previousFound || app_.unattended) && !onPage) {
            std::string folder = app_.unattended && !app_.answers.dstPath.empty() ? app_.answers.dstPath : app_.destination;
            // When the folder is rejected but a folder page exists, the run turns interactive so
            // the page can show it; without such a page the run fails.
            if (!ValidateInstallFolder(app_, folder, false)) {
                if (!pages_.ShowsPages() || !FolderStepShowsPage(app_))
                    return false;
                app_.unattended = false;  // the folder page lets the user correct it
            } else {
                app_.destination = StripTrailingBackslash(folder);
            }
        }
        // The answer file's document folder must be created, or the run fails. It is then kept as
        // the working folder with a trailing backslash.
        if (app_.unattended && !app_.answers.docPath.empty()) {
            if (CreateFolderPath(app_.answers.docPath) != 0) {
                app_.MessageBox(app_.FormatString(41045, {app_.answers.docPath}), ui::MB_OK);
                return false;
            }
            app_.workingFolder = EnsureTrailingBackslash(app_.answers.docPath);
        }
        // An unattended run takes the desktop icon from the answer file; otherwise the script's
        // [DESKTOPICONON] flag decides.
        if (app_.unattended)
            app_.desktopIconWanted = app_.answers.desktopIcon != 0;
        else
            app_.desktopIconWanted = app_.script.Flag("[DESKTOPICONON]");
        app_.log.Print("Destination Path = \"%s\"\n", app_.destination.c_str());
        return true;
    }

    bool CheckUpdateVersions()
    {
        const std::string installedFull = StripVersionWord(app_.previousVersion);
        const std::string packageFull = StripVersionWord(app_.script.Text("[VERSION]"));
        const std::string minimum = StripVersionWord(app_.script.Text("[PATCH]"));
        // The language is the text after the first '/'; "5.2/FR" gives "FR". A version without a
        // slash gives an empty text, so two versions without slashes match.
        auto languageOf = [](const std::string& v) {
            const std::size_t slash = v.find('/');
            return slash == std::string::npos ? std::string() : v.substr(slash + 1);
        };
        if (languageOf(installedFull) != languageOf(packageFull)) {
            app_.MessageBox(app_.String(41046), ui::MB_OK | ui::MB_ICONERROR);
            return false;
        }
        int level = 0;
        // The run stops below the [PATCH] minimum only when CompareVersions reports a level below
        // 2. The message adds the installed version when one is known.
        if (CompareVersions(installedFull, minimum, &level) < 0 && level < 2) {
            std::string text = app_.FormatString(41070, {minimum});
            if (!installedFull.empty())
                text += app_.FormatString(41071, {installedFull});
            app_.MessageBox(text, ui::MB_OK | ui::MB_ICONERROR);
            return false;
        }
        // An empty package version counts as older than the installed one (difference 1), so it is
        // refused unless a reinstall was already confirmed.
        const int difference = packageFull.empty() ? 1 : CompareVersions(installedFull, packageFull);
        if (difference > 0 && !app_.reinstallConfirmed) {
            app_.MessageBox(app_.FormatString(41047, {installedFull, packageFull}), ui::MB_OK | ui::MB_ICONWARNING);
            return false;
        }
        // When the versions are the same, an interactive run asks, with No as the default button;
        // an unattended run goes on. reinstallConfirmed is then set, so a retry does not ask
        // again.
        if (difference == 0 && !app_.reinstallConfirmed && !app_.script.Flag("[NOVERSIONIDEM]")) {
            if (!app_.unattended &&
                app_.MessageBox(app_.FormatString(41044, {installedFull, packageFull}),
                                ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES)
                return false;
            app_.reinstallConfirmed = true;
        }
        return true;
    }

    void CheckEveryLineExpands()
    {
        for (const char* section : kExpandedSections)
            for (const std::string& line : app_.script.List(section))
                app_.Expand(line);
        for (const char* text : {"[UNINSTALLFILE]", "[UNINSTALLMESSAGECOND]"})
            app_.Expand(app_.script.Text(text));
    }

    int InstallOnServer()
    {
        // The server installation copies the files and records the uninstall keys for each view;
        // it shows no folder pages. It dereferences app_.uninstall without a check, so the list
        // must exist here.
        if (!NetworkCopy(app_))
            return kExitFailed;
        const auto& user = app_.script.List("[USERINFONET]");
        // [USERINFONET] gives the user from its second line and the company from its third, and
        // only when it has at least three lines.
        if (user.size() >= 3) {
            app_.userName = user[1];
            app_.companyName = user[2];
        }
        RegisterExtensions(app_);
        WriteSetupValues(app_);
        for (const std::string& line : app_.script.List("[REGISTRYUNINSTALL]"))
            app_.uninstall->RecordRegistryKey(NormalizeKeyPath(app_.Expand(line)), false);
        for (const std::string& line : app_.script.List("[REGISTRYUNINSTALL64]"))
            app_.uninstall->RecordRegistryKey(NormalizeKeyPath(app_.Expand(line)), true);
        if (!app_.IsAddon())
            app_.uninstall->RecordProductName(DisplayText(app_.script.Text("[PRODUCTNAME]")));
        // The final page and the end programs are only for an interactive run.
        if (!app_.unattended) {
            pages_.ShowFinalPage(app_);
            app_.completed = true;
            RunProgramGroups(app_, app_.script.List("[EXECUTEEND]"));
        }
        return kExitCompleted;
    }

    int Install()
    {
        if (app_.IsNetwork())
            return InstallOnServer();
        app_.log.Separator();
        app_.log.Print("DestPath = \"%s\"\n", app_.destination.c_str());
        app_.log.Separator();
        pages_.BeginCopy(app_);
        RemoveOlderFiles(app_);
        updaterStop_.Start(app_);
        StopServicesBeforeCopy(app_);
        StopPrograms(app_);
        // The log moves into the destination only after the services and programs have been
        // stopped.
        if (!app_.destination.empty())
            app_.log.Open(app_.destination);
        const int result = InstallFiles(app_);
        // After a failed or stopped copy the progress page is ended at once; after a good copy it
        // stays up until the registry steps are done.
        if (result != kFilesDone)
            pages_.EndCopy(app_);
        // The log file is itself recorded in the uninstall list, so uninstalling removes it.
        if (app_.uninstall && !app_.log.LogPath(true).empty())
            app_.uninstall->RecordFile(app_.log.LogPath(true));
        if (result == kFilesSourceMissing) {
            app_.log.Write("User abort after InstallFiles\n");
            return kExitFailed;
        }
        // A failed copy asks whether to try again; Yes answers kRetry, which sends the run back
        // into the wizard.
        if (result == kFilesFailed) {
            app_.log.Write("ERR_INSTALLKO after InstallFiles\n");
            if (app_.MessageBox(app_.String(41009), ui::MB_YESNO | ui::MB_ICONERROR | ui::MB_DEFBUTTON2) != ui::IDYES)
                return kExitFailed;
            return kRetry;
        }
        app_.log.Separator();
        if (!CreateReservedFiles(app_)) {
            // A file the software needs could not be made: the installation is not complete.
            app_.log.Write("CreateReservedFiles failed\n");
            app_.MessageBox(app_.String(41004), ui::MB_OK | ui::MB_ICONERROR);
            return kExitFailed;
        }
        InstallFonts(app_);
        // Only a full product installation is recorded: not an update package, an extensions-only
        // package or an add-on.
        if (!app_.script.updatePackage && !app_.script.HasLines("[EXTENSIONONLY]") && !app_.IsAddon())
            RecordInstallation(app_);
        RegisterExtensions(app_);
        WriteSetupValues(app_);
        if (app_.uninstall && !app_.IsAddon()) {
            const auto& runCheck = app_.script.List("[RUNCHECK]");
            for (std::size_t i = 0; i < runCheck.size(); i += 2)
                app_.uninstall->RecordValue(runCheck[i]);
        }
        pages_.EndCopy(app_);
        RunProgramGroups(app_, app_.script.List("[EXECUTE]"));
        // A [CHKSOFT] package finishes like a full installation: it gets the final page, not the
        // update message.
        if (app_.script.HasLines("[CHKSOFT]"))
            app_.script.updatePackage = false;
        if (app_.script.updatePackage) {
            app_.MessageBox(app_.String(40031), ui::MB_OK | ui::MB_ICONINFORMATION);
        } else {
            pages_.ShowFinalPage(app_);
            if (!app_.script.HasLines("[EXTENSIONONLY]") && !app_.script.HasLines("[CHKSOFT]") && !app_.previousFound)
                pages_.ShowFoldersPage(app_);
        }
        StopServicesAfterCopy(app_);
        RecordServicesForUninstall(app_);
        OpenToAllUsersStep(app_);
        MakeDesktopIcons(app_);
        const auto& transfer = app_.script.List("[REGISTRYTRANSFER]");
        // [REGISTRYTRANSFER] lines are taken as source and destination pairs; the i + 1 bound
        // skips an odd last line.
        for (std::size_t i = 0; i + 1 < transfer.size(); i += 2)
            TransferKey(app_.Expand(transfer[i]), app_.Expand(transfer[i + 1]));
        // The final commands run only when InstallPrerequisites answers true.
        if (InstallPrerequisites(app_))
            RunFinalCommands(app_);
        app_.completed = true;
        if (!app_.missingSources.empty()) {
            app_.log.Separator();
            app_.log.Write("Files deleted by bogous antivirus:\n");
            for (const std::string& file : app_.missingSources)
                app_.log.Print("%s\n", file.c_str());
            app_.log.Separator();
            pages_.ShowRemovedFiles(app_);
        }
        // When the restart is not accepted, a message is shown; the base AskRestart always
        // declines.
        if (app_.rebootNeeded && !pages_.AskRestart(app_))
            app_.MessageBox(app_.String(40027), ui::MB_OK | ui::MB_ICONINFORMATION);
        RunProgramGroups(app_, app_.script.List("[EXECUTEEND]"));
        return kExitCompleted;
    }

    void LaunchAtEnd()
    {
        // The second [AUTOLAUNCH] line is expanded, split into arguments and started in the
        // destination folder; an empty command starts nothing.
        const std::string command = app_.Expand(app_.script.List("[AUTOLAUNCH]")[1]);
        const auto argv = plat::SplitCommandLine(command);
        if (!argv.empty())
            LoggedStart(app_, argv, app_.destination);
    }

    InstallApp& app_;
    Pages& pages_;
    UpdaterStop updaterStop_;
    WizardSequence wizard_;
};

}  // namespace

// Without a language page the default letter is taken as the choice.
char Pages::ChooseLanguage(InstallApp&, char defaultLetter)
{
    return defaultLetter;
}

// Every page is accepted without being shown, so the wizard only moves forward.
int Pages::ShowPage(InstallApp&, PageKind, bool)
{
    return kPageNext;
}

void Pages::ShowFinalPage(InstallApp&)
{
}

bool Pages::AskRestart(InstallApp& app)
{
    // This system needs no restart for the files the installer replaces; a restart is never forced.
    app.log.Write("Restart requested by the installation; left to the user\n");
    return false;
}

bool FolderStepShowsPage(const InstallApp& app)
{
    const Script& script = app.script;
    // An update package without [CHKSOFT] never shows the folder step. Otherwise the step needs
    // [WORKINGDIR] lines and no [EXTENSIONONLY] lines.
    if (script.updatePackage && !script.HasLines("[CHKSOFT]"))
        return false;
    return !script.HasLines("[EXTENSIONONLY]") && script.HasLines("[WORKINGDIR]");
}

int RunInstaller(InstallApp& app, Pages& pages, const std::vector<std::string>& arguments)
{
    // A new Runner is made for each call, so the wizard and the updater stop start fresh every
    // run.
    return Runner(app, pages).Run(arguments);
}

}  // namespace inst
