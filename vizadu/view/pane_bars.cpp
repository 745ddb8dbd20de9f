// The top panes of the document window and the presentation title bar.
#include "vizadu/view/pane_bars.h"

#include "platform/ui/dc.h"
#include "platform/ui/frame.h"
#include "platform/rc/module.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/ui/dialog_templates.h"
#include "vizadu/ui/system_colours.h"
#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

// The title size in points; RebuildFonts converts it with m_dpi.
constexpr int kPointsTitre = 11;
// The title line does not follow the document's screen face: the panes draw in one face everywhere.
constexpr const char* kFaceTitre = "Arial";

// The margin of the view: 25 pixels at 96 dpi while the spreadsheet is edited as columns, else 18.
int LargeurMarge(const CVedrinDoc& doc)
{
    // Any non-zero enModification selects the 25-pixel margin.
    return const_cast<CVedrinDoc&>(doc).Tableur().enModification != 0 ? 25 : 18;
}

}  // namespace

CTopBar::CTopBar(int templateId) : vizui::CMyDialogBar(templateId, ui::BarAlign::Top) {}

ui::Colour CTopBar::GetBackColour() const { return vizui::kButtonFaceColour; }

// The base handler gets the first chance. Only button clicks go further: the low word, the control
// id, is posted to the frame as its command. Without a frame the click is left unhandled.
bool CVedrinWdoPres::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (CTopBar::OnCommand(wParam, lParam)) return true;
    if (ui::HighWord(wParam) != ui::BN_CLICKED || m_frameWnd == nullptr) return false;
    ui::PostMessage(m_frameWnd, ui::WM_COMMAND, static_cast<ui::WPARAM>(ui::LowWord(wParam)), 0);
    return true;
}

ui::Rect CTopBar::GetInnerRect() const
{
    const ui::Rect r = GetRect();
    // Example: an 800 by 24 bar gives (2, 1, 797, 25), so the bottom reaches one pixel below the
    // bar; PlaceTitleControl replaces it with h - 1.
    return {2, 1, r.Width() - 3, r.Height() + 1};
}

int CTopBar::GetMarginWidth() const
{
    if (m_doc == nullptr) return 0;
    // Example: the 18-pixel margin at 144 dpi is MulDiv(18, 144, 96) = 27, less one, 26. Without a
    // document it is 0.
    return ui::MulDiv(LargeurMarge(*m_doc), m_dpi, 96) - 1;
}

// Title line control ---------------------------------------------------------------------------

void TitleLineControl::OnPaint(ui::DC& dc)
{
    // Paints in the control's own coordinates, starting at 0, 0, wherever PlaceTitleControl put
    // the control.
    bar_.PaintTitle(dc, {0, 0, GetRect().Width(), GetRect().Height()});
}

// Nothing happens on the press; a link acts on release, in MouseUp.
void TitleLineControl::OnLButtonDown(ui::Point) {}

void TitleLineControl::OnLButtonUp(ui::Point at) { bar_.MouseUp(at); }

void TitleLineControl::OnMouseMove(ui::Point at) { bar_.MouseMove(at); }

// Title bar -------------------------------------------------------------------------------------

CVedrinWdoPres::CVedrinWdoPres() : CTopBar(1564)
{
    // Fonts are built at the default 96 dpi until a font-change message rebuilds them.
    m_tips.AddId(kBoutonPrecedent);
    m_tips.AddId(kBoutonSuivant);
    m_tips.AddId(kBoutonModifier);
    RebuildFonts();
}

bool CVedrinWdoPres::Recreate(int templateId, bool readOnly, bool chartButton, int chartEditMode)
{
    // A missing template returns before anything is touched, so the old controls stay.
    if (rc::FindDialog(templateId) == nullptr) return false;
    const rc::DialogTemplate t = vizui::ProgramDialog(templateId);
    // The timer stops and the old control pointer is dropped first. If the base Recreate then
    // fails, the bar has no title line, which Layout, MouseMove and OnTimer check for.
    KillTimer(kTimerSurvol);
    m_line = nullptr;
    if (!ui::DialogBar::Recreate(t)) return false;
    m_templateId = templateId;
    m_readOnly = readOnly;
    m_chartButton = chartButton;
    m_chartEditMode = chartEditMode;
    m_overLink = false;
    auto line = std::make_unique<TitleLineControl>(*this);
    line->SetDlgCtrlID(kLigneTitre);
    // AddChild takes ownership of the control; the bar keeps only the returned pointer.
    m_line = static_cast<TitleLineControl*>(AddChild(std::move(line)));
    SetTimer(kTimerSurvol, 100);
    // The button's visibility is settled before Layout, so PlaceTitleControl measures the final
    // anchor.
    ShowChartButton();
    Layout();
    return true;
}

void CVedrinWdoPres::ShowChartButton()
{
    if (ui::Window* button = GetDlgItem(kBoutonModifier))
        button->ShowWindow(m_chartButton && !m_readOnly && !m_chartEditing);
    PlaceTitleControl();
}

void CVedrinWdoPres::PlaceTitleControl()
{
    if (m_line == nullptr) return;
    ui::Rect area = GetInnerRect();
    // Height - 1 instead of the inner rectangle's h + 1 keeps the line inside the bar.
    area.bottom = GetRect().Height() - 1;
    // The text starts after the template's leading control when it is shown: "Modifier" in the chart,
    // ">" in the account extract.
    const int anchorId = m_templateId == 1707 ? kBoutonModifier : m_templateId == 1708 ? kBoutonSuivant : 0;
    // A hidden anchor, or template 1564, leaves the line at the inner left, x = 2. Example: an
    // anchor ending at 80 at 144 dpi gives left 80 + 3 = 83.
    if (const ui::Window* anchor = anchorId != 0 ? GetDlgItem(anchorId) : nullptr;
        anchor != nullptr && (anchor->GetStyle() & ui::WS_VISIBLE) != 0)
        area.left = anchor->GetRect().right + ui::MulDiv(2, m_dpi, 96);
    m_line->MoveWindow(area);
}

