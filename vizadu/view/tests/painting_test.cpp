// The drawing calls of one screen of the journal, the merging of narrow columns, the truncation mark,
// tab-split cells, and the zoom that keeps the scrolling by whole lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/recording_dc.h"
#include "view_books.h"
#include "vizadu/view/cell_painting.h"
#include "vizadu/view/view_colours.h"
#include "vizadu/view/view_columns.h"
#include "vizadu/view/view_ids.h"

namespace {

using viewtest::ViewBooks;
using vview::ColumnTable;

class JournalScreen : public ViewBooks {
protected:
    void SetUp() override
    {
        ViewBooks::SetUp();
        ShowJournal();
        MakeView();
    }
    // The text ops drawn in the row of a line.
    std::vector<ui::DrawOp> TextsOfLine(const ui::RecordingDC& dc, int line) const
    {
        const int h = view->GetLineHeight();
        const int top = (line - view->GetTopLine()) * h;
        std::vector<ui::DrawOp> texts;
        for (const ui::DrawOp& op : dc.TextOps())
            if (op.rect.top >= top && op.rect.top < top + h) texts.push_back(op);
        return texts;
    }
    bool HasText(const std::vector<ui::DrawOp>& ops, const std::string& text, ui::Colour colour) const
    {
        return std::any_of(ops.begin(), ops.end(), [&](const ui::DrawOp& op) { return op.text == text && op.colour == colour; });
    }
    // Fills whose colour is given, in the row of a line.
    int FillsOfLine(const ui::RecordingDC& dc, int line, ui::Colour colour, int height = -1) const
    {
        const int h = view->GetLineHeight();
        const int top = (line - view->GetTopLine()) * h;
        return static_cast<int>(std::count_if(dc.Ops().begin(), dc.Ops().end(), [&](const ui::DrawOp& op) {
            return op.kind == ui::DrawOp::Kind::Rect && op.colour == colour && op.rect.top == top &&
                   (height < 0 || op.rect.Height() == height);
        }));
    }
};

TEST_F(JournalScreen, OneScreenDrawsEveryLineWithItsColoursSeparatorsIconsAndTheEditedFrame)
{
    ASSERT_EQ(doc.Etat().lignes, 8);
    host.editedCell = 4;
    view->SendMessage(vview::kMsgEditLineChanged, 3, 5);  // the multiple entry is in the entry line
    view->SetSelection(2, 2, true);                       // a found line
    ui::RecordingDC dc({0, 0, 760, 200});
    view->Paint(dc, {0, 0, 760, 200});

    // Every line of the journal is drawn, top to bottom, with its date and text.
    EXPECT_TRUE(HasText(TextsOfLine(dc, 0), "Vente au comptant", vview::kWindowTextColour));
    EXPECT_TRUE(HasText(TextsOfLine(dc, 0), "150.00", vview::kWindowTextColour));
    // The found line is written in its colour, the edited entry's lines in theirs.
    EXPECT_TRUE(HasText(TextsOfLine(dc, 2), "Facture fournisseur Dupont", 0xFF0000));
    for (int line = 3; line <= 5; ++line) EXPECT_TRUE(HasText(TextsOfLine(dc, line), "Paiement groupe", 0x0000FF)) << line;
    // The marked entry's cells carry the marked background.
    EXPECT_GT(FillsOfLine(dc, 2, 0x6FC0FF), 0);
    // The edited entry's margin has its colour on each line.
    for (int line = 3; line <= 5; ++line) EXPECT_EQ(FillsOfLine(dc, line, 0x96B7FC), 1) << line;
    // A new date starts with the date separator; the multiple entry begins and ends with its own.
    const ui::Colour grey = 0xC0C0C0;
    EXPECT_EQ(FillsOfLine(dc, 1, grey, 1), 0);
    EXPECT_EQ(FillsOfLine(dc, 2, grey, 1), 1);
    EXPECT_EQ(FillsOfLine(dc, 3, grey, 1), 1);
    EXPECT_EQ(FillsOfLine(dc, 6, grey, 1), 1);
    // Margin icons: the first edited line, the selected line and the attachment.
    int images = 0;
    for (const ui::DrawOp& op : dc.Ops())
        if (op.kind == ui::DrawOp::Kind::Image && op.rect.left == 2) ++images;
    EXPECT_EQ(images, 3);
    // The 2-pixel frame of the edited cell: highlight-coloured lines left and right of the text column.
    const int h = view->GetLineHeight();
    int frameLines = 0;
    for (const ui::DrawOp& op : dc.Ops())
        if (op.kind == ui::DrawOp::Kind::Line && op.colour == vview::kHighlightColour && op.rect.top >= 3 * h &&
            op.rect.bottom <= 6 * h + 2)
            ++frameLines;
    EXPECT_GE(frameLines, 2 * 2 * 3);
}

TEST_F(JournalScreen, RangesChooseTheMarginIconAndMessagesClearThem)
{
    const auto iconsAt = [&](int line) {
        ui::RecordingDC dc({0, 0, 760, 200});
        view->Paint(dc, {0, 0, 760, 200});
        const int h = view->GetLineHeight(), top = line * h;
        // Icons (counted by their centre, as they may be taller than a row) and the edited margin as 100.
        int found = 100 * FillsOfLine(dc, line, 0x96B7FC);
        for (const ui::DrawOp& op : dc.Ops()) {
            const int centre = (op.rect.top + op.rect.bottom) / 2;
            if (op.kind == ui::DrawOp::Kind::Image && op.rect.left == 2 && centre >= top && centre < top + h) ++found;
        }
        return found;
    };
    // The multiple entry being entered and the current lines carry an icon; the edited entry its margin.
    view->SetMultiLines(3, 5);
    EXPECT_EQ(iconsAt(4), 1);
    view->SetMultiLines(-1, -1);
    EXPECT_EQ(iconsAt(4), 0);
    view->SetCurrentLines(false, 1, 1);
    EXPECT_EQ(iconsAt(1), 0);  // the sub-range that carries the icon is empty
    view->SetCurrentLines(true, 0, 0);
    EXPECT_EQ(iconsAt(0), 0);
    view->SendMessage(vview::kMsgEditLineChanged, 3, 4);
    EXPECT_EQ(iconsAt(3), 101);
    EXPECT_EQ(iconsAt(4), 100);
    view->SendMessage(vview::kMsgEditLineChanged, static_cast<ui::WPARAM>(-1), -1);
    EXPECT_EQ(iconsAt(3), 0);
    EXPECT_EQ(view->GetEditLastLine(), -1);
    // The bit that also drops the multiple-entry range.
    view->SetMultiLines(3, 5);
    view->SendMessage(vview::kMsgEditLineChanged, 3, 5 | vview::kDropMultipleRange);
    EXPECT_EQ(view->GetEditLastLine(), 5);
    EXPECT_EQ(view->GetMultiLastLine(), -1);
}

TEST_F(JournalScreen, WhilePrintingTheScreenShowsTheWorkspaceAndIgnoresLeftClicks)
{
    view->SetInPrint(true);
    ui::RecordingDC dc({0, 0, 760, 200});
    view->Paint(dc, {0, 0, 760, 200});
    ASSERT_EQ(dc.Ops().size(), 1u);
    EXPECT_EQ(dc.Ops()[0].colour, vview::kAppWorkspaceColour);
    Click(300, LineY(1));
    EXPECT_TRUE(host.calls.empty());
    view->SetInPrint(false);
    Click(300, LineY(1));
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(JournalScreen, LinesOfAnotherMultipleEntryTurnGreyWhileOneIsEdited)
{
    doc.EntryRoad().SetNumeroMultiEnCours(7);
    ui::RecordingDC dc({0, 0, 760, 200});
    view->Paint(dc, {0, 0, 760, 200});
    EXPECT_TRUE(HasText(TextsOfLine(dc, 0), "Vente au comptant", 0x808080));
    EXPECT_TRUE(HasText(TextsOfLine(dc, 3), "Paiement groupe", vview::kWindowTextColour));
}

TEST_F(JournalScreen, StripesOfFrozenAndLockedEntriesShareTheMargin)
{
    doc.SetPeriodeGelee(1);
    doc.SetDateGel(viewtest::kDay1 + 1);
    host.lockedBefore = viewtest::kDay1 + 1;
    ui::RecordingDC dc({0, 0, 760, 200});
    view->Paint(dc, {0, 0, 760, 200});
    // Line 0 is both locked and frozen: two stripes of half the margin each; line 2 only frozen.
    EXPECT_EQ(FillsOfLine(dc, 0, vview::kLockedStripeColour), 1);
    EXPECT_EQ(FillsOfLine(dc, 0, vview::kFrozenStripeColour), 1);
    EXPECT_EQ(FillsOfLine(dc, 2, vview::kLockedStripeColour), 0);
    EXPECT_EQ(FillsOfLine(dc, 2, vview::kFrozenStripeColour), 1);
    EXPECT_EQ(FillsOfLine(dc, 3, vview::kFrozenStripeColour), 0);
}

TEST_F(JournalScreen, ATextWiderThanItsCellShowsTheTriangleOnlyWithTheOption)
{
    const auto triangles = [&](bool option) {
        doc.Options().options = option ? (doc.Options().options | 0x400000) : (doc.Options().options & ~0x400000u);
        ui::RecordingDC dc({0, 0, 760, 200});
        view->Paint(dc, {0, 0, 760, 200});
        return FillsOfLine(dc, 6, vview::kTruncationColour, 1);
    };
    EXPECT_GT(triangles(true), 0);
    EXPECT_EQ(triangles(false), 0);
}

TEST(CellText, TruncationAndTabs)
{
    ui::RecordingDC dc;
    const ui::Rect cell{10, 0, 70, 16};
    const int width = dc.GetTextExtent("ABCDEFGH").cx;
    // One pixel too narrow: the triangle, half a row high, at the right edge; and false.
    const ui::Rect narrow{10, 0, 10 + width - 1, 16};
    EXPECT_FALSE(vview::DrawCellText(dc, "ABCDEFGH", narrow, narrow, ui::DT_SINGLELINE, vview::kWhite, true));
    int marks = 0;
    for (const ui::DrawOp& op : dc.Ops())
        if (op.kind == ui::DrawOp::Kind::Rect && op.colour == vview::kTruncationColour) {
            ++marks;
            EXPECT_EQ(op.rect.right, narrow.right);
        }
    EXPECT_EQ(marks, 8);
    // Exactly as wide: it fits, no triangle.
    dc.Clear();
    const ui::Rect exact{10, 0, 10 + width, 16};
    EXPECT_TRUE(vview::DrawCellText(dc, "ABCDEFGH", exact, exact, ui::DT_SINGLELINE, vview::kWhite, true));
    EXPECT_EQ(dc.Ops().size(), 1u);
    // Right-aligned text marks the left edge.
    dc.Clear();
    EXPECT_FALSE(vview::DrawCellText(dc, "ABCDEFGH", narrow, narrow, ui::DT_SINGLELINE | ui::DT_RIGHT, vview::kWhite, true));
    EXPECT_EQ(dc.Ops().back().rect.left, narrow.left);
    // A tab splits the text: the second part right-aligned in the same rectangle.
    dc.Clear();
    EXPECT_TRUE(vview::DrawCellText(dc, "A\tB", cell, cell, ui::DT_SINGLELINE | ui::DT_VCENTER, 0x00FFFF, false));
    const std::vector<ui::DrawOp> texts = dc.TextOps();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_EQ(texts[0].rect.left, cell.left);
    EXPECT_EQ(texts[1].text, "B");
    EXPECT_EQ(texts[1].rect.right, cell.right);
    // A coloured background is filled first.
    EXPECT_EQ(dc.Ops().front().kind, ui::DrawOp::Kind::Rect);
    EXPECT_EQ(dc.Ops().front().colour, 0x00FFFFu);
}

ColumnTable Columns(std::initializer_list<int> starts, std::initializer_list<int> alwaysDrawn = {})
{
    ColumnTable t;
    t.count = static_cast<int>(starts.size()) - 1;
    int i = 0;
    for (int s : starts) t.start[i++] = s;
    for (int c : alwaysDrawn) t.info[c].alwaysDrawn = true;
    return t;
}

TEST(NarrowColumns, MergeIntoTheirNeighbourUnlessStoppedOrAlwaysDrawn)
{
    const ui::Rect row{0, 0, 1000, 16};
    const struct {
        const char* name;
        ColumnTable columns;
        int index;
        bool drawn;
        int span;
        int left, right;
    } cases[] = {
        {"two narrow columns follow", Columns({0, 300, 310, 330, 1000}), 0, true, 3, 1, 331},
        {"a column of 21 stops the merging", Columns({0, 300, 321, 1000}), 0, true, 1, 1, 301},
        {"the next column is always drawn", Columns({0, 300, 310, 1000}, {1}), 0, true, 1, 1, 301},
        {"a narrow column alone is not drawn", Columns({0, 300, 310, 1000}), 1, false, 1, 301, 311},
        {"an always-drawn narrow column is", Columns({0, 300, 310, 1000}, {1}), 1, true, 1, 301, 311},
        {"a narrow column 0 joins cell 1", Columns({0, 20, 500, 1000}), 1, true, 1, 1, 501},
        {"a column 0 of 21 stays alone", Columns({0, 21, 500, 1000}), 1, true, 1, 22, 501},
    };
    for (const auto& c : cases) {
        int span = 1;
        ui::Rect cell;
        EXPECT_EQ(vview::MergeCellSpan(row, c.index, span, c.columns, true, cell), c.drawn) << c.name;
        EXPECT_EQ(span, c.span) << c.name;
        EXPECT_EQ(cell.left, c.left) << c.name;
        EXPECT_EQ(cell.right, c.right) << c.name;
    }
}

class Scrolling : public ViewBooks {
protected:
    void SetUp() override
    {
        ViewBooks::SetUp();
        for (int i = 0; i < 92; ++i) Post(viewtest::MakeEntry(viewtest::kDay1 + 10 + i / 5, "1000", "3000", 100 + i, "Ligne"));
        ShowJournal();
        MakeView(760, 200);
    }
};

TEST_F(Scrolling, ZoomFromTwentyToTwoHundredFiftyKeepsWholeLines)
{
    ASSERT_EQ(doc.Etat().lignes, 100);
    EXPECT_EQ(view->GetZoom(), 100);
    int steps = 0;
    while (view->ExecuteCommand(vview::kCmdZoomIn) && steps < 30) {
        if (view->GetZoom() == 250) break;
        ++steps;
    }
    EXPECT_EQ(view->GetZoom(), 250);
    view->ExecuteCommand(vview::kCmdZoomIn);
    EXPECT_EQ(view->GetZoom(), 250);
    int previous = view->GetLineHeight();
    for (int zoom = 240; zoom >= 20; zoom -= 10) {
        view->ExecuteCommand(vview::kCmdZoomOut);
        ASSERT_EQ(view->GetZoom(), zoom);
        const int h = view->GetLineHeight();
        EXPECT_GE(h, 1) << zoom;
        EXPECT_LE(h, previous) << zoom;
        previous = h;
        // Whole lines: the page is whole lines of the client area, the last line lands on the bottom.
        view->OnScrollCode(ui::SB_BOTTOM);
        int first = 0, last = 0, count = 0;
        view->GetVisibleRange(first, last, count);
        EXPECT_EQ(count, 200 / h) << zoom;
        EXPECT_EQ(first, std::max(0, 100 - count)) << zoom;
        int line = -1, column = -1;
        bool margin = false;
        ASSERT_EQ(view->HitTest(100, count * h - 1, line, column, margin), count <= 100) << zoom;
        if (count <= 100) EXPECT_EQ(line, 99) << zoom;
    }
    view->ExecuteCommand(vview::kCmdZoomOut);
    EXPECT_EQ(view->GetZoom(), 20);
    view->ExecuteCommand(vview::kCmdZoomNormal);
    EXPECT_EQ(view->GetZoom(), 100);
}

TEST_F(Scrolling, PagesTopBottomAndTheCentredLine)
{
    const int page = 200 / view->GetLineHeight();
    // The journal opens on its last page.
    EXPECT_EQ(view->GetTopLine(), 100 - page);
    view->ExecuteCommand(vview::kCmdPageDown);
    EXPECT_EQ(view->GetTopLine(), 100 - page);
    view->ExecuteCommand(vview::kCmdTop);
    EXPECT_EQ(view->GetTopLine(), 0);
    view->ExecuteCommand(vview::kCmdPageDown);
    EXPECT_EQ(view->GetTopLine(), page);
    view->ExecuteCommand(vview::kCmdPageUp);
    EXPECT_EQ(view->GetTopLine(), 0);
    view->ExecuteCommand(vview::kCmdBottom);
    EXPECT_EQ(view->GetTopLine(), 100 - page);
    // An open auto-completion pop-up takes the page keys.
    host.completionTakes = true;
    view->ExecuteCommand(vview::kCmdPageUp);
    EXPECT_EQ(view->GetTopLine(), 100 - page);
    host.completionTakes = false;
    view->AjustScrollBar(0, true, false);
    EXPECT_EQ(view->GetTopLine(), 0);
    view->AjustScrollBar(50, true, false);
    EXPECT_EQ(view->GetTopLine(), 50 + page / 2 - page + 1);
    view->AjustScrollBar(99, true, false);
    EXPECT_EQ(view->GetTopLine(), 100 - page);
    view->AjustScrollBar(40, true, true);
    EXPECT_EQ(view->GetTopLine(), 40);
}

TEST_F(Scrolling, PresentationsOfMoreThanHalfAMillionLinesReachTheirEndAndPaintThere)
{
    doc.Etat().lignes = 1000000;  // the lines past the entries load nothing and paint empty
    view->OnPresentationChanged();
    const int page = 200 / view->GetLineHeight();
    EXPECT_EQ(view->GetTopLine(), 1000000 - page);
    view->ExecuteCommand(vview::kCmdTop);
    view->ExecuteCommand(vview::kCmdBottom);
    EXPECT_EQ(view->GetTopLine(), 1000000 - page);
    ui::RecordingDC dc({0, 0, 760, 200});
    view->Paint(dc, {0, 0, 760, 200});
    int rows = 0;
    for (const ui::DrawOp& op : dc.Ops())
        if (op.kind == ui::DrawOp::Kind::Rect && op.colour == vview::kWindowColour && op.rect.left == 0 &&
            op.rect.Width() == 760)
            ++rows;
    EXPECT_EQ(rows, page + 1);
}

TEST_F(Scrolling, TheEditedLineMovingOffTheScreenScrollsOneLine)
{
    view->ExecuteCommand(vview::kCmdTop);
    const int page = 200 / view->GetLineHeight();
    view->ScrollOneLine(page - 2, 1);  // above the last whole line: nothing
    EXPECT_EQ(view->GetTopLine(), 0);
    view->ScrollOneLine(page - 1, 1);
    EXPECT_EQ(view->GetTopLine(), 1);
    view->ScrollOneLine(2, -1);
    EXPECT_EQ(view->GetTopLine(), 1);
    view->ScrollOneLine(1, -1);
    EXPECT_EQ(view->GetTopLine(), 0);
}

TEST_F(Scrolling, TheDraggedColumnBorderShowsUntilTheSameMessageComesAgain)
{
    const auto greyLines = [&] {
        ui::RecordingDC dc({0, 0, 760, 200});
        view->Paint(dc, {0, 0, 760, 200});
        int n = 0;
        for (const ui::DrawOp& op : dc.Ops())
            if (op.kind == ui::DrawOp::Kind::Rect && op.rect.left == 333 && op.rect.Width() == 1 && op.rect.Height() == 200) ++n;
        return n;
    };
    view->SendMessage(vview::kMsgDragLine, 333);
    EXPECT_EQ(greyLines(), 1);
    view->SendMessage(vview::kMsgDragLine, 333);
    EXPECT_EQ(greyLines(), 0);
}

TEST_F(Scrolling, APresentationShorterThanTheScreenStaysAtTheTop)
{
    ShowChart();
    view->OnPresentationChanged();
    EXPECT_EQ(view->GetTopLine(), 0);
    EXPECT_FALSE(view->GetScrollInfo().enabled);
    view->ExecuteCommand(vview::kCmdPageDown);
    EXPECT_EQ(view->GetTopLine(), 0);
}

TEST_F(Scrolling, ThreeWheelEventsOfFortyMakeOneNotch)
{
    view->ExecuteCommand(vview::kCmdTop);
    ui::InputMessage wheel;
    wheel.message = ui::WM_MOUSEWHEEL;
    wheel.wheelDelta = -40;
    view->SendMessage(ui::WM_MOUSEWHEEL, 0, reinterpret_cast<ui::LPARAM>(&wheel));
    view->SendMessage(ui::WM_MOUSEWHEEL, 0, reinterpret_cast<ui::LPARAM>(&wheel));
    EXPECT_EQ(view->GetTopLine(), 0);
    view->SendMessage(ui::WM_MOUSEWHEEL, 0, reinterpret_cast<ui::LPARAM>(&wheel));
    EXPECT_EQ(view->GetTopLine(), ui::LineView::kWheelLines);
    // With Ctrl the wheel zooms.
    wheel.wheelDelta = 120;
    wheel.modifiers.control = true;
    view->SendMessage(ui::WM_MOUSEWHEEL, 0, reinterpret_cast<ui::LPARAM>(&wheel));
    EXPECT_EQ(view->GetZoom(), 110);
}

}  // namespace
