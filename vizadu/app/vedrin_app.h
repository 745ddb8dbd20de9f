// The application object of the accounting program: the start-up sequence (mode, switches, settings,
// single instance of the QM mode, interface language, document template, batch commands, working
// folder, the file to open), the idle work that takes files handed over by a later QM start, and the
// shut-down that writes the settings back. Every step leaves its line in the run's trace file.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/frame.h"
#include "platform/ui/view.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/splash_window.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/app/command_line.h"
#include "vizadu/app/idle_work.h"
#include "vizadu/app/program_mode.h"
#include "vizadu/app/qm_hand_over.h"

namespace Windows {
class HelpService;
}

namespace vapp {

class CMainFrame;

// True when the clock's date (UTC) lies after 31 December 2037, or cannot be read as a date.
bool IsClockAfter2037(std::time_t now);

// Why the working folder could not be made current: it is gone, it lies on a network that cannot be
// reached now (the user is asked whether to keep it), or another reason (nothing more is done).
enum class WorkingFolderProblem { kMissing, kNetworkUnreachable, kOther };
WorkingFolderProblem ClassifyWorkingFolderError(int errorNumber);

// The mode that the program's path and its command line choose.
ProgramMode ChooseProgramMode(const std::string& programPath, const std::string& commandLine);

class CVedrinApp : public ui::WinApp {
public:
    // argv as the process received it; the command line is its arguments joined back into one text.
    explicit CVedrinApp(std::vector<std::string> argv);
    ~CVedrinApp() override;

    // The window of an open file, which the program's entry point gives before the start: its child
    // frame and its view. Without them a file gets a plain child frame and an empty page.
    using FrameFactory = std::function<std::unique_ptr<ui::MDIChildWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<ui::View>()>;
    void SetDocumentWindow(FrameFactory frame, ViewFactory view);

    bool InitInstance() override;
    int ExitInstance() override;
    // A key or mouse button during the splash starts its fade, and goes on to its target.
    bool PreTranslateMessage(const ui::InputMessage& input) override;
    bool OnIdle(long count) override;
    // Gives every open document that can autosave its autosave (a remote session's end asks too).
    void AutoSaveAll();

    ProgramMode Mode() const { return mode_; }
    bool IsNMC() const { return mode_.municipal; }
    bool IsQMMode() const { return mode_.qm; }
    CAppSettings& Settings() { return settings_; }
    const CQMCommandLine& QMCommandLine() const { return qmCommandLine_; }
    // Writes the settings record, "DefaultTools" and "DebugFlags" to the profile.
    void SaveSettings();
    // The section "Settings" of the mode's profile.
    ProfileSection UserSettings() const;
    // Opens through the document manager (or activates the file when it is open already); null when
    // it could not be opened.
    ui::Document* OpenDocumentFileImpl(const std::string& path);
    Windows::HelpService* GetHelpService();
    // Shows the help topic through the help pages beside the program; 61703 when there are none.
    void WinHelp(int helpId, int helpCommand);
    // "Ouvrir SOS...": the Open SOS dialog, then the file chosen opens with the restore of a copy.
    void OnOpenSos();
    // "Restituer...": a backup archive the user picks is restored into the working folder and opened.
    void OnRestore();
    // "Dépannage technique".
    void OnTroubleshooting();
    // The lost files of the folders the user picks; the chosen one is restored, then opened.
    void RecoverLostFiles();
    // Opens the file with the restore request; a file already open is refused with 46000.
    void OpenWithRestore(const std::string& path, VedrinDocument::RestoreRequest request);
    // The splash window while the start-up phase lasts: a dialog starts its fade (shorten clear), a
    // message box cuts its display short; destroy ends it at once.
    void CloseSplash(bool shorten, bool destroy);
    // Every dialog's and message box's common start (placement, Help button, caption, trace).
    void InstallDialogPreparation();
    // The file dialogs through which the backup library asks for its archives.
    void InstallBackupArchiveChooser();

    // Names of the mode: the program's name, the name of new documents, and the default file name of
    // a new file of the day's year ("Vizadu 2026.vdq").
    std::string GetProgramName() const;
    std::string GetDocumentName() const { return "Vizadu"; }
    std::string GetDefaultFileName(std::int32_t day) const;
    // "fr", "de" or "en": the interface language's first two letters.
    std::string GetLanguagePrefix() const;
    // The file reopened at the next start ("LastFilename" of the profile).
    std::string GetLastFilename() const;
    void SetLastFilename(const std::string& path) const;
    // Start-up is complete: the question on the key assignment is not asked again (under Wine the old
    // assignment is switched off too).
    void ClearAcceleratorQuestion();

private:
    bool RunStartup();
    // True when a running QM instance took the file.
    bool HandOverToFirstInstance() const;
    void LoadGlobalDefinitions();
    std::string ChooseUILanguage() const;
    std::string GetUILanguage() const;
    void CreateDocumentTemplate();
    // 0 when no batch command was given; else 1 after the batch ran (its exit code in batchExitCode_).
    bool BatchCommands();
    void SetWorkingFolder();
    bool OpenFromCommandLine();
    void OnStartupComplete();

    std::vector<std::string> argv_;
    std::string commandLine_;  // the arguments as one text, replaced by what the switches leave
    ProgramMode mode_;
    CQMCommandLine qmCommandLine_;
    CommandLineSwitches switches_;
    std::string windowClass_;
    QmHandOver handOver_;
    CIdleWork idleWork_{[this] { AutoSaveAll(); }};
    CAppSettings settings_;
    std::string pendingRestoreNote_;  // for the change log of the file a restore opens
    std::unique_ptr<CSplashWnd> splash_;
    bool startupPhase_ = true;        // until the start-up is complete
    VedrinDocument::RestoreRequest pendingRestore_ = VedrinDocument::RestoreRequest::kNone;
    DefaultTools defaultTools_;
    DebugFlags debugFlags_;
    std::string savedWorkingDir_;
    std::unique_ptr<CMainFrame> mainFrame_;
    FrameFactory frameFactory_;
    ViewFactory viewFactory_;
    std::unique_ptr<Windows::HelpService> helpService_;
    int batchExitCode_ = 0;
    bool settingsLoaded_ = false;  // only settings that were read are written back
    bool windowShown_ = false;     // start-up completed and showed the main window
};

}  // namespace vapp
