/*
 * Runs the line view of a document's presentation. The constructor binds the scroll and zoom
 * commands, and WindowProc routes the private messages to handlers that update the line ranges and
 * repaint. Scrolling funnels through AjustScrollBar, OnScrollCode and ScrollLines, which first
 * resynchronise the base view's line count with the presentation, then clamp the top line.
 * OnFontChange builds the normal and bold fonts from the document's display font, the dpi and the
 * zoom, and derives the row height that every page computation divides by. m_doc and m_frame may
 * be null, and each use checks them.
 */
#include "vizadu/view/document_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "libquessa/trace_file.h"
#include "platform/ui/frame.h"
#include "platform/ui/input.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/view/view_colours.h"
#include "vizadu/view/view_host.h"
#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

// The bottom of any presentation: books may hold more lines than any fixed cap, so none is set.
constexpr int kBottomLine = std::numeric_limits<int>::max();

// Wheel deltas not yet turned into notches, shared by all views as the pointer moves between them.
std::int16_t g_wheelTotal = 0;

}  // namespace

CVedrinView::CVedrinView()
{
    // Page commands go through OnPageKey so the host's completion pop-up can take the key first;
    // top and bottom scroll directly.
    OnCommand(kCmdPageDown, [this] { OnPageKey(ui::VK_NEXT, ui::SB_PAGEDOWN); });
    OnCommand(kCmdPageUp, [this] { OnPageKey(ui::VK_PRIOR, ui::SB_PAGEUP); });
    OnCommand(kCmdTop, [this] { OnScrollCode(ui::SB_TOP); });
    OnCommand(kCmdBottom, [this] { OnScrollCode(ui::SB_BOTTOM); });
    OnCommand(kCmdLineDown, [this] { OnLineDownKey(); });
    OnCommand(kCmdLineUp, [this] { OnLineUpKey(); });
    OnCommand(kCmdBackToMarker, [this] { OnBackToMarker(); });
    OnCommand(kCmdZoomIn, [this] { ZoomBy(kZoomStep); });
    OnCommand(kCmdZoomOut, [this] { ZoomBy(-kZoomStep); });
    // Adding 100 - m_zoom returns to 100 % through the same clamped path: at 160 the step is -60.
    OnCommand(kCmdZoomNormal, [this] { ZoomBy(100 - m_zoom); });
    // Fonts and row height exist from construction; without a document this uses a default
    // DocFont.
    OnFontChange();
}

int CVedrinView::PresentationLineCount() const
{
    // A negative presentation kind means nothing is shown; a negative stored count is also clamped
    // to 0.
    return m_doc == nullptr || m_doc->GetPresentationKind() < 0 ? 0 : std::max(0, m_doc->Etat().lignes);
}

int CVedrinView::PageLines() const
{
    // Counts whole rows only: a 250-pixel client with 16-pixel rows gives 15, and the partial last
    // row is not counted.
    return m_hLine <= 0 ? 0 : GetRect().Height() / m_hLine;
}

int CVedrinView::GetMarginWidth() const
{
    const bool editing = m_doc != nullptr && m_doc->GetPresentationKind() == presentation::kTableur &&
                         m_doc->Tableur().enModification != 0;
    // The margin is 25 logical pixels while the spreadsheet presentation is being edited,
    // otherwise 18, both scaled from 96 dpi.
    return ui::MulDiv(editing ? 25 : 18, m_dpi, 96);
}

void CVedrinView::OnInitialUpdate()
{
    if (m_doc == nullptr) {
        // A document of another type leaves m_doc null, and later code then treats the view as
        // empty.
        if (auto* document = dynamic_cast<vapp::VedrinDocument*>(GetDocument())) m_doc = &document->Doc();
    }
    if (m_frame == nullptr) m_frame = dynamic_cast<ViewHost*>(GetParentFrame());
    OnFontChange();
    // A line of -1 only updates the scroll range; it does not move to any line.
    AjustScrollBar(-1, false, false);
}

// Messages --------------------------------------------------------------------------------------------

