/*
 * Keeps the drawing state that every implementation shares and turns the high-level calls into the
 * virtual primitives. Select and Set calls swap one field of the state and answer the old value.
 * SaveDC and RestoreDC push and pop whole states, reporting clip changes through ClipChanged.
 * DrawText strips prefixes, splits and word-breaks text, adds ellipses and aligns lines, measuring
 * each piece with Metrics() in the current font, then either reports the extent or draws through
 * DrawTextLine and DrawLine.
 */
#include "platform/ui/dc.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// One laid-out line: its text without prefix marks and the offset of the underlined mnemonic.
struct Line {
    std::string text;
    // Index in text of the underlined character; -1 when none.
    int mnemonic = -1;
};

// Removes '&' marks: "&&" is one '&', "&x" underlines x.
Line StripPrefix(std::string_view text, bool keepPrefix) {
    Line line;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '&' as the last character has nothing to mark and is kept. With several marks the last
        // wins. Example: "Sa&ve" gives "Save" with mnemonic 2, "A&&B" gives "A&B" with none.
        if (!keepPrefix && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            // The index that the next pushed character will take.
            if (text[i] != '&') line.mnemonic = static_cast<int>(line.text.size());
        }
        line.text.push_back(text[i]);
    }
    return line;
}

}  // namespace

Font DC::SelectFont(const Font& font) {
    Font previous = state_.font;
    state_.font = font;
    return previous;
}

Pen DC::SelectPen(const Pen& pen) {
    Pen previous = state_.pen;
    state_.pen = pen;
    return previous;
}

Brush DC::SelectBrush(const Brush& brush) {
    Brush previous = state_.brush;
    state_.brush = brush;
    return previous;
}

Colour DC::SetTextColor(Colour colour) { return std::exchange(state_.textColour, colour); }

Colour DC::SetBkColor(Colour colour) { return std::exchange(state_.bkColour, colour); }

int DC::SetBkMode(int mode) { return std::exchange(state_.bkMode, mode); }

unsigned DC::SetTextAlign(unsigned align) { return std::exchange(state_.textAlign, align); }

int DC::SaveDC() {
    // The first save answers 1.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DC::RestoreDC(int level) {
    // A negative level counts back from the top: with three saves, -1 is level 3 and -2 is level
    // 2.
    if (level < 0) level = static_cast<int>(saved_.size()) + 1 + level;
    if (level < 1 || level > static_cast<int>(saved_.size())) return false;
    // Compared before the state is replaced, so ClipChanged fires only when the clip really moves.
    const bool clipChanged = !(saved_[static_cast<size_t>(level) - 1].clip == state_.clip);
    state_ = saved_[static_cast<size_t>(level) - 1];
    // The restored state and every save above it are dropped: restoring level 2 of 3 leaves one
    // save.
    saved_.resize(static_cast<size_t>(level) - 1);
    if (clipChanged) ClipChanged();
    return true;
}

void DC::SetDeviceArea(const Rect& area) {
    state_.clip = area;
    ClipChanged();
}

void DC::IntersectClipRect(const Rect& rect) {
    state_.clip = state_.clip.Intersect(rect);
    ClipChanged();
}

void DC::SelectClipRect(const Rect& rect) {
    state_.clip = rect;
    ClipChanged();
}

TextMetrics DC::GetTextMetrics() const { return Metrics().Metrics(state_.font); }

Size DC::GetTextExtent(std::string_view text) const {
    return {Metrics().TextWidth(state_.font, text), GetTextMetrics().height};
}

int DC::GetCharWidth(unsigned char c) const { return Metrics().CharWidth(state_.font, c); }

void DC::TextOut(int x, int y, std::string_view text) {
    const Size extent = GetTextExtent(text);
    const unsigned align = state_.textAlign;
    // TA_CENTER (6) contains the TA_RIGHT bit, and TA_BASELINE (24) contains TA_BOTTOM, so each
    // wider value is tested first, by equality.
    if ((align & TA_CENTER) == TA_CENTER) {
        x -= extent.cx / 2;
    } else if ((align & TA_RIGHT) != 0) {
        x -= extent.cx;
    }
    if ((align & TA_BASELINE) == TA_BASELINE) {
        // DrawTextLine takes the top of the cell, so a baseline y moves up by the ascent.
        y -= GetTextMetrics().ascent;
    } else if ((align & TA_BOTTOM) != 0) {
        y -= extent.cy;
    }
    DrawTextLine(x, y, text);
}

int DC::DrawText(std::string_view text, const Rect& rect, unsigned format) {
    Rect r = rect;
    // DT_CALCRECT is cleared because the extent could not reach the caller's const rectangle, so
    // this overload always draws.
    return DrawText(text, r, format & ~DT_CALCRECT);
}

