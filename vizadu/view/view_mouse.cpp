// Mouse input of the view and its marker line: the hit test, the cursor of each tool, the press
// feedback that follows a held button, and clicks handed to the host once the entry line is committed.
#include <algorithm>

#include "libquessa/trace_file.h"
#include "platform/ui/input.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/view_host.h"
#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

// The kinds whose margin holds the attachment marks.
bool HasAttachmentMargin(int kind)
{
    if (kind < 0 || kind > 24) return false;
    return kind != 8 && kind != 11 && kind != 13 && kind != 15 && kind != 20 && kind != 21 && kind != 22;
}

// The kinds whose cursor shows the tool.
bool ShowsToolCursor(int kind)
{
    return (kind >= 0 && kind <= 7) || kind == 9 || kind == 10 || kind == 12 || kind == 14 ||
           (kind >= 16 && kind <= 19) || kind == 23 || kind == 24;
}

int CursorOfMode(int mode)
{
    switch (mode) {
    case kToolModification: return kCursorModification;
    case kToolPipette: return kCursorPipette;
    case kToolEraser: return kCursorEraser;
    case kToolTransfer: return kCursorTransfer;
    case kToolCopy: return kCursorCopy;
    case kToolMarker: return kCursorMarker;
    case kModeAttachment: return kCursorAttachment;
    default: return ui::IDC_ARROW;
    }
}

}  // namespace

// Maps a window point to a presentation line and column. y is clamped into the window, so a point
// above or below it maps to the top or bottom visible line. line is the top line plus y divided by
// the line height, which is held at least 1. The column is the first one whose right border lies
// right of x. With the window 1020 wide, a margin of 20 and starts {0, 250, 1000}, column 0's
// border sits at 1000*250/1000+20 = 270: x 270 gives column 0 and x 271 gives column 1.
bool CVedrinView::HitTest(int x, int y, int& line, int& column, bool& inMargin) const
{
    const int margin = GetMarginWidth();
    const int right = GetRect().Width();
    inMargin = x < margin;
    y = std::clamp(y, 0, std::max(0, GetRect().Height() - 1));
    line = GetTopLine() + y / std::max(1, m_hLine);
    column = -1;
    // A point below the last presentation line answers false with line and column both -1.
    if (line >= PresentationLineCount()) {
        line = -1;
        return false;
    }
    // Clamping x to the margin makes a margin click report column 0 while inMargin stays true.
    x = std::clamp(x, margin, right);
    column = 0;
    if (m_doc == nullptr) return true;
    const ColumnTable columns = ReadColumnTable(*m_doc);
    for (int i = 0; i < columns.count; ++i) {
        if (x < (right - margin) * columns.start[i + 1] / 1000 + margin + 1) {
            column = i;
            return true;
        }
    }
    // Reached only when no border lies right of x, as with an empty table, which gives column 0.
    column = std::max(0, columns.count - 1);
    return true;
}

// A journal line is foreign only while a multiple entry is in progress and the entry line is dirty
// or the multiple state is non-zero. The line's entry must then carry another multiple number. A
// line whose entry cannot be fetched is not foreign.
bool CVedrinView::IsLineForeign(int line) const
{
    if (m_doc == nullptr || m_doc->GetPresentationKind() != presentation::kJournal) return false;
    const std::int32_t multiple = m_doc->EntryRoad().GetNumeroMultiEnCours();
    if (multiple == 0) return false;
    const bool dirty = m_frame != nullptr && m_frame->IsEntryDirty();
    if (!dirty && m_doc->EntryRoad().GetStateMulti() == 0) return false;
    Ecriture* entry = nullptr;
    if (vedrin_ecriture_pointeur(m_doc->GetVizadu(), m_doc->Selection(), line, &entry) != 0 || entry == nullptr)
        return false;
    return entry->multiple != multiple;
}

// Looks at x alone; the caller must already know the point hit a line.
bool CVedrinView::IsMarginClick(int x) const
{
    return m_doc != nullptr && HasAttachmentMargin(m_doc->GetPresentationKind()) && x < GetMarginWidth();
}

