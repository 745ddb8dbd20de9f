// The pages that close the installation: success (128) with the desktop-icon and launch boxes, the
// success of an extensions-only package (135), the folders of the installed software with the button
// of the update web page (129). The end pages can only be left with OK.
#pragma once

#include <string>
#include <vector>

#include "install/wizard_page.h"

namespace inst {

class SuccessPage : public WizardPage {
public:
    enum : int { kText0 = 125, kText1 = 129, kDesktopIcon = 1009, kLaunch = 1010 };

    SuccessPage(InstallApp& app, const std::vector<std::string>& launchLines);

    int desktopIcon = 0, launch = 0;  // the boxes' states
    std::string text0, text1;
    std::string desktopCaption;       // empty: no desktop-icon box
    bool noDesktopChoice = false;

    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnCancel() override {}

private:
    const std::vector<std::string>& launchLines_;  // entry 0 is the launch box's caption
};

class ExtensionsSuccessPage : public WizardPage {
public:
    explicit ExtensionsSuccessPage(InstallApp& app);

    std::string text0, text1;

    void DoDataExchange(ui::DataExchange& dx) override;
    void OnCancel() override { EndDialog(2); }
};

// The end of a network installation: the script's final lines. The page offers no help of its own,
// so its help button stays hidden.
class NetworkSuccessPage : public WizardPage {
public:
    enum : int { kText = 105, kHelp = 126 };

    NetworkSuccessPage(InstallApp& app, const std::vector<std::string>& finalLines);

    bool OnInitDialog() override;
    void OnCancel() override { EndDialog(2); }

private:
    const std::vector<std::string>& finalLines_;
};

class FoldersPage : public WizardPage {
public:
    enum : int { kProgramFolder = 101, kExamplesFolder = 102, kExamplesLabel = 124, kText = 125, kWebButton = 126 };

    explicit FoldersPage(InstallApp& app);

    std::string text;
    std::string programDir, examplesDir;
    std::string webAddress;  // the update page without its scheme
    std::string buttonText;  // empty: the template's caption
    std::string url;         // what the button opens

    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnCancel() override {}

private:
    void OnWebButton();
};

}  // namespace inst
