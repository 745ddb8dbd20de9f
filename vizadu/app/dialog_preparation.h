// Every dialog and message box of the program starts the same way: the dialog is centred when the
// settings ask for it, its Help button goes when no help page
// exists for it, an untitled dialog takes the program's name, and a splash window still showing from
// the start goes away. Message boxes are traced and their text prepared, and they cut the splash's
// display short.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/services.h"

namespace vapp {

// What the common start asks of the program.
struct DialogPreparation {
    bool centerDialogs = false;                         // CenterDialogs
    std::function<void(ui::Dialog&)> placeNearClient;   // else the dialog opens near the document area
    std::function<bool(int helpId)> hasHelpTopic;       // the help service has a page for the id
    std::function<std::string()> programName;
    std::function<void(bool shorten)> dismissSplash;    // null once the start-up phase is over
};

// The common start of a dialog with a title bar; helpId -1: the dialog has no help page, its Help
// button stays. Bars, pages and pop-ups without title bar are left as they are.
void PrepareDialog(ui::Dialog& dialog, int helpId, const DialogPreparation& how);
// The common start of a message box.
void PrepareMessageBox(ui::MessageBoxRequest& request, const DialogPreparation& how);

}  // namespace vapp
