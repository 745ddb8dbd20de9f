// How the view paints: the visible lines of the clip box, one line with its margin, stripes, icons,
// colours, separators and the frame of the edited entry, and the cells of a line.
#include <algorithm>
#include <limits>
#include <string>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/view/cell_painting.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/margin_icons.h"
#include "vizadu/view/view_colours.h"
#include "vizadu/view/view_host.h"
#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

// Every line of the presentation, however long it is.
constexpr int kAllLines = std::numeric_limits<int>::max();
// Sets the bits of columns 0 to 15 only; DrawCells tests bit j for column j.
constexpr std::uint32_t kAllBold = 0xFFFF;
constexpr std::uint32_t kMarkTruncatedCells = 0x400000;   // option of the document's option word
constexpr std::uint32_t kTitleAccount = 0x108;
constexpr int kBoldDepth = 2;                             // group accounts above this level show in bold
// Record flag bits that choose margin icons; when several are set, CrossA wins over CrossB, which
// wins over Bar.
constexpr std::uint32_t kRecordFlagBar = 0x4000000;
constexpr std::uint32_t kRecordFlagCrossA = 0x10000000;
constexpr std::uint32_t kRecordFlagCrossB = 0x20000000;
// Bits of the line entry's marks byte.
constexpr std::uint8_t kMarkAssigned = 0x2;
constexpr std::uint8_t kMarkLastToggled = 0x4;

// A negative first means the range is unset, so -1 ranges never match.
bool InRange(int line, int first, int last) { return first >= 0 && line >= first && line <= last; }

SeparatorColours SeparatorsOf(const CVedrinDoc& doc)
{
    return {DocColour(doc, kColourDateSeparator), DocColour(doc, kColourMultipleSeparator)};
}

}  // namespace

// An index without a colour slot yields colour 0.
ui::Colour DocColour(const CVedrinDoc& doc, int index)
{
    const int slot = DocCouleurs::Slot(index);
    return slot < 0 ? 0 : const_cast<CVedrinDoc&>(doc).Couleurs().slots[static_cast<std::size_t>(slot)];
}

// m_frameRect is cleared before the lines are painted, because DrawLine grows it over the edited
// lines; DrawFrameRect then draws it once more with style 2.
void CVedrinView::OnDraw(ui::DC& dc)
{
    const ui::Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    if (m_inPrint) {
        dc.FillSolidRect(client, kAppWorkspaceColour);
        return;
    }
    if (m_doc == nullptr || m_doc->GetPresentationKind() < 0) {
        dc.FillSolidRect(client, kWindowColour);
        return;
    }
    m_frameRect = {};
    DrawLines(dc, 0, kAllLines);
    DrawFrameRect(dc, 2);
    // The dragged column border is drawn as a one-pixel dark line over the whole height.
    if (m_dragLineX >= 0) dc.FillSolidRect({m_dragLineX, 0, m_dragLineX + 1, client.bottom}, kDarkGreyColour);
}

void CVedrinView::DrawLine(ui::DC& dc, long long line, const ui::Rect& rect)
{
    DrawLine(dc, rect, ReadColumnTable(*m_doc), static_cast<int>(line), PresentationLineCount());
}

void CVedrinView::DrawFrameRect(ui::DC& dc, int style)
{
    if (!m_frameRect.IsEmpty()) vizui::DrawSelectionFrame(dc, m_frameRect, style, 2);
}

