// The owner-drawn view of the presentation the document shows (journal, chart, trial balance ...): a
// window onto the presentation's numbered lines that scrolls by whole lines, paints the visible lines
// from the document's line records, marks the ranges the frame tells it about (current, edited,
// multiple-entry, selected and marker lines), zooms its fonts from 20 % to 250 % and turns clicks
// into requests to its host after the entry line was committed.
//
// Invariants: 0 <= TopLine() <= MaxTopLine(); m_hLine >= 1 once the fonts exist; a range is either
// (-1, -1) or two line indexes; the zoom is a multiple of 10 within 20..250.
#pragma once

#include <string>

#include "platform/ui/dc.h"
#include "platform/ui/line_view.h"
#include "vizadu/view/view_columns.h"

class CVedrinDoc;

namespace vview {

class ViewHost;

// What the line painter hands the cell painter about one line.
struct LineState {
    ui::Colour highlight = 0;
    std::uint32_t boldMask = 0;
    bool marked = false;
    std::uint32_t flags = 0;
    bool highlighted = false;
    bool selected = false;
};

class CVedrinView : public ui::LineView {
public:
    static constexpr int kMinZoom = 20;
    static constexpr int kMaxZoom = 250;
    static constexpr int kZoomStep = 10;

    CVedrinView();

    void SetVedrinDoc(CVedrinDoc* doc) { m_doc = doc; }
    CVedrinDoc* GetVedrinDoc() const { return m_doc; }
    void SetHost(ViewHost* host) { m_frame = host; }
    ViewHost* GetHost() const { return m_frame; }
    void SetDpi(int dpi) { m_dpi = dpi; }
    int GetDpi() const { return m_dpi; }

    // Once the frame shows the view: the books of its document and the frame as host (when the frame
    // implements ViewHost), unless set before; then the fonts and the scroll range.
    void OnInitialUpdate() override;

    // Handlers of the private messages.
    void OnDragLine(int x);
    void OnRedrawOn();
    void OnPresentationChanged();
    void OnRefresh(int line);
    void OnEditLineChanged(int first, long last);
    void OnFontChange();

    // Operations for the frame and the commands.
    void SetSelection(int first, int last, bool redraw);
    void SetMultiLines(int first, int last);
    int SetCurrentLines(bool noIcon, int first, int last);
    void ScrollToLine(int line, bool redraw);
    void ScrollOneLine(int line, int direction);
    void RedrawAll();
    int GetTopLine() const { return static_cast<int>(TopLine()); }
    void GetVisibleRange(int& first, int& last, int& count) const;
    int GetSelFirst() const { return m_selFirst; }
    int GetSelLast() const { return m_selLast; }
    // The range the frame has drawn in the highlight colour (-1: none) and its margin icon.
    int GetCurFirst() const { return m_curFirst; }
    int GetCurLast() const { return m_curLast; }
    int GetCurIcon() const { return m_curIcon; }
    int GetEditFirstLine() const { return m_editFirst; }
    int GetEditLastLine() const { return m_editLast; }
    int GetMultiLastLine() const { return m_multiLast; }
    int GetMarkerLine() const { return m_keepdragline; }
    bool IsMarkerVisible() const;
    int GetMarginWidth() const;
    void OnWheelMessage(unsigned direction, int notches, bool control);
    int GetZoom() const { return m_zoom; }
    int GetLineHeight() const { return m_hLine; }
    const ui::Font& GetNormalFont() const { return m_fontNormal; }
    // Set by the printing code while a print or its preview runs: the screen then shows the workspace
    // colour only and ignores left clicks.
    void SetInPrint(bool on)
    {
        m_inPrint = on;
        Invalidate();
    }
    // Where the right button was last released, for the context menu.
    ui::Point GetRightClickPoint() const { return m_rightClickPoint; }
    // The scroll position and range: the line centred (or at the top with atTop), -1 the range only.
    void AjustScrollBar(int line, bool redraw, bool atTop);
    // Scroll codes of the scroll bar and of the page commands (SB_LINEUP ... SB_BOTTOM).
    void OnScrollCode(int code, int thumb = 0);
    // The line count of the shown presentation.
    int PresentationLineCount() const;

    // Mouse: the hit test and the tests of the two attachment targets.
    bool HitTest(int x, int y, int& line, int& column, bool& inMargin) const;
    bool IsLineForeign(int line) const;
    bool IsMarginClick(int x) const;
    bool IsAttachmentColumn(int column) const;
    // The cursor the mouse shows at a point.
    int CursorAt(ui::Point point) const;

    // Painting.
    void OnDraw(ui::DC& dc) override;

    // Line painting, shared with printing.
    void DrawLines(ui::DC& dc, int first, int last);
    // Paints one line into its row; lastLine is the end of the lines (the line count on screen).
    void DrawLine(ui::DC& dc, const ui::Rect& rowRect, const ColumnTable& columns, int line, int lastLine);
    ui::Rect DrawCells(ui::DC& dc, const ui::Rect& rowRect, const ColumnTable& columns, int line,
                       const LineState& state);

protected:
    bool OnInput(const ui::InputMessage& input) override;
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
    void DrawLine(ui::DC& dc, long long line, const ui::Rect& rect) override;

private:
    void ScrollLines(int to);
    void ZoomBy(int percent);
    // A page command, unless the auto-completion pop-up takes its key.
    void OnPageKey(int key, int code);
    int PageLines() const;
    int CurrentTool(bool altRule) const;
    int ToolMode(int line, int column, bool inMargin, bool hit) const;
    bool HasLineRecord(int line, int column) const;
    void RedrawLineFeedback(int line, bool feedback, ui::Point point);
    void OnLButtonDown(const ui::InputMessage& input);
    void OnLButtonUp(const ui::InputMessage& input);
    void OnMouseMove(const ui::InputMessage& input);
    void OnRButtonDown(const ui::InputMessage& input);
    void OnRButtonUp(const ui::InputMessage& input);
    bool CommitBeforeClick();
    void OnLineDownKey();
    void OnLineUpKey();
    void OnBackToMarker();
    void SetMarker(int line);
    void DrawFrameRect(ui::DC& dc, int style);
    void DrawMargin(ui::DC& dc, const ui::Rect& margin, int line, bool highlighted, bool edited,
                    std::uint32_t flags, int& icon, ui::Colour& textColour);

    CVedrinDoc* m_doc = nullptr;
    ViewHost* m_frame = nullptr;
    bool m_inPrint = false;
    int m_hLine = 16;
    int m_pressedLine = -1;
    int m_pressedColumn = -1;
    bool m_pressedInMargin = false;
    bool m_rightDrag = false;
    int m_keepdragline = -1;
    int m_editFirst = -1, m_editLast = -1;
    int m_selFirst = -1, m_selLast = -1;
    int m_feedbackLine = -1;
    int m_feedbackPart = -1;
    int m_curFirst = -1, m_curLast = -1;
    int m_curSubFirst = -1, m_curSubLast = -1;
    int m_multiFirst = -1, m_multiLast = -1;
    ui::Font m_fontNormal, m_fontBold;
    int m_curIcon = 134;
    ui::Point m_rightClickPoint;
    ui::Rect m_frameRect;
    int m_cellFirst = -1, m_cellLast = -1;
    int m_dpi = 96;
    int m_zoom = 100;
    int m_dragLineX = -1;       // the column border being dragged, drawn until the next message
};

}  // namespace vview
