/*
 * Keeps the process-wide hooks through which windows reach the desktop: the installed Services, a
 * string loader, a work-area provider, the message-box caption and a filter. Each hook is a global
 * or function-local static set by its Set* function. CurrentServices falls back to a
 * ScriptedServices with empty queues while none is installed. AfxMessageBox builds a request from
 * the caption, lets the filter edit it, then hands it to the current services. ScriptedServices
 * records each request before taking its answer, so a call that throws still appears in Calls.
 */
#include "platform/ui/services.h"

#include <map>
#include <stdexcept>

#include "platform/ui/messages.h"

namespace ui {

namespace {

// A function-local static, built on first use, so the fallback exists whenever CurrentServices
// asks for it.
ScriptedServices& DefaultServices() {
    static ScriptedServices services;
    return services;
}

Services* gServices = nullptr;
std::function<std::optional<std::string>(unsigned)> gLoader;
std::string gCaption;

template <typename Queue>
auto TakeAnswer(Queue& queue, const char* what) {
    // Throws instead of returning an empty optional, because an empty optional already means a
    // cancelled dialog.
    if (queue.empty()) throw std::logic_error(std::string("no scripted answer for the ") + what);
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

std::vector<int> MessageBoxButtons(unsigned type) {
    // Only the low four bits select the buttons; any other value, MB_OK included, offers OK alone.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        default: return {IDOK};
    }
}

int MessageBoxDefault(unsigned type) {
    std::vector<int> buttons = MessageBoxButtons(type);
    // MB_DEFBUTTON2 (0x0100) gives index 1; an index past the buttons, such as MB_DEFBUTTON3 on
    // MB_YESNO, falls back to the first button.
    size_t index = (type & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

Services& CurrentServices() { return gServices != nullptr ? *gServices : DefaultServices(); }

void SetServices(Services* services) { gServices = services; }

std::size_t ScriptedServices::PendingAnswers() const {
    return boxes_.size() + files_.size() + folders_.size() + colours_.size() + fonts_.size();
}

int ScriptedServices::MessageBox(Window*, const MessageBoxRequest& request) {
    calls_.push_back({ServiceCall::Kind::MessageBox, request, {}, {}});
    // Checked before TakeAnswer so that the error names the box's text.
    if (boxes_.empty()) throw std::logic_error("no scripted answer for the message box \"" + request.text + "\"");
    int answer = TakeAnswer(boxes_, "message box");
    // The answer must be a button of the box's type: IDYES queued for an MB_OKCANCEL box throws.
    for (int b : MessageBoxButtons(request.type)) {
        if (b == answer) return answer;
    }
    throw std::logic_error("scripted answer " + std::to_string(answer) + " is not a button of \"" + request.text + "\"");
}

std::optional<FileDialogResult> ScriptedServices::ChooseFile(Window*, const FileDialogRequest& request) {
    calls_.push_back({ServiceCall::Kind::File, {}, request, {}});
    return TakeAnswer(files_, "file dialog");
}

std::optional<std::string> ScriptedServices::ChooseFolder(Window*, const FolderRequest& request) {
    calls_.push_back({ServiceCall::Kind::Folder, {}, {}, request});
    return TakeAnswer(folders_, "folder dialog");
}

std::optional<Colour> ScriptedServices::ChooseColour(Window*, const ColourRequest&) {
    calls_.push_back({ServiceCall::Kind::Colour, {}, {}, {}});
    return TakeAnswer(colours_, "colour dialog");
}

std::optional<FontResult> ScriptedServices::ChooseFont(Window*, const FontRequest&) {
    calls_.push_back({ServiceCall::Kind::Font, {}, {}, {}});
    return TakeAnswer(fonts_, "font dialog");
}

// The program's loader wins; an empty optional from it falls through to the built-in table.
std::string LoadString(unsigned id) {
    if (gLoader) {
        if (std::optional<std::string> text = gLoader(id)) return *text;
    }
    static const std::map<unsigned, std::string> kFramework = {
        {61440, "Ouvrir"},
        {61441, "Enregistrer sous"},
        {61699, "Enregistrer les modifications apport\xE9" "es \xE0 %1 ?"},
        {61712, "Tapez un nombre entier."},
        {61713, "Tapez un nombre."},
        {61714, "Tapez un nombre entier compris entre %1 et %2."},
        {61715, "Tapez un nombre compris entre %1 et %2."},
        {61716, "Tapez au plus %1 caract\xE8res."},
        {57670, "Aide"},
    };
    auto it = kFramework.find(id);
    // An unknown id gives an empty string.
    return it == kFramework.end() ? std::string() : it->second;
}

void SetStringLoader(std::function<std::optional<std::string>(unsigned)> loader) { gLoader = std::move(loader); }

namespace {
std::function<Rect(const Rect&)>& WorkAreaProvider() {
    static std::function<Rect(const Rect&)> provider;
    return provider;
}
}  // namespace

// With no provider there is no screen to ask, so callers get no work area.
std::optional<Rect> WorkAreaNearest(const Rect& rect) {
    if (!WorkAreaProvider()) return std::nullopt;
    return WorkAreaProvider()(rect);
}

void SetWorkAreaProvider(std::function<Rect(const Rect&)> provider) { WorkAreaProvider() = std::move(provider); }

std::string FormatMessageText(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // Only %1 to %9 are placeholders; a % before any other character, or at the end, is copied
        // as is.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            // "%1-%2" with {"a", "b"} gives "a-b"; a placeholder without an argument is consumed
            // and yields nothing.
            size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < arguments.size()) out += arguments[n];
            ++i;
        } else {
            out.push_back(format[i]);
        }
    }
    return out;
}

void SetMessageBoxCaption(std::string caption) { gCaption = std::move(caption); }

namespace {

std::function<void(MessageBoxRequest&)>& MessageBoxFilter() {
    static std::function<void(MessageBoxRequest&)> filter;
    return filter;
}

}  // namespace

void SetMessageBoxFilter(std::function<void(MessageBoxRequest&)> filter) { MessageBoxFilter() = std::move(filter); }

int AfxMessageBox(std::string_view text, unsigned type, unsigned helpId) {
    // The caption goes into the request before the filter runs, so the filter may change it too.
    MessageBoxRequest request{std::string(text), gCaption, type, helpId};
    if (MessageBoxFilter()) MessageBoxFilter()(request);
    return CurrentServices().MessageBox(nullptr, request);
}

// Only the -1 default is replaced by the string id; an explicit 0 keeps the box without a help
// topic.
int AfxMessageBox(unsigned stringId, unsigned type, unsigned helpId) {
    // A message box shown by string id gets that id as its help topic unless another is given.
    return AfxMessageBox(LoadString(stringId), type, helpId == static_cast<unsigned>(-1) ? stringId : helpId);
}

}  // namespace ui