void CVedrinView::DrawLines(ui::DC& dc, int first, int last)
{
    const int h = m_hLine;
    const int count = PresentationLineCount();
    // Keeps the scroll range in step with the presentation before the top line is read.
    if (GetLineCount() != count) SetLineCount(count);
    // A presentation that became shorter pulls the top line back to the last possible one.
    if (GetTopLine() > MaxTopLine()) ScrollTo(MaxTopLine());
    const int top = GetTopLine();
    const int visible = GetRect().Height() / h;
    const int start = std::max({first, top, 0});
    const int end = std::min(last, top + visible);
    if (start >= end) return;
    dc.SelectFont(m_fontNormal);
    // The clip box grows 2 pixels up and down so the rows touching it repaint their top separators
    // and frames.
    const ui::Rect clip = dc.GetClipBox().Inflate(0, 2);
    const ColumnTable columns = ReadColumnTable(*m_doc);
    for (int line = start; line <= end; ++line) {
        const int y = (line - top) * h;
        const ui::Rect row{0, y, GetRect().Width(), y + h};
        if (!row.Intersect(clip).IsEmpty()) DrawLine(dc, row, columns, line, count);
    }
}

// Reads line buffer 1, which DrawLine loaded for this line. Later assignments to icon override
// earlier ones: record flags, then the multiple range, the first edited line, the selection, the
// current state icon, an assigned extract entry, and last the marker-tool mark. textColour is set
// only for the multiple range or an assigned extract entry.
void CVedrinView::DrawMargin(ui::DC& dc, const ui::Rect& margin, int line, bool highlighted, bool edited,
                             std::uint32_t flags, int& icon, ui::Colour& textColour)
{
    const int kind = m_doc->GetPresentationKind();
    const LigneBuffer& buffer = m_doc->GetLigneBuffer(1);
    const Ecriture& entry = buffer.m_ecriture;
    // Journal stripes share the margin equally: pre-entered, locked by the fiduciary exchange, frozen.
    if (kind == presentation::kJournal && (highlighted || !edited)) {
        std::vector<ui::Colour> stripes;
        if (m_doc->Journaux().GetCurJournal() == kJournalPresaisie)
            stripes.push_back(DocColour(*m_doc, kColourPreEnteredMargin));
        if (m_frame != nullptr && m_frame->IsExchangeLockDateReached(entry.date)) stripes.push_back(kLockedStripeColour);
        if (m_doc->EntryRoad().IsEcritureGelee(entry)) stripes.push_back(kFrozenStripeColour);
        const int n = static_cast<int>(stripes.size());
        for (int i = 0; i < n; ++i) {
            // The stripes split the margin evenly: a 12-pixel margin with two stripes gives 0 to 6
            // and 6 to 12.
            const int left = margin.left + margin.Width() * i / n, right = margin.left + margin.Width() * (i + 1) / n;
            dc.FillSolidRect({left, margin.top, right, margin.bottom}, stripes[static_cast<std::size_t>(i)]);
        }
    }
    // While the spreadsheet is being edited, the multiple and edited icons are not shown.
    const bool spreadsheetEditing = kind == presentation::kTableur && m_doc->Tableur().enModification != 0;
    if ((flags & kRecordFlagBar) != 0) icon = kIconFlag4000000;
    if ((flags & kRecordFlagCrossB) != 0) icon = kIconFlag20000000;
    if ((flags & kRecordFlagCrossA) != 0) icon = kIconFlag10000000;
    if (InRange(line, m_multiFirst, m_multiLast)) {
        if (!spreadsheetEditing) icon = kIconMultiple;
        textColour = DocColour(*m_doc, kColourLastModified);
    }
    if (line == m_editFirst && !spreadsheetEditing) icon = kIconEdited;
    if (InRange(line, m_selFirst, m_selLast)) icon = kIconSelected;
    if (InRange(line, m_curFirst, m_curLast) && InRange(line, m_curSubFirst, m_curSubLast) && m_curIcon != 0)
        icon = m_curIcon;
    if (kind == presentation::kExtrait && (entry.marks & kMarkAssigned) != 0) {
        icon = kIconMultiple;
        textColour = DocColour(*m_doc, kColourLastModified);
    }
    if ((kind == presentation::kJournal || kind == presentation::kExtrait) && (entry.marks & kMarkLastToggled) != 0)
        icon = kIconMarkerTool;
}