void CVedrinWdoPres::RebuildFonts()
{
    // Both fonts share face and size; only the bold one changes weight. SetDpi alone does not
    // rebuild them.
    m_fontBold = ui::Font::FromPointSize(kFaceTitre, kPointsTitre, m_dpi);
    m_fontBold.weight = ui::FW_BOLD;
    m_fontNormal = ui::Font::FromPointSize(kFaceTitre, kPointsTitre, m_dpi);
}

void CVedrinWdoPres::Layout()
{
    if (m_doc == nullptr || m_line == nullptr) return;
    m_titleLine = BuildTitleLine(*m_doc, m_readOnly, vizui::kWindowTextColour);
    // Measuring on a recording DC gives the hit tests their rectangles before the first paint.
    ui::RecordingDC measure;
    Measure(measure);
    m_line->Invalidate();
    Invalidate();
}

void CVedrinWdoPres::Measure(ui::DC& dc)
{
    // Clear would drop the hot link, so it is saved and restored to keep the hovered link
    // highlighted.
    const int hot = m_title.GetHotCommand();
    m_title.Clear();
    m_title.SetDpi(m_dpi);
    m_title.Begin(dc);
    m_title.SetBoldFont(m_fontBold);
    m_title.SetNormalFont(m_fontNormal);
    m_title.SetBackColor(m_titleLine.fond.value_or(GetBackColour()), m_titleLine.fond.has_value());
    for (const TitleSegment& s : m_titleLine.segments)
        m_title.AddSegment(s.text, s.command, s.bold, s.rightAligned, s.colour, s.link, false);
    m_title.SetHotCommand(hot);
}

void CVedrinWdoPres::PaintTitle(ui::DC& dc, const ui::Rect& area)
{
    // The same colour as Measure's background, so text cells and the fill match.
    dc.FillSolidRect(area, m_titleLine.fond.value_or(GetBackColour()));
    dc.SetBkColor(m_titleLine.fond.value_or(GetBackColour()));
    dc.SetTextColor(vizui::kWindowTextColour);
    dc.SelectFont(m_fontBold);
    // Measured again on the paint DC so the painted rectangles are the ones hit-tested.
    Measure(dc);
    // The fusion mark's square and the view's margin belong to the view; the line starts at the left.
    m_title.Paint(area.top - 1, area.right, area.bottom);
}

void CVedrinWdoPres::SetChartEditing(bool on)
{
    // Repaints only on a real change.
    if (m_chartEditing == on) return;
    m_chartEditing = on;
    Invalidate();
}

void CVedrinWdoPres::OnSysColorChange()
{
    // Layout rebuilds the line with the new window text colour.
    if (m_chartButton) ShowChartButton();
    Layout();
}

void CVedrinWdoPres::MouseMove(ui::Point at)
{
    ui::Rect rect{};
    const int command = m_title.HitTest(at.x, at.y, rect);
    m_overLink = command != 0;
    // Repaints only when the hot link changes, not on every move.
    if (command != m_title.GetHotCommand()) {
        m_title.SetHotCommand(command);
        if (m_line != nullptr) m_line->Invalidate();
    }
    if (m_line != nullptr) m_line->SetCursorId(m_overLink ? ui::IDC_HAND : ui::IDC_ARROW);
}

void CVedrinWdoPres::MouseUp(ui::Point at)
{
    ui::Rect rect{};
    const int command = m_title.HitTest(at.x, at.y, rect);
    // A release outside a link does nothing, wherever the press was.
    if (command == 0 || m_frameWnd == nullptr) return;
    // The hover is cleared before posting, since the posted command may re-create the bar.
    ClearHover();
    ui::PostMessage(m_frameWnd, ui::WM_COMMAND, static_cast<ui::WPARAM>(command), 0);
}

void CVedrinWdoPres::ClearHover()
{
    m_overLink = false;
    m_title.ClearHot();
    m_title.SetHotCommand(0);
    if (m_line != nullptr) {
        m_line->SetCursorId(ui::IDC_ARROW);
        m_line->Invalidate();
    }
}

void CVedrinWdoPres::OnTimer(int timerId)
{
    if (timerId != kTimerSurvol) return CTopBar::OnTimer(timerId);
    // Only while a link is hot. MouseMove alone cannot end a hover once the pointer has left the
    // control, so this tick does.
    if (m_overLink && (m_line == nullptr || !m_line->IsPointerInside())) ClearHover();
}

ui::LRESULT CVedrinWdoPres::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    switch (message) {
    case kMsgFontChange:
        // Fonts are rebuilt at the current m_dpi, then the line is measured again.
        RebuildFonts();
        Layout();
        return 0;
    case kMsgRedrawOn:
        Invalidate();
        if (m_line != nullptr) m_line->Invalidate();
        return 0;
    case ui::WM_NOTIFY: {
        // The buttons' tool tips: the part after "\n" of the string with the control's id.
        auto* request = reinterpret_cast<vizui::ToolTipText*>(lParam);
        // Returns 1 when the text was supplied; other notifications go to the base.
        if (request != nullptr && request->hdr.code == ui::TTN_NEEDTEXT) return m_tips.OnNeedText(*request) ? 1 : 0;
        break;
    }
    default: break;
    }
    return CTopBar::WindowProc(message, wParam, lParam);
}

}  // namespace vview
