// The program's own message box for notices that offer a check box ("do not show again"): a white
// message area with a standard icon and the text, and below it a strip with OK and the check box. It
// sizes itself to its texts.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

class SystemIconControl;

inline constexpr int kMessageOk = 161;
inline constexpr int kMessageText = 158;
inline constexpr int kMessageIcon = 159;
inline constexpr int kMessageCheck = 116;

// The template of the message dialog; the program sets 130 at start.
void SetMessageDialogTemplate(int templateId);

class CMessageDialog : public ui::Dialog {
public:
    // `checkText` empty: no check box.
    CMessageDialog(std::string message, unsigned style, std::string checkText, ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int CheckState() const { return checkState_; }
    void SetCheckState(int state) { checkState_ = state; }
    // Pixels from the top of the client area that the white area covers.
    int WhiteHeight() const { return whiteHeight_; }

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    void ReadCheck();

    std::string message_;
    std::string checkText_;
    int icon_ = 0;
    int checkState_ = 0;
    int whiteHeight_ = 0;
};

// Shows the message; answers IDOK when closed with OK. With check-box text, *checkState receives the
// box's state (0 or 1) after the dialog closes.
int MessageDialog(const std::string& message, unsigned style, const std::string& checkText = {},
                  int* checkState = nullptr, ui::Window* owner = nullptr);

}  // namespace vizui
