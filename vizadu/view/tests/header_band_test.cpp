// The column-header band: its hit test, drag limits and released positions, a drag that stores the new
// border in the document and tells the view, the titles painted over their columns with the current
// column highlighted and narrow columns left without title, and the band's font limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/recording_dc.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/presentations/column_layouts.h"
#include "band_test_frame.h"
#include "vizadu/view/header_band.h"
#include "vizadu/view/view_ids.h"
// Last: the resource ids are macros.
#include "vizadu/res/res.h"

namespace {

using Positions = std::vector<std::int32_t>;

// A band whose painting width (for the hit test) or dragging width (for the drag) is 1000 pixels, so
// that a position in thousandths is its pixel offset right of the margin.
vview::BandGeometry Geometry(bool forPainting)
{
    vview::BandGeometry g;
    g.leftMargin = 17;
    g.rightMargin = 15;
    g.bandWidth = 1000 + 17 + 15 + (forPainting ? 5 : 0);
    g.inner = {2, 1, g.bandWidth - 3, 25};
    return g;
}

TEST(BandGeometry, BorderHitTakesTheNearestStartWithinSixPixels)
{
    const vview::BandGeometry g = Geometry(true);
    ASSERT_EQ(g.PaintWidth(), 1000);
    const Positions positions{0, 120, 220, 320, 400, 800, 950, 1000};
    const struct {
        const char* name;
        int x;
        int column;
        int grab;
    } rows[] = {
        {"on_border", 2 + 17 + 220, 2, 0},
        {"five_right", 2 + 17 + 220 + 5, 2, 5},
        {"six_right_misses", 2 + 17 + 220 + 6, -1, 0},
        {"five_left", 2 + 17 + 400 - 5, 4, -5},
        {"column_zero_start_is_no_border", 2 + 17, -1, 0},
        {"last_end_is_no_border", 2 + 17 + 1000, -1, 0},
    };
    for (const auto& r : rows) {
        int grab = 0;
        EXPECT_EQ(vview::HitTestBorder(g, positions, r.x, grab), r.column) << r.name;
        if (r.column >= 0) {
            EXPECT_EQ(grab, r.grab) << r.name;
        }
    }
    // Two borders at the same distance: the lower column wins.
    int grab = 0;
    EXPECT_EQ(vview::HitTestBorder(g, Positions{0, 100, 108, 1000}, 2 + 17 + 104, grab), 1);
    // One column has no border to drag.
    EXPECT_EQ(vview::HitTestBorder(g, Positions{0, 1000}, 2 + 17 + 500, grab), -1);
}

TEST(BandGeometry, DragStopsAtTheNeighboursLessTheMinimumWidth)
{
    const vview::BandGeometry g = Geometry(false);
    const Positions positions{0, 120, 220, 320, 400, 800, 950, 1000};
    int minX = 0, maxX = 0;
    // Dragging the start of column 4 (at 400) between 320 and 800.
    vview::DragLimits(g, positions, 4, 40, minX, maxX);
    ASSERT_EQ(g.DragWidth(), 1000);
    EXPECT_EQ(minX, 359 + 17 + 1);
    EXPECT_EQ(maxX, 760 + 17 + 1);
    // A column that may shrink keeps 6 thousandths.
    vview::DragLimits(g, positions, 4, vview::kMinShrunk, minX, maxX);
    EXPECT_EQ(maxX, 794 + 17 + 1);
}

TEST(BandGeometry, ReleaseKeepsTheOldStartUnlessTheLineMoved)
{
    const vview::BandGeometry g = Geometry(false);
    const struct {
        const char* name;
        int x;
        int moved;
        std::int32_t expected;
    } rows[] = {
        {"moved_right", 17 + 450, 50, 450},
        {"clicked_right_of_border_without_moving", 17 + 403, 0, 403},
        {"left_of_old_without_moving_keeps_it", 17 + 397, 0, 400},
        {"left_of_old_after_moving_right_gains_one", 17 + 397, 4, 401},
        {"moved_left", 17 + 350, -50, 350},
        {"inside_the_margin", 10, -400, 0},
    };
    for (const auto& r : rows) EXPECT_EQ(vview::ReleasePosition(g, r.x, 400, r.moved), r.expected) << r.name;
}

// A child of the document window that records the messages the band sends to the frame's
// descendants.
class Recorder : public ui::Window {
public:
    std::vector<std::pair<unsigned, ui::WPARAM>> messages;

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override
    {
        if (message == vview::kMsgDragLine || message == vview::kMsgRedrawOn) messages.emplace_back(message, wParam);
        return ui::Window::WindowProc(message, wParam, lParam);
    }
};

using bandtest::TestFrame;

class HeaderBand : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        doc.SetPresentationKind(0);
        pres::InitColumnLayouts(doc);
        doc.SetModifiedFlag(false);
        recorder = static_cast<Recorder*>(frame.AddChild(std::make_unique<Recorder>()));
        auto up = std::make_unique<vview::CVedrinWdoUp>(vview::CVedrinWdoUp::kTemplateOneLine);
        up->SetDocument(&doc);
        up->SetFrame(&frame);
        band = vizui::CMyDialogBar::AddTo(frame, std::move(up));
        ASSERT_NE(band, nullptr);
        band->MoveWindow({0, 0, 1032, 24});
        band->CreateSurface();
    }
    // Band x of a position of the shown row.
    int X(std::int32_t position) const { return band->Geometry().XOf(position); }

    TestFrame frame;
    Recorder* recorder = nullptr;
    vview::CVedrinWdoUp* band = nullptr;
};

