/*
 * Tests the document's status-bar texts, current-line mark and record, display options and
 * tool-window visibility, all read from one prepared document. The fixture fills the core with
 * accounts and entries, makes a selection list of every entry and sets the counters that the count
 * texts show. Each test changes the presentation kind with SetPresentationKind before it reads a
 * text, because every getter's answer depends on that kind.
 */
#include "vizadu/fileformat/document/doc_filesvc_status.h"

#include <gtest/gtest.h>

#include "platform/ui/dialog_builder.h"
#include "vizadu/document/core/modeless_holder.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/fileformat/document/doc_filesvc_records.h"

namespace {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

// Books of three accounts and twenty entries, all of them in the shown entry list.
class StatusTexts : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        doctest::DocWithCore::SetUp();
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        Vizadu* core = doc.GetVizadu();
        PtrList* list = nullptr;
        // The selection list is created by the core and becomes the document's shown list, so
        // Line(i) and the counts read the entries added below.
        ASSERT_EQ(vedrin_liste_nouvelle(core, &list), 0);
        doc.Selection() = list;
        for (int i = 0; i < 20; ++i) {
            // Amounts run 1000 to 1019, so the first twelve add up to 12066, the sum checked in
            // the marked-sums test.
            Ecriture e = MakeEntry(46000 + i, "1000", "3000", 1000 + i);
            int position = -1;
            ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e), 0);
            Ecriture* stored = nullptr;
            ASSERT_EQ(GetEcritureAt(core, position, &stored), 0);
            ASSERT_EQ(vedrin_liste_ajoute(core, list, stored), 0);
        }
        // The journal text shows these set counters, not counted ones: 17 in " 5 / 17 / 20", and 9
        // in the extract's " 5 / 9", while 20 and 3 match the entries and accounts added above.
        list->nbJournal = 17;
        list->nbCompte = 9;
        doc.Etat().lignes = 5;
    }
    // Casts the selection's i-th pointer back to the entry stored by the loop in SetUp.
    Ecriture& Line(int i) { return *static_cast<Ecriture*>(PtrListAt(doc.Selection(), i)); }
};

TEST_F(StatusTexts, CountsByPresentationKind)
{
    const struct {
        const char* name;
        int kind;
        const char* text;
    } cases[] = {
        {"journal", 0, " 5 / 17 / 20"},
        {"chart", 1, " 5 / 3"},
        {"trial_balance", 2, " 5 / 3"},
        {"account_extract", 3, " 5 / 9"},
        {"other_kind", 7, " 5"},
        {"nothing_shown", -1, " 5"},
    };
    for (const auto& c : cases) {
        // Kinds 7 and -1 fall outside every listed case and show only the line count.
        doc.SetPresentationKind(c.kind);
        EXPECT_EQ(GetCountsText(doc), c.text) << c.name;
    }
}

TEST_F(StatusTexts, MarkedCountAndSumsAfterRecount)
{
    doc.SetPresentationKind(0);
    // Before any recount nothing is marked, so both panes start empty.
    EXPECT_EQ(GetMarkedCountText(doc), "");
    EXPECT_EQ(GetMarkedSumsText(doc), "");
    Montant sum = 0;
    for (int i = 0; i < 12; ++i) {
        // Bit 1 of marks is what RecountMarked counts here.
        Line(i).marks |= 1;
        sum += Line(i).amount;
    }
    // The texts follow the counts kept by RecountMarked, so it must run after the marks change.
    RecountMarked(doc);
    const struct {
        const char* name;
        int kind;
        const char* count;
        bool sums;
    } cases[] = {
        {"journal", 0, " Marqu\xE9" "es : 12 ", true},
        {"chart", 1, "", false},
        {"vat_summary", 13, "", false},
    };
    ASSERT_EQ(sum, 12 * 1000 + 66);
    for (const auto& c : cases) {
        doc.SetPresentationKind(c.kind);
        EXPECT_EQ(GetMarkedCountText(doc), c.count) << c.name;
        // 12066 hundredths show as 120.66, on both the debit side and the credit side.
        EXPECT_EQ(GetMarkedSumsText(doc), c.sums ? "D : 120.66   C : 120.66 " : "") << c.name;
    }
    // Marks cleared outside the counting: the recount brings the panes back to empty.
    doc.SetPresentationKind(0);
    for (int i = 0; i < 12; ++i) Line(i).marks = 0;
    RecountMarked(doc);
    EXPECT_EQ(GetMarkedCountText(doc), "");
    EXPECT_EQ(GetMarkedSumsText(doc), "");
}

