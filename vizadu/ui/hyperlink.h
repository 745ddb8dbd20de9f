// A static control turned into a link: text in link colours with its underline, several lines when
// asked, an optional frame, sized to its content; a click opens its address with the user's program
// and notifies the parent. The entry line uses two of them as command links.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "vizadu/ui/system_colours.h"

namespace vizui {

// Link colours without visual styles: hot light, red and violet.
inline constexpr ui::Colour kLinkNormalColour = kHotLightColour;
inline constexpr ui::Colour kLinkHotColour = ui::Rgb(255, 0, 0);
inline constexpr ui::Colour kLinkPressedColour = ui::Rgb(200, 0, 225);

class CHyperLink : public ui::CustomControl {
public:
    // Opens an address with the user's program; by default the desktop's opener.
    using Opener = std::function<void(const std::string& url)>;
    explicit CHyperLink(Opener opener = {});

    // Empty: the window text is shown.
    void SetLinkText(std::string text) { text_ = std::move(text); }
    void SetUrl(std::string url) { url_ = std::move(url); }
    void SetOpenUrl(bool open) { openUrl_ = open; }
    void SetUnderlineNormal(bool on) { underlineNormal_ = on; }
    void SetMultiLine(bool on) { multiLine_ = on; }
    void SetFrame(ui::Colour colour, int width, int penStyle = ui::PS_SOLID);
    bool IsPressed() const { return pressed_; }
    bool IsHot() const { return hot_; }

    // Paints the link and sizes the control to its content.
    void OnPaint(ui::DC& dc) override;
    void OnLButtonDown(ui::Point at) override;
    // Inside the control: the address is opened (with the open flag), then the parent gets
    // WM_COMMAND with the control's id.
    void OnLButtonUp(ui::Point at) override;
    // Hot while the pointer is over the link, with the hand cursor. Leaving onto the link's own tooltip
    // keeps it hot; a timer looks again after 300 ms.
    void OnMouseMove(ui::Point at) override;
    void OnMouseLeave() override;

    static constexpr int kLeaveTimer = 1001;
    static constexpr unsigned kLeaveDelayMs = 300;

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void SetHandCursor();
    Opener opener_;
    std::string text_;
    std::string url_;
    bool underlineNormal_ = false;
    bool openUrl_ = true;
    bool multiLine_ = false;
    ui::Colour frameColour_ = 0;
    int frameWidth_ = 0;
    int framePen_ = ui::PS_SOLID;
    bool pressed_ = false;
    bool hot_ = false;
    bool tracking_ = false;     // the pointer entered and has not left yet
    int previousCursor_ = 0;
    bool resizing_ = false;
};

}  // namespace vizui
