// The change-log browser on a fixture log: columns of entry and other lines, the seven filters with
// "Tous" and "Aucun", the moves by kind, by day and by the event finder, and the widths kept on close.
#include "vizadu/ui/lifecycle/change_log_dialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/lifecycle/change_log.h"
#include "vizadu/ui/lifecycle/tests/fixture_log.h"

namespace {

using namespace vizui;

class ChangeLogBrowser : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }
    void Click(int id) { dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(id | (ui::BN_CLICKED << 16)), 0); }
    int Selected() { return dialog.List().GetNextSelected(-1); }
    std::string Cell(int row, int column) { return dialog.List().GetItemText(row, column); }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }

    ChangeLogBrowserState state;
    CRegistreDlg dialog{vizuitest::FixtureLogLines(), state, [](int kind) { return "k" + std::to_string(kind); }};
};

TEST_F(ChangeLogBrowser, ColumnsOfEntryLinesAndOfOtherLines)
{
    ASSERT_EQ(dialog.List().GetItemCount(), 11);  // the separators never show
    EXPECT_EQ(dialog.GetDlgItemText(kLogCount), "11 \xE9v\xE9nements visibles");
    // An entry created: its fields in the entry columns, the detail column empty.
    EXPECT_EQ(Cell(1, 0), "2024/03/05 08:02:00");
    EXPECT_EQ(Cell(1, 1), "Ecriture cr\xE9\xE9");
    EXPECT_EQ(Cell(1, 2), "");
    const char* const entry[] = {"05.03.2024", "1020", "3000", "A12", "Facture Dupont", "1200.00", "V81", "C1", "42"};
    for (int c = 3; c < kColumnCount; ++c) EXPECT_EQ(Cell(1, c), entry[c - 3]) << c;
    // An entry modified falls under "other": its date shows in the detail column, not the entry columns.
    EXPECT_EQ(Cell(2, 2), "05.03.2024");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(dialog.List().GetColumn(8).format, 1);  // amounts right-aligned
    EXPECT_EQ(Cell(10, 0), "");  // a line without tab shows nothing
    EXPECT_FALSE(Enabled(kLogNextSame));
    EXPECT_FALSE(Enabled(kLogFinderNext));
}

TEST_F(ChangeLogBrowser, FiltersTousAndAucun)
{
    const struct {
        std::vector<int> boxes;
        int count;
    } cases[] = {
        {{116}, 2},            // entries created
        {{118}, 1},            // entries deleted
        {{119, 125}, 0},       // no event is about accounts
        {{126}, 1},            // closing
        {{127}, 4},            // file: 2 opens, save, save as
        {{128}, 3},            // modified entry, print, the line without kind
    };
    for (const auto& c : cases) {
        Click(kLogNone);
        EXPECT_EQ(dialog.List().GetItemCount(), 0);
        for (int box : c.boxes) {
            dialog.CheckDlgButton(box, 1);
            Click(box);
        }
        EXPECT_EQ(dialog.List().GetItemCount(), c.count) << c.boxes.front();
    }
    Click(kLogAll);
    EXPECT_EQ(dialog.List().GetItemCount(), 11);
    for (const ChangeLogFilterBox& box : kChangeLogBoxes) EXPECT_EQ(dialog.IsDlgButtonChecked(box.id), 1);
    Click(kLogNone);
    EXPECT_EQ(dialog.GetDlgItemText(kLogCount), "0 \xE9v\xE9nements visibles");
    EXPECT_FALSE(Enabled(kLogPreviousDay));
}

TEST_F(ChangeLogBrowser, MovesByKindDayAndFinder)
{
    dialog.List().UserClick(1);  // the first entry created
    EXPECT_TRUE(Enabled(kLogNextSame));
    Click(kLogNextSame);
    EXPECT_EQ(Selected(), 3);
    Click(kLogNextSame);  // no further one: the selection stays
    EXPECT_EQ(Selected(), 3);
    Click(kLogPreviousSame);
    EXPECT_EQ(Selected(), 1);
    dialog.List().UserClick(4);  // the save, last line of 5 March
    Click(kLogNextDay);
    EXPECT_EQ(Selected(), 5);  // the first line of 6 March
    Click(kLogPreviousDay);
    EXPECT_EQ(Selected(), 4);
    dialog.List().UserClick(9);  // the save as on the last day; the line after it has no date of its own
    Click(kLogNextDay);
    EXPECT_EQ(Selected(), 10);
    Click(kLogNextDay);  // nothing after it
    EXPECT_EQ(Selected(), 10);

    ui::ComboBox* finder = dialog.GetComboBox(kLogFinder);
    finder->UserSelect(finder->FindStringExact(-1, "k12"));
    EXPECT_TRUE(Enabled(kLogFinderPrevious));
    Click(kLogFinderPrevious);
    EXPECT_EQ(Selected(), 5);  // the open of 6 March
    Click(kLogFinderPrevious);
    EXPECT_EQ(Selected(), 0);

    dialog.List().SetColumnWidth(7, 180);
    Click(ui::IDOK);
    EXPECT_EQ(state.widths[7], 180);
}

TEST(ChangeLogLines, KindsAndFields)
{
    EXPECT_EQ(ChangeLogLineKind(""), 27);
    EXPECT_EQ(ChangeLogLineKind("texte"), 35);
    EXPECT_EQ(ChangeLogLineKind("2024/01/01 10:00:00\tInconnu(99)"), 99);
    EXPECT_EQ(ChangeLogField("a\tb\tc", 3), "c");
    EXPECT_EQ(ChangeLogField("a\tb", 5), "");
    ChangeLogLines lines({"", "x"});
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_FALSE(lines.NextOfKind(std::nullopt, 1, 12));
}

}  // namespace