ui::LRESULT CVedrinView::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    switch (message) {
    case kMsgDragLine: OnDragLine(static_cast<int>(wParam)); return 0;
    case kMsgRedrawOn: OnRedrawOn(); return 0;
    case kMsgPresentationChanged: OnPresentationChanged(); return 0;
    case kMsgRefresh: OnRefresh(static_cast<int>(wParam)); return 0;
    case kMsgEditLineChanged: OnEditLineChanged(static_cast<int>(wParam), static_cast<long>(lParam)); return 0;
    case kMsgFontChange: OnFontChange(); return 0;
    default: return ui::LineView::WindowProc(message, wParam, lParam);
    }
}

void CVedrinView::OnDragLine(int x)
{
    // A second message at the same place takes the line away again, as a NOT-XOR line would.
    m_dragLineX = m_dragLineX == x ? -1 : x;
    Invalidate();
}

void CVedrinView::OnRedrawOn()
{
    m_dragLineX = -1;
    Invalidate();
}

void CVedrinView::OnPresentationChanged()
{
    const int count = PresentationLineCount();
    const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
    // The journal and kinds 4 and 5 open scrolled to their last line; every other kind opens at
    // the top.
    const bool atEnd = kind == presentation::kJournal || kind == 4 || kind == 5;
    const int target = atEnd ? std::max(0, count - 1) : 0;
    AjustScrollBar(target, true, false);
    // The multiple-entry range of the previous presentation no longer applies; the selection comes
    // back from the presentation's own stored state.
    m_multiFirst = m_multiLast = -1;
    if (m_doc != nullptr) {
        m_selFirst = m_doc->PresentationEtat().selectionPremiere;
        m_selLast = m_doc->PresentationEtat().selectionDerniere;
    }
    Invalidate();
}

void CVedrinView::OnRefresh(int line)
{
    Invalidate();
    AjustScrollBar(line, true, false);
}

void CVedrinView::OnEditLineChanged(int first, long last)
{
    bool dropMultiple = false;
    // last carries the kDropMultipleRange bit next to the line index. A -1 is left alone because
    // it has every bit set, so masking it would turn it into a different number.
    if (last != -1) {
        dropMultiple = (last & kDropMultipleRange) != 0;
        last &= ~kDropMultipleRange;
    }
    // A previous edit range's stored frame rectangle is dropped before the new range takes over.
    if (m_editFirst >= 0) m_frameRect = {};
    m_editFirst = first;
    m_editLast = static_cast<int>(last);
    if (dropMultiple && m_multiFirst >= 0) m_multiFirst = m_multiLast = -1;
    Invalidate();
}

void CVedrinView::OnFontChange()
{
    DocFont stored;
    if (m_doc != nullptr) stored = m_doc->PoliceAffichage();
    std::string face = stored.face;
    // Only when the old dialog face was replaced and the height was -10 does it become -11. That
    // height, but not the face, is written back into the document's display font.
    if (vizui::ReplaceOldDialogFont(face) && stored.height == -10) {
        stored.height = -11;
        if (m_doc != nullptr) m_doc->PoliceAffichage().height = -11;
    }
    ui::Font font;
    font.face = face;
    // Scaled by dpi, then by zoom with integer division: -11 at 96 dpi and 150 % gives -1650 / 100
    // = -16.
    font.height = ui::MulDiv(stored.height, m_dpi, 96) * m_zoom / 100;
    // A small zoom can truncate the height to 0; it becomes 1 with the stored height's sign.
    if (font.height == 0) font.height = stored.height < 0 ? -1 : 1;
    font.weight = stored.weight;
    font.italic = stored.italic != 0;
    m_fontNormal = font;
    m_fontBold = font;
    m_fontBold.weight = ui::FW_BOLD;

    const ui::FontMetrics& metrics = ui::CurrentFontMetrics();
    // Rows are sized from the bold font's metrics so that bold lines fit in them.
    const int height = metrics.Metrics(m_fontBold).height;
    if (height <= 0) TraceMessage("GetTextMetrics returned FALSE and m_hLine = %d\n", height);
    // A height of 0 would divide every scroll and hit-test computation: one pixel stands in.
    m_hLine = std::max(1, height);
    SetBaseLineHeight(m_hLine);
}

// Ranges and scrolling --------------------------------------------------------------------------------

