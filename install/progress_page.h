// The page that stays on screen while the files are copied and the script runs: a status line and a
// progress bar from 0 to 100. It has no buttons and is shown modeless.
#pragma once

#include <functional>
#include <string>

#include "install/wizard_page.h"

namespace inst {

class ProgressPage : public WizardPage {
public:
    enum : int { kStatus = 102, kBar = 136 };

    explicit ProgressPage(InstallApp& app);

    std::string caption;
    // Called with each new percentage shown (the main window mirrors it).
    std::function<void(int)> onMove;

    // Opens the page modeless at 0 %.
    bool CreateModeless();
    // The status line from a text of the string table, or a literal text.
    void SetStatus(unsigned stringId);
    void SetStatusText(const std::string& text);
    // Clamps to 0..100; only a value that differs from the one shown moves the bar.
    void SetProgress(int percent);
    int Percent() const { return percent_; }

    bool OnInitDialog() override;
    // The page has no way to quit: the installation goes on.
    void OnCancel() override {}

private:
    int percent_ = 0;
};

}  // namespace inst
