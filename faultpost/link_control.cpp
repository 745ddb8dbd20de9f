/*
 * Draws the link text and turns a button release over the control into an NM_CLICK notification to
 * the parent, which the report dialog maps to its viewer.
 */
#include "faultpost/link_control.h"

#include "platform/ui/dc.h"
#include "platform/ui/messages.h"

namespace {

constexpr ui::Colour kLinkColour = ui::Rgb(0, 102, 204);
constexpr ui::Colour kFaceColour = ui::Rgb(240, 240, 240);

void Erase(std::string& text, const std::string& mark) {
    // Each pass searches from the start, so a mark formed by the text around a removed mark is
    // removed as well.
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.erase(at, mark.size());
}

}  // namespace

std::string CLinkControl::ShownText() const {
    std::string text = GetWindowText();
    Erase(text, "<a>");
    Erase(text, "</a>");
    return text;
}

void CLinkControl::OnPaint(ui::DC& dc) {
    const int width = GetRect().Width();
    const int height = GetRect().Height();
    dc.FillSolidRect({0, 0, width, height}, kFaceColour);
    ui::Font font = GetFont();
    font.underline = true;
    dc.SelectFont(font);
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? kLinkColour : ui::Rgb(128, 128, 128));
    const std::string text = ShownText();
    // With right alignment, a width of 200 and a text 80 wide give x = 120; otherwise the text
    // starts at 0.
    const int x = (GetStyle() & LWS_RIGHT) != 0 ? width - dc.GetTextExtent(text).cx : 0;
    dc.TextOut(x, 0, text);
}

void CLinkControl::OnLButtonUp(ui::Point at) {
    // A release outside the control's area sends nothing.
    if (at.x < 0 || at.y < 0 || at.x >= GetRect().Width() || at.y >= GetRect().Height())
        return;
    ui::NMHDR header;
    header.code = ui::NM_CLICK;
    NotifyParent(header);
}