void CVedrinView::SetSelection(int first, int last, bool redraw)
{
    m_selFirst = first;
    m_selLast = last;
    if (m_doc != nullptr) {
        m_doc->PresentationEtat().selectionPremiere = first;
        m_doc->PresentationEtat().selectionDerniere = last;
    }
    // Clearing the selection with redraw only repaints. Any other call lets AjustScrollBar centre
    // the first line, or update only the range when first is -1.
    if (redraw && first == -1) {
        Invalidate();
        return;
    }
    AjustScrollBar(first, true, false);
    if (redraw) Invalidate();
}

void CVedrinView::SetMultiLines(int first, int last)
{
    m_multiFirst = first;
    m_multiLast = last;
}

int CVedrinView::SetCurrentLines(bool noIcon, int first, int last)
{
    // The same range again returns at once, without re-reading the sub-range or the icon and
    // without repainting.
    if (first == m_curFirst && last == m_curLast) return last;
    m_curFirst = first;
    m_curLast = last;
    if (m_frame != nullptr) m_frame->GetCurrentSubRange(m_curSubFirst, m_curSubLast);
    if (noIcon) {
        m_curIcon = 0;
    } else {
        // Line states 0 to 3 choose the icon; any other state keeps the previous icon.
        switch (m_frame != nullptr ? m_frame->GetLineState() : 0) {
        case 0: m_curIcon = kIconCurrent; break;
        case 1: m_curIcon = kIconCurrentState1; break;
        case 2: m_curIcon = kIconCurrentState2; break;
        case 3: m_curIcon = kIconCurrentState3; break;
        default: break;
        }
    }
    Invalidate();
    return last;
}

void CVedrinView::ScrollToLine(int line, bool redraw)
{
    AjustScrollBar(line, true, false);
    if (redraw && line >= 0) Invalidate();
}

void CVedrinView::ScrollOneLine(int line, int direction)
{
    const int top = GetTopLine();
    if (direction >= 1) {
        // Scrolls only when the line reaches the last whole row (moving down) or the top row
        // (moving up), so a line moved one row at a time stays in view.
        if (line >= top + PageLines() - 1) OnScrollCode(ui::SB_LINEDOWN);
    } else if (line <= top) {
        OnScrollCode(ui::SB_LINEUP);
    }
}

void CVedrinView::RedrawAll()
{
    Invalidate();
    AjustScrollBar(-1, true, false);
}

void CVedrinView::GetVisibleRange(int& first, int& last, int& count) const
{
    first = GetTopLine();
    count = PageLines();
    // last is one past the last whole visible line, not the last visible line itself.
    last = first + count;
}

bool CVedrinView::IsMarkerVisible() const
{
    const int top = GetTopLine();
    // Having no marker (-1) counts as visible.
    return m_keepdragline < 0 || (m_keepdragline >= top && m_keepdragline <= top + PageLines() - 1);
}

void CVedrinView::AjustScrollBar(int line, bool /*redraw*/, bool atTop)
{
    if (m_hLine == 0) TraceMessage("AjustScrollBar: m_hLine == 0\n");
    const int page = PageLines();
    const int count = PresentationLineCount();
    if (GetLineCount() != count) SetLineCount(count);
    // When every line fits, the view goes back to the top and the requested line is ignored.
    if (page >= count) {
        ScrollTo(0);
        return;
    }
    if (line < 0) return;
    const int p = atTop ? line : std::min(count, line + page / 2) - page + 1;
    ScrollTo(std::min(count - page, std::max(0, p)));
}

void CVedrinView::ScrollLines(int to)
{
    const int count = PresentationLineCount();
    if (GetLineCount() != count) SetLineCount(count);
    // The clamp uses the base view's maximum after the line count was synchronised; an unchanged
    // top skips the repaint.
    to = std::clamp(to, 0, static_cast<int>(MaxTopLine()));
    if (to == GetTopLine()) return;
    ScrollTo(to);
    Invalidate();
}