int DC::DrawText(std::string_view text, Rect& rect, unsigned format) {
    const bool single = (format & DT_SINGLELINE) != 0;
    const int width = rect.Width();
    const int lineHeight = GetTextMetrics().height;
    auto measure = [&](std::string_view s) { return Metrics().TextWidth(state_.font, s); };

    // Split into paragraphs, then break each at spaces to the rectangle's width.
    std::vector<std::string> paragraphs;
    if (single) {
        std::string joined;
        for (char c : text) {
            if (c != '\r' && c != '\n') joined.push_back(c);
        }
        paragraphs.push_back(joined);
    } else {
        std::string current;
        for (size_t i = 0; i < text.size(); ++i) {
            // CR LF counts as one break, and a lone CR or LF also breaks. A trailing break leaves
            // an empty last line, and empty text still makes one line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            if (text[i] == '\n' || text[i] == '\r') {
                paragraphs.push_back(current);
                current.clear();
            } else {
                current.push_back(text[i]);
            }
        }
        paragraphs.push_back(current);
    }
    std::vector<Line> lines;
    for (const std::string& paragraph : paragraphs) {
        Line whole = StripPrefix(paragraph, (format & DT_NOPREFIX) != 0);
        // Paragraphs are broken only with DT_WORDBREAK and only when too wide; otherwise a line
        // may overflow.
        if (single || (format & DT_WORDBREAK) == 0 || measure(whole.text) <= width) {
            lines.push_back(whole);
            continue;
        }
        // Word break: as many words as fit; a word wider than the line stands alone.
        size_t start = 0;
        while (start < whole.text.size()) {
            size_t end = start;
            size_t fit = std::string::npos;
            while (end < whole.text.size()) {
                size_t next = whole.text.find(' ', end);
                if (next == std::string::npos) next = whole.text.size();
                // fit is npos until one word is taken, so a first word wider than the line is
                // still accepted. Example: if "ab cd" fits but "ab cd ef" does not, the line ends
                // at fit 5.
                if (measure(std::string_view(whole.text).substr(start, next - start)) > width && fit != std::string::npos) break;
                fit = next;
                end = next + 1;
            }
            Line part;
            part.text = whole.text.substr(start, fit - start);
            // The mnemonic moves into the part holding it; one on a break space is dropped.
            if (whole.mnemonic >= static_cast<int>(start) && whole.mnemonic < static_cast<int>(fit))
                part.mnemonic = whole.mnemonic - static_cast<int>(start);
            lines.push_back(part);
            // Skips the break space and any further spaces, so no line starts with a blank.
            start = fit + 1;
            while (start < whole.text.size() && whole.text[start] == ' ') ++start;
        }
    }
    if ((format & DT_END_ELLIPSIS) != 0) {
        for (Line& line : lines) {
            if (measure(line.text) <= width) continue;
            while (!line.text.empty() && measure(line.text + "...") > width) line.text.pop_back();
            line.text += "...";
            // A mnemonic on a removed character or under the dots is cleared.
            if (line.mnemonic >= static_cast<int>(line.text.size()) - 3) line.mnemonic = -1;
        }
    }

    const int height = lineHeight * static_cast<int>(lines.size());
    if ((format & DT_CALCRECT) != 0) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, measure(line.text));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    int y = rect.top;
    // Vertical placement applies to single lines only. Example: with a height of 20 and a 14-pixel
    // line, the text starts 3 pixels down.
    if (single && (format & DT_VCENTER) != 0) {
        y = rect.top + (rect.Height() - height) / 2;
    } else if (single && (format & DT_BOTTOM) != 0) {
        y = rect.bottom - height;
    }
    // The caller's clip is saved and narrowed to the rectangle, then restored after the lines are
    // drawn.
    const bool clip = (format & DT_NOCLIP) == 0;
    if (clip) {
        SaveDC();
        IntersectClipRect(rect);
    }
    for (const Line& line : lines) {
        const int w = measure(line.text);
        int x = rect.left;
        if ((format & DT_CENTER) != 0) {
            x = rect.left + (width - w) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            x = rect.right - w;
        }
        DrawTextLine(x, y, line.text);
        if (line.mnemonic >= 0) {
            // Starts after the characters before the mnemonic and spans that one character.
            const int ux = x + measure(std::string_view(line.text).substr(0, static_cast<size_t>(line.mnemonic)));
            const int uw = Metrics().CharWidth(state_.font, static_cast<unsigned char>(line.text[static_cast<size_t>(line.mnemonic)]));
            // One pixel below the baseline.
            const int uy = y + GetTextMetrics().ascent + 1;
            DrawLine({ux, uy}, {ux + uw, uy}, Pen{PS_SOLID, 1, state_.textColour});
        }
        y += lineHeight;
    }
    if (clip) RestoreDC(-1);
    return height;
}

Point DC::MoveTo(int x, int y) { return std::exchange(state_.current, Point{x, y}); }

void DC::LineTo(int x, int y) {
    // Moving the current point to the end lets successive LineTo calls draw a connected path.
    DrawLine(state_.current, {x, y}, state_.pen);
    state_.current = {x, y};
}

void DC::Rectangle(const Rect& rect) { DrawRect(rect, state_.pen, state_.brush); }

void DC::FillRect(const Rect& rect, const Brush& brush) { DrawRect(rect, Pen{PS_NULL, 0, 0}, brush); }

void DC::FillSolidRect(const Rect& rect, Colour colour) { FillRect(rect, Brush{false, colour}); }

void DC::FrameRect(const Rect& rect, const Brush& brush) {
    DrawRect(rect, Pen{PS_SOLID, 1, brush.colour}, Brush{true, 0});
}

void DC::Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight) {
    // The top and left sides stop one pixel short and the other two are drawn last at full length,
    // so the top-right and bottom-left corners take the bottom-right colour. Example: for
    // (0,0,10,10) the top row covers x 0 to 8.
    FillSolidRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void DC::DrawImage(const Image& image, const Rect& destination) {
    // An image without pixels or an empty destination draws nothing.
    if (image.width > 0 && image.height > 0 && !destination.IsEmpty()) DrawImageScaled(image, destination);
}

}  // namespace ui
