/*
 * Turns error numbers into string-table texts and shows them in a message box, with a fallback
 * text and a placeholder for one message.
 */
#include "vizadu/ui/error_messages.h"

#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/services.h"
#include "vizadu/res/resource.h"

namespace vizui {

namespace {

constexpr unsigned kLastTracedOnly = 9;

std::string& Placeholder() {
    static std::string text;
    return text;
}

}  // namespace

void SetErrorPlaceholder(std::string text) { Placeholder() = std::move(text); }

std::string GetErrorText(unsigned error) {
    std::string text = rc::LoadString(static_cast<int>(error));
    if (text.empty()) text = rc::LoadString(IDS_ERROR_FALLBACK);
    // When both the error's own text and the fallback text are missing, a fixed text is used.
    if (text.empty()) return "Error !";
    if (error == IDS_VAT_RATE_DAY) {
        // The placeholder goes in as text, never as a format of its own.
        const auto at = text.find("%s");
        // Only the first %s is replaced.
        if (at != std::string::npos) text.replace(at, 2, Placeholder());
    }
    return text;
}

void ErrorDialog(unsigned error, int information) {
    if (error == 0) return;
    TraceMessage("ErrorDialog(): error = %d\n", static_cast<int>(error));
    // Numbers 1 to 9 are traced above but never shown.
    if (error <= kLastTracedOnly) return;
    ui::AfxMessageBox(GetErrorText(error), ui::MB_OK | (information != 0 ? ui::MB_ICONINFORMATION : 0u), 0);
}

}  // namespace vizui
