// The column-header band between the presentation title bar and the view: the titles of the shown
// presentation's columns at the positions the document keeps, the column whose entry-line field has
// the focus in the edited column's colour, and the drag of a border between two columns, which stores
// the new position in the document and tells the view and the entry line to redraw.
//
// Invariants: DraggedColumn() is -1 unless a drag runs; while it runs, min x <= line x <= max x.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/dc.h"
#include "vizadu/view/pane_bars.h"

namespace vview {

// The band's geometry in band pixels: the working rectangle, the view's marker strip on the left and
// the scroll bar's room on the right.
struct BandGeometry {
    ui::Rect inner;          // (2, 1, width - 3, height + 1)
    int bandWidth = 0;       // the band window's width
    int leftMargin = 0;
    int rightMargin = 0;

    // The width the positions are thousandths of when painting.
    int PaintWidth() const { return inner.right - inner.left - leftMargin - rightMargin; }
    // The width the positions are thousandths of when dragging (the whole band).
    int DragWidth() const { return bandWidth - leftMargin - rightMargin; }
    // The band x of a position in thousandths.
    int XOf(std::int32_t position) const { return inner.left + position * PaintWidth() / 1000 + leftMargin; }
};

// Hit and limits of a border drag, from the column positions (count + 1 entries).
inline constexpr int kBorderGrip = 6;      // pixels either side of a border
inline constexpr int kMinShrunk = 6;       // thousandths: a column that may shrink goes down to this
// The column whose start border is under x (the nearest of starts 1 to count - 1, the lower index on a
// tie), -1 when none is within the grip; grab receives x minus the border's x.
int HitTestBorder(const BandGeometry& g, const std::vector<std::int32_t>& positions, int x, int& grab);
// The smallest and largest x the drag line of column i's start may take.
void DragLimits(const BandGeometry& g, const std::vector<std::int32_t>& positions, int column, int minWidth,
                int& minX, int& maxX);
// The position a release at band x stores for a column whose start was oldPosition; moved is the line's
// movement since the drag began (negative to the left).
std::int32_t ReleasePosition(const BandGeometry& g, int x, std::int32_t oldPosition, int moved);

class CVedrinWdoUp;

// The drawing surface of the band, over its whole client area.
class HeaderBandControl : public ui::CustomControl {
public:
    explicit HeaderBandControl(CVedrinWdoUp& band) : band_(band) {}
    void OnPaint(ui::DC& dc) override;
    void OnLButtonDown(ui::Point at) override;
    void OnLButtonUp(ui::Point at) override;
    void OnMouseMove(ui::Point at) override;

private:
    CVedrinWdoUp& band_;
};

class CVedrinWdoUp : public CTopBar {
public:
    static constexpr int kTemplateOneLine = 101;
    static constexpr int kTemplateTwoLines = 1628;
    static constexpr int kFontLimit = 14;   // pixels, before the dpi

    // A band of template 101, or 1628 for titles on two lines; false when the template is missing.
    explicit CVedrinWdoUp(int templateId);
    // Builds the drawing surface after the template's controls; the frame calls it once it added the
    // band, and again after a re-creation.
    void CreateSurface();
    void PlaceSurface();
    // Re-creates the band from the other template (one or two title lines); false when it is missing.
    bool Recreate(int templateId);
    int GetBandTemplate() const { return m_template; }

    const ui::Font& GetBandFont() const { return m_font; }
    virtual int GetRightMargin() const;
    // Repaints the whole band (the current column highlight follows the entry line's focus).
    virtual void Redraw();
    // Rebuilds the font from the document's display font, at most 14 pixels high.
    void OnFontChange();

    BandGeometry Geometry() const;
    // The column whose field has the focus, -1 none or when the frame is not the active document window.
    int HighlightedColumn() const;

    // Painting and the mouse, in band pixels.
    void Paint(ui::DC& dc);
    void ButtonDown(ui::Point at);
    void MouseMove(ui::Point at);
    void ButtonUp(ui::Point at);
    int DraggedColumn() const { return m_dragColumn; }
    int LineX() const { return m_lineX; }

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    // Sends a message to every descendant of the parent frame.
    void Broadcast(unsigned message, ui::WPARAM wParam);
    std::vector<std::int32_t> Positions() const;

    int m_dragColumn = -1;
    int m_lineX = 0;
    int m_minX = 0;
    int m_maxX = 0;
    int m_overBorder = 0;
    int m_grab = 0;
    int m_firstLineX = 0;
    ui::Font m_font;
    HeaderBandControl* m_surface = nullptr;
    int m_template = 0;
};

}  // namespace vview