TEST_F(HeaderBand, DragStoresTheBorderAndTellsTheView)
{
    const vview::BandGeometry g = band->Geometry();
    ASSERT_EQ(g.leftMargin, 17);
    ASSERT_EQ(g.rightMargin, 15);
    const int border = X(400);   // start of the journal's text column
    band->ButtonDown({border + 2, 5});
    ASSERT_EQ(band->DraggedColumn(), 4);
    band->MouseMove({border + 102, 5});
    band->ButtonUp({border + 102, 5});
    EXPECT_EQ(band->DraggedColumn(), -1);
    const Positions stored = pres::GetColumnPositions(doc);
    ASSERT_EQ(g.DragWidth(), 1000);
    EXPECT_EQ(stored[4], border + 102 - 17);   // the pointer, not the grabbed line, places the border
    EXPECT_TRUE(doc.IsModified());
    // The line drawn at the press, erased and drawn again at the move, erased at the release; then
    // the redraw of everything with the new layout.
    ASSERT_EQ(recorder->messages.size(), 5u);
    const int firstLine = border - 2;
    EXPECT_EQ(recorder->messages[0], std::make_pair(vview::kMsgDragLine, static_cast<ui::WPARAM>(firstLine)));
    EXPECT_EQ(recorder->messages[1], recorder->messages[0]);
    EXPECT_EQ(recorder->messages[2], std::make_pair(vview::kMsgDragLine, static_cast<ui::WPARAM>(firstLine + 100)));
    EXPECT_EQ(recorder->messages[3], recorder->messages[2]);
    EXPECT_EQ(recorder->messages[4].first, vview::kMsgRedrawOn);
}

TEST_F(HeaderBand, DragToTheFarLeftStopsAtThePreviousColumnPlusItsMinimum)
{
    band->ButtonDown({X(400), 5});
    band->MouseMove({0, 5});
    band->ButtonUp({0, 5});
    const Positions stored = pres::GetColumnPositions(doc);
    // Column 4 keeps its minimum of 40 thousandths after the piece column's start at 320.
    EXPECT_GE(stored[4], 320 + 38);
    EXPECT_LE(stored[4], 320 + 41);
    // A release away from a drag changes nothing.
    doc.SetModifiedFlag(false);
    band->ButtonUp({X(800), 5});
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(HeaderBand, TitlesStandOverTheirColumnsAndTheEditedOneIsHighlighted)
{
    frame.editedColumn = 4;
    ui::RecordingDC dc;
    band->Paint(dc);
    std::vector<std::string> titles;
    for (const ui::DrawOp& op : dc.TextOps()) {
        titles.push_back(op.text);
        if (op.text == "Libell\xE9") {
            EXPECT_GE(op.rect.left, X(400)) << op.ToString();
            EXPECT_LE(op.rect.right, X(800)) << op.ToString();
        }
    }
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Date"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Somme"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Libell\xE9"), titles.end());
    // The text column is filled with the edited column's colour, the others with the band's.
    bool highlighted = false;
    for (const ui::DrawOp& op : dc.Ops()) {
        if (op.kind != ui::DrawOp::Kind::Rect) continue;
        if (op.colour == ui::Rgb(252, 183, 150)) {
            highlighted = true;
            EXPECT_EQ(op.rect.left, X(400) + 1);
            EXPECT_EQ(op.rect.right, X(800));
        }
    }
    EXPECT_TRUE(highlighted);
    // Seven right borders in the shadow colour.
    int borders = 0;
    for (const ui::DrawOp& op : dc.Ops())
        if (op.kind == ui::DrawOp::Kind::Line && op.colour == ui::Rgb(160, 160, 160)) ++borders;
    EXPECT_EQ(borders, 7);
}

TEST_F(HeaderBand, NarrowColumnKeepsItsBorderButNoTitle)
{
    ASSERT_TRUE(pres::SetColumnPosition(doc, 4, 335));   // piece column 320..335
    ui::RecordingDC dc;
    band->Paint(dc);
    for (const ui::DrawOp& op : dc.TextOps()) EXPECT_NE(op.text, "Pi\xE8" "ce");
    int borders = 0;
    for (const ui::DrawOp& op : dc.Ops())
        if (op.kind == ui::DrawOp::Kind::Line && op.colour == ui::Rgb(160, 160, 160)) ++borders;
    EXPECT_EQ(borders, 7);
}

TEST_F(HeaderBand, WideTitleIsLeftAlignedAndClippedToItsColumn)
{
    // The date column squeezed to 24 thousandths: its title is wider than the column.
    ASSERT_TRUE(pres::SetColumnPosition(doc, 1, 24));
    ui::RecordingDC dc;
    band->Paint(dc);
    bool seen = false;
    for (const ui::DrawOp& op : dc.TextOps()) {
        if (op.text != "Date") continue;
        seen = true;
        EXPECT_EQ(op.rect.left, X(0) + 1);
        EXPECT_LE(op.clip.right, X(24));
    }
    EXPECT_TRUE(seen);
}

TEST_F(HeaderBand, FontFollowsTheDocumentUpToFourteenPixels)
{
    doc.PoliceAffichage().height = -20;
    doc.PoliceAffichage().face = "MS Sans Serif";
    band->OnFontChange();
    EXPECT_EQ(band->GetBandFont().height, -14);
    EXPECT_EQ(band->GetBandFont().face, "Microsoft Sans Serif");
    doc.PoliceAffichage().height = -11;
    band->SetDpi(144);
    band->OnFontChange();
    EXPECT_EQ(band->GetBandFont().height, -17);
}

}  // namespace