void CVedrinView::OnScrollCode(int code, int thumb)
{
    const int current = GetTopLine();
    const int page = PageLines();
    int target = current;
    switch (code) {
    case ui::SB_LINEUP: target = current - 1; break;
    case ui::SB_LINEDOWN: target = current + 1; break;
    case ui::SB_PAGEUP: target = current - page; break;
    case ui::SB_PAGEDOWN: target = current + page; break;
    case ui::SB_TOP: target = 0; break;
    // kBottomLine is cut down to the maximum below, so this case needs no line count.
    case ui::SB_BOTTOM: target = kBottomLine; break;
    case ui::SB_THUMBTRACK:
    case ui::SB_THUMBPOSITION: target = thumb; break;
    default: break;
    }
    const int maximum = std::max(0, PresentationLineCount() - page);
    // When the top already lies past the maximum (for example after lines went away) and the
    // target is further down, the view jumps straight to the maximum without ScrollLines' repaint.
    if (target > maximum && current > maximum) {
        ScrollTo(maximum);
        return;
    }
    // Negative targets, such as a line up at the top, are clamped to 0 inside ScrollLines.
    ScrollLines(std::min(maximum, target));
}

void CVedrinView::OnPageKey(int key, int code)
{
    if (m_frame != nullptr && m_frame->ForwardToCompletion(key)) return;
    OnScrollCode(code);
}

void CVedrinView::ZoomBy(int percent)
{
    // From 240, +10 gives 250; a further step also gives 250 and returns early, as -10 does at 20.
    const int zoom = std::clamp(m_zoom + percent, kMinZoom, kMaxZoom);
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    // The font-change message goes to every descendant of the frame, so each view under it
    // rebuilds its fonts; without a frame only this view does.
    if (ui::FrameWnd* frame = GetParentFrame())
        frame->SendMessageToDescendants(kMsgFontChange);
    else
        OnFontChange();
    AjustScrollBar(-1, true, false);
    Invalidate();
}

void CVedrinView::OnWheelMessage(unsigned direction, int notches, bool control)
{
    if (control) {
        // Control with the wheel zooms one step per wheel event, whatever the notch count.
        ZoomBy(direction == kWheelUp ? kZoomStep : -kZoomStep);
        return;
    }
    const int current = GetTopLine();
    const int step = notches * kWheelLines;
    // Each notch moves kWheelLines lines through the thumb-position case, so OnScrollCode's
    // clamping applies.
    OnScrollCode(ui::SB_THUMBPOSITION, direction == kWheelUp ? current - step : current + step);
}

bool CVedrinView::OnInput(const ui::InputMessage& input)
{
    switch (input.message) {
    case ui::WM_LBUTTONDOWN: OnLButtonDown(input); return true;
    case ui::WM_LBUTTONUP: OnLButtonUp(input); return true;
    case ui::WM_RBUTTONDOWN: OnRButtonDown(input); return true;
    case ui::WM_RBUTTONUP: OnRButtonUp(input); return true;
    case ui::WM_MOUSEMOVE: OnMouseMove(input); return true;
    case ui::WM_MOUSEWHEEL: {
        // The 16-bit total keeps partial deltas from fine-grained wheels until they reach a whole
        // notch. Once it does, only whole notches count and the total goes back to 0, so 2.5
        // notches scroll 2 and the half is lost.
        const int total = g_wheelTotal + input.wheelDelta;
        g_wheelTotal = static_cast<std::int16_t>(total);
        if (total >= ui::WHEEL_DELTA || total <= -ui::WHEEL_DELTA) {
            const int notches = (total < 0 ? -total : total) / ui::WHEEL_DELTA;
            g_wheelTotal = 0;
            OnWheelMessage(total > 0 ? kWheelUp : kWheelDown, notches, input.modifiers.control);
        }
        return true;
    }
    case ui::WM_KEYDOWN:
        if (input.key == ui::VK_NEXT) {
            // Shift with Page Down jumps to the end and Shift with Page Up to the start; neither
            // key is offered to the completion pop-up.
            if (input.modifiers.shift)
                OnScrollCode(ui::SB_BOTTOM);
            else
                OnPageKey(ui::VK_NEXT, ui::SB_PAGEDOWN);
            return true;
        }
        if (input.key == ui::VK_PRIOR) {
            if (input.modifiers.shift)
                OnScrollCode(ui::SB_TOP);
            else
                OnPageKey(ui::VK_PRIOR, ui::SB_PAGEUP);
            return true;
        }
        // Other keys answer false, leaving them to the base view.
        return false;
    default: return false;
    }
}

}  // namespace vview
