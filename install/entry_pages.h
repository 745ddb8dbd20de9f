// The pages shown before anything is copied: the destination folder of a new installation (104),
// its working folder (126), and the two pages of an update: the previous installation found (122)
// and the check that its document folder can still be reached (121). The run fills the members
// before a page is shown and reads them back afterwards; going back keeps them.
#pragma once

#include <functional>
#include <string>

#include "install/wizard_page.h"

namespace inst {

// Longest folder the folder fields take.
constexpr int kMaxFolderChars = 100;

class DestinationPage : public WizardPage {
public:
    enum : int { kFolder = 101, kName = 122, kCompany = 123, kNameLabel = 124, kCompanyLabel = 125, kPrompt = 129 };

    explicit DestinationPage(InstallApp& app);

    std::string destDir;     // the destination folder
    std::string prompt;      // the folder prompt
    std::string subdirName;  // a default folder path; the page keeps its last component
    std::string defaultDir;  // used when subdirName holds no separator

    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    // The destination check (existence, creation, network drive, free space); the page stays when it fails.
    void OnOK() override;

private:
    void OnBrowse();
};

// The sub-folder rule of the destination page: a chosen folder whose last component does not begin
// with the sub-folder name (compared in upper case) gets it appended.
std::string AppendSubfolder(const std::string& chosen, const std::string& subdirName);
// The last component of a path; the text itself when it has no separator.
std::string LastComponent(const std::string& path);

class WorkingFolderPage : public WizardPage {
public:
    enum : int { kFolder = 101, kProgramFolder = 102, kWorkPrompt = 106, kProgramPrompt = 129 };

    explicit WorkingFolderPage(InstallApp& app);

    std::string workDir;
    std::string programDirText;
    std::string programPrompt;
    std::string workPrompt;  // also the title of the folder chooser

    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    void OnBrowse();
};

class UpdateFolderPage : public WizardPage {
public:
    enum : int { kFolder = 101, kWarningText = 124, kWarningIcon = 125 };

    explicit UpdateFolderPage(InstallApp& app);

    std::string workDir;      // the document folder of the installation being updated
    std::string browseTitle;

    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnBrowse();
    std::string initialWorkDir_;
};

class UpdatePage : public WizardPage {
public:
    enum : int { kProduct = 124, kFolder = 125 };

    explicit UpdatePage(InstallApp& app);

    std::string version, productName, folder;
    // The reinstall check of the run; the page ends with 1 only when it agrees.
    std::function<bool()> reinstallCheck;

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace inst