bool CVedrinView::IsAttachmentColumn(int /*column*/) const
{
    // Only the balance sheet and the profit and loss show a second side's attachments in a column;
    // their layouts are not painted by this view.
    return false;
}

// Journal and plan lines are counted against the selection list, balance lines against the
// temporary accounts. Every other kind answers false, so ToolMode refuses the marker and
// attachment there unless it exempts the kind.
bool CVedrinView::HasLineRecord(int line, int /*column*/) const
{
    if (m_doc == nullptr || line < 0) return false;
    switch (m_doc->GetPresentationKind()) {
    case presentation::kJournal:
    case presentation::kPlan: return line < vedrin_liste_nombre(m_doc->Selection());
    case presentation::kBalance: return line < static_cast<int>(m_doc->ComptesTemp().size());
    default: return false;
    }
}

// With altRule, holding left Alt in the journal or the extract swaps the tool: modification or
// none becomes the marker, and the marker becomes modification in the journal or none in the
// extract. The button handlers pass true; ToolMode passes false, so the cursor does not follow
// Alt.
int CVedrinView::CurrentTool(bool altRule) const
{
    const int tool = m_frame != nullptr ? m_frame->GetCurrentTool() : kToolNone;
    if (!altRule || m_doc == nullptr || !ui::IsKeyDown(ui::VK_LMENU)) return tool;
    const int kind = m_doc->GetPresentationKind();
    if (kind != presentation::kJournal && kind != presentation::kExtrait) return tool;
    if (tool == kToolModification || tool == kToolNone) return kToolMarker;
    if (tool == kToolMarker) return kind == presentation::kJournal ? kToolModification : kToolNone;
    return tool;
}

// Answers what a click at the point would do, or -1 when it is refused (CursorOfMode then shows
// the arrow). An attachment target in the margin or column replaces the tool. Foreign lines accept
// only the marker or the margin. A locked presentation allows only modification and the marker. An
// unflagged extract allows only the marker and attachments.
int CVedrinView::ToolMode(int line, int column, bool inMargin, bool hit) const
{
    if (!hit) return -1;
    const int kind = m_doc->GetPresentationKind();
    const bool attachmentTarget = (inMargin && HasAttachmentMargin(kind)) || IsAttachmentColumn(column);
    int mode = attachmentTarget ? kModeAttachment : CurrentTool(false);
    if (IsLineForeign(line) && mode != kToolMarker && !inMargin) return -1;
    const bool locked = m_frame != nullptr && m_frame->IsPresentationLocked();
    if (locked || mode == kToolMarker) {
        if (mode == kToolMarker) {
            // Outside the extract, the marker needs a real record under the line.
            if (kind != presentation::kExtrait && !HasLineRecord(line, column)) return -1;
        } else if (mode != kToolModification) {
            return -1;
        }
    }
    if (kind == presentation::kExtrait && !m_doc->IsExtraitFlagged() && mode != kToolMarker && mode != kModeAttachment)
        return -1;
    // The extract and kinds 4 and 5 accept the attachment mode without checking for a record.
    if (mode == kModeAttachment && kind != presentation::kExtrait && kind != 4 && kind != 5 && !HasLineRecord(line, column))
        return -1;
    return mode;
}

int CVedrinView::CursorAt(ui::Point point) const
{
    // Kinds that do not show the tool get the arrow whatever the tool and point.
    if (m_doc == nullptr || !ShowsToolCursor(m_doc->GetPresentationKind())) return ui::IDC_ARROW;
    int line = -1, column = -1;
    bool inMargin = false;
    const bool hit = HitTest(point.x, point.y, line, column, inMargin);
    return CursorOfMode(ToolMode(line, column, inMargin, hit));
}

// The entry line is committed before any click acts. 0 means it was stored, so every line is
// redrawn because the stored entry can change them. 1 means there was nothing to store. Any other
// result refuses the click. Expects m_frame to be set.
bool CVedrinView::CommitBeforeClick()
{
    const int result = m_frame->CommitEntryLine(0);
    if (result == 0) {
        RedrawAll();
        return true;
    }
    return result == 1;
}

