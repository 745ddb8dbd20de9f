// The progress page.
#include "install/progress_page.h"

#include <algorithm>

#include "install/install_app.h"
#include "platform/ui/common_controls.h"

namespace inst {

// Shows the installation's progress as a status line and a bar from 0 to 100. SetProgress clamps
// the value, skips repeats, moves the bar and forwards each new value to onMove.
ProgressPage::ProgressPage(InstallApp& app) : WizardPage(app, 130) {}

bool ProgressPage::CreateModeless()
{
    // The page starts again at 0 before Create, so a first SetProgress(0) on a reopened page does
    // nothing.
    percent_ = 0;
    return Create();
}

bool ProgressPage::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetWindowText(caption);
    if (auto* bar = Item<ui::Progress>(kBar)) {
        bar->SetRange32(0, 100);
        bar->SetPos(0);
    }
    return true;
}

void ProgressPage::SetStatus(unsigned stringId)
{
    SetStatusText(app_.String(stringId));
}

void ProgressPage::SetStatusText(const std::string& text)
{
    SetDlgItemText(kStatus, text);
}

void ProgressPage::SetProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    // Repeats return early, so onMove sees only changes: 140 and then 120 both clamp to 100, and
    // the second call does nothing.
    if (percent == percent_)
        return;
    percent_ = percent;
    if (auto* bar = Item<ui::Progress>(kBar))
        bar->SetPos(percent);
    if (onMove)
        onMove(percent);
}

}  // namespace inst
