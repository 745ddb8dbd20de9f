// The start-up and shut-down sequence of the accounting program.
#include "vizadu/app/vedrin_app.h"

#include <cerrno>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "libquessa/crash_handler.h"
#include "libquessa/help_service.h"
#include "libquessa/selvaro/selvaro.h"
#include "libquessa/selvaro/selvaro_backup.h"
#include "libquessa/trace_file.h"
#include "libquessa/updater.h"
#include "libquessa/version_info.h"
#include "libquessa/wine.h"
#include "platform/base/clock.h"
#include "platform/base/cmdline.h"
#include "platform/base/dynlib.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/menu.h"
#include "platform/ui/services.h"
#include "vizadu/app/backup_folder.h"
#include "vizadu/app/dialog_preparation.h"
#include "vizadu/app/install_folders.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/app/app_commands.h"
#include "vizadu/app/tip_dialog.h"
#include "vizadu/app/troubleshooting.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/app/qm_new_year.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/file_io.h"
#include "vizadu/text/language_blocks.h"

namespace vapp {

namespace {

// Resource number of the crash message; SetUpCrashHandler puts the program name in place of its
// first "%s".
constexpr int kStrCrashMessage = 23;
constexpr int kStrUpdaterLanguage = 56032;
// Bit of settings_.specialFlags that stops RunStartup from starting the updater.
constexpr int kSpecialNoUpdater = 0x2;
// Bit of settings_.specialFlags that suppresses the splash window; CloseSplash also does nothing
// while it is set.
constexpr int kSpecialNoSplash = 0x4;
// Passed to CSplashWnd as the resolution its layout is drawn at.
constexpr int kSplashLayoutDpi = 96;
// Given to InitCrashHandler as the maker's name.
constexpr char kMaker[] = "Corvant";
// Set by tests and scripted runs: the program closes as the user would once start-up is complete.
constexpr char kExitAfterStartVariable[] = "VEDRIN_EXIT_AFTER_START";
#ifdef VEDRIN32_TEST_HOOKS
// Test builds only: once start-up is complete the program crashes with a read through a null pointer,
// as a fault of its own would, so that a test can follow the crash handler to the report.
constexpr char kTestCrashVariable[] = "VEDRIN_TEST_CRASH";

// Not instrumented: the undefined-behaviour sanitizer would end the program before the fault signal.
__attribute__((no_sanitize("undefined"))) void CrashWhenTestAsks()
{
    // An unset or empty variable leaves start-up alone; any non-empty value crashes.
    const char* crash = std::getenv(kTestCrashVariable);
    if (crash == nullptr || *crash == '\0') return;
    TraceMessage("Crashing as the test asks\n");
    // Both the pointer and what it points to are volatile, so the compiler keeps the read instead
    // of dropping it as unused.
    volatile int* volatile nowhere = nullptr;
    static_cast<void>(*nowhere);
}
#endif

// Builds the version title shown to the user from the version resource's major, minor and revision
// numbers; the municipal flag is passed through to choose that program's wording.
std::string VersionTitleOfProgram(bool municipal)
{
    const CVersionInfo version;
    std::string title;
    vizui::GetVersionTitle(title, version.GetMajor(), version.GetMinor(), version.GetRevision(), false, municipal);
    return title;
}

// Called three times by RunStartup: first with no window, again after the interface language is
// chosen so the strings are read anew, and last with the main frame's address as the owner window.
void SetUpCrashHandler(ProgramMode mode, std::uintptr_t mainWindow)
{
    const std::string programName = plat::AnsiToUtf8(rc::LoadString(ProgramNameId(mode)));
    const std::string version = VersionTitleOfProgram(mode.municipal);
    InitCrashHandler(kMaker, programName.c_str(), rc::LoadString(IDS_LANGUAGE_CODE).c_str(), mainWindow, 20, 20,
                     version.c_str());
    std::string message = rc::LoadString(kStrCrashMessage);
    // Only the first "%s" is replaced; a message without one is passed on unchanged.
    const std::size_t at = message.find("%s");
    if (at != std::string::npos) message.replace(at, 2, rc::LoadString(ProgramNameId(mode)));
    SetCrashMessage(message.c_str());
}

// The process arguments without the program's own switches, for the shell command.
std::vector<std::string> ShellArguments(const std::vector<std::string>& argv)
{
    // The first slot is always kept, empty when argv is empty, so the shell parser still finds a
    // program slot. Example: {"prog", "/fra", "/createcrp", "x.crp", "a.ck1"} becomes {"prog",
    // "a.ck1"}.
    std::vector<std::string> kept{argv.empty() ? std::string() : argv[0]};
    for (std::size_t i = 1; i < argv.size(); ++i) {
        // "/createcrp" takes the next token as its value, so both are skipped; when it is the last
        // token, the increment simply ends the loop.
        if (IsSwitchToken(argv[i], "/createcrp")) {
            ++i;
            continue;
        }
        if (IsSwitchToken(argv[i], "/fra") || IsSwitchToken(argv[i], "/deu") || IsSwitchToken(argv[i], "/eng")) continue;
        kept.push_back(argv[i]);
    }
    return kept;
}

}  // namespace

// A time that gmtime_r cannot break down counts as past the limit. Example: tm_year 138 gives
// 2038, which is above 2037, so the result is true.
bool IsClockAfter2037(std::time_t now)
{
    std::tm utc{};
    if (gmtime_r(&now, &utc) == nullptr) return true;
    return utc.tm_year + 1900 > 2037;
}

// Sorts an errno value for SetWorkingFolder: ENOENT means the folder is gone, the network and
// stale-handle codes mean an unreachable network share, and every other code is left to the caller
// as kOther.
WorkingFolderProblem ClassifyWorkingFolderError(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return WorkingFolderProblem::kMissing;
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ETIMEDOUT:
    case ENOTCONN:
    case ESTALE: return WorkingFolderProblem::kNetworkUnreachable;
    default: return WorkingFolderProblem::kOther;
    }
}

