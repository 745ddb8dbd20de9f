// The suite's backup library as the accounting program calls it: told the main window, the help
// service and the interface language at start, released at exit, and asked for installation values
// of the registry by a "HIVE,key path,value name" text.
#pragma once

#include <cstdint>
#include <string>

namespace Windows {
class HelpService;
}

// The library's own string: made from a text, read as a zero-terminated text.
class CDllString {
public:
    CDllString() = default;
    explicit CDllString(const char* text) : text_(text != nullptr ? text : "") {}
    const char* c_str() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    void Assign(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

// Start and end of the library's use by one program run.
void InitializeSelvaro(std::uintptr_t mainWindow, Windows::HelpService* helpService);
void UnInitializeSelvaro();
// The interface language of the library's dialogs: 'F', 'D' or 'E'; another letter leaves French.
void SelvaroSetLang(char language);

// What the library now holds, for the program's own checks.
bool IsSelvaroInitialized();
char GetSelvaroLang();
std::uintptr_t GetSelvaroMainWindow();

// "HKLM,Software\Corvant\Vedrin\Setup,WorkingDir": true when the value exists as a text, which then
// goes to out. HKLM, HKCU, HKCR and HKU (or their long names) choose the hive; any other text, or a
// text without both commas, is false.
bool GetRegistryKey(const char* keyText, CDllString& out);
