/*
 * Tests the helpers that fill combos, list boxes and list views with the journals of a
 * CDocJournals, filtered by the current rights and journal bits; pseudo-journals appear with
 * negative item data such as -1, -2 and -3. Text maps the few text ids the helpers ask for to
 * short labels so line texts can be checked. Journals reads the header lines and then sets the
 * rights, the order every test uses.
 */
#include "vizadu/document/core/journal_lists.h"

#include "platform/ui/lists.h"
#include "platform/ui/listview.h"
#include "vizadu/engine/records/doc_journals.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string Text(int id)
{
    // at() throws on any other id, so a label asked for with an unexpected id fails the test.
    static const std::map<int, std::string> texts = {
        {40700, "principal"}, {40420, "ALL"}, {40427, "COMMON"}, {40975, "PRE"}};
    return texts.at(id);
}

template <typename Control>
std::vector<long> Data(const Control& c)
{
    std::vector<long> data;
    for (int i = 0; i < c.GetCount(); ++i) data.push_back(static_cast<long>(c.GetItemData(i)));
    return data;
}

// List views count their lines with GetItemCount, so they need their own overload.
std::vector<long> Data(const ui::ListView& v)
{
    std::vector<long> data;
    for (int i = 0; i < v.GetItemCount(); ++i) data.push_back(static_cast<long>(v.GetItemData(i)));
    return data;
}

struct JournalListsTest : ::testing::Test {
    CDocJournals doc{Text};
    // Header lines have the form "id:name"; bits lists the journals the rights open.
    void Journals(std::vector<std::string> lines, uint32_t rights, std::initializer_list<int> bits)
    {
        doc.ReadHeader(0, lines);
        CBitArray set;
        for (int b : bits) set.Set(b);
        doc.SetCurrentRights(rights, set);
    }
};

TEST_F(JournalListsTest, CombosFollowTheOrderAndThePasswordFilter)
{
    // Journal 2 has no bit, so the plain combo lists 0 and 1 only, drops the stale line and
    // selects current journal 1 at index 1.
    Journals({"0:a", "1:b", "2:c"}, 0, {0, 1});
    doc.SetCurJournal(1);
    ui::ComboBox combo;
    combo.AddString("stale");
    FillJournalCombo(doc, combo, true);
    EXPECT_EQ(Data(combo), (std::vector<long>{0, 1}));
    EXPECT_EQ(combo.GetCurSel(), 1);
    // Naming journal 2 adds it although it has no bit, and selects it.
    FillJournalComboSel(doc, combo, 2, false);
    EXPECT_EQ(Data(combo), (std::vector<long>{0, 2, 1}));
    EXPECT_EQ(combo.GetCurSel(), 1);

    ui::ListBox list;
    // Without any control nothing is filled and 0 comes back; with the list the pre-entered line
    // "PRE" (-3) comes first, and -1 selects the current journal 1 at index 3.
    EXPECT_EQ(FillJournalComboEx(doc, nullptr, nullptr, -1, true, false), 0);
    EXPECT_EQ(FillJournalComboEx(doc, nullptr, &list, -1, true, false), 1);
    EXPECT_EQ(Data(list), (std::vector<long>{-3, 0, 2, 1}));
    EXPECT_EQ(list.GetText(0), "PRE");
    EXPECT_EQ(list.GetCurSel(), 3);  // -1 stands for the current journal

    ui::ListBox except;
    // Journal 2 is left out, and the line texts begin with a space.
    FillJournalListExcept(doc, except, false, 2, true);
    EXPECT_EQ(Data(except), (std::vector<long>{0, 1}));
    EXPECT_EQ(except.GetText(0), " a");
    ui::ListBox others;
    FillJournalList(doc, others, true, true, false);
    EXPECT_EQ(Data(others), (std::vector<long>{0}));
}

