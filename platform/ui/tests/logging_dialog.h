// A dialog for tests that records every notification it receives as "<id> <NAME>", in order, and
// the focus as seen inside focus notifications.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace ui::test {

// "EN_CHANGE", "BN_CLICKED", "LVN_ITEMCHANGED" ... for a code sent by a control of this kind.
std::string NotificationName(WindowKind kind, int code);

class LoggingDialog : public Dialog {
public:
    using Dialog::Dialog;
    std::vector<std::string> log;
    // Non-zero answers LVN_ITEMCHANGING, TVN_SELCHANGING, TCN_SELCHANGING, UDN_DELTAPOS with a refusal.
    bool refuseChanges = false;

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(int timerId) override;

protected:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace ui::test