// m_feedbackPart tells the painting which part to highlight: 1 the attachment column, 0 the margin
// (DrawLine fills it), -1 the cells (DrawCells highlights only then). Without feedback both values
// return to -1.
void CVedrinView::RedrawLineFeedback(int line, bool feedback, ui::Point point)
{
    m_feedbackLine = feedback ? line : -1;
    m_feedbackPart = -1;
    if (feedback) {
        int hitLine = -1, column = -1;
        bool inMargin = false;
        if (HitTest(point.x, point.y, hitLine, column, inMargin)) {
            if (IsAttachmentColumn(column))
                m_feedbackPart = 1;
            else if (IsMarginClick(point.x))
                m_feedbackPart = 0;
        }
    }
    Invalidate();
}

void CVedrinView::OnLButtonDown(const ui::InputMessage& input)
{
    // The order matters: a refused commit returns before capture and before m_pressedLine is set,
    // so the release that follows runs no tool.
    if (m_inPrint || m_frame == nullptr || m_doc == nullptr) return;
    const int tool = CurrentTool(true);
    int line = -1, column = -1;
    bool inMargin = false;
    if (!HitTest(input.point.x, input.point.y, line, column, inMargin)) return;
    if (IsLineForeign(line) && tool != kToolMarker && !inMargin) return;
    if (!CommitBeforeClick()) return;
    m_frame->SetSearchFocus(false);
    // Capture keeps the release arriving here even when it happens outside the view.
    ui::SetCapture(this);
    // The press clears the marker line, except when the marker tool is used in the extract.
    if (m_keepdragline >= 0 && !(m_doc->GetPresentationKind() == presentation::kExtrait && tool == kToolMarker))
        SetMarker(-1);
    m_pressedLine = line;
    m_pressedColumn = column;
    m_pressedInMargin = inMargin;
    m_frame->CloseAutoComplete();
    RedrawLineFeedback(line, true, input.point);
}

void CVedrinView::OnLButtonUp(const ui::InputMessage& input)
{
    if (m_frame == nullptr || m_doc == nullptr) return;
    const int tool = CurrentTool(true);
    const int kind = m_doc->GetPresentationKind();
    // Only a press this view accepted (its entry line committed) makes a click; a release after a
    // refused commit, or one that began elsewhere, runs no tool.
    const int pressed = m_pressedLine;
    if (pressed == -1) return;
    const bool editable = kind == presentation::kJournal || kind == presentation::kPlan || kind == presentation::kBudget ||
                          kind == presentation::kBudgetSuivant || kind == 24;
    // In presentations that cannot be edited in place, the pressed line becomes the marker line
    // unless the tool is the marker itself. Kind 24 and a spreadsheet in its editable state count
    // as editable.
    if (!editable && !(kind == presentation::kTableur && m_doc->Tableur().editable != 0) && tool != kToolMarker)
        SetMarker(pressed);
    ui::ReleaseCapture();
    int line = -1, column = -1;
    bool inMargin = false;
    // The tool runs on the line and column under the release point; the attachment click below
    // uses the line pressed.
    const bool hit = HitTest(input.point.x, input.point.y, line, column, inMargin);
    m_pressedLine = -1;
    m_feedbackLine = -1;
    Invalidate();
    if (hit && !IsMarginClick(input.point.x) && !IsAttachmentColumn(column)) {
        m_frame->TCL(tool, column, line);
        return;
    }
    if (!hit) return;
    m_feedbackPart = -1;
    SetMarker(-1);
    // Only kinds numbered up to kExtrait, and kind 23, pass margin and attachment clicks to the
    // host.
    if (kind <= presentation::kExtrait || kind == 23) m_frame->OnAttachmentMarkerClick(pressed);
}

