/*
 * Implements the application object: one global pointer to the current WinApp, parsing of a
 * command line into a shell command, the message loop, and the application's own handlers for new,
 * open, close, recent files and exit. The constructor registers the object as the global app,
 * calls SetUiThread and fills its own command table. Run calls InitInstance, then repeats PumpOne,
 * one idle pass and a bounded wait until Quit sets quit_, and finally returns ExitInstance. A
 * successful open through OpenDocumentFile or the open command adds the path to the recent list
 * and writes that list to the registry under profileKey_; a failed OpenDocumentFile removes the
 * path again.
 */
#include "platform/ui/application.h"

#include <algorithm>
#include <cctype>

#include "platform/base/cmdline.h"
#include "platform/base/registry.h"
#include "platform/ui/frame.h"
#include "platform/ui/services.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/view.h"

namespace ui {

namespace {
// Set by the constructor, cleared by the destructor only while it still points at that object, and
// read by AfxGetApp.
WinApp* g_app = nullptr;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps std::tolower defined for cp1252 bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "/p" or "-p" for a known flag name; nullopt for anything else.
std::optional<std::string> FlagName(const std::string& arg) {
    // At least one character must follow the prefix, so a lone "/" or "-" is kept as a parameter.
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return std::nullopt;
    std::string name = Lower(arg.substr(1));
    // The names match case-insensitively, so "/NoLogo" is a flag, while "/x" stays a parameter and
    // can be a path.
    if (name == "p" || name == "pt" || name == "n" || name == "nologo") return name;
    return std::nullopt;
}
}  // namespace

CommandLineInfo ParseCommandLine(std::string_view commandLine) {
    CommandLineInfo info;
    const std::vector<std::string> argv = plat::SplitCommandLine(commandLine);
    std::vector<std::string> params;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        if (const auto flag = FlagName(argv[i])) {
            // Flags may repeat, and the last of /p, /pt and /n wins: "/p /n doc" ends as
            // FileNothing with fileName "doc".
            if (*flag == "p") info.shellCommand = CommandLineInfo::Shell::FilePrint;
            if (*flag == "pt") info.shellCommand = CommandLineInfo::Shell::FilePrintTo;
            if (*flag == "n") info.shellCommand = CommandLineInfo::Shell::FileNothing;
            if (*flag == "nologo") info.showSplash = false;
            continue;
        }
        params.push_back(argv[i]);
    }
    // Only the first parameter is the file and the second is the printer only with /pt; any
    // further parameters are ignored.
    if (!params.empty()) info.fileName = params[0];
    if (info.shellCommand == CommandLineInfo::Shell::FilePrintTo && params.size() > 1) info.printerName = params[1];
    // The default FileNew turns into FileOpen when a file is given ("app doc.txt" opens doc.txt),
    // but "/n doc.txt" stays FileNothing.
    if (info.shellCommand == CommandLineInfo::Shell::FileNew && !info.fileName.empty())
        info.shellCommand = CommandLineInfo::Shell::FileOpen;
    // Printing needs a file; without one the flag is dropped.
    if ((info.shellCommand == CommandLineInfo::Shell::FilePrint ||
         info.shellCommand == CommandLineInfo::Shell::FilePrintTo) && info.fileName.empty())
        info.shellCommand = CommandLineInfo::Shell::FileNew;
    return info;
}

WinApp::WinApp(std::string profileKey) : profileKey_(std::move(profileKey)) {
    g_app = this;
    SetUiThread();
    OnCommand(ID_FILE_NEW, [this] {
        // New and open do nothing unless the main window is an MDI frame.
        if (MDIFrameWnd* f = GetMDIFrame()) docManager_.OnFileNew(*f);
    });
    OnCommand(ID_FILE_OPEN, [this] {
        if (MDIFrameWnd* f = GetMDIFrame()) {
            // Only a document that actually opened enters the recent list.
            if (Document* doc = docManager_.OnFileOpen(*f)) AddToRecentFileList(doc->GetPathName());
        }
    });
    OnCommand(ID_FILE_CLOSE, [this] {
        MDIFrameWnd* f = GetMDIFrame();
        Document* doc = f != nullptr ? f->GetActiveFrame()->GetActiveDocument() : nullptr;
        // The document closes only when SaveModified answers true.
        if (doc != nullptr && doc->SaveModified()) doc->GetDocTemplate()->CloseDocument(*doc);
    });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](int id) {
        // The id's offset from the first recent-file id picks the path, so FILE1+2 opens the third
        // entry; ids past the list's length do nothing.
        const int index = id - ID_FILE_MRU_FILE1;
        if (index >= static_cast<int>(recent_.Paths().size())) return;
        OpenDocumentFile(recent_.Paths()[static_cast<std::size_t>(index)]);
    });
    OnCommand(ID_APP_EXIT, [this] {
        // The loop is asked to stop only when SaveAllModified answers true.
        if (docManager_.SaveAllModified()) Quit(0);
    });
}

WinApp::~WinApp() {
    // The check keeps a newer object registered when an older one is destroyed after it.
    if (g_app == this) g_app = nullptr;
}

WinApp* AfxGetApp() { return g_app; }

int WinApp::ExitInstance() { return exitCode_; }

bool WinApp::OnIdle(long count) {
    // Only the first idle step does framework work; answering false at count 1 ends RunIdle after
    // two calls.
    if (count == 0) {
        RunFrameworkIdle();
        return true;
    }
    return false;
}

void WinApp::RunFrameworkIdle() {
    if (mainWnd_ != nullptr) mainWnd_->OnUpdateFrameBars();
}

