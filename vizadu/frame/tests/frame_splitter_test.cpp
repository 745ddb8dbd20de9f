// The document window's client is a splitter: one view of the books at first, a second view of the
// same books below it once the user splits, both told what the window's commands change (here the
// highlight of a row's context menu), and the lower one gone when its bar is dragged to the edge.
#include "vizadu/frame/tests/row_commands_fixture.h"

namespace rowtest {
namespace {

TEST_F(RowCommands, TheSplitterShowsASecondViewOfTheSameBooks)
{
    frame::CVedrinFrame split;
    split.SetDocument(&doc);
    ui::View* first = split.OnCreateClient([] { return std::make_unique<vview::CVedrinView>(); });
    ASSERT_NE(first, nullptr);
    static_cast<vview::CVedrinView*>(first)->SetVedrinDoc(&doc);
    first->OnInitialUpdate();
    split.MoveWindow({0, 0, 900, 400});
    split.RecalcLayout();
    ASSERT_EQ(split.ShowPresentation(kind::kJournal), 1);

    ui::SplitterWnd* splitter = split.Splitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(split.GetActiveView(), first);
    EXPECT_EQ(first->GetDlgCtrlID(), ui::AFX_IDW_PANE_FIRST);
    EXPECT_EQ(splitter->RowCount(), 1);
    EXPECT_EQ(splitter->GetRect().Height(), split.ClientArea().Height()) << "the splitter fills the client";

    ASSERT_TRUE(splitter->SplitRow(150));
    auto* second = dynamic_cast<vview::CVedrinView*>(splitter->GetPane(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetDlgCtrlID(), frame::kPaneSecondeRangee);
    EXPECT_EQ(second->GetParentFrame(), &split);
    EXPECT_EQ(split.GetActiveView(), first) << "the upper pane keeps the commands";

    // Both panes draw the highlight of the context menu's row.
    std::array<int, 4> whileOpen{};
    ui::SetPopupMenuDriver([&](const ui::Menu&, ui::Point) {
        const auto* upper = static_cast<vview::CVedrinView*>(first);
        whileOpen = {upper->GetCurFirst(), upper->GetCurLast(), second->GetCurFirst(), second->GetCurLast()};
        return 0;
    });
    split.TCL(frame::kOutilMenu, 0, 2);
    EXPECT_EQ(whileOpen, (std::array<int, 4>{1, 3, 1, 3}));
    EXPECT_EQ(second->GetCurFirst(), -1);

    // Dragged to the bottom edge, the lower pane goes; the upper one fills the splitter again.
    splitter->MoveBar(splitter->GetRect().Height() - 5);
    EXPECT_EQ(splitter->RowCount(), 1);
    EXPECT_EQ(first->GetRect().Height(), splitter->GetRect().Height());
}

}  // namespace
}  // namespace rowtest