void CVedrinView::DrawLine(ui::DC& dc, const ui::Rect& rowRect, const ColumnTable& columns, int line, int lastLine)
{
    const int margin = GetMarginWidth();
    const int kind = m_doc->GetPresentationKind();
    const int h = rowRect.Height();
    pres::LigneChargee loaded;
    bool valid = false;
    // Loads the line into buffer 1; DrawMargin and DrawCells read that buffer, so this must come
    // first.
    if (line < lastLine) valid = pres::LoadLigne(*m_doc, 1, line, &loaded) == 0;
    ui::Rect row = rowRect;
    const ui::Rect marginRect{row.left, row.top, row.left + margin, row.bottom};

    // Rows past the end or failing to load are blank, keeping only the margin border. The first
    // row past the end also gets a top border that closes the table.
    if (line >= lastLine || !valid) {
        dc.FillSolidRect(row, kWindowColour);
        FillCellBackground(dc, marginRect.right - 1, row.top, 1, h, 2, false, SeparatorsOf(*m_doc));
        if (line == lastLine) FillCellBackground(dc, row.left + margin, row.top, row.Width() - margin, 1, 2, false, SeparatorsOf(*m_doc));
        return;
    }

    const LigneBuffer& buffer = m_doc->GetLigneBuffer(1);
    // A line is highlighted by the press feedback, the marker line or the current range.
    const bool highlighted =
        line == m_feedbackLine || line == m_keepdragline || InRange(line, m_curFirst, m_curLast);
    const bool edited = InRange(line, m_editFirst, m_editLast) || line == m_editFirst;
    LineState state;
    state.marked = loaded.marquee != 0;
    state.highlighted = highlighted;
    state.selected = InRange(line, m_selFirst, m_selLast);
    state.boldMask = loaded.gras;
    // Marked lines use a variant of the highlight colour made with ScaleColorSaturation.
    state.highlight = state.marked ? vizui::ScaleColorSaturation(kHighlightColour, 1, 3) : kHighlightColour;

    ui::Colour marginColour = kWindowColour;
    if (!highlighted && edited) marginColour = DocColour(*m_doc, kColourEditMargin);
    dc.FillSolidRect(marginRect, marginColour);
    // Highlighted rows keep their cell background unpainted here; DrawCells fills each of their
    // cells.
    if (!highlighted) dc.FillSolidRect({marginRect.right, row.top, row.right, row.bottom}, kWindowColour);
    row.left += margin;
    FillCellBackground(dc, row.left - 1, row.top, 1, h, 2, false, SeparatorsOf(*m_doc));

    // Only journal and plan lines carry record flags; other kinds keep the default in LineState.
    if (kind == presentation::kJournal) state.flags = buffer.m_ecriture.flags;
    if (kind == presentation::kPlan) state.flags = buffer.m_compte.flags;

    int icon = 0;
    ui::Colour textColour = kWindowTextColour;
    bool askedColour = false;
    {
        ui::Colour asked = 0;
        DrawMargin(dc, marginRect, line, highlighted, edited, state.flags, icon, asked);
        // asked stays 0 unless DrawMargin picks a colour, and only a non-zero colour replaces the
        // default.
        askedColour = asked != 0;
        if (askedColour) textColour = asked;
    }
    const Compte& account = buffer.m_compte;
    const Ecriture& entry = buffer.m_ecriture;
    switch (kind) {
    case presentation::kJournal:
        // An attachment icon replaces whatever icon the margin chose.
        if (entry.attachmentSet != 0) icon = kIconAttachment;
        break;
    case presentation::kPlan:
    case presentation::kBalance: {
        if (account.attachmentSet != 0) icon = kIconAttachment;
        const bool title = (account.flags & kTitleAccount) != 0;
        // Title accounts are bold, and so are group accounts with a level below 2. Empty titles in
        // the plan stay regular.
        const bool bold = title || (account.IsGroupe() && account.level < kBoldDepth);
        const bool blank = kind == presentation::kPlan && title && account.IsTitreVide(m_doc->GetVizadu());
        if (bold && !blank) state.boldMask = kAllBold;
        break;
    }
    default: break;
    }
    if (icon != 0) DrawMarginIcon(dc, marginRect, icon, m_dpi);

    // Text colours override in this order, the last winning: hidden account, grey foreign
    // multiple, found, edited. Highlighted cells still switch to the highlight text colour in
    // DrawCells.
    if (edited) textColour = DocColour(*m_doc, kColourEditedLine);
    if (state.selected) textColour = DocColour(*m_doc, kColourFound);
    const std::int32_t multiple = m_doc->EntryRoad().GetNumeroMultiEnCours();
    if (kind == presentation::kJournal && multiple != 0 && entry.multiple != multiple)
        textColour = DocColour(*m_doc, kColourGreyMultiple);
    if ((kind == presentation::kPlan || kind == presentation::kBalance) && account.IsCache())
        textColour = DocColour(*m_doc, kColourHiddenAccount);
    dc.SetTextColor(textColour);

    if (m_feedbackPart == 0 && highlighted) dc.FillSolidRect(marginRect, kHighlightColour);
    const ui::Rect editedCell = DrawCells(dc, row, columns, line, state);

    // The separator above the line: between multiple entries, or where a new date starts.
    const int style = loaded.separateur == pres::kSeparateurFin ? 2 : loaded.separateur;
    if (style != 0 || loaded.separateurDate != 0)
        FillCellBackground(dc, row.left + 1, row.top, row.Width(), 1, style, loaded.separateurDate != 0,
                           SeparatorsOf(*m_doc));

    // The frame of the entry the entry line shows.
    ui::Rect frame;
    // With no focused field, the whole row is framed only while a modal command holds the entry
    // line and no search text is being typed.
    if (editedCell.IsEmpty()) {
        if (m_frame != nullptr && m_frame->IsGuardActive() && !m_frame->IsSearchTextActive())
            frame = {row.left + 1, row.top, row.right - 2, row.bottom};
    } else {
        frame = {editedCell.left - 2, row.top, editedCell.right - 1, row.bottom};
    }
    if (frame.IsEmpty()) return;
    if (edited) {
        const int last = m_editLast < 0 ? m_editFirst : m_editLast;
        // The frame shape is 3 for a one-line edit, 0 on its first line, 2 on its last and 1 in
        // between. An unset m_editLast counts as a one-line edit.
        const int kindOfFrame = m_editFirst == last ? 3 : line == m_editFirst ? 0 : line == last ? 2 : 1;
        vizui::DrawSelectionFrame(dc, frame, kindOfFrame, 2);
        // Grows the union that OnDraw frames again after all lines are painted.
        m_frameRect = m_frameRect.IsEmpty() ? frame
                                            : ui::Rect{std::min(m_frameRect.left, frame.left), std::min(m_frameRect.top, frame.top),
                                                       std::max(m_frameRect.right, frame.right),
                                                       std::max(m_frameRect.bottom, frame.bottom)};
    } else if (m_editFirst >= 0 && line == m_editLast + 1) {
        vizui::DrawSelectionFrame(dc, frame.Offset(0, -h), 2, 2);
    }
}

