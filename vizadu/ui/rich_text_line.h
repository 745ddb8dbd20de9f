// One line of text segments in two fonts and several colours, some of them clickable link commands,
// laid out from left to right after an anchor control of its owner. The presentation title bar and
// the synchronisation bar draw their title lines with it and hit-test the mouse against it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/window.h"
#include "vizadu/ui/system_colours.h"

namespace vizui {

// The link colours without visual styles: the system's hot-light colour and pure red.
inline constexpr ui::Colour kLinkColour = kHotLightColour;
inline constexpr ui::Colour kHotLinkColour = ui::Rgb(255, 0, 0);

class CRichTextLine {
public:
    struct Segment {
        std::string text;   // cp1252
        ui::Rect rect;      // measured at y 0, shifted right by the layout x when added
        int command = 0;    // WM_COMMAND id; 0 = plain text
        bool hot = false;
        bool bold = false;
        bool rightAligned = false;
        ui::Colour colour = 0;  // 0 = keep the DC's text colour
        bool link = false;      // link colours when the segment has a command
        bool underline = false; // underlined even when not hot
    };

    void Clear() { segments_.clear(); }
    void SetOwner(ui::Window* owner) { owner_ = owner; }
    void SetAnchorId(int id) { anchorId_ = id; }
    int GetHotCommand() const { return hotCommand_; }
    void SetHotCommand(int command) { hotCommand_ = command; }
    // Screen dots per inch for the few scaled pixels of the layout; 96 unless set.
    void SetDpi(int dpi) { dpi_ = dpi; }

    // Measuring and drawing go to `dc` from here on; the layout starts at x 0.
    void Begin(ui::DC& dc);
    void SetBoldFont(const ui::Font& font) { bold_ = font; }
    void SetNormalFont(const ui::Font& font) { normal_ = font; }
    void SetLeft(int offset) { left_ = offset; }
    void SetBackColor(ui::Colour colour, bool use) {
        back_ = colour;
        useBack_ = use;
    }
    void SetNoUnderline(bool on) { noUnderline_ = on; }

    // Measures and appends a segment; an empty text adds nothing.
    void AddSegment(std::string_view text, int command, bool bold, bool rightAligned, ui::Colour colour, bool link,
                    bool underline);
    // Draws the line between `top` and `bottom`, up to `right`, starting after the anchor control.
    void Paint(int top, int right, int bottom);
    // The command of the segment under x (0 when none or plain), marked hot; its rectangle goes to
    // `rect`, which is untouched when no segment is hit.
    int HitTest(int x, int y, ui::Rect& rect);
    ui::Rect GetHotRect() const;
    void ClearHot();

    const std::vector<Segment>& Segments() const { return segments_; }
    int StartX() const { return startX_; }

private:
    int Scaled(int pixels) const { return ui::MulDiv(pixels, dpi_, 96); }

    int anchorId_ = 0;
    ui::Window* owner_ = nullptr;
    ui::DC* dc_ = nullptr;
    int layoutX_ = 0;
    std::vector<Segment> segments_;
    int hotCommand_ = 0;
    ui::Font bold_;
    ui::Font normal_;
    int left_ = 0;
    int startX_ = 0;
    ui::Colour hotLink_ = kHotLinkColour;
    ui::Colour link_ = kLinkColour;
    bool useBack_ = false;
    ui::Colour back_ = 0;
    bool noUnderline_ = false;
    int dpi_ = 96;
};

}  // namespace vizui