// Municipal mode comes from the program's path, QM mode from parsing the command line; both are
// independent flags.
ProgramMode ChooseProgramMode(const std::string& programPath, const std::string& commandLine)
{
    CQMCommandLine qm;
    qm.Parse(commandLine);
    return ProgramMode{IsMunicipalProgramName(programPath), qm.IsQMMode()};
}

// The base class needs the profile key before any member exists, so the mode is first computed
// from the argv parameter itself, before that vector is moved into argv_. The command line is
// every argument after argv[0], joined.
CVedrinApp::CVedrinApp(std::vector<std::string> argv)
    : ui::WinApp(vapp::ProfileKey(ChooseProgramMode(argv.empty() ? std::string() : argv[0],
                                              plat::JoinArguments({argv.begin() + (argv.empty() ? 0 : 1), argv.end()})))),
      argv_(std::move(argv)),
      commandLine_(plat::JoinArguments({argv_.begin() + (argv_.empty() ? 0 : 1), argv_.end()})),
      mode_(ChooseProgramMode(argv_.empty() ? std::string() : argv_[0], commandLine_))
{
    // Seeds std::rand from the current time.
    std::srand(static_cast<unsigned>(plat::CurrentTime()));
    // The command lambdas read mode_ and mainFrame_ when they run, not now, so they see the frame
    // that RunStartup creates later; until then the owner is null.
    AppCommandHost host;
    host.qmMode = [this] { return mode_.qm; };
    host.uiLanguage = [] { return rc::LoadString(IDS_LANGUAGE_CODE); };
    host.owner = [this]() -> ui::Window* { return mainFrame_.get(); };
    host.tipFile = [] { return InstallFolders::OfRunningProgram().GetTipFilePath(); };
    host.tipSection = [this] { return vapp::ProfileKey(mode_) + "\\" + kTipSection; };
    host.openAddress = [](const std::string& address) { return vizui::ShellOpenPath(address); };
    host.showHelp = [this](int helpId, int helpCommand) { WinHelp(helpId, helpCommand); };
    RegisterAppCommands(*this, std::move(host));
    OnCommand(ID_OUVRIR_SOS, [this] { OnOpenSos(); });
    OnCommand(ID_RESTORE, [this] { OnRestore(); });
    OnCommand(ID_TROUBLESHOOTING, [this] { OnTroubleshooting(); });
}