// Returns the rectangle of the cell whose entry field has the focus, or an empty one, for
// DrawLine's frame.
ui::Rect CVedrinView::DrawCells(ui::DC& dc, const ui::Rect& rowRect, const ColumnTable& columns, int line,
                                const LineState& state)
{
    const int kind = m_doc->GetPresentationKind();
    const int editedColumn = m_frame != nullptr ? m_frame->GetEditedCellIndex() : -1;
    const bool markTruncated = (m_doc->Options().options & kMarkTruncatedCells) != 0;
    const ui::Colour lineText = dc.GetTextColor();
    const Ecriture& entry = m_doc->GetLigneBuffer(1).m_ecriture;
    ui::Rect editedRect;
    for (int j = 0; j < columns.count;) {
        int span = 1;
        ui::Rect cell;
        // A column too narrow to draw alone is skipped along with the span it reports.
        if (!MergeCellSpan(rowRect, j, span, columns, true, cell)) {
            j += span;
            continue;
        }
        const int next = j + span;
        ui::Colour text = lineText;
        if (state.highlighted && m_feedbackPart < 0) {
            // With m_cellFirst at -1 the whole highlighted line is coloured. Otherwise, on the
            // pressed line only cells from m_cellFirst to m_cellLast are coloured, while other
            // lines stay whole. -2 leaves every cell plain.
            if ((m_cellFirst == -1 || (j >= m_cellFirst && j <= m_cellLast) || line != m_pressedLine) && m_cellFirst != -2) {
                dc.FillSolidRect(cell, state.highlight);
                text = kHighlightTextColour;
            } else {
                dc.FillSolidRect(cell, kWindowColour);
                text = kWindowTextColour;
            }
        }
        if (j == editedColumn) {
            editedRect = cell;
            // The focused cell's frame is pulled 2 pixels in at the row's right end and 1 pixel in
            // at column 0.
            if (next >= columns.count) editedRect.right -= 2;
            if (j == 0) editedRect.left += 1;
        }
        // Narrow columns that are not always drawn get no content, yet still get their separator
        // below.
        if (columns.Width(j) > kNarrowColumn || columns.info[j].alwaysDrawn) {
            // Journal columns are mapped to text codes that depend on whether the document is
            // analytic.
            const int code = kind == presentation::kJournal ? MapJournalColumn(*m_doc, j, false, m_doc->IsAnalytique() != 0) : j;
            std::string content;
            std::uint32_t background = kWhite;
            pres::GetCellTexteCouleur(*m_doc, 1, code, pres::OptionsCellule{}, content, background);
            // On marked highlighted lines the highlight replaces the cell's own background.
            if (state.highlighted && state.marked) background = state.highlight;
            ui::Rect inner = cell;
            inner.right -= 1;
            if (columns.info[j].cellType == kCellIcon) {
                if (background != kWhite) dc.FillSolidRect(inner, background);
                int icon = CellIconOf(content, m_doc->Etat().lettreBouclement, m_doc->Etat().lettreOuverture);
                if (kind == presentation::kJournal && (entry.flags & kRecordFlagBar) != 0) icon = kIconFlag4000000;
                if (icon != 0) DrawCellIcon(dc, inner, icon, m_dpi);
            } else {
                unsigned format = ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX;
                if (columns.IsNumeric(j)) format |= ui::DT_RIGHT;
                ui::Rect textRect = inner;
                // Text is inset 2 pixels each side only when the cell is wider than 10 pixels.
                if (textRect.Width() > 2 + 2 + 6) {
                    textRect.left += 2;
                    textRect.right -= 2;
                }
                const bool bold = (state.boldMask & (1u << j)) != 0;
                dc.SelectFont(bold ? m_fontBold : m_fontNormal);
                dc.SetTextColor(text);
                DrawCellText(dc, content, textRect, inner, format, background, markTruncated);
                // Restores the normal font so a bold cell does not carry over to the next.
                dc.SelectFont(m_fontNormal);
            }
        }
        // The border after a cell takes the separator style of the last column it spans. The last
        // cell gets none, since the row ends there.
        if (next < columns.count)
            FillCellBackground(dc, cell.right - 1, rowRect.top, 1, rowRect.Height(), columns.info[next - 1].separatorStyle,
                               false, SeparatorsOf(*m_doc));
        j = next;
    }
    // Resets the colour that the cells changed, for whatever paints next.
    dc.SetTextColor(kWindowTextColour);
    return editedRect;
}

}  // namespace vview
