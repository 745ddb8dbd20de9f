// The application's own commands that need no open document: the tip of the day, About and the
// maker's pages of the help menu, with the rules that keep or remove their menu items.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/command.h"
#include "platform/ui/window.h"

namespace vapp {

// The help menu's item whose text is the maker's web address.
inline constexpr int ID_WEB_SITE = 32995;

// A value made safe to stand in an address's query: letters, digits and "-._~" as they are, every
// other byte as %XX.
std::string PercentEncoded(std::string_view value);
// The update page: its address followed by the installation's identification and the version, a
// last blank of the version removed.
std::string UpdatePageAddress(const std::string& base, const std::string& identification, std::string version);
// The question page: its address with the identification and the version as its two query values
// (each "%s" of the address in turn).
std::string QuestionPageAddress(const std::string& format, const std::string& identification, std::string version);

// What the commands ask of the application when they run: whether the suite started it, the interface
// language's code ("FRA", "DEU", "ENG"), the window dialogs belong to, the tips file and the profile
// key of its section, how an address is opened, and how a help topic is shown (a help id and the
// help command: 1 a context topic, 3 the contents).
struct AppCommandHost {
    std::function<bool()> qmMode;
    std::function<std::string()> uiLanguage;
    std::function<ui::Window*()> owner;
    std::function<std::string()> tipFile;
    std::function<std::string()> tipSection;  // the profile key of the section "Tip"
    std::function<int(const std::string&)> openAddress;
    std::function<void(int helpId, int helpCommand)> showHelp;
};

// The help topic of a menu command: 0x10000 + its id.
inline constexpr int kCommandHelpBase = 0x10000;
// The help topic of a dialog or a window resource: 0x20000 + its id.
inline constexpr int kResourceHelpBase = 0x20000;
// Registers the commands and their update rules on the application.
void RegisterAppCommands(ui::CmdTarget& app, AppCommandHost host);

// The printer set-up: the page set-up dialog over the printer's settings; a change of orientation is
// told to be made in the page layout of the File menu instead (string 43009).
void RunPrintSetup(ui::Window* owner);

}  // namespace vapp
