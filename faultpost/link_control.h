// The link control of the report dialog: its text with the "<a>" and "</a>" marks taken out, drawn
// underlined in the link colour (right-aligned with LWS_RIGHT); a click sends NM_CLICK to the parent.
#pragma once

#include <string>

#include "platform/ui/common_controls.h"

class CLinkControl : public ui::CustomControl {
public:
    static constexpr std::uint32_t LWS_RIGHT = 0x0020;
    // The window class name the dialog templates give the control.
    static constexpr const char* kClassName = "SysLink";

    // The text as shown: the window text without its link marks.
    std::string ShownText() const;
    void OnPaint(ui::DC& dc) override;
    void OnLButtonUp(ui::Point at) override;
};
