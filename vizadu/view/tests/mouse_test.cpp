// Hit tests and cursors per tool, clicks that reach the host's tool dispatcher once the entry line is
// committed, the margin and the right button, and the marker line keys.
#include <gtest/gtest.h>

#include "view_books.h"
#include "vizadu/view/view_columns.h"
#include "vizadu/view/view_ids.h"

namespace {

using viewtest::ToolCall;

class ViewMouse : public viewtest::ViewBooks {
protected:
    void SetUp() override
    {
        ViewBooks::SetUp();
        ShowJournal();
        MakeView(760, 400);
    }
    // The middle of a column on screen.
    int ColumnX(int column) const
    {
        const vview::ColumnTable t = vview::ReadColumnTable(doc);
        const int margin = view->GetMarginWidth(), width = 760 - margin;
        return margin + 1 + (t.start[column] + t.start[column + 1]) * width / 2000;
    }
};

TEST_F(ViewMouse, HitTestGivesLineColumnAndMargin)
{
    int line = -1, column = -1;
    bool margin = false;
    ASSERT_TRUE(view->HitTest(ColumnX(4), LineY(2), line, column, margin));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 4);
    EXPECT_FALSE(margin);
    ASSERT_TRUE(view->HitTest(3, LineY(0), line, column, margin));
    EXPECT_TRUE(margin);
    EXPECT_EQ(column, 0);
    // Below the last line nothing is hit.
    EXPECT_FALSE(view->HitTest(ColumnX(1), LineY(8), line, column, margin));
    EXPECT_EQ(line, -1);
}

TEST_F(ViewMouse, CursorPerToolAndPlace)
{
    const struct {
        int tool;
        bool locked;
        int x;    // 0: the text column, 1: the margin
        int line;
        int cursor;
    } cases[] = {
        {vview::kToolModification, false, 0, 1, 105},
        {vview::kToolPipette, false, 0, 1, 106},
        {vview::kToolEraser, false, 0, 1, 107},
        {vview::kToolTransfer, false, 0, 1, 109},
        {vview::kToolCopy, false, 0, 1, 111},
        {vview::kToolMarker, false, 0, 1, 112},
        {vview::kToolNone, false, 0, 1, ui::IDC_ARROW},
        {vview::kToolModification, false, 1, 1, 113},      // the attachment margin
        {vview::kToolModification, false, 0, 8, ui::IDC_ARROW},  // below the last line
        {vview::kToolModification, true, 0, 1, 105},       // a locked journal keeps the modification cursor
        {vview::kToolEraser, true, 0, 1, ui::IDC_ARROW},   // and refuses the others
        {vview::kToolMarker, true, 0, 1, 112},
    };
    for (const auto& c : cases) {
        host.tool = c.tool;
        host.locked = c.locked;
        const int x = c.x == 1 ? 3 : ColumnX(4);
        Mouse(ui::WM_MOUSEMOVE, x, LineY(c.line));
        EXPECT_EQ(view->GetCursorId(), c.cursor) << "tool " << c.tool << " locked " << c.locked << " x " << c.x
                                                << " line " << c.line;
    }
    // Presentations without tools show the arrow.
    doc.SetPresentationKind(21);
    host.tool = vview::kToolModification;
    Mouse(ui::WM_MOUSEMOVE, ColumnX(4), LineY(1));
    EXPECT_EQ(view->GetCursorId(), ui::IDC_ARROW);
}

