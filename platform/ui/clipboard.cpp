/*
 * Provides the default memory clipboard, the registry of format names, and the choice of the
 * current clipboard. CurrentClipboard answers the clipboard given to SetClipboard, or the shared
 * memory clipboard while none (null) is set. Each registered name is stored by its id, so
 * ClipboardFormatName can give it back.
 */
#include "platform/ui/clipboard.h"

#include "platform/ui/window.h"

namespace ui {

namespace {
MemoryClipboard g_memory;
Clipboard* g_current = nullptr;

std::map<unsigned, std::string>& Names() {
    // A function-local static, so the map exists whenever it is first used.
    static std::map<unsigned, std::string> names;
    return names;
}
}  // namespace

std::optional<std::string> Clipboard::GetText() const {
    std::optional<std::vector<std::uint8_t>> bytes = GetData(CF_TEXT);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void MemoryClipboard::SetData(unsigned format, std::vector<std::uint8_t> bytes) {
    // Clearing first makes each SetData replace all formats: SetText after a private format drops
    // that format.
    data_.clear();
    data_[format] = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> MemoryClipboard::GetData(unsigned format) const {
    auto it = data_.find(format);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

unsigned RegisterClipboardFormat(std::string_view name) {
    const unsigned id = RegisterWindowMessage(name);
    Names()[id] = std::string(name);
    return id;
}

std::string ClipboardFormatName(unsigned format) {
    auto it = Names().find(format);
    return it == Names().end() ? std::string() : it->second;
}

Clipboard& CurrentClipboard() { return g_current != nullptr ? *g_current : g_memory; }
void SetClipboard(Clipboard* clipboard) { g_current = clipboard; }

}  // namespace ui
