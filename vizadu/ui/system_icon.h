// The system's standard message icons (hand, question, exclamation, information) drawn as a control.
#pragma once

#include "platform/ui/common_controls.h"

namespace vizui {

inline constexpr int kIconHand = 32513;
inline constexpr int kIconQuestion = 32514;
inline constexpr int kIconExclamation = 32515;
inline constexpr int kIconInformation = 32516;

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

}  // namespace vizui
