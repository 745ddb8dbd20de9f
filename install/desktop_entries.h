// Shortcuts and file types in their form on this system: a shortcut is a desktop entry file
// ("<link name>.desktop"); a file type is a shared-MIME-info package that maps the extension to a MIME
// type, and a desktop entry that opens it, made the type's default application with xdg-mime. Both go
// to the data folder of the run's scope (the user's or the system's).
#pragma once

#include <string>

namespace inst {

class InstallApp;

struct ShortcutRequest {
    std::string target;         // the file or program started
    std::string linkName;       // full path of the shortcut without its extension
    std::string description;
    std::string workingFolder;
    int iconIndex = 0;
    std::string iconFile;       // relative to the installation folder; empty: the target's own
    std::string arguments;      // one argument; empty: none
    bool updateOnly = false;    // write only over an existing shortcut
};

// The file name extension of shortcuts here.
inline constexpr const char* kShortcutExtension = ".desktop";

// Writes the entry (logged) and records it in the uninstall list; false when it was not written.
bool CreateLink(InstallApp& app, const ShortcutRequest& request);
// The fields of an existing shortcut; false when there is none at linkPath (with or without extension).
bool ReadShortcut(const std::string& linkPath, ShortcutRequest& out);

// Shortcut lines "path below base, target, working folder, description, icon index, icon file,
// arguments, tile colour".
void CreateShortcutFromLine(InstallApp& app, const std::string& line, const std::string& baseFolder);
void CreateProgramsShortcut(InstallApp& app, const std::string& line);
void CreateDesktopShortcut(InstallApp& app, const std::string& line);
void DeleteProgramsShortcut(InstallApp& app, const std::string& name);
// "old=new" renames the desktop shortcut old to new; a plain name deletes it.
void RenameOrDeleteDesktopShortcut(InstallApp& app, const std::string& line);

// The MIME type name that a document class gets here: "application/x-" + the class name in lower
// case, each character other than a letter, digit, '-' or '.' made '-'.
std::string MimeTypeOfClass(const std::string& className);
// Registers the extension: MIME package, desktop entry opening it with the program, default
// association; every file it makes is recorded in the uninstall list.
void RegisterMimeType(InstallApp& app, const std::string& extension, const std::string& className,
                      const std::string& description, const std::string& program, const std::string& argument,
                      const std::string& iconPath);
// Rebuilds the MIME database of a data folder (update-mime-database), when the tool is there.
void UpdateMimeDatabase(const std::string& dataFolder);

}  // namespace inst
