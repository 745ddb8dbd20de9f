// The column-header band of the document window.
#include "vizadu/view/header_band.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/rc/module.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/input.h"
#include "platform/ui/view.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/ui/dialog_templates.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/ui/system_colours.h"
#include "vizadu/view/view_host.h"
#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

// Colour of the line between the left margin and the first column.
constexpr ui::Colour kDarkShadowColour = ui::Rgb(105, 105, 105);
// Scaled by the band's dpi in GetRightMargin.
constexpr int kScrollBarWidth = 17;   // the vertical scroll bar at 96 dpi
// The document's colour of the edited column (default 252, 183, 150).
constexpr int kCouleurColonneEditee = 12;

ui::Colour EditedColumnColour(const CVedrinDoc& doc)
{
    // A negative slot means the document holds no colour for this index, so the built-in default
    // is used.
    const int slot = DocCouleurs::Slot(kCouleurColonneEditee);
    return slot < 0 ? DocCouleurs::Defaut(kCouleurColonneEditee)
                    : const_cast<CVedrinDoc&>(doc).Couleurs().slots[static_cast<std::size_t>(slot)];
}

// "\n" written as a backslash and an n breaks the title.
std::string BreakLines(std::string text)
{
    // The search resumes one past the replaced spot, which now holds the single newline; e.g.
    // "Total\nTVA" with a literal backslash becomes the lines "Total" and "TVA".
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// The minimum width a dragged column keeps, in thousandths.
int MinimumWidth(const CVedrinDoc& doc, int column)
{
    const pres::ColonneInfo info = pres::GetColumnInfo(doc, column);
    // Shrinkable or overflowing columns may go down to kMinShrunk; the others keep their own
    // minimum width.
    return info.reductible != 0 || info.deborde != 0 ? kMinShrunk : info.largeurMin;
}

}  // namespace

// Geometry -------------------------------------------------------------------------------------------

