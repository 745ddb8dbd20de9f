/*
 * Shows the tips a CTipReader reads in a modal dialog. The reader reads its first tip while the
 * dialog is constructed, and OnInitDialog copies that text in. The next-tip button asks the reader
 * for another tip, and OnOK writes the startup choice to the profile section.
 */
#include "vizadu/app/tip_dialog.h"

#include <fstream>
#include <optional>

#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "vizadu/ui/dialog_templates.h"

namespace vapp {

namespace {

constexpr int kNextTipButton = 170;
constexpr int kStartupBox = 171;
constexpr int kTipText = 172;
constexpr int kHeading = 174;
constexpr int kStrDidYouKnow = 57702;

}  // namespace

// settings_ is declared before reader_, so it copies tipSettings before reader_ moves from it;
// swapping the two members would leave settings_ with a moved-from section.
CTipDlg::CTipDlg(const std::string& tipFile, ProfileSection tipSettings, ui::Window* owner)
    : ui::Dialog(vizui::ProgramDialog(kTipTemplate), owner),
      settings_(tipSettings),
      reader_(tipFile, std::move(tipSettings)),
      showAtStartup_(settings_.GetInt("StartUp", 0) == 0)
{
    OnControl(kNextTipButton, ui::BN_CLICKED, [this] { OnNextTip(); });
}

int CTipDlg::DoModal()
{
    // No window is created, so the caller gets the same answer as from an accepted dialog.
    if (!reader_.IsOpen()) return ui::IDOK;
    return ui::Dialog::DoModal();
}

bool CTipDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kHeading, rc::LoadString(kStrDidYouKnow));
    SetDlgItemText(kTipText, reader_.TipText());
    if (ui::Window* next = GetDlgItem(kNextTipButton)) next->EnableWindow(reader_.IsOpen());
    if (ui::Window* box = GetDlgItem(kStartupBox)) box->ShowWindow(false);
    // A stored StartUp of 0 means show at startup, so the box starts checked; OnOK turns a checked
    // box back into 0.
    CheckDlgButton(kStartupBox, showAtStartup_ ? 1 : 0);
    return true;
}

void CTipDlg::OnOK()
{
    // The box is hidden, so the value read at the start goes back unchanged.
    settings_.WriteInt("StartUp", IsDlgButtonChecked(kStartupBox) != 0 ? 0 : 1);
    ui::Dialog::OnOK();
}

void CTipDlg::OnNextTip()
{
    reader_.NextTip();
    SetDlgItemText(kTipText, reader_.TipText());
}

bool IsTipFileAvailable(const std::string& tipFile)
{
    // The first call's answer is kept for every later call, even one with another path.
    static const bool available = std::ifstream(tipFile).is_open();
    return available;
}

}  // namespace vapp
