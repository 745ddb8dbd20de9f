// The application object: start-up and exit (InitInstance, ExitInstance), the loop that hands out
// input and posted messages and runs the idle pass (OnIdle with its counter) when nothing waits,
// message pre-translation, the document manager and the recent-file list, the command line parsed
// into a shell command, and the last stop of the command route.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rc/styles.h"
#include "platform/ui/command.h"
#include "platform/ui/document.h"
#include "platform/ui/input.h"
#include "platform/ui/recent_files.h"

namespace ui {

class FrameWnd;
class MDIFrameWnd;

constexpr int ID_FILE_NEW = rc::ID_FILE_NEW;
constexpr int ID_FILE_OPEN = rc::ID_FILE_OPEN;
constexpr int ID_FILE_CLOSE = rc::ID_FILE_CLOSE;
constexpr int ID_FILE_PRINT = rc::ID_FILE_PRINT;
constexpr int ID_FILE_PRINT_DIRECT = 57608;  // 57606 is the printer set-up
constexpr int ID_APP_EXIT = 57665;

// The shell command of a command line.
struct CommandLineInfo {
    enum class Shell { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };
    Shell shellCommand = Shell::FileNew;
    std::string fileName;    // the document to open or print
    std::string printerName; // /pt: the printer
    bool showSplash = true;  // false with /nologo
};

// Parses a whole command line (program name first) by the Windows splitting rules: "/p file" prints,
// "/pt file printer" prints to a printer, "/n" starts with nothing, "/nologo" drops the splash, a lone
// argument opens it. Only these flags are flags: another argument starting with "/" is a path.
CommandLineInfo ParseCommandLine(std::string_view commandLine);

class WinApp : public CmdTarget {
public:
    // `profileKey`: the registry path of the program's settings under HKEY_CURRENT_USER.
    explicit WinApp(std::string profileKey);
    ~WinApp() override;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance();
    // One idle step; `count` counts the steps since the last message. Answers whether more idle work
    // is wanted. The base updates the main frame's bars at count 0.
    virtual bool OnIdle(long count);
    // Sees every input message before its window; true when taken. The base offers it to the main
    // frame's accelerators.
    virtual bool PreTranslateMessage(const InputMessage& input);

    // The loop: InitInstance, then messages and idle until Quit, then ExitInstance's code.
    int Run();
    // One turn: serves cross-thread calls, delivers one input message or the posted messages; when
    // nothing was waiting, runs the idle pass. Answers whether a message was delivered.
    bool PumpOne();
    // Runs OnIdle(0), OnIdle(1) ... while it asks for more; answers the steps run.
    int RunIdle();
    // Update-UI only, callable from code.
    void RunFrameworkIdle();
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }

    // Delivers one input message: the application, the frames' accelerators, then the target window.
    void DispatchInput(const InputMessage& input);

    FrameWnd* GetMainWnd() const { return mainWnd_; }
    void SetMainWnd(FrameWnd* frame) { mainWnd_ = frame; }
    MDIFrameWnd* GetMDIFrame() const;

    DocManager& GetDocManager() { return docManager_; }
    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    RecentFileList& RecentFiles() { return recent_; }
    // Adds to the recent-file list and writes it to the profile.
    void AddToRecentFileList(const std::string& path);
    void LoadStdProfileSettings(int recentCount = 4);
    const std::string& ProfileKey() const { return profileKey_; }

    // New, open, close, open-recent and exit; a recent file that cannot be opened leaves the list.
    Document* OpenDocumentFile(const std::string& path);
    // Runs the shell command of a parsed command line; false when it failed.
    bool ProcessShellCommand(const CommandLineInfo& info);

private:
    std::string profileKey_;
    FrameWnd* mainWnd_ = nullptr;
    DocManager docManager_;
    RecentFileList recent_;
    bool quit_ = false;
    int exitCode_ = 0;
};

// The application object, null when there is none.
WinApp* AfxGetApp();

// From any thread: runs SendMessageToDescendants of the main window on the UI thread and waits.
// Nothing is sent when there is no main window.
void SendToMainWindowDescendants(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace ui
