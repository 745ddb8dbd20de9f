// The panes the document frame stacks above its view: CTopBar, the base that keeps the document, the
// frame and the margin width the panes line up on, and CVedrinWdoPres, the presentation title bar with
// its one line of rich text, whose links post their commands to the document's frame, and the buttons
// of its template ("Modifier" in the chart, "<" and ">" in the account extract).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/common_controls.h"
#include "vizadu/ui/bar_tooltips.h"
#include "vizadu/ui/dialog_bar.h"
#include "vizadu/ui/rich_text_line.h"
#include "vizadu/view/title_line.h"

class CVedrinDoc;

namespace vview {

// Controls of the title bar's templates.
inline constexpr int kBoutonModifier = 33163;
inline constexpr int kBoutonSuivant = 33164;
inline constexpr int kBoutonPrecedent = 33165;
// The owner-drawn line inside the bar.
inline constexpr int kLigneTitre = 1000;

class CTopBar : public vizui::CMyDialogBar {
public:
    explicit CTopBar(int templateId);

    void SetDocument(CVedrinDoc* doc) { m_doc = doc; }
    void SetFrame(ui::FrameWnd* frame) { m_frameWnd = frame; }
    CVedrinDoc* GetDocument() const { return m_doc; }
    ui::FrameWnd* GetFrame() const { return m_frameWnd; }
    // The bar's own background.
    ui::Colour GetBackColour() const;
    // The bar's rectangle less its border: (2, 1, w - 3, h + 1).
    ui::Rect GetInnerRect() const;
    // The document's margin width in screen pixels, less one.
    int GetMarginWidth() const;
    void SetDpi(int dpi) { m_dpi = dpi; }
    int GetDpi() const { return m_dpi; }

protected:
    CVedrinDoc* m_doc = nullptr;
    ui::FrameWnd* m_frameWnd = nullptr;
    int m_dpi = 96;
};

class CVedrinWdoPres;

// The title line, painted over the bar's inner rectangle right of the template's leading button.
class TitleLineControl : public ui::CustomControl {
public:
    explicit TitleLineControl(CVedrinWdoPres& bar) : bar_(bar) {}
    void OnPaint(ui::DC& dc) override;
    void OnLButtonDown(ui::Point at) override;
    void OnLButtonUp(ui::Point at) override;
    void OnMouseMove(ui::Point at) override;

private:
    CVedrinWdoPres& bar_;
};

class CVedrinWdoPres : public CTopBar {
public:
    CVedrinWdoPres();

    // Re-creates the bar's controls from a title template (1707 chart, 1708 extract, 1564 otherwise):
    // readOnly the presentation was shown without editing right; chartButton the bar carries the
    // "Modifier" button; chartEditMode the document's chart-modification word. Starts the 100 ms
    // timer that ends a hover the mouse left. False when the template is missing.
    bool Recreate(int templateId, bool readOnly, bool chartButton, int chartEditMode);
    int GetTemplateId() const { return m_templateId; }

    // Builds the title line again from the document and repaints.
    void Layout();
    // Chart modification switched on hides the "Modifier" button.
    void SetChartEditing(bool on);
    void OnSysColorChange();
    // Lays the title line over the bar's width, after the leading button; the frame calls it when it
    // lays its bars out.
    void PlaceTitleControl();
    bool IsReadOnly() const { return m_readOnly; }

    const TitleLine& GetTitle() const { return m_titleLine; }
    bool IsOverLink() const { return m_overLink; }
    int GetHotCommand() const { return m_title.GetHotCommand(); }
    const vizui::CBarToolTips& ToolTips() const { return m_tips; }

    // The mouse over the title line (control pixels) and a click: a link posts its command to the
    // document's frame.
    void MouseMove(ui::Point at);
    void MouseUp(ui::Point at);
    void PaintTitle(ui::DC& dc, const ui::Rect& area);

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
    void OnTimer(int timerId) override;
    // The template's buttons ("<", ">", "Modifier") reach the frame as its commands, posted: the
    // command may re-create the bar.
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    static constexpr int kTimerSurvol = 1;
    void RebuildFonts();
    void ShowChartButton();
    // The title line measured on a DC of the screen's metrics (the hit tests need the rectangles).
    void Measure(ui::DC& dc);
    void ClearHover();

    int m_templateId = 0;
    bool m_overLink = false;
    bool m_readOnly = false;
    bool m_chartButton = false;
    int m_chartEditMode = 0;
    bool m_chartEditing = false;
    ui::Font m_fontBold;
    ui::Font m_fontNormal;
    TitleLine m_titleLine;
    vizui::CRichTextLine m_title;
    vizui::CBarToolTips m_tips;
    TitleLineControl* m_line = nullptr;
};

}  // namespace vview