TEST_F(ViewMouse, AClickReachesTheToolDispatcherWithItsLineAndColumn)
{
    host.tool = vview::kToolEraser;
    Click(ColumnX(5), LineY(6));
    EXPECT_EQ(host.commits, 1);
    ASSERT_EQ(host.calls, (std::vector<ToolCall>{{vview::kToolEraser, 5, 6}}));
    // A drag ends on the line under the release point.
    Mouse(ui::WM_LBUTTONDOWN, ColumnX(1), LineY(1));
    Mouse(ui::WM_MOUSEMOVE, ColumnX(2), LineY(3));
    Mouse(ui::WM_LBUTTONUP, ColumnX(2), LineY(3));
    EXPECT_EQ(host.calls.back(), (ToolCall{vview::kToolEraser, 2, 3}));
    // The right button runs the context menu on the release line.
    Mouse(ui::WM_RBUTTONDOWN, ColumnX(3), LineY(4));
    Mouse(ui::WM_RBUTTONUP, ColumnX(3), LineY(4));
    EXPECT_EQ(host.calls.back(), (ToolCall{vview::kToolContextMenu, 3, 4}));
    // Below the last line nothing happens.
    const std::size_t before = host.calls.size();
    Click(ColumnX(1), LineY(9));
    EXPECT_EQ(host.calls.size(), before);
}

TEST_F(ViewMouse, TheClickGoesOnOnlyWhenTheEntryLineWasStoredOrUnchanged)
{
    const struct {
        int answer;
        bool goesOn;
    } cases[] = {{0, true}, {1, true}, {41021, false}, {10, false}, {43000, false}};
    for (const auto& c : cases) {
        host.calls.clear();
        host.commitAnswers = {c.answer};
        Click(ColumnX(4), LineY(2));
        // A refused commit stops the press, and its release runs no tool either.
        EXPECT_EQ(host.calls.size(), c.goesOn ? 1u : 0u) << c.answer;
        EXPECT_TRUE(host.commitAnswers.empty()) << c.answer;
    }
}

TEST_F(ViewMouse, TheLeftAltKeySwapsModificationAndMarker)
{
    host.tool = vview::kToolModification;
    Click(ColumnX(4), LineY(2), true);
    EXPECT_EQ(host.calls.back(), (ToolCall{vview::kToolMarker, 4, 2}));
    host.tool = vview::kToolMarker;
    Click(ColumnX(4), LineY(2), true);
    EXPECT_EQ(host.calls.back(), (ToolCall{vview::kToolModification, 4, 2}));
    host.tool = vview::kToolEraser;
    Click(ColumnX(4), LineY(2), true);
    EXPECT_EQ(host.calls.back(), (ToolCall{vview::kToolEraser, 4, 2}));
}

TEST_F(ViewMouse, AMarginClickOpensTheAttachmentsOfTheLine)
{
    Click(3, LineY(6));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.marginClicks, (std::vector<int>{6}));
}

TEST_F(ViewMouse, LinesOfAnotherMultipleEntryRefuseClicksWhileOneIsTyped)
{
    doc.EntryRoad().SetNumeroMultiEnCours(7);
    doc.EntryRoad().SetStateMulti(1, 0, 0);
    host.tool = vview::kToolModification;
    Click(ColumnX(4), LineY(0));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.commits, 0);
    Click(ColumnX(4), LineY(4));   // a line of the multiple entry itself
    EXPECT_EQ(host.calls.size(), 1u);
    host.tool = vview::kToolMarker;  // the marker tool still reaches foreign lines
    Click(ColumnX(4), LineY(0));
    EXPECT_EQ(host.calls.back(), (ToolCall{vview::kToolMarker, 4, 0}));
}

TEST_F(ViewMouse, MarkerLineKeys)
{
    EXPECT_EQ(view->GetMarkerLine(), -1);
    view->ExecuteCommand(vview::kCmdLineUp);
    EXPECT_EQ(view->GetMarkerLine(), 0);
    view->ExecuteCommand(vview::kCmdLineUp);
    EXPECT_EQ(view->GetMarkerLine(), 0);
    for (int i = 0; i < 10; ++i) view->ExecuteCommand(vview::kCmdLineDown);
    EXPECT_EQ(view->GetMarkerLine(), 7);
    view->ExecuteCommand(vview::kCmdLineUp);
    EXPECT_EQ(view->GetMarkerLine(), 6);
    EXPECT_TRUE(view->IsMarkerVisible());
}

}  // namespace
