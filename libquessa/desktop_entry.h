// Desktop entry files: the shortcuts of this platform. One ".desktop" file of type Application that
// starts a program, with its name, an optional comment, working folder and icon.
#pragma once

#include <filesystem>
#include <string>

struct DesktopEntry {
    std::string name;           // shown under the icon and in the menu
    std::string program;        // full path of the program started, without arguments
    std::string comment;        // empty: none
    std::string workingFolder;  // empty: none
    std::string icon;           // an icon name or file; empty: none
};

// The entry's text: "[Desktop Entry]" with Type, Name, Exec (the program quoted when it needs it)
// and the optional keys, string values escaped.
std::string DesktopEntryText(const DesktopEntry& entry);

// Writes the entry to `link` + ".desktop", replacing an existing file only once the new one is whole,
// executable so that desktops start it without asking. False when the file cannot be written.
bool WriteDesktopEntry(const std::filesystem::path& link, const DesktopEntry& entry);
