// The wizard on screen: the page drivers that prepare each page from the script and the run, show it
// through the window model, and apply its result to the run. The page objects live as long as the
// wizard, so a page shown again shows what it held before. An unattended run shows a page only when
// the answer file's value is refused; a passive run shows none.
#pragma once

#include <memory>

#include "install/run.h"

namespace inst {

class BackgroundFrame;
class BackgroundWindow;
class DestinationPage;
class LicencePage;
class ProgressPage;
class UpdateFolderPage;
class UpdatePage;
class WorkingFolderPage;

class WizardPages : public Pages {
public:
    // background: what the window behind the pages shows; null: no such window.
    explicit WizardPages(BackgroundWindow* background = nullptr);
    ~WizardPages() override;

    char ChooseLanguage(InstallApp& app, char defaultLetter) override;
    void BeginWizard(InstallApp& app) override;
    int ShowPage(InstallApp& app, PageKind kind, bool first) override;
    void BeginCopy(InstallApp& app) override;
    void EndCopy(InstallApp& app) override;
    void ShowFinalPage(InstallApp& app) override;
    void ShowFoldersPage(InstallApp& app) override;
    void ShowRemovedFiles(InstallApp& app) override;
    bool ShowsPages() const override { return true; }

private:
    int ShowUpdatePage(InstallApp& app, bool first);
    int ShowLicencePage(InstallApp& app, bool first);
    int ShowFolderPage(InstallApp& app, bool first);
    int ShowDestinationPage(InstallApp& app, bool first);
    int ShowUpdateFolderPage(InstallApp& app, bool first);
    int ShowWorkingFolderPage(InstallApp& app, bool first);

    BackgroundWindow* background_;
    std::unique_ptr<BackgroundFrame> frame_;
    std::unique_ptr<UpdatePage> update_;
    std::unique_ptr<LicencePage> licence_;
    std::unique_ptr<DestinationPage> destination_;
    std::unique_ptr<UpdateFolderPage> updateFolder_;
    std::unique_ptr<WorkingFolderPage> working_;
    std::unique_ptr<ProgressPage> progress_;
};

// The folder rule of the destination page: longer than three characters and an absolute path.
bool IsAcceptableDestination(const std::string& folder);

}  // namespace inst
