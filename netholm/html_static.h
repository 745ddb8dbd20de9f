// A static control that shows a small subset of HTML: B, I, U, STRIKE, BIG, SMALL, SUB, SUP, CODE,
// CENTER, BR, HR, A HREF and FONT (COLOR, BGCOLOR, FACE, SIZE 1-7), colour names, "r,g,b" and
// "#rrggbb", and the common character entities. Line breaks of the text count as blanks. A click on a
// link opens it with the user's browser when it is an http or https address; other links do nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"

namespace netholm {

namespace detail {
struct HtmlStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int points = 8;                      // character size in points
    int subSup = 0;                      // -1 subscript, 1 superscript
    std::string face = "MS Shell Dlg";
    ui::Colour colour = ui::Rgb(0, 0, 0);
    bool hasBackground = false;
    ui::Colour background = 0;
    std::string href;                    // the link target; empty outside links
    bool center = false;
};

// One piece of the page: a word, a blank, a line break or a horizontal rule, with its style.
struct HtmlPiece {
    enum class Kind { Word, Blank, Break, Rule } kind = Kind::Word;
    std::string text;  // cp1252
    HtmlStyle style;
};

std::vector<HtmlPiece> ParseHtml(std::string_view html);
// A colour by name, "r,g,b" or "#rrggbb"; false when it is none of them.
bool ParseHtmlColour(std::string_view text, ui::Colour& colour);
// One of the 140 colour names, written in lower case.
bool FindNamedColour(std::string_view lowerName, ui::Colour& colour);
}  // namespace detail

class HtmlStatic : public ui::CustomControl {
public:
    void SetWindowText(std::string_view text) override;
    void OnPaint(ui::DC& dc) override;
    void OnMouseMove(ui::Point at) override;
    void OnLButtonDown(ui::Point at) override;  // a page takes no focus
    void OnLButtonUp(ui::Point at) override;

    // The link target under a point of the last painting; empty when none.
    std::string LinkAt(ui::Point at) const;
    // Opens an address; the user's browser by default (and again after null). Tests put their own.
    static void SetLinkOpener(std::function<void(const std::string&)> opener);
    // Whether a link target is opened: only http and https addresses.
    static bool IsOpenableLink(std::string_view target);

private:
    struct LinkArea {
        ui::Rect rect;
        std::string href;
    };
    std::vector<detail::HtmlPiece> pieces_;
    std::vector<LinkArea> links_;
};

}  // namespace netholm