bool WinApp::PreTranslateMessage(const InputMessage& input) {
    // Without a main window nothing is taken, so the message goes on to its target.
    return mainWnd_ != nullptr && mainWnd_->PreTranslateMessage(input);
}

void WinApp::DispatchInput(const InputMessage& input) {
    // The modifier state is set before pre-translation, so accelerators and handlers see this
    // message's keys.
    SetCurrentKeyState(input.modifiers);
    if (PreTranslateMessage(input)) return;
    Window* target = input.target;
    const bool mouse = input.message >= WM_MOUSEMOVE && input.message <= WM_MOUSEWHEEL;
    // While a window holds the capture, every mouse message except the wheel goes to it; the wheel
    // stays with its original target.
    if (mouse && input.message != WM_MOUSEWHEEL && GetCapture() != nullptr) target = GetCapture();
    // LPARAM is the address of `input`, which is valid only during this call.
    if (target != nullptr) target->SendMessage(input.message, static_cast<WPARAM>(input.key), reinterpret_cast<LPARAM>(&input));
}

bool WinApp::PumpOne() {
    ServeUiCalls();
    // At most one input message is handled per turn; posted messages are pumped only when no input
    // was waiting.
    if (std::optional<InputMessage> input = TakeInput()) {
        DispatchInput(*input);
        return true;
    }
    return PumpMessages() > 0;
}

int WinApp::RunIdle() {
    long count = 0;
    while (!quit_ && PendingInputCount() == 0 && PendingMessageCount() == 0 && OnIdle(count)) ++count;
    // With the base OnIdle: OnIdle(0) answers true, OnIdle(1) answers false, so count ends at 1
    // and 2 is returned.
    return static_cast<int>(count + 1);
}

int WinApp::Run() {
    if (!InitInstance()) return ExitInstance();
    // The flag allows one idle pass per burst of messages; after that pass the loop waits instead
    // of spinning.
    bool idle = true;
    while (!quit_) {
        if (PumpOne()) {
            idle = true;
            continue;
        }
        if (idle) {
            RunIdle();
            idle = false;
            continue;
        }
        // Serves cross-thread calls while it waits, waking on quit or pending work, and gives up
        // after 100 ms to check again.
        WaitServing([this] { return quit_ || PendingInputCount() > 0 || PendingMessageCount() > 0; },
                    std::chrono::milliseconds(100));
    }
    return ExitInstance();
}

void WinApp::Quit(int exitCode) {
    // The flag and code are stored before the wake, so the woken loop sees them.
    quit_ = true;
    exitCode_ = exitCode;
    WakeUiThread();
}

// Null when there is no main window or it is not an MDI frame.
MDIFrameWnd* WinApp::GetMDIFrame() const { return dynamic_cast<MDIFrameWnd*>(mainWnd_); }

void WinApp::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    docManager_.AddDocTemplate(std::move(docTemplate));
}

void WinApp::AddToRecentFileList(const std::string& path) {
    recent_.Add(path);
    // Create is used for writing so that the key exists; reading in LoadStdProfileSettings uses
    // Open.
    recent_.WriteList(plat::Registry::Create(plat::Hive::CurrentUser, profileKey_));
}

void WinApp::LoadStdProfileSettings(int recentCount) {
    // The list is replaced with one of the new capacity before the stored entries are read into
    // it.
    recent_ = RecentFileList(recentCount);
    recent_.ReadList(plat::Registry::Open(plat::Hive::CurrentUser, profileKey_));
}

Document* WinApp::OpenDocumentFile(const std::string& path) {
    MDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr) return nullptr;
    Document* doc = docManager_.OpenDocumentFile(*frame, path);
    if (doc != nullptr) {
        AddToRecentFileList(path);
        return doc;
    }
    // A file that no longer opens leaves the recent list.
    const auto& paths = recent_.Paths();
    // The list is written back only when the path was actually in it.
    if (auto it = std::find(paths.begin(), paths.end(), path); it != paths.end()) {
        recent_.Remove(static_cast<int>(it - paths.begin()));
        recent_.WriteList(plat::Registry::Create(plat::Hive::CurrentUser, profileKey_));
    }
    return nullptr;
}

bool WinApp::ProcessShellCommand(const CommandLineInfo& info) {
    MDIFrameWnd* frame = GetMDIFrame();
    switch (info.shellCommand) {
        case CommandLineInfo::Shell::FileNothing: return true;
        case CommandLineInfo::Shell::FileNew: return frame != nullptr && docManager_.OnFileNew(*frame) != nullptr;
        case CommandLineInfo::Shell::FileOpen: return OpenDocumentFile(info.fileName) != nullptr;
        case CommandLineInfo::Shell::FilePrint:
        case CommandLineInfo::Shell::FilePrintTo: {
            // Printing opens the file without adding it to the recent list and closes it again
            // whether or not the print ran; the answer is the print result.
            Document* doc = frame != nullptr ? docManager_.OpenDocumentFile(*frame, info.fileName) : nullptr;
            if (doc == nullptr) return false;
            const bool printed = frame->OnCommand(ID_FILE_PRINT_DIRECT);
            doc->GetDocTemplate()->CloseDocument(*doc);
            return printed;
        }
    }
    // Reached only for a value outside the enumerators.
    return false;
}

void SendToMainWindowDescendants(unsigned message, WPARAM wParam, LPARAM lParam) {
    // Captures by value because it runs later on the UI thread; the app and main window are
    // checked there.
    InvokeOnUiThread([=] {
        if (WinApp* app = AfxGetApp(); app != nullptr && app->GetMainWnd() != nullptr)
            app->GetMainWnd()->SendMessageToDescendants(message, wParam, lParam);
    });
}

}  // namespace ui
