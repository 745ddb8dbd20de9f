// The run of the installer, from the command line to the ending steps, and its exit code: 0 when the
// installation completed, 1 when the user cancelled it, 2 when it failed.
#pragma once

#include <string>
#include <vector>

#include "install/wizard_sequence.h"

namespace inst {

class InstallApp;

constexpr int kExitCompleted = 0;
constexpr int kExitCancelled = 1;
constexpr int kExitFailed = 2;

// The wizard's pages as the run meets them. The base class is the run without pages: every page is
// accepted with its current contents (an answer file's values in an unattended run).
constexpr int kPageNext = 1;
constexpr int kPageQuit = 2;
constexpr int kPageBack = 117;

class Pages {
public:
    virtual ~Pages() = default;
    // The language page: the chosen letter, 0 when cancelled.
    virtual char ChooseLanguage(InstallApp& app, char defaultLetter);
    // Shows the page of a wizard step; first says whether it is the first page shown (no way back).
    // Answers 1 (go on), 117 (back) or 2 (the user quit).
    virtual int ShowPage(InstallApp& app, PageKind kind, bool first);
    // The script is read and the page table filled: the pages take the title and their picture.
    virtual void BeginWizard(InstallApp&) {}
    // Around the copy of the files: the progress page.
    virtual void BeginCopy(InstallApp&) {}
    virtual void EndCopy(InstallApp&) {}
    // The final page: the desktop-icon and launch choices.
    virtual void ShowFinalPage(InstallApp& app);
    // The files an antivirus program removed while they were copied (the list is not empty).
    virtual void ShowRemovedFiles(InstallApp&) {}
    // The folders of the installed software, after the final page of a new installation.
    virtual void ShowFoldersPage(InstallApp&) {}
    // True when the pages are shown to a user, who then chooses the folders on them.
    virtual bool ShowsPages() const { return false; }
    // The restart page: true to restart now.
    virtual bool AskRestart(InstallApp& app);
};

// Whether the folder step of the wizard shows a page: not for an update package without [CHKSOFT],
// an extensions-only package or a script without [WORKINGDIR].
bool FolderStepShowsPage(const InstallApp& app);

// Runs the installation of the script beside the installer; answers the exit code.
int RunInstaller(InstallApp& app, Pages& pages, const std::vector<std::string>& arguments);

}  // namespace inst
