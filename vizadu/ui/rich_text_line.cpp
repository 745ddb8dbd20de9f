/*
 * Keeps one line of measured text segments and draws and hit-tests them. Begin binds a DC and
 * resets the running x; each AddSegment measures its text with the chosen font and stores a
 * rectangle at that x, so Begin must come before the segments are added. Paint draws every segment
 * shifted by the left offset and the anchor's edge, and stretches each command segment's stored
 * rectangle down to its underline. HitTest compares the mouse x against those rectangles using the
 * start x of the last Paint, so it needs a Paint first.
 */
#include "vizadu/ui/rich_text_line.h"

namespace vizui {

void CRichTextLine::Begin(ui::DC& dc) {
    dc_ = &dc;
    layoutX_ = 0;
}

void CRichTextLine::AddSegment(std::string_view text, int command, bool bold, bool rightAligned, ui::Colour colour,
                               bool link, bool underline) {
    // Before Begin there is no DC, so nothing is measured and the running x stays put.
    if (text.empty() || dc_ == nullptr) return;
    dc_->SelectFont(bold ? bold_ : normal_);
    ui::Rect r{};
    // The rectangle starts at zero, so the measure yields the text's width and height at the
    // origin.
    dc_->DrawText(text, r, ui::DT_CALCRECT | ui::DT_NOCLIP | ui::DT_SINGLELINE | ui::DT_VCENTER);
    r = r.Offset(layoutX_, 0);
    segments_.push_back({std::string(text), r, command, false, bold, rightAligned, colour, link, underline});
    // The next segment starts where this one ends: widths 40 and 30 give 0–40 and 40–70.
    layoutX_ += r.Width();
}

void CRichTextLine::Paint(int top, int right, int bottom) {
    if (dc_ == nullptr) return;
    startX_ = 0;
    // Reset on every paint; only a visible anchor moves the start, to 2 scaled pixels past its
    // right edge.
    if (const ui::Window* anchor = anchorId_ != 0 && owner_ != nullptr ? owner_->GetDlgItem(anchorId_) : nullptr;
        anchor != nullptr && anchor->IsWindowVisible())
        startX_ = anchor->GetRect().right + Scaled(2);
    ui::DC& dc = *dc_;
    for (Segment& s : segments_) {
        const ui::Colour colour = s.hot ? (s.link ? hotLink_ : s.colour) : (s.link ? link_ : s.colour);
        const int saved = dc.SaveDC();
        // Only a command link takes the link colours; any other segment sets its own colour unless
        // it is 0.
        if (s.command != 0 && s.link)
            dc.SetTextColor(colour);
        else if (s.colour != 0)
            dc.SetTextColor(s.colour);
        dc.SelectFont(s.bold ? bold_ : normal_);
        // The 4 here matches the 4 added in HitTest.
        const int origin = left_ + startX_ + 4;
        ui::Rect r{origin + s.rect.left, top, right, bottom};
        unsigned format = ui::DT_SINGLELINE | ui::DT_VCENTER;
        if (s.rightAligned) {
            // Right-aligned text ignores its measured x and runs from 0 to 2 scaled pixels short
            // of `right`.
            r.left = 0;
            r.right -= Scaled(2);
            format |= ui::DT_RIGHT;
        } else {
            r.left += Scaled(2);
        }
        if (useBack_) dc.SetBkColor(back_);
        const int textHeight = dc.DrawText(s.text, r, format);
        // The offset from the top to the bottom of the vertically centred text.
        const int h = (r.Height() + textHeight) / 2;
        if (s.command != 0) {
            if ((s.hot || s.underline) && !noUnderline_) {
                dc.SelectPen({ui::PS_SOLID, 1, colour});
                dc.MoveTo(Scaled(3) + s.rect.left + origin, h);
                dc.LineTo(Scaled(3) + s.rect.right + origin, h);
            }
            // The hot rectangle handed out by HitTest and GetHotRect then reaches down to the
            // underline.
            s.rect.bottom = s.rect.top + h;
        }
        // Undoes this segment's pen, font and colours before the next one.
        dc.RestoreDC(saved);
    }
}

int CRichTextLine::HitTest(int x, int, ui::Rect& rect) {
    // After a hit at most one segment is hot.
    ClearHot();
    const int local = x - (startX_ + left_);
    for (Segment& s : segments_) {
        // Both ends are inclusive, so x on a shared edge goes to the earlier segment; a plain
        // segment is marked hot too but answers 0.
        if (s.rect.left + 4 <= local && local <= s.rect.right + 4) {
            s.hot = true;
            rect = s.rect;
            return s.command;
        }
    }
    return 0;
}

ui::Rect CRichTextLine::GetHotRect() const {
    for (const Segment& s : segments_)
        if (s.command == hotCommand_) return s.rect;
    return {};
}

void CRichTextLine::ClearHot() {
    for (Segment& s : segments_) s.hot = false;
}

}  // namespace vizui
