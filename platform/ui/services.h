// What the windows ask of the desktop: message boxes, file, folder, colour and font choosers, and the
// strings of the current resource module. The Qt peer implements the services on screen; tests put in
// ScriptedServices, which answers from a script and records every request.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace ui {

class Window;

// The work area (the screen less the desktop's panels) of the monitor nearest to a rectangle in
// screen pixels; none while no screen is known (no peer installed, tests without a screen).
std::optional<Rect> WorkAreaNearest(const Rect& rect);
// The peer answers the work area; null removes it.
void SetWorkAreaProvider(std::function<Rect(const Rect&)> provider);

// Message box types (MB_*), as the answers use IDOK..IDNO.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_DEFMASK = 0x0F00;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;

struct MessageBoxRequest {
    std::string text;     // cp1252, lines separated by "\n"
    std::string caption;  // cp1252
    unsigned type = MB_OK;
    unsigned helpId = 0;
};

// The button ids a message box of this type can answer, in order (MB_YESNO: IDYES, IDNO).
std::vector<int> MessageBoxButtons(unsigned type);
// The button chosen by Enter: the first, or the second or third with MB_DEFBUTTON2/3.
int MessageBoxDefault(unsigned type);

struct FileDialogRequest {
    bool save = false;
    std::string title;          // cp1252; empty = "Ouvrir" / "Enregistrer sous"
    std::string folder;         // initial folder, UTF-8 path
    std::string fileName;       // initial name
    std::string filter;         // "description|pattern;pattern|...", patterns "*.vdq"
    std::string defaultExtension;  // without the dot, added when the name has none
    bool mustExist = false;     // open: the chosen file must exist
    bool overwritePrompt = false;  // save: ask before replacing an existing file
    bool multiSelect = false;
    bool showReadOnly = false;  // open: show the "read-only" box
};

struct FileDialogResult {
    std::vector<std::string> paths;  // UTF-8; one unless multi-select
    int filterIndex = 0;             // 0-based index of the chosen filter
    bool readOnly = false;
};

// What the chooser says of the folder under selection: a status line, and whether it may be chosen.
struct FolderVerdict {
    std::string status;  // cp1252
    bool acceptable = true;
};

struct FolderRequest {
    std::string instruction;  // cp1252
    std::string folder;       // preselected, UTF-8
    // When set, asked whenever the selection changes (UTF-8 path): the chooser shows the status line
    // and confirms only a folder it accepts.
    std::function<FolderVerdict(const std::string&)> judge;
};

struct ColourRequest {
    Colour initial = 0;
};

struct FontRequest {
    Font initial;
    Colour colour = 0;
};

struct FontResult {
    Font font;
    Colour colour = 0;
};

class Services {
public:
    virtual ~Services() = default;
    // Answers IDOK, IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT or IDIGNORE.
    virtual int MessageBox(Window* owner, const MessageBoxRequest& request) = 0;
    // Empty when the user cancelled.
    virtual std::optional<FileDialogResult> ChooseFile(Window* owner, const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseFolder(Window* owner, const FolderRequest& request) = 0;
    virtual std::optional<Colour> ChooseColour(Window* owner, const ColourRequest& request) = 0;
    virtual std::optional<FontResult> ChooseFont(Window* owner, const FontRequest& request) = 0;
};

// The services in use (not owned). Never null: until set, a ScriptedServices with no answers, which
// fails loudly when asked.
Services& CurrentServices();
void SetServices(Services* services);

// One recorded request of ScriptedServices.
struct ServiceCall {
    enum class Kind { MessageBox, File, Folder, Colour, Font };
    Kind kind;
    MessageBoxRequest messageBox;  // Kind::MessageBox
    FileDialogRequest file;        // Kind::File
    FolderRequest folder;          // Kind::Folder
};

// Answers from queues filled by the test, in order; records each request. A request with no queued
// answer throws std::logic_error, so that a test never passes on a dialog it did not expect. A message
// box answer that its type cannot give is refused the same way.
class ScriptedServices : public Services {
public:
    void AnswerMessageBox(int answer) { boxes_.push_back(answer); }
    void AnswerFile(std::optional<FileDialogResult> answer) { files_.push_back(std::move(answer)); }
    void AnswerFolder(std::optional<std::string> answer) { folders_.push_back(std::move(answer)); }
    void AnswerColour(std::optional<Colour> answer) { colours_.push_back(answer); }
    void AnswerFont(std::optional<FontResult> answer) { fonts_.push_back(std::move(answer)); }

    const std::vector<ServiceCall>& Calls() const { return calls_; }
    // Answers not used yet; a finished test expects none.
    std::size_t PendingAnswers() const;

    int MessageBox(Window* owner, const MessageBoxRequest& request) override;
    std::optional<FileDialogResult> ChooseFile(Window* owner, const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(Window* owner, const FolderRequest& request) override;
    std::optional<Colour> ChooseColour(Window* owner, const ColourRequest& request) override;
    std::optional<FontResult> ChooseFont(Window* owner, const FontRequest& request) override;

private:
    std::deque<int> boxes_;
    std::deque<std::optional<FileDialogResult>> files_;
    std::deque<std::optional<std::string>> folders_;
    std::deque<std::optional<Colour>> colours_;
    std::deque<std::optional<FontResult>> fonts_;
    std::vector<ServiceCall> calls_;
};

// Strings of the current resource module: the loader set by the program, then the framework strings
// this layer ships (61440 "Ouvrir", 61441 "Enregistrer sous", 61699 the save question, 61712-61716 data exchange errors); empty
// for an unknown id.
std::string LoadString(unsigned id);
void SetStringLoader(std::function<std::optional<std::string>(unsigned)> loader);

// Replaces %1, %2 ... in a string-table text by the arguments.
std::string FormatMessageText(std::string_view format, const std::vector<std::string>& arguments);

// The caption of message boxes (the program's name).
void SetMessageBoxCaption(std::string caption);
// Looks at, and may change, every message box of AfxMessageBox before it is shown (the program
// traces it and prepares its text); null removes it.
void SetMessageBoxFilter(std::function<void(MessageBoxRequest&)> filter);
// Shows a message box with the program's caption; answers the button chosen.
int AfxMessageBox(std::string_view text, unsigned type = MB_OK, unsigned helpId = 0);
// The same with the text of a string id.
int AfxMessageBox(unsigned stringId, unsigned type = MB_OK, unsigned helpId = static_cast<unsigned>(-1));

}  // namespace ui