// Each host function is evaluated when the dialog asks for it, so every display shows current
// values.
void CVedrinApp::OnTroubleshooting()
{
    TroubleshootingHost host;
    host.owner = [this]() -> ui::Window* { return mainFrame_.get(); };
    host.windowTitle = [] { return plat::AnsiFromPath(plat::ExecutablePath().filename()); };
    host.openWithShell = [](const std::string& target) { return plat::OpenWithShell(target); };
    host.startTerminal = [] {
        try {
            // The terminal is started detached; any std::exception from the start is reported to
            // the dialog as false.
            plat::StartDetached(plat::ProcessStart{.argv = {"x-terminal-emulator"}});
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    host.registryFolder = [] { return plat::Registry::HiveFile(plat::Hive::CurrentUser).parent_path(); };
    host.userFolder = [] { return plat::DocumentsFolder(); };
    host.traceFile = [] { return GetTraceFileName(); };
    host.temporaryFolder = [] { return plat::PrivateTempFolder(); };
    // The program has no web-service link of its own yet: its server counts as stopped and the
    // synchronisation service as not registered.
    host.syncState = [] {
        SyncLinkState state;
        // The state is rebuilt on every call: the process id and host system are real, while the
        // server fields and the service keep their defaults.
        state.processId = static_cast<int>(plat::CurrentProcessId());
        GetHostOSName(state.hostOs);
        state.serverHost = "127.0.0.1";
        return state;
    };
    RunTroubleshooting(host);
}

CVedrinApp::~CVedrinApp()
{
    // The program-wide hooks speak to this application: they end with it.
    ui::SetDialogPreparer(nullptr);
    // Both this hook and the dialog preparer capture this application through the lambdas
    // installed in InstallDialogPreparation.
    ui::SetMessageBoxFilter(nullptr);
    // An empty function removes the chooser from InstallBackupArchiveChooser, whose lambda
    // captures this.
    selvaro::SetArchiveChooser({});
}

// windowShown_ records a complete start; ExitInstance saves the window and bar layout only when it
// is set.
bool CVedrinApp::InitInstance()
{
    const bool started = RunStartup();
    if (started) TraceMessage("Returning TRUE from Initinstance\n");
    windowShown_ = started;
    return started;
}

// Any false return ends the start. The error paths set batchExitCode_ to 1, while the batch,
// link-switch and hand-over exits leave it as BatchCommands or the constructor left it.
bool CVedrinApp::RunStartup()
{
    vizadu::res::InstallProgramResources();
    const std::string programPath = argv_.empty() ? std::string() : argv_[0];
    // Recomputed from argv[0] exactly as the constructor did, because the resources have only just
    // been installed.
    mode_.municipal = IsMunicipalProgramName(programPath);
    // Installed before anything else can fail, with no owner window yet.
    SetUpCrashHandler(mode_, 0);
    OpenTraceFile(0);
    TraceMessage("Starting Vedrin Vizadubilit\xE9 %s\n", VersionTitleOfProgram(mode_.municipal).c_str());
    TraceMessage("AssertCheckVersion() called\n");
    TraceMessage("InitNormalOrNMC() called\n");

    // Parsed again into the member because BatchCommands, OpenFromCommandLine and the hand-over
    // later read its file, base file and flags.
    qmCommandLine_.Parse(commandLine_);
    mode_.qm = qmCommandLine_.IsQMMode();
    vizadu::SetNMC(mode_.municipal);
    vizadu::SetQMMode(mode_.qm);
    const ParsedCommandLine parsed = ParseCommandLine(commandLine_);
    // When the parser removed recognised switches, only the rest is kept, so later tests of an
    // empty command line ignore those switches.
    if (parsed.changed) commandLine_ = parsed.switches.remaining;
    switches_ = parsed.switches;
    // A malformed command line shows the trimmed line and ends the start with exit code 1.
    if (parsed.abort) {
        ui::AfxMessageBox("Command line error\n\n" + TrimmedCommandLine(commandLine_), ui::MB_OK);
        TraceMessage("Aborted after ParseCommandLine()\n");
        batchExitCode_ = 1;
        return false;
    }
    TraceMessage("m_QMCommandLine.QMMode() called\n");

    windowClass_ = WindowClassName(mode_);
    // Only the QM mode takes files from a later start; the other modes let several instances run.
    try {
        // Only QM mode listens for hand-overs; a plat::Error from Listen ends the start with code
        // 1.
        if (mode_.qm) handOver_.Listen(windowClass_);
    } catch (const plat::Error&) {
        TraceMessage("AfxRegisterClass failed\n");  // the runtime folder cannot hold the instance's socket
        batchExitCode_ = 1;
        return false;
    }
    const std::string title = ApplicationTitle(mode_);

    TraceMessage("GetGlobalDefinitions()");
    LoadGlobalDefinitions();
    // Set only after the load, so ExitInstance does not write default settings over a profile that
    // was never read.
    settingsLoaded_ = true;

    // Hand-over is tried only in QM mode, when the command line asks for it and this process is
    // not listening. When the file was handed over, the start ends; when the hand-over failed,
    // this process opens the file itself.
    if (mode_.qm && qmCommandLine_.WantsHandOver() && !handOver_.IsListening() && HandOverToFirstInstance()) {
        TraceMessage("HandleSingleInstance() returned false");
        return false;
    }
    TraceMessage("AfxOleInit() called\n");

    // Outside QM mode, an empty working folder is taken from the machine-wide setup key's
    // "WorkingDir" and saved at once.
    if (!mode_.qm && settings_.workingDir.empty()) {
        settings_.workingDir = ProfileSection(plat::Hive::LocalMachine, "Software\\Corvant\\" + SetupProduct(mode_) + "\\Setup")
                                   .GetString("WorkingDir");
        SaveSettings();
    }
    // A recent-file list of size 0 when the user turned recent files off.
    LoadStdProfileSettings(settings_.useRecentFile ? settings_.maxRecentFile : 0);
    TraceMessage("LoadStdProfileSettings()\n");

    // The frame calls OnStartupComplete when it handles the start-up-complete message.
    mainFrame_ = std::make_unique<CMainFrame>(title, [this] { OnStartupComplete(); });
    // The second argument is true only when HasWineVersionExport-independent IsRunningUnderWine is
    // false and LoadPlotbridge returns a library; a failed toolbar ends the start without an exit
    // code.
    if (!mainFrame_->CreateToolBars(mode_, !IsRunningUnderWine() && LoadPlotbridge() != nullptr)) {
        TraceMessage("Failed to create toolbar\n");
        mainFrame_.reset();
        return false;
    }
    SetMainWnd(mainFrame_.get());
    // A stored bar layout is applied only when LoadBarState finds one; the callback lets it check
    // each bar id against the bars the frame really has.
    if (const std::optional<BarLayout> bars = LoadBarState(plat::Hive::CurrentUser, vapp::ProfileKey(mode_),
                                                           [this](int id) { return mainFrame_->HasControlBar(id); }))
        mainFrame_->ApplyBarLayout(*bars);
    mainFrame_->RestoreWindowPlacement(ReadPlacement(UserSettings()));

    const std::string language = ChooseUILanguage();
    // "FRA" needs no selection; a failed selection is only traced and the start goes on.
    if (language != "FRA" && !mainFrame_->SelectUILanguage(language))
        TraceMessage("SelectUILanguage(%s) failed\n", language.c_str());
    // The backup library receives only the first character of the language code.
    SelvaroSetLang(rc::LoadString(IDS_LANGUAGE_CODE).c_str()[0]);
    mainFrame_->ReloadAccelerators(settings_.useOldAccelerators != 0);
    // Installed again so the handler gets the strings of the language just selected.
    SetUpCrashHandler(mode_, 0);

    CreateDocumentTemplate();
    TraceMessage("new CMultiDocTemplate()\n");
    // A link switch ends the start with false and no exit code of its own.
    if (HasLinkSwitch(SplitCommandTokens(commandLine_))) return false;
    TraceMessage("LoadFrame()\n");

    // A batch job always ends the start; the frame is detached so the rest of the shut-down does
    // not treat it as the main window.
    if (BatchCommands()) {
        TraceMessage("Exiting after BatchCommands()\n");
        SetMainWnd(nullptr);
        return false;
    }

    if (IsClockAfter2037(plat::CurrentTime())) {
        ui::AfxMessageBox(rc::LoadString(IDS_CLOCK_AFTER_2037), ui::MB_OK);
        TraceMessage("Check2037() failed\n");
        batchExitCode_ = 1;
        return false;
    }
    TraceMessage("m_pMainWnd->UpdateWindow()\n");
    // No splash when the flag bit is set or in QM mode; a failed Create drops it, so CloseSplash
    // and PreTranslateMessage then see no splash.
    if ((settings_.specialFlags & kSpecialNoSplash) == 0 && !mode_.qm) {
        // The window model lays out at 96 dots per inch; the peer scales to the screen.
        splash_ = std::make_unique<CSplashWnd>(kSplashLayoutDpi);
        if (!splash_->Create()) splash_.reset();
    }
    // Now the main frame exists, so the crash handler can own its report window.
    SetUpCrashHandler(mode_, reinterpret_cast<std::uintptr_t>(mainFrame_.get()));

    // Run before the files are opened, so relative paths on the command line resolve against the
    // working folder.
    SetWorkingFolder();
    if (!OpenFromCommandLine()) return false;

    TraceMessage("Calling m_pMainWnd->UpdateWindow()\n");
    // The bars are drawn first with the states of their commands, not all enabled until the first idle.
    mainFrame_->OnUpdateFrameBars();
    TraceMessage("m_pMainWnd->UpdateWindow()\n");
    AutoTestPath(settings_);
    TraceMessage("AutoTestPath()\n");
    // With a command line, the same message is posted instead by OpenDocumentFileImpl once a file
    // opens.
    if (commandLine_.empty()) ui::PostMessage(mainFrame_.get(), WM_STARTUP_COMPLETE);

    // The updater starts only outside QM mode, when HasWineVersionExport is false and the
    // no-updater bit is clear.
    if (!mode_.qm && !HasWineVersionExport() && !(settings_.specialFlags & kSpecialNoUpdater)) {
        TraceMessage("Calling StartVedrinUpdater()\n");
        StartVedrinUpdater(rc::LoadString(kStrUpdaterLanguage).c_str());
        TraceMessage("StartVedrinUpdater() successfully called\n");
    }
    TraceMessage("Calling InitializeSelvaro()\n");
    // The backup library gets the frame's address and the help service; its file chooser and the
    // dialog hooks follow, since both use the frame.
    InitializeSelvaro(reinterpret_cast<std::uintptr_t>(mainFrame_.get()), GetHelpService());
    InstallBackupArchiveChooser();
    InstallDialogPreparation();
    TraceMessage("InitializeSelvaro() successfully called\n");
    return true;
}

// True only when a running instance accepted the file; a plat::Error is traced and counts as not
// handed over.
bool CVedrinApp::HandOverToFirstInstance() const
{
    try {
        return HandFileToRunningInstance(windowClass_, qmCommandLine_.GetFile());
    } catch (const plat::Error& e) {
        TraceMessage("Hand-over refused: %s\n", e.what());
        return false;
    }
}

// The user's settings section, read and written for the window placement.
ProfileSection CVedrinApp::UserSettings() const
{
    return ProfileSection(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection);
}

// The settings are loaded first because InitInstallFolders and the accelerator check below read
// them.
void CVedrinApp::LoadGlobalDefinitions()
{
    const ProfileSection profile(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection);
    settings_.Load(profile, mode_.qm);
    defaultTools_ = DefaultTools();
    // Starts from the defaults, then the stored "DefaultTools" string overlays them.
    defaultTools_.Parse(profile.GetString("DefaultTools"));
    // Stored as a signed integer and read back as its 32-bit pattern; SaveSettings writes the
    // reverse.
    debugFlags_.Unpack(static_cast<std::uint32_t>(profile.GetInt("DebugFlags", 0)));
    InitInstallFolders(settings_, mode_, InstallFolders::OfRunningProgram());
    const ProfileSection setup(plat::Hive::LocalMachine, "Software\\Corvant\\" + SetupProduct(mode_) + "\\Setup");
    // The question about the old accelerators is kept only when KeepsAcceleratorQuestion accepts
    // the previously installed version.
    if (!KeepsAcceleratorQuestion(setup.GetString("PreviousVersion"))) settings_.askOldAccelerators = 0;

    SetKeepTrace(settings_.keepLogFile);
    const CAppSettings& s = settings_;
    // Each setting just loaded goes to the trace file, one per line.
    TraceMessage(" m_bMultiInstancce : %d\n", s.allowMultipleInstances);
    TraceMessage(" m_bUseRecentFiles : %d\n", s.useRecentFile);
    TraceMessage(" m_maxrecentfile : %d\n", s.maxRecentFile);
    TraceMessage(" m_bClearPrintExtraits : %d\n", s.autoKillPrintExtr);
    TraceMessage(" m_bClearFilter : %d\n", s.autoKillFilter);
    TraceMessage(" m_bAutosave : %d\n", s.autoSave);
    TraceMessage(" m_dwSaveInterval : %d\n", static_cast<int>(s.autoSaveInterval));
    TraceMessage(" m_centerdlg : %d\n", s.centerDialogs);
    TraceMessage(" m_warnbudget : %d\n", s.warnBudget);
    TraceMessage(" m_bOpenAuto : %d\n", s.autoOpenLast);
    TraceMessage(" m_dontaskbold : %d\n", s.dontAskBold);
    TraceMessage(" m_bUsePatBlt : %d\n", s.usePatBlt);
    TraceMessage(" m_bUseBLACKNESS : %d\n", s.useBlackness);
    TraceMessage(" m_bOldPrintLineMode : %d\n", s.useOldLinePrintMode);
    TraceMessage(" m_useautosavedir : %d\n", s.useAutosaveDir);
    TraceMessage(" m_uselogfile : %d\n", s.useLogFile);
    TraceMessage(" m_windowsmru  : %d\n", s.windowsMru);
    TraceMessage(" m_nocrpfile : %d\n", s.noCrpFile);
    TraceMessage(" m_nocrtildafile : %d\n", s.noTildaFile);
    TraceMessage(" m_archiveauto : %d\n", s.autoArchive);
    TraceMessage(" m_archiveautonb : %d\n", s.autoArchiveNb);
    TraceMessage(" m_archiveautoint : %d\n", s.autoArchiveInt);
    TraceMessage(" m_closeasktwice : %d\n", s.onCloseAskTwice);
}

// Writes the same section LoadGlobalDefinitions read, so a setting round-trips through both.
void CVedrinApp::SaveSettings()
{
    const ProfileSection profile(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection);
    settings_.Save(profile);
    profile.WriteString("DefaultTools", defaultTools_.Format());
    profile.WriteInt("DebugFlags", static_cast<int>(debugFlags_.Pack()));
}

// QM mode reads fixed keys, the user's first and the machine's setup key only when that is empty,
// and keeps at most 100 characters; other modes read "Lang" from the settings section. The result
// is normalised in every case.
std::string CVedrinApp::GetUILanguage() const
{
    std::string stored;
    if (mode_.qm) {
        stored = ProfileSection(plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin Gestion QM\\Settings").GetString("Language");
        if (stored.empty())
            stored = ProfileSection(plat::Hive::LocalMachine, "SOFTWARE\\Corvant\\Vedrin Gestion QM\\Setup").GetString("Language");
        stored = stored.substr(0, 100);
    } else {
        stored = ProfileSection(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection).GetString("Lang");
    }
    return NormaliseLanguageCode(stored);
}

// Order of choice: under HasWineVersionExport the Mac user language limited to the accepted codes;
// otherwise the command-line switch, then the stored language, then the setup language, and "FRA"
// when all are empty.
std::string CVedrinApp::ChooseUILanguage() const
{
    if (HasWineVersionExport()) {
        // The list ends with a null entry.
        static const char* const kAccepted[] = {"FRA", "DEU", "ENG", nullptr};
        return GetMacUserLanguage(kAccepted);
    }
    std::string code = !switches_.language.empty() ? switches_.language : GetUILanguage();
    if (code.empty())
        code = ProfileSection(plat::Hive::LocalMachine, "Software\\Corvant\\" + BaseProfileName(mode_) + "\\Setup")
                   .GetString("SetupLanguage");
    return code.empty() ? "FRA" : code;
}

// Takes effect only if called before CreateDocumentTemplate, which copies the factories.
void CVedrinApp::SetDocumentWindow(FrameFactory frame, ViewFactory view)
{
    frameFactory_ = std::move(frame);
    viewFactory_ = std::move(view);
}

void CVedrinApp::CreateDocumentTemplate()
{
    // Copied so the factory keeps the mode it was built with.
    const ProgramMode mode = mode_;
    ui::DocTemplate::Factories factories;
    // Each new document takes the pending restore note, which std::exchange empties so that only
    // one document receives it, and the pending restore request.
    factories.document = [this, mode] {
        auto document = std::make_unique<VedrinDocument>(mode, [this] { return settings_.workingDir; }, &settings_);
        document->SetRestoreNote(std::exchange(pendingRestoreNote_, {}));
        document->RequestRestore(pendingRestore_);
        // The note is set before the reopen so that the document the factory builds for that open
        // receives it, then cleared.
        document->SetReopenAfterRestore([this](const std::string& path, const std::string& note) {
            pendingRestoreNote_ = note;
            OpenDocumentFileImpl(path);
            pendingRestoreNote_.clear();
        });
        return document;
    };
    factories.frame = frameFactory_ ? frameFactory_ : [] { return std::make_unique<ui::MDIChildWnd>(); };
    factories.view = viewFactory_ ? viewFactory_ : [] { return std::make_unique<EmptyDocumentView>(); };
    // Drops the extension's first character, so ".x" becomes "x".
    std::string extension = FileExtension(mode_).substr(1);
    auto docTemplate = std::make_unique<ui::DocTemplate>(DocumentTemplateId(mode_), extension, "Vizadu", factories);
    // While a document is open the main window shows the document menu, in the language in use.
    const rc::ModulePtr current = rc::CurrentModule();
    // Prefers the current module when it holds the document menu, else the program module; with no
    // menu in either, no menu is set.
    const rc::ModulePtr module = current && current->FindMenu(kDocumentMenuId) != nullptr ? current : rc::ProgramModule();
    if (module && module->FindMenu(kDocumentMenuId) != nullptr) docTemplate->SetMenu(ui::LoadMenu(*module, kDocumentMenuId));
    AddDocTemplate(std::move(docTemplate));
}

// Returns true whenever a batch job ran, whether it succeeded or not; the outcome is only in
// batchExitCode_.
bool CVedrinApp::BatchCommands()
{
    if (switches_.descriptionFile) {
        // The file named on the command line is opened, its description file written, and the program
        // ends: 0 when the description file was written, 1 otherwise.
        auto* doc = dynamic_cast<VedrinDocument*>(OpenDocumentFileImpl(switches_.remaining));
        const bool written = doc != nullptr && doc->WriteDescriptionFile();
        TraceMessage(doc == nullptr ? "BatchCommands: %s could not be opened\n"
                     : written      ? "BatchCommands: description file of %s written\n"
                                    : "BatchCommands: no description file for %s\n",
                     switches_.remaining.c_str());
        batchExitCode_ = written ? 0 : 1;
        return true;
    }
    // Needs QM mode, a base file, and no new-year request; otherwise start-up continues normally.
    if (!(mode_.qm && !qmCommandLine_.GetBaseFile().empty() && !qmCommandLine_.IsNewYear())) return false;
    // The base file's books become the next year's, written under the file of the command line; the
    // program ends: 0 when the new file was written, 1 otherwise.
    auto* base = dynamic_cast<VedrinDocument*>(OpenDocumentFileImpl(qmCommandLine_.GetBaseFile()));
    if (base == nullptr) TraceMessage("BatchCommands: %s could not be opened\n", qmCommandLine_.GetBaseFile().c_str());
    batchExitCode_ = base != nullptr && MakeQmNewYearFile(*base, qmCommandLine_.GetFile()) ? 0 : 1;
    return true;
}

// QM mode always works in the documents folder, with a trailing slash.
void CVedrinApp::SetWorkingFolder()
{
    if (mode_.qm) settings_.workingDir = plat::DocumentsFolder().string() + "/";
    TraceMessage("SetCurrentDirectory(\"%s\")\n", settings_.workingDir.c_str());
    std::error_code error;
    std::filesystem::current_path(plat::PathFromAnsi(settings_.workingDir), error);
    if (error) {
        TraceMessage("SetCurrentDirectory() failed, error = %d\n", error.value());
        // A missing folder is just cleared for this session. An unreachable share asks the user:
        // yes keeps it in savedWorkingDir_ for ExitInstance to restore, no erases it from the
        // profile at once. Other errors keep the value. After either share answer, the install
        // folders are worked out again.
        switch (ClassifyWorkingFolderError(error.value())) {
        case WorkingFolderProblem::kMissing: settings_.workingDir.clear(); break;
        case WorkingFolderProblem::kNetworkUnreachable: {
            std::string question = rc::LoadString(IDS_NETWORK_FOLDER_UNREACHABLE);
            if (const std::size_t at = question.find("%s"); at != std::string::npos)
                question.replace(at, 2, settings_.workingDir);
            if (ui::AfxMessageBox(question, ui::MB_YESNO) == ui::IDYES) {
                savedWorkingDir_ = settings_.workingDir;  // kept for later sessions, written back at exit
                settings_.workingDir.clear();
            } else {
                settings_.workingDir.clear();
                ProfileSection(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection)
                    .WriteString("WorkingDir", "");
            }
            InitInstallFolders(settings_, mode_, InstallFolders::OfRunningProgram());
            break;
        }
        case WorkingFolderProblem::kOther: break;
        }
    }
    TraceMessage("SetCurrentDirectory() succeeded\n");
}

// The last file reopens only when there is no command line, auto-open is on and the file is
// readable.
bool CVedrinApp::OpenFromCommandLine()
{
    const std::string lastFile = GetLastFilename();
    if (commandLine_.empty() && !lastFile.empty() && settings_.autoOpenLast &&
        ::access(plat::PathFromAnsi(lastFile).c_str(), R_OK) == 0) {
        SetLastFilename("");  // a file that makes the program fail is not opened again at the next start
        TraceMessage("OpenDocumentFile(\"%s\")\n", lastFile.c_str());
        OpenDocumentFileImpl(lastFile);
        // Written back only after the open returned, so a crash during the open leaves the name
        // empty.
        SetLastFilename(lastFile);
    }
    TraceMessage("Commandline processing succeeded\n");
    if (mode_.qm) {
        if (qmCommandLine_.IsNewYear()) {
            TraceMessage("Exiting after QMNew()\n");
            batchExitCode_ = 1;  // making the new year's file is not part of this build
            return false;
        }
        // In QM mode the command line's file must open, or the start ends with code 1.
        if (OpenDocumentFileImpl(qmCommandLine_.GetFile()) == nullptr) {
            TraceMessage("OpenDocumentFile() in QM mode failed\n");
            batchExitCode_ = 1;
            return false;
        }
        return true;
    }
    if (commandLine_.empty()) return true;
    // Parsed from argv filtered by ShellArguments, not from commandLine_, so language and
    // "/createcrp" switches never reach the shell parser.
    const ui::CommandLineInfo info = ui::ParseCommandLine(plat::JoinCommandLine(ShellArguments(argv_)));
    TraceMessage("ParseCommandLine() succeededed\n");
    TraceMessage("Calling ProcessShellCommand()\n");
    // A plain file open goes through OpenDocumentFileImpl so it posts start-up complete; other
    // shell commands use the base handling.
    const bool processed = info.shellCommand == ui::CommandLineInfo::Shell::FileOpen
                               ? OpenDocumentFileImpl(info.fileName) != nullptr
                               : ProcessShellCommand(info);
    if (!processed) {
        TraceMessage("Calling ProcessShellCommand() failed\n");
        batchExitCode_ = 1;
        return false;
    }
    return true;
}

// Posts start-up complete after every successful open while a frame exists, not only the first;
// failures post nothing.
ui::Document* CVedrinApp::OpenDocumentFileImpl(const std::string& path)
{
    ui::Document* doc = OpenDocumentFile(path);
    TraceTimedMessage("OpenDocumentFile: %s\n", path.c_str());
    if (doc != nullptr && mainFrame_) ui::PostMessage(mainFrame_.get(), WM_STARTUP_COMPLETE);
    return doc;
}

// One shared configuration serves both hooks. centerDialogs is copied now, so a later change of
// the setting does not reach it.
void CVedrinApp::InstallDialogPreparation()
{
    auto how = std::make_shared<DialogPreparation>();
    how->centerDialogs = settings_.centerDialogs != 0;
    how->placeNearClient = [this](ui::Dialog& dialog) {
        if (mainFrame_) mainFrame_->PlaceWindowNearClient(dialog);
    };
    how->hasHelpTopic = [this](int helpId) { return GetHelpService()->HasTopic(rc::LoadString(kStrUpdaterLanguage), helpId, 1); };
    how->programName = [this] { return GetProgramName(); };
    how->dismissSplash = [this](bool shorten) { CloseSplash(shorten, false); };
    // Dialogs built without a resource number have no help page of their own.
    ui::SetDialogPreparer([how](ui::Dialog& dialog) { PrepareDialog(dialog, dialog.Template().id != 0 ? dialog.Template().id : -1, *how); });
    ui::SetMessageBoxFilter([how](ui::MessageBoxRequest& request) { PrepareMessageBox(request, *how); });
}

void CVedrinApp::InstallBackupArchiveChooser()
{
    // The backup library asks where an archive goes, or which one to restore, through the program's
    // file dialogs.
    const std::string extension = mode_.municipal ? "nk1" : "ck1";
    // Saving proposes the folder and file name of the offered path; opening takes the offered path
    // itself as the folder and requires the file to exist. A cancelled or empty choice returns an
    // empty string.
    selvaro::SetArchiveChooser([this, extension](bool save, const std::string& proposed) {
        ui::FileDialogRequest request;
        request.save = save;
        request.filter = GetProgramName() + " (*." + extension + ")|*." + extension;
        request.defaultExtension = extension;
        const std::filesystem::path offered = plat::PathFromAnsi(proposed);
        request.folder = (save ? offered.parent_path() : offered).string();
        if (save) request.fileName = offered.filename().string();
        request.mustExist = !save;
        request.overwritePrompt = save;
        const auto chosen = ui::CurrentServices().ChooseFile(mainFrame_.get(), request);
        return chosen && !chosen->paths.empty() ? chosen->paths.front() : std::string();
    });
}

// Shows an error instead of the topic when the help file is missing; std::filesystem::exists with
// an error code also returns false when the check itself fails.
void CVedrinApp::WinHelp(int helpId, int helpCommand)
{
    Windows::HelpService* help = GetHelpService();
    std::error_code error;
    if (!std::filesystem::exists(plat::PathFromAnsi(help->GetHelpFilePath()), error)) {
        ui::AfxMessageBox(rc::LoadString(IDS_HELP_FAILED), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    help->ShowTopic(helpId, helpCommand, {});
}

// Created on first use and kept for the application's life.
Windows::HelpService* CVedrinApp::GetHelpService()
{
    if (!helpService_)
        helpService_ = std::make_unique<Windows::HelpService>(rc::LoadString(kStrUpdaterLanguage),
                                                              &Windows::GetHelpTopicTable(), std::string());
    return helpService_.get();
}

std::string CVedrinApp::GetProgramName() const { return rc::LoadString(ProgramNameId(mode_)); }

// Example: a day in year Y gives the document name, a space, Y, and the program's file extension.
std::string CVedrinApp::GetDefaultFileName(std::int32_t day) const
{
    return GetDocumentName() + " " + std::to_string(vizui::DayToYear(day)) + FileExtension(mode_);
}

// The first two characters of the language code, with ASCII capitals lowered: "FRA" gives "fr".
std::string CVedrinApp::GetLanguagePrefix() const
{
    std::string prefix = rc::LoadString(IDS_LANGUAGE_CODE).substr(0, 2);
    for (char& c : prefix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return prefix;
}

std::string CVedrinApp::GetLastFilename() const
{
    return ProfileSection(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection).GetString("LastFilename");
}

void CVedrinApp::SetLastFilename(const std::string& path) const
{
    ProfileSection(plat::Hive::CurrentUser, vapp::ProfileKey(mode_) + "\\" + kSettingsSection).WriteString("LastFilename", path);
}

// Under HasWineVersionExport the old accelerators are also turned off; the question is cleared in
// every case.
void CVedrinApp::ClearAcceleratorQuestion()
{
    if (HasWineVersionExport()) settings_.useOldAccelerators = 0;
    settings_.askOldAccelerators = 0;
}

// Hand-overs are polled only on the first idle pass and drained completely, each file opened like
// any other.
bool CVedrinApp::OnIdle(long count)
{
    if (count == 0 && handOver_.IsListening()) {
        // A later QM start handed its file over: open it here as the user's own open would.
        while (const std::optional<std::string> file = handOver_.Poll()) {
            TraceMessage("Hand-over: %s\n", file->c_str());
            OpenDocumentFileImpl(*file);
        }
    }
    // The base idle work runs before the autosave and change-log flushes, which also run only on
    // the first pass.
    const bool more = ui::WinApp::OnIdle(count);
    if (count == 0) {
        idleWork_.Run(settings_.autoSave != 0, settings_.autoSaveInterval);
        for (const auto& docTemplate : GetDocManager().Templates())
            for (const auto& document : docTemplate->Documents())
                if (auto* books = dynamic_cast<VedrinDocument*>(document.get())) books->FlushChangeLog();
    }
    return more;
}

void CVedrinApp::AutoSaveAll()
{
    // Collected first: an autosave must not disturb the walk over the open documents.
    std::vector<AutoSavingDocument*> documents;
    for (const auto& docTemplate : GetDocManager().Templates())
        for (const auto& document : docTemplate->Documents())
            if (auto* saving = dynamic_cast<AutoSavingDocument*>(document.get())) documents.push_back(saving);
    for (AutoSavingDocument* document : documents) document->AutoSave();
}

// Destroying wins over dismissing; a dismissal is ignored once start-up is complete, and the
// no-splash bit makes the call do nothing.
void CVedrinApp::CloseSplash(bool shorten, bool destroy)
{
    if ((settings_.specialFlags & kSpecialNoSplash) != 0 || !splash_) return;
    if (destroy)
        splash_->Destroy();
    else if (startupPhase_)
        splash_->Dismiss(shorten);
}

bool CVedrinApp::PreTranslateMessage(const ui::InputMessage& input)
{
    // The splash sees every input message before the normal translation.
    if (splash_) splash_->FilterInput(input.message);
    return ui::WinApp::PreTranslateMessage(input);
}

void CVedrinApp::OnStartupComplete()
{
    // Later dismissals of the splash now do nothing.
    startupPhase_ = false;
    ClearAcceleratorQuestion();
    if (mainFrame_) mainFrame_->ReloadAccelerators(settings_.useOldAccelerators != 0);
#ifdef VEDRIN32_TEST_HOOKS
    CrashWhenTestAsks();
#endif
    // The exit goes through the normal exit command, so it takes the same path as the user's own
    // exit.
    const char* exitAfterStart = std::getenv(kExitAfterStartVariable);
    if (exitAfterStart != nullptr && *exitAfterStart != '\0' && mainFrame_)
        ui::PostMessage(mainFrame_.get(), ui::WM_COMMAND, ui::ID_APP_EXIT);
}

// Shut-down order: the splash and backup library go first, the layout is saved from the frame
// before the documents close and the frame is destroyed, the working folder is restored before the
// settings are saved, and the trace file closes last.
int CVedrinApp::ExitInstance()
{
    CloseSplash(false, true);
    UnInitializeSelvaro();
    TraceMessage("ExitInstance()\n");
    handOver_.Stop();
    // The layout is kept only from a window the user saw: a batch run or a refused start keeps the last one.
    if (windowShown_ && mainFrame_) {
        WritePlacement(UserSettings(), mainFrame_->CurrentLayout());
        SaveBarState(plat::Hive::CurrentUser, vapp::ProfileKey(mode_), mainFrame_->CurrentBarLayout());
    }
    GetDocManager().CloseAllDocuments();
    SetMainWnd(nullptr);
    mainFrame_.reset();
    // Puts back the unreachable share the user chose to keep, so SaveSettings writes it for later
    // sessions.
    if (!savedWorkingDir_.empty()) settings_.workingDir = savedWorkingDir_;
    // A start that ended before the settings were read must not put defaults over the user's profile.
    if (settingsLoaded_) SaveSettings();
    TraceMessage("End ExitInstance()\n");
    const int code = ui::WinApp::ExitInstance();
    CloseTraceFile();
    // A non-zero batch exit code wins over the base class's code.
    return batchExitCode_ != 0 ? batchExitCode_ : code;
}

}  // namespace vapp