void CVedrinView::OnMouseMove(const ui::InputMessage& input)
{
    if (m_frame == nullptr || m_doc == nullptr) return;
    // The cursor is refreshed on every move, pressed or not.
    SetCursorId(CursorAt(input.point));
    if (m_pressedLine == -1) return;
    int line = -1, column = -1;
    bool inMargin = false;
    if (!HitTest(input.point.x, input.point.y, line, column, inMargin)) return;
    // The feedback is repainted only when the line, column or margin side under the point changes.
    if (line == m_pressedLine && column == m_pressedColumn && inMargin == m_pressedInMargin) return;
    m_pressedLine = line;
    m_pressedColumn = column;
    m_pressedInMargin = inMargin;
    // A right drag narrows the highlight to the column under the point; a left drag highlights the
    // whole line (-1).
    if (m_rightDrag) {
        m_cellFirst = m_cellLast = column;
    } else {
        m_cellFirst = m_cellLast = -1;
    }
    RedrawLineFeedback(line, true, input.point);
}

void CVedrinView::OnRButtonDown(const ui::InputMessage& input)
{
    int line = -1, column = -1;
    bool inMargin = false;
    if (m_doc == nullptr || !HitTest(input.point.x, input.point.y, line, column, inMargin)) return;
    // Without a frame nothing is committed, yet the press still captures and highlights.
    if (m_frame != nullptr && !CommitBeforeClick()) return;
    ui::SetCapture(this);
    m_pressedLine = line;
    m_pressedColumn = column;
    m_rightDrag = true;
    m_cellFirst = m_cellLast = column;
    RedrawLineFeedback(line, true, input.point);
}

void CVedrinView::OnRButtonUp(const ui::InputMessage& input)
{
    if (m_frame == nullptr) return;
    m_rightClickPoint = input.point;
    if (m_pressedLine != -1) {
        ui::ReleaseCapture();
        int line = -1, column = -1;
        bool inMargin = false;
        // Its result is not checked: a release below the last line passes line and column -1 to
        // the context menu.
        HitTest(input.point.x, input.point.y, line, column, inMargin);
        m_pressedLine = -1;
        m_feedbackLine = -1;
        m_cellFirst = m_cellLast = -1;
        Invalidate();
        m_frame->TCL(kToolContextMenu, column, line);
    }
    // Cleared on every right release, pressed or not.
    m_rightDrag = false;
}

// Marker line ------------------------------------------------------------------------------------------

void CVedrinView::SetMarker(int line)
{
    // -1 removes the marker; DrawLine highlights the marker line.
    m_keepdragline = line;
    Invalidate();
}

void CVedrinView::OnLineDownKey()
{
    TraceMessage("OnLineDownKey: m_keepdragline = %d\n", m_keepdragline);
    const int count = PresentationLineCount();
    if (m_keepdragline < 0) {
        if (count > 0) SetMarker(0);
        return;
    }
    if (m_keepdragline >= count - 1) return;
    const int marker = m_keepdragline;
    if (!IsMarkerVisible()) ScrollToLine(marker, true);
    // Scrolls one line once the new marker would reach the last line of the page. With top 10 and
    // 20 page lines, moving to 29 (29 >= 10+20-1) scrolls.
    if (marker + 1 >= GetTopLine() + PageLines() - 1) OnScrollCode(ui::SB_LINEDOWN);
    SetMarker(marker + 1);
}

void CVedrinView::OnLineUpKey()
{
    TraceMessage("OnLineUpKey: m_keepdragline = %d\n", m_keepdragline);
    if (m_keepdragline < 0) {
        if (PresentationLineCount() > 0) SetMarker(0);
        return;
    }
    if (m_keepdragline == 0) return;
    const int marker = m_keepdragline;
    if (!IsMarkerVisible()) ScrollToLine(marker, true);
    // Scrolls one line when the new marker would sit above the top line.
    if (marker - 1 < GetTopLine()) OnScrollCode(ui::SB_LINEUP);
    SetMarker(marker - 1);
}

void CVedrinView::OnBackToMarker()
{
    if (m_keepdragline < 0) {
        OnLineDownKey();
        return;
    }
    AjustScrollBar(m_keepdragline, true, false);
    Invalidate();
}

}  // namespace vview
