// The backup library's session state and its registry look-up.
#include "libquessa/selvaro/selvaro.h"

#include <atomic>
#include <optional>
#include <string_view>

#include "platform/base/registry.h"

namespace {

// Each value is atomic on its own, but they are not updated together as one unit.
std::atomic<bool> g_selvaroInitialized{false};
// French until SelvaroSetLang picks another language.
std::atomic<char> g_selvaroLanguage{'F'};
std::atomic<std::uintptr_t> g_selvaroMainWindow{0};
std::atomic<Windows::HelpService*> g_selvaroHelp{nullptr};

std::optional<plat::Hive> SelvaroHiveFromName(std::string_view name)
{
    if (name == "HKLM" || name == "HKEY_LOCAL_MACHINE") return plat::Hive::LocalMachine;
    if (name == "HKCU" || name == "HKEY_CURRENT_USER") return plat::Hive::CurrentUser;
    if (name == "HKCR" || name == "HKEY_CLASSES_ROOT") return plat::Hive::ClassesRoot;
    if (name == "HKU" || name == "HKEY_USERS") return plat::Hive::Users;
    return std::nullopt;
}

}  // namespace

// The flag is set last, after the window and help service are stored; UnInitializeSelvaro clears
// it first.
void InitializeSelvaro(std::uintptr_t mainWindow, Windows::HelpService* helpService)
{
    g_selvaroMainWindow = mainWindow;
    g_selvaroHelp = helpService;
    g_selvaroInitialized = true;
}

void UnInitializeSelvaro()
{
    g_selvaroInitialized = false;
    g_selvaroMainWindow = 0;
    g_selvaroHelp = nullptr;
}

// Any other letter, lowercase ones included, gives 'F'.
void SelvaroSetLang(char language)
{
    g_selvaroLanguage = (language == 'D' || language == 'E') ? language : 'F';
}

bool IsSelvaroInitialized() { return g_selvaroInitialized; }
char GetSelvaroLang() { return g_selvaroLanguage; }
std::uintptr_t GetSelvaroMainWindow() { return g_selvaroMainWindow; }

// Only the first and last commas split the text, so the key path may hold commas:
// "HKCU,Software\X,Dir" gives hive "HKCU", key path "Software\X" and value name "Dir".
bool GetRegistryKey(const char* keyText, CDllString& out)
{
    if (keyText == nullptr) return false;
    const std::string_view text(keyText);
    const std::size_t first = text.find(',');
    const std::size_t last = text.rfind(',');
    // With a single comma, first and last fall on the same place and the text is refused.
    if (first == std::string_view::npos || last == first) return false;
    const std::optional<plat::Hive> hive = SelvaroHiveFromName(text.substr(0, first));
    if (!hive) return false;
    try {
        const plat::RegKey key = plat::Registry::Open(*hive, text.substr(first + 1, last - first - 1));
        const std::optional<plat::RegValue> value = key.QueryValue(text.substr(last + 1));
        // Only REG_SZ and REG_EXPAND_SZ values count; out is left unchanged whenever the answer is
        // false.
        if (!value || (value->type != plat::REG_SZ && value->type != plat::REG_EXPAND_SZ)) return false;
        out.Assign(key.GetString(text.substr(last + 1)));
        return true;
    } catch (const plat::RegistryError&) {
        return false;  // a damaged hive reads as a missing value; the caller keeps its default
    }
}