int HitTestBorder(const BandGeometry& g, const std::vector<std::int32_t>& positions, int x, int& grab)
{
    // positions has one more entry than there are columns, the last being the end of the last
    // column.
    const int count = static_cast<int>(positions.size()) - 1;
    // With fewer than two columns there is no inner border to drag.
    if (count < 2) return -1;
    int best = -1;
    int bestDistance = 0;
    // Only starts 1 to count - 1 are candidates, so the first column's start and the last column's
    // end never move; the strict comparison keeps the lower index on a tie.
    for (int i = 1; i < count; ++i) {
        const int distance = std::abs(g.XOf(positions[static_cast<std::size_t>(i)]) - x);
        if (best == -1 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const int border = g.XOf(positions[static_cast<std::size_t>(best)]);
    // The grip is open at both ends: with a border at x 200, x 195 to 205 hits and 194 does not; a
    // press at 203 gives grab 3.
    if (!(border - kBorderGrip < x && x < border + kBorderGrip)) return -1;
    grab = x - border;
    return best;
}

void DragLimits(const BandGeometry& g, const std::vector<std::int32_t>& positions, int column, int minWidth,
                int& minX, int& maxX)
{
    const int wd = g.DragWidth();
    const std::int32_t before = positions[static_cast<std::size_t>(column - 1)];
    const std::int32_t after = positions[static_cast<std::size_t>(column + 1)];
    // The dragged line is column's start: the lower limit keeps column - 1 at least minWidth wide,
    // the upper keeps column as wide, both in drag width. E.g. drag width 1000, margin 10,
    // neighbours at 100 and 400, minWidth 6 give minX 116 and maxX 405.
    minX = (minWidth - 1 + before) * wd / 1000 + g.leftMargin + 1;
    maxX = (after - minWidth) * wd / 1000 + g.leftMargin + 1;
}

std::int32_t ReleasePosition(const BandGeometry& g, int x, std::int32_t oldPosition, int moved)
{
    const int wd = g.DragWidth();
    // Inverse of the limits' conversion; an x at or left of the margin, or no drag width, gives 0.
    // E.g. drag width 1000, margin 10, x 209 gives 199.
    std::int32_t position = x > g.leftMargin && wd > 0 ? (x - g.leftMargin) * 1000 / wd : 0;
    // A release left of the old start that did not move the line keeps the start; one that moved
    // right never moves it left.
    if (position < oldPosition) {
        // Converting back can land below the old start without any movement, so an unmoved release
        // keeps it; e.g. 199 against an old 200 stays 200.
        if (moved == 0) position = oldPosition;
        else if (moved > 0) position = oldPosition + 1;
    }
    return position;
}

// Surface ----------------------------------------------------------------------------------------------

void HeaderBandControl::OnPaint(ui::DC& dc) { band_.Paint(dc); }
// The surface only forwards to the band, which keeps all drag and paint state.
void HeaderBandControl::OnLButtonDown(ui::Point at) { band_.ButtonDown(at); }
void HeaderBandControl::OnLButtonUp(ui::Point at) { band_.ButtonUp(at); }
void HeaderBandControl::OnMouseMove(ui::Point at) { band_.MouseMove(at); }

// Band -------------------------------------------------------------------------------------------------

CVedrinWdoUp::CVedrinWdoUp(int templateId) : CTopBar(templateId), m_template(templateId) {}

bool CVedrinWdoUp::Recreate(int templateId)
{
    // A missing template leaves the band, its surface and m_template as they were.
    if (rc::FindDialog(templateId) == nullptr) return false;
    // Cleared so that CreateSurface, which builds a surface only when this is null, adds a new
    // one; a failed re-creation leaves it null.
    m_surface = nullptr;
    if (!ui::DialogBar::Recreate(vizui::ProgramDialog(templateId))) return false;
    m_template = templateId;
    CreateSurface();
    return true;
}

void CVedrinWdoUp::CreateSurface()
{
    if (m_surface == nullptr) {
        // Ownership passes to the bar through AddChild; m_surface keeps only the returned pointer.
        auto surface = std::make_unique<HeaderBandControl>(*this);
        m_surface = static_cast<HeaderBandControl*>(AddChild(std::move(surface)));
    }
    // Font and placement are redone on every call, even when the surface already existed.
    OnFontChange();
    PlaceSurface();
}

void CVedrinWdoUp::PlaceSurface()
{
    if (m_surface != nullptr) m_surface->MoveWindow({0, 0, GetRect().Width(), GetRect().Height()});
}

int CVedrinWdoUp::GetRightMargin() const
{
    // The view's scroll bar takes the room on the right. Once the view is laid out beside it, the band
    // leaves what it is wider than the view, so that the titles stand over the view's columns.
    const ui::View* view = m_frameWnd != nullptr ? m_frameWnd->GetActiveView() : nullptr;
    const int bandWidth = GetRect().Width();
    // E.g. a band 800 wide over a view 780 wide leaves 800 - 780 - 4 = 16.
    if (view != nullptr && view->GetRect().Width() > 0 && view->GetRect().Width() < bandWidth)
        return bandWidth - view->GetRect().Width() - 4;
    // Before the view is laid out, or when it is not narrower, the dpi-scaled scroll bar width is
    // used, e.g. 34 - 2 = 32 at 192 dpi.
    return ui::MulDiv(kScrollBarWidth, m_dpi, 96) - 2;
}

void CVedrinWdoUp::Redraw()
{
    Invalidate();
    if (m_surface != nullptr) m_surface->Invalidate();
}

void CVedrinWdoUp::OnFontChange()
{
    ui::Font font;
    // Without a document the default font is kept, only scaled to the dpi.
    if (m_doc != nullptr) {
        const DocFont& stored = m_doc->PoliceAffichage();
        std::string face = stored.face;
        vizui::ReplaceOldDialogFont(face);
        font.face = face;
        // max against -kFontLimit turns a stored -20 into -14 and leaves -10; the dpi scaling
        // below then makes -14 into -21 at 144 dpi.
        font.height = std::max(stored.height, -kFontLimit);
        font.weight = stored.weight;
        font.italic = stored.italic != 0;
    }
    font.height = ui::MulDiv(font.height, m_dpi, 96);
    m_font = font;
    Redraw();
}

BandGeometry CVedrinWdoUp::Geometry() const
{
    // Built afresh on each call from the current window size, so painting and dragging follow
    // resizes.
    BandGeometry g;
    g.inner = GetInnerRect();
    g.bandWidth = GetRect().Width();
    g.leftMargin = GetMarginWidth();
    g.rightMargin = GetRightMargin();
    return g;
}

std::vector<std::int32_t> CVedrinWdoUp::Positions() const
{
    return m_doc != nullptr ? pres::GetColumnPositions(*m_doc) : std::vector<std::int32_t>{};
}

int CVedrinWdoUp::HighlightedColumn() const
{
    // The highlight shows only in the entry presentation.
    if (m_doc == nullptr || !m_doc->IsPresentationSaisie()) return -1;
    auto* child = dynamic_cast<ui::MDIChildWnd*>(m_frameWnd);
    // For an MDI child, the first MDI main window up the parent chain decides: if another child is
    // active, nothing is highlighted. Other frames skip this test.
    if (child != nullptr) {
        for (ui::Window* w = child->GetParent(); w != nullptr; w = w->GetParent()) {
            if (auto* main = dynamic_cast<ui::MDIFrameWnd*>(w)) {
                if (main->MDIGetActive() != child) return -1;
                break;
            }
        }
    }
    const auto* host = dynamic_cast<const ViewHost*>(m_frameWnd);
    return host != nullptr ? host->GetEditedCellIndex() : -1;
}

void CVedrinWdoUp::Paint(ui::DC& dc)
{
    const ui::Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    // The background is filled before the document test, so a band without a document is still
    // painted.
    dc.FillSolidRect(client, GetBackColour());
    if (m_doc == nullptr) return;
    // Restored at the end, undoing the font, pen and colour choices.
    const int saved = dc.SaveDC();
    dc.SelectFont(m_font);
    dc.SetTextColor(vizui::kWindowTextColour);
    dc.SetBkColor(GetBackColour());
    dc.SetBkMode(ui::TRANSPARENT);
    const BandGeometry g = Geometry();
    const ui::Rect r = g.inner;
    dc.SelectPen({ui::PS_SOLID, 1, kDarkShadowColour});
    dc.MoveTo(r.left + g.leftMargin, r.top);
    dc.LineTo(r.left + g.leftMargin, r.bottom);

    const int highlighted = HighlightedColumn();
    const ui::Colour highlight = EditedColumnColour(*m_doc);
    const std::vector<std::int32_t> positions = Positions();
    const int count = static_cast<int>(positions.size()) - 1;
    for (int i = 0; i < count; ++i) {
        int span = 1;
        // GetColumnTitle may widen span so one title covers several columns; a span of -1 skips
        // the column, title and right border line alike.
        const std::string raw = pres::GetColumnTitle(*m_doc, i, span);
        if (span == -1) continue;
        const int x1 = g.XOf(positions[static_cast<std::size_t>(i)]) + 1;
        // Clamped to the last position so a span running past the last column stops at its end.
        const int x2 = g.XOf(positions[static_cast<std::size_t>(std::min(count, i + span))]);
        if (!pres::IsColumnNarrow(*m_doc, i)) {
            const std::string title = BreakLines(raw);
            const std::size_t lineBreak = title.find('\n');
            // A break at index 0 does not make the title multi-line.
            const bool multiLine = lineBreak != std::string::npos && lineBreak > 0;
            ui::Rect measured{0, 0, 0, 0};
            // Measures only, giving the width and height used for centring and alignment.
            dc.DrawText(title, measured, ui::DT_CALCRECT | ui::DT_NOPREFIX | (multiLine ? 0u : ui::DT_SINGLELINE));
            ui::Rect cell{x1, r.top, x2, r.bottom};
            if (multiLine) {
                // Multi-line titles are centred vertically by hand, single-line ones by DT_VCENTER
                // below; e.g. a 40-pixel cell and 28-pixel text shrink by 6 on each side.
                const int shrink = (cell.Height() - measured.Height()) / 2;
                cell.top += shrink;
                cell.bottom -= shrink;
            }
            dc.FillSolidRect({x1, r.top, x2, r.bottom}, i == highlighted ? highlight : GetBackColour());
            // A title wider than its column is left-aligned so its start stays visible.
            unsigned format = ui::DT_NOPREFIX | (measured.Width() <= x2 - x1 ? ui::DT_CENTER : ui::DT_LEFT);
            if (!multiLine) format |= ui::DT_SINGLELINE | ui::DT_VCENTER;
            const int clip = dc.SaveDC();
            // Clipping keeps a long title from painting over its neighbours.
            dc.IntersectClipRect({x1, r.top, x2, r.bottom});
            dc.DrawText(title, cell, format);
            dc.RestoreDC(clip);
        }
        // Narrow columns get no title but still their right border line.
        dc.SelectPen({ui::PS_SOLID, 1, vizui::kButtonShadowColour});
        dc.MoveTo(x2, r.top);
        dc.LineTo(x2, r.bottom);
    }
    dc.RestoreDC(saved);
}

void CVedrinWdoUp::ButtonDown(ui::Point at)
{
    if (m_doc == nullptr) return;
    const std::vector<std::int32_t> positions = Positions();
    const BandGeometry g = Geometry();
    int grab = 0;
    const int column = HitTestBorder(g, positions, at.x, grab);
    if (column < 0) return;
    if (auto* host = dynamic_cast<ViewHost*>(m_frameWnd)) host->CloseAutoComplete();
    if (m_surface != nullptr) {
        m_surface->SetCursorId(ui::IDC_SIZEWE);
        // Capture keeps moves and the release coming to the surface when the cursor leaves the
        // band.
        ui::SetCapture(m_surface);
    }
    m_grab = grab;
    m_dragColumn = column;
    m_overBorder = 1;
    // The line starts on the border, not under the cursor: m_grab is the offset between the two
    // and is subtracted on every move.
    m_lineX = at.x - m_grab;
    DragLimits(g, positions, column, MinimumWidth(*m_doc, column), m_minX, m_maxX);
    // The line is broadcast as its x minus 2; this first value is kept to measure the movement at
    // release.
    m_firstLineX = m_lineX - 2;
    Broadcast(kMsgDragLine, static_cast<ui::WPARAM>(m_firstLineX));
}

void CVedrinWdoUp::MouseMove(ui::Point at)
{
    if (m_dragColumn < 0) {
        int grab = 0;
        m_overBorder = HitTestBorder(Geometry(), Positions(), at.x, grab) >= 0 ? 1 : 0;
        if (m_surface != nullptr) m_surface->SetCursorId(m_overBorder != 0 ? ui::IDC_SIZEWE : ui::IDC_ARROW);
        return;
    }
    // When maxX is below minX, max keeps the clamp's bounds in order and the line stays at minX.
    const int x = std::clamp(at.x - m_grab, m_minX, std::max(m_minX, m_maxX));
    // Each move sends the old line's x before the new one's.
    Broadcast(kMsgDragLine, static_cast<ui::WPARAM>(m_lineX - 2));
    m_lineX = x;
    Broadcast(kMsgDragLine, static_cast<ui::WPARAM>(m_lineX - 2));
}

void CVedrinWdoUp::ButtonUp(ui::Point at)
{
    if (m_dragColumn < 0 || m_doc == nullptr) return;
    // The release is clamped to the same limits as the line.
    const int x = std::clamp(at.x, m_minX, std::max(m_minX, m_maxX));
    Broadcast(kMsgDragLine, static_cast<ui::WPARAM>(m_lineX - 2));
    // Zero when the line ended where it began, which ReleasePosition uses to keep the old start.
    const int moved = (m_lineX - 2) - m_firstLineX;
    const std::vector<std::int32_t> positions = Positions();
    const std::int32_t old = positions[static_cast<std::size_t>(m_dragColumn)];
    pres::SetColumnPosition(*m_doc, m_dragColumn, ReleasePosition(Geometry(), x, old, moved));
    // Descendants of the frame that handle kMsgRedrawOn, as WindowProc does, repaint with the
    // stored position.
    Broadcast(kMsgRedrawOn, 0);
    // Back to the not-dragging state that MouseMove and ButtonUp test.
    m_dragColumn = -1;
    m_overBorder = 0;
    ui::ReleaseCapture();
}

void CVedrinWdoUp::Broadcast(unsigned message, ui::WPARAM wParam)
{
    // Without a frame nothing is sent, yet a drag still stores its position.
    if (m_frameWnd != nullptr) m_frameWnd->SendMessageToDescendants(message, wParam, 0);
}

ui::LRESULT CVedrinWdoUp::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    switch (message) {
    case kMsgRedrawOn: Redraw(); return 0;
    case kMsgFontChange: OnFontChange(); return 0;
    default: return CTopBar::WindowProc(message, wParam, lParam);
    }
}

}  // namespace vview
