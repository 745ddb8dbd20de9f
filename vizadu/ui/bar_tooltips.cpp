/*
 * Answers tooltip requests for the registered controls of a pane. The ids, the values and the
 * whole-tip replacements are kept in three separate tables, and RemoveAll clears all three.
 * OnNeedText looks for a replacement first. Otherwise it takes the second line of the control's
 * string-table text, plus a third line when present, and fills in the value through FormatValue.
 * Answer copies the result into the request's fixed buffer.
 */
#include "vizadu/ui/bar_tooltips.h"

#include <cstring>

#include "platform/rc/module.h"
#include "platform/ui/window.h"

namespace vizui {

namespace {

// The format with its first "%s" replaced by the value and "%%" by "%". Nothing else of a resource
// text is taken as a directive.
std::string FormatValue(const std::string& format, const std::string& value) {
    std::string out;
    bool inserted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end, any other directive, and each "%s" after the first are copied as
        // they stand.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && !inserted) {
                out += value;
                inserted = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

void Answer(ToolTipText& request, const std::string& text) {
    // Clearing the buffer and copying one byte less than its size keeps the answer zero-terminated
    // and cuts it to 79 characters.
    std::memset(request.buffer, 0, sizeof request.buffer);
    std::strncpy(request.buffer, text.c_str(), sizeof request.buffer - 1);
    request.text = request.buffer;
}

}  // namespace

void CBarToolTips::AddIds(std::span<const std::uint16_t> ids) {
    for (std::uint16_t id : ids) {
        // The list ends at its first zero id, and ids after it are ignored.
        if (id == 0) break;
        ids_.AddUnique(id);
    }
}

void CBarToolTips::RemoveAll() {
    ids_ = CUniqueWordArray();
    values_.clear();
    tips_.clear();
}

bool CBarToolTips::OnNeedText(ToolTipText& request) const {
    // Returning early leaves request.text untouched, so the tooltip gets no text from here.
    if ((request.flags & TTF_IDISHWND) == 0 || (request.flags & TTF_CENTERTIP) != 0) return true;
    const ui::Window* control = ui::FromHandle(request.tool);
    const int id = control != nullptr ? control->GetDlgCtrlID() : 0;
    // Only ids that fit the 16-bit tables and were registered are answered.
    if (id <= 0 || id > 0xFFFF || !ids_.Contains(static_cast<std::uint16_t>(id))) return true;
    const auto key = static_cast<std::uint16_t>(id);
    if (const auto tip = tips_.find(key); tip != tips_.end()) {
        Answer(request, tip->second);
        return true;
    }
    const std::string resource = rc::LoadString(id);
    const std::size_t first = resource.find('\n');
    // A string-table text without a line break has no tip part.
    if (first == std::string::npos) return true;
    std::string tip = resource.substr(first + 1);
    std::string format;
    bool hasFormat = false;
    if (const std::size_t second = tip.find('\n'); second != std::string::npos) {
        format = tip.substr(second + 1);
        tip.resize(second);
        hasFormat = true;
    }
    std::string result = tip;
    // Without "%s" and without a format line the tip is used as it stands, so a "%%" in it is not
    // reduced.
    if (tip.find("%s") != std::string::npos || hasFormat) {
        if (const auto value = values_.find(key); value != values_.end()) {
            std::string shown = value->second;
            // Example: "123456789" is longer than 8 characters and becomes "12345678...", so
            // "Balance: %s" turns into "Balance: 12345678...".
            if (static_cast<int>(shown.size()) > kMaxValueLength) shown = shown.substr(0, kMaxValueLength) + "...";
            result = FormatValue(hasFormat ? format : tip, shown);
        } else {
            // Without a value for the id, the first "%s" of the tip is removed, even when a format
            // line exists.
            result = FormatValue(tip, "");
        }
    }
    // A quoted empty value leaves no trace: the quotes go with the character behind them.
    if (const std::size_t quotes = result.find("\"\""); quotes != std::string::npos) result.erase(quotes, 3);
    Answer(request, result);
    return true;
}

}  // namespace vizui
