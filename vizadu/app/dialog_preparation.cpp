#include "vizadu/app/dialog_preparation.h"

#include "libquessa/text_services.h"
#include "libquessa/trace_file.h"

namespace vapp {

namespace {

constexpr int kHelpButton = 57670;
constexpr int kDialogHelpBase = 0x20000;

}  // namespace

void PrepareDialog(ui::Dialog& dialog, int helpId, const DialogPreparation& how)
{
    // Bars and pages inside other windows, and pop-ups without title bar (the splash itself), are no
    // dialogs of the user's.
    if ((dialog.GetStyle() & ui::WS_CHILD) != 0 || (dialog.GetStyle() & ui::WS_CAPTION) != ui::WS_CAPTION) return;
    // Centred over the active window, or the screen, as the peer centres its dialogs; else near the
    // document area.
    if (how.centerDialogs) dialog.ModifyStyle(0, ui::DS_CENTER);
    else if (how.placeNearClient) how.placeNearClient(dialog);
    if (helpId != -1 && how.hasHelpTopic && !how.hasHelpTopic(helpId + kDialogHelpBase))
        if (ui::Window* help = dialog.GetDlgItem(kHelpButton)) help->ShowWindow(false);
    if (dialog.GetWindowText().empty() && how.programName) dialog.SetWindowText(how.programName());
    if (how.dismissSplash) how.dismissSplash(false);
}

void PrepareMessageBox(ui::MessageBoxRequest& request, const DialogPreparation& how)
{
    TraceMessage("DoMessageBox(): error = %s\n", request.text.c_str());
    if (how.dismissSplash) how.dismissSplash(true);
    PrepareMessageText(request.text);
    if (how.programName) request.caption = how.programName();
}

}  // namespace vapp
