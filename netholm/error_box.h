// The launcher's common failure report: a short main text beside a warning icon, and the detailed text
// (with the system's error number when there is one) in a plain message box on request.
#pragma once

#include <string>

#include "platform/ui/common_controls.h"
#include "platform/ui/dialog.h"

namespace netholm {

// The warning icon of the error window, drawn as a control.
class WarningIcon : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override;
};

// Registers the launcher's own control classes ("NetholmIcon", "NetholmHtml") for its templates.
void RegisterLauncherControls();

class CErrorBoxDlg : public ui::Dialog {
public:
    explicit CErrorBoxDlg(unsigned mainText, ui::Window* owner = nullptr);
    bool OnInitDialog() override;

private:
    unsigned mainText_;  // text number of the main text; 0 or a missing text leaves it empty
};

// The detailed text: the detail text (by the language rule) formatted with the two arguments, and the
// error-number suffix when errorNumber is not 0.
std::string ErrorDetailText(unsigned detail, const std::string& first, const std::string& second, int errorNumber);

// Runs the error window; when it ends other than with OK (Details, Escape, the close box), shows the
// detailed text in a message box with the application's name as caption.
void ShowErrorBox(unsigned detail, const std::string& first, const std::string& second, unsigned mainText,
                  int errorNumber);

}  // namespace netholm
