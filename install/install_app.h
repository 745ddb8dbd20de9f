// The installer's application object: the script's sections, the paths and flags of the run, the
// log and the uninstall list. Every step of the installation reads and writes it; the run sequence
// (run.h) drives the steps in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "install/install_log.h"
#include "install/script.h"
#include "install/system_folders.h"

namespace rc {
class Module;
struct DialogTemplate;
}

namespace inst {

class UninstallList;

// Stops the installer at once with a failure (an unknown placeholder, an undefined variable); the
// text is shown to the user by the run.
class FatalStop : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The answers of an answer file (unattended run).
struct Answers {
    int installMode = 0;
    int desktopIcon = 0;
    std::string dstPath;
    std::string docPath;
    std::string name;
    std::string company;
};

class InstallApp {
public:
    InstallApp();
    ~InstallApp();

    // Every message box of the installer: "@COMPANY@" becomes the maker's full name, the caption is
    // the message-box title. Answers the button chosen (ui::IDOK ...).
    int MessageBox(std::string text, unsigned type);
    // A text of the installer's string table (the loaded language's when one is loaded).
    std::string String(unsigned id) const;
    // A page template of the installer's resources (the loaded language's when it has it); the
    // template of an empty dialog when neither has the id.
    rc::DialogTemplate PageTemplate(int id) const;
    // The string with each %1, %2 ... replaced by the arguments.
    std::string FormatString(unsigned id, const std::vector<std::string>& arguments) const;
    // Expands the placeholders of a text (placeholders.h); throws FatalStop.
    std::string Expand(std::string text, std::string* lastValue = nullptr);
    // The path of a text of the script on disk: the source folder for a relative name.
    std::string SourcePath(const std::string& name) const;

    // Loads the resource library of a language letter from the installer's folder: 'D' Parlow
    // (libparlow.so), 'E' Parlen (libparlen.so); any other letter, or a library that does not load,
    // leaves the installer's own French resources. True when a library is in use.
    bool LoadLanguageLibrary(char letter);

    // The resources of the loaded language library; null: the installer's own French ones.
    std::shared_ptr<const rc::Module> languageModule;

    Script script;
    InstallLog log;
    std::unique_ptr<UninstallList> uninstall;
    SystemFolders folders;

    std::string sourceFolder;       // the installer's own folder, with a trailing separator
    std::string scriptPath;         // empty: <source folder>Install.ini
    std::string destination;        // the installation folder ("DestPath")
    std::string diskRoot;           // the root asked for free space
    std::string workingFolder;      // [WORKINGDIR], with a trailing separator, or "<IGNOREFILE>"
    std::string unwritableWorkingFolder;
    std::string userName, companyName;  // %USER1%, %USER2%
    std::string registryErrorText;  // left by [READREGISTRY]
    std::string messageBoxTitle = "Installation Corvant";
    char language = 0;              // 'F', 'D', 'E', or 0 while not chosen

    // Run flags.
    bool unattended = false, passive = false, noBackground = false;
    bool previousFound = false, reinstallConfirmed = false;
    bool rebootNeeded = false, desktopIconWanted = false, launchAtEnd = false;
    bool prerequisitesOk = true, completed = false, hadDesktopShortcut = false;
    std::string previousFolder, previousVersion;
    Answers answers;
    std::string optionLine;

    // Copy state.
    std::uint64_t totalBytes = 0, bytesWritten = 0, bytesDeleted = 0;
    std::string currentDestination;
    int lastErrno = 0;                 // the error number of the last failed write
    std::vector<std::string> missingSources;  // sources gone at copy time
    std::vector<std::string> skippedFonts;
    std::set<std::string> createdFolders;     // upper-cased
    // The progress bar of the copy, 0..100; the headless run leaves it unset.
    std::function<void(int)> progress;
    std::function<void(const std::string&)> progressText;

    bool IsAddon() const { return script.HasLines("[ADDON]"); }
    bool IsNetwork() const { return script.Flag("[NETINSTALL]"); }
    bool IsPure64() const { return script.Flag("[PUREX]"); }
    void SetProgress(int percent) const { if (progress) progress(percent); }
    void SetProgressText(const std::string& text) const { if (progressText) progressText(text); }
};

}  // namespace inst