TEST_F(StatusTexts, CurrentLineMarkAndRecord)
{
    Compte* hidden = Account("4000");
    // Hiding account 4000 is what makes the chart and balance cases with it report a mark.
    hidden->SetCache(true);
    Compte* shown = Account("1000");
    const struct {
        const char* name;
        int kind;
        // A line holds an entry, an editing flag, an account and an account number; kind 3 gives
        // no mark or record even when all of them are set.
        LigneCourante line;
        bool mark;
        bool entryRef, accountRef;
    } cases[] = {
        {"journal_current_entry", 0, {&Line(0), false, nullptr, ""}, true, true, false},
        {"journal_entry_being_edited", 0, {&Line(0), true, nullptr, ""}, false, true, false},
        {"journal_no_entry", 0, {}, false, false, false},
        {"chart_hidden_account", 1, {nullptr, false, hidden, ""}, true, false, true},
        {"chart_shown_account", 1, {nullptr, false, shown, ""}, false, false, true},
        {"closing_chart_hidden", 18, {nullptr, false, hidden, ""}, true, false, true},
        {"balance_names_hidden", 2, {nullptr, false, hidden, "4000"}, true, false, true},
        {"balance_names_shown", 2, {nullptr, false, shown, "1000"}, false, false, true},
        {"balance_unknown_number", 2, {nullptr, false, nullptr, "9999"}, false, false, false},
        {"extract_never", 3, {&Line(0), false, hidden, "4000"}, false, false, false},
    };
    for (const auto& c : cases) {
        doc.SetPresentationKind(c.kind);
        EXPECT_EQ(HasCurrentLineMark(doc, c.line), c.mark) << c.name;
        const RefLigneCourante ref = GetCurrentLineRef(doc, c.line);
        EXPECT_EQ(ref.ecriture != nullptr, c.entryRef) << c.name;
        EXPECT_EQ(ref.compte != nullptr, c.accountRef) << c.name;
    }
}

TEST_F(StatusTexts, DisplayOptionsOfTheGeneralDefinitions)
{
    // Both options read false until the general definitions set them to 1.
    EXPECT_FALSE(GetDefOptionTextFields(doc));
    EXPECT_FALSE(GetDefOptionExtraColumns(doc));
    doc.Reglages().defGen.optionTextFields = 1;
    EXPECT_TRUE(GetDefOptionTextFields(doc));
    EXPECT_FALSE(GetDefOptionExtraColumns(doc));
    doc.Reglages().defGen.optionExtraColumns = 1;
    EXPECT_TRUE(GetDefOptionExtraColumns(doc));
}

// Builds a small modeless dialog and creates its window; a failed Create fails the calling test.
std::unique_ptr<CModelessDialog> ToolWindow()
{
    auto window = std::make_unique<CModelessDialog>(ui::build::Template("Outil", 100, 50));
    EXPECT_TRUE(window->Create());
    return window;
}

TEST_F(StatusTexts, ToolWindowFollowsTheActiveChart)
{
    // mine belongs to this document, other stands for another document's tool window.
    CModelessDlgHolder mine, other;
    mine.Show(ToolWindow(), nullptr);
    other.Show(ToolWindow(), nullptr);
    struct Case {
        const char* name;
        int kind;
        bool activating;
        bool mineVisible;  // the other document's window is hidden exactly when this one shows
    };
    const Case cases[] = {
        {"chart_activated", 1, true, true},
        {"journal_activated", 0, true, false},
        {"chart_deactivated", 1, false, false},
    };
    for (const Case& c : cases) {
        // The other window is shown again before each case, so every case starts from the same
        // visibility.
        other.GetWindow()->ShowWindow(true);
        doc.SetPresentationKind(c.kind);
        ShowModelessWindow(doc, mine, c.activating);
        EXPECT_EQ(mine.GetWindow()->IsWindowVisible(), c.mineVisible) << c.name;
        EXPECT_EQ(other.GetWindow()->IsWindowVisible(), !c.mineVisible) << c.name;
    }
}

}  // namespace
