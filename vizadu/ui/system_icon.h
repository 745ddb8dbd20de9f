// The system's standard message icons (hand, question, exclamation, information) drawn as a control.
#pragma once

#include <memory>

#include "platform/ui/common_controls.h"

namespace vizui {

inline constexpr int kIconApplication = 32512;
inline constexpr int kIconHand = 32513;
inline constexpr int kIconQuestion = 32514;
inline constexpr int kIconExclamation = 32515;
inline constexpr int kIconInformation = 32516;
inline constexpr int kIconWinLogo = 32517;
inline constexpr int kIconShield = 32518;

class SystemIconControl : public ui::CustomControl {
public:
    // 0 shows nothing.
    void SetIcon(int icon);
    int Icon() const { return icon_; }
    void OnPaint(ui::DC& dc) override;

private:
    int icon_ = 0;
};

// The icon of a message style's icon bits (0x10 hand ... 0x40 information); 0 for none.
int IconOfStyle(unsigned style);

// A system icon by its id (kIconApplication ... kIconShield); 0 when the system has no such icon.
int LoadSystemIcon(int id);
// The icon control a dialog makes for its icon's place, showing that system icon.
std::unique_ptr<ui::Window> MakeSystemIconControl(int iconId);
// The system's hand cursor.
int LoadHandCursor();
// Puts the system icon into the dialog's icon control; answers the icon it showed before (0 when the
// control is missing or shows no icons).
int SetDlgItemSysIcon(ui::Window& dialog, int id, int iconId);

}  // namespace vizui