TEST_F(JournalListsTest, ChoiceListOffersPseudoJournalsOnlyWithEveryJournal)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::initializer_list<int> bits;
        bool all, preEntered;
        int result, single, selection;
        std::vector<long> data;
    };
    // One choice fills single and selection with that journal; two or more add the pseudo-lines -1
    // and -2, return 1 and leave selection at 7. The pre-entered line counts as a second choice.
    // With nothing listed, single comes back 1 and selection 0.
    const Case cases[] = {
        {"one_journal_single", {"5:a"}, {5}, false, false, 0, 1, 5, {5}},
        {"one_bit_of_two", {"0:a", "1:b"}, {1}, false, false, 0, 1, 1, {1}},
        {"two_journals", {"0:a", "1:b"}, {0, 1}, false, false, 1, 0, 7, {0, 1, -1, -2}},
        {"all_ignores_bits", {"0:a", "1:b"}, {}, true, false, 1, 0, 7, {0, 1, -1, -2}},
        {"pre_entered_makes_two", {"0:a"}, {0}, false, true, 1, 0, 7, {0, -3, -1, -2}},
        {"nothing_listed", {"0:a"}, {}, false, false, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        CDocJournals d(Text);
        d.ReadHeader(0, c.lines);
        CBitArray bits;
        for (int b : c.bits) bits.Set(b);
        d.SetCurrentRights(0, bits);
        ui::ListBox list;
        int selection = 7, single = -1;
        EXPECT_EQ(FillJournalChoiceList(d, list, c.all, selection, single, c.preEntered), c.result) << c.name;
        EXPECT_EQ(single, c.single) << c.name;
        EXPECT_EQ(selection, c.selection) << c.name;
        EXPECT_EQ(Data(list), c.data) << c.name;
    }
}

TEST_F(JournalListsTest, CountListCountsAndHidesEmptyPseudoLines)
{
    Journals({"0:a", "1:b"}, 0, {0, 1});
    std::map<int, int> counts;
    // Counts per journal: 0 has two entries, 1 has one.
    for (int16_t j : {int16_t{0}, int16_t{0}, int16_t{1}}) CDocJournals::CountEcritureJournal(counts, j);
    ui::ListView view;
    view.InsertColumn(0, "Journal");
    view.InsertColumn(1, "N");
    int selection = 1, single = -1;
    EXPECT_EQ(FillJournalCountList(doc, view, false, selection, single, true, counts), 1);
    // No pre-entered entries: its line is listed but is no choice; no common entries: no common line.
    EXPECT_EQ(Data(view), (std::vector<long>{0, 1, -3, -1}));
    EXPECT_EQ(view.GetItemText(0, 1), "2");
    EXPECT_EQ(view.GetItemText(2, 1), "");
    // The -1 line shows the sum over all journals, 2 + 1.
    EXPECT_EQ(view.GetItemText(3, 1), "3");
    EXPECT_EQ(view.GetNextSelected(-1), 1);

    // With no bits nothing is listed: the result is 0, single becomes 1 and selection -10.
    Journals({"0:a", "1:b"}, 0, {});
    ui::ListView none;
    EXPECT_EQ(FillJournalCountList(doc, none, false, selection, single, false, counts), 0);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(selection, -10);
}

TEST_F(JournalListsTest, TransferNeedsTwoJournalsAndABit)
{
    Journals({"0:a", "1:b"}, CDocJournals::kRightAllJournals, {});
    EXPECT_FALSE(doc.CanTransferEntries(0, true)) << "the all-journals right is not consulted";
    // With bit 1 set, journal 0 may transfer; unknown journal 2, a false second argument, or a
    // single journal refuse.
    Journals({"0:a", "1:b"}, 0, {1});
    EXPECT_TRUE(doc.CanTransferEntries(0, true));
    EXPECT_FALSE(doc.CanTransferEntries(2, true));
    EXPECT_FALSE(doc.CanTransferEntries(0, false));
    Journals({"0:a"}, 0, {0});
    EXPECT_FALSE(doc.CanTransferEntries(0, true));
}

}  // namespace
