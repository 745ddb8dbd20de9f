// The warning about files that an antivirus program removed while they were copied: their list, and
// an OK button that stays off for the first 20 seconds so that the warning is read.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace inst {

class InstallApp;

class RemovedFilesPage : public ui::Dialog {
public:
    enum : int { kList = 101, kTimer = 1, kWaitMs = 20000 };

    RemovedFilesPage(InstallApp& app, const std::vector<std::string>& files);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    // Escape and the close box close the page only once the waiting time is over.
    void OnCancel() override;

private:
    const std::vector<std::string>& files_;
    bool closable_ = false;
};

}  // namespace inst
