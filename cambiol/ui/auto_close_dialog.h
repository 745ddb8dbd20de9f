// The base of every dialog of Cambiol: its template comes from the resources of the language in use,
// and it records whether it ended through OK. Also the checks that several dialogs share.
#pragma once

#include <string>

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"

class CAutoCloseDialog : public ui::Dialog {
public:
    explicit CAutoCloseDialog(int templateId, ui::Window* owner = nullptr);
    bool ClosedWithOk() const { return closedWithOk_; }

protected:
    void OnOK() override;
    // Shows the text of a string of the resources in a box with an OK button.
    void ShowMessage(int stringId, const std::string& argument = {}) const;

private:
    bool closedWithOk_ = false;
};

// The control's text has exactly three letters; otherwise the message, the focus on the control with
// its text selected, and false.
bool CheckIsoCode(ui::Dialog& dialog, int controlId);
// Text exchange that trims blanks from what the control holds.
void DDX_TextTrimmed(ui::DataExchange& dx, int id, std::string& value);
