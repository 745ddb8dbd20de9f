// The rectangles of the journal's entry line that show the title and the balance of the accounts typed
// into the debit and credit fields, "Total auto" and the multiple entry's button caption that go with
// "...", and the editing state.
#include <gtest/gtest.h>

#include "platform/ui/recording_dc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

class AccountInfoWindow : public EntryLineFrame {
protected:
    void SetUp() override
    {
        EntryLineFrame::SetUp();
        LookupCompte(doc, "4000")->debit = 123450;
        LookupCompte(doc, "4000")->credit = 3450;
        LookupCompte(doc, "3000")->credit = 50000;
        LookupCompte(doc, "19")->debit = 7700;
        doc.Journaux().SetCurrentRights(droits::kComplets, CBitArray{});
        CreateLine(kTemplateJournal, 1100);
    }
    std::string Text(int id) { return line->GetDlgItem(id)->GetWindowText(); }
    // The texts the line paints inside a side's rectangle.
    std::vector<std::string> PaintedIn(bool credit)
    {
        ui::RecordingDC dc;
        static_cast<ui::Dialog&>(*line).OnPaint(dc);
        std::vector<std::string> texts;
        const ui::Rect side = line->AccountInfoRect(credit);
        for (const ui::DrawOp& op : dc.Ops())
            if (op.kind == ui::DrawOp::Kind::Text && !op.text.empty() && op.rect.left >= side.left && op.rect.left < side.right)
                texts.push_back(op.text);
        return texts;
    }
};

TEST_F(AccountInfoWindow, EachSideShowsTheTitleAndTheBalanceOfItsAccount)
{
    struct Row {
        const char* name;
        const char* typed;
        std::vector<std::string> painted;  // title, then the balance when one shows
    };
    const Row rows[] = {
        {"expense_debit_minus_credit", "4000", {"Achats", "1'200.00"}},
        {"revenue_shown_positive", "3000", {"Ventes", "500.00"}},
        {"trailing_blanks", "4000  ", {"Achats", "1'200.00"}},
        {"group_account_without_balance", "19", {"Actifs"}},
        {"title_account_without_balance", "9000", {"Titre"}},
        {"unknown_account", "7777", {"Le compte n'existe pas"}},
        {"blank", "   ", {}},
        {"placeholder_any_case", "...", {"Sous-total", "0.00"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool credit : {false, true}) {
            TypeInto(credit ? 103 : 102, row.typed);
            EXPECT_EQ(PaintedIn(credit), row.painted);
            TypeInto(credit ? 103 : 102, "");
        }
    }
    // The credit side's rectangle follows the debit side's, which ends with the debit account field.
    EXPECT_EQ(line->AccountInfoRect(false).right, line->GetDlgItem(102)->GetRect().right);
    EXPECT_EQ(line->AccountInfoRect(true).left, line->AccountInfoRect(false).right);
    EXPECT_LT(line->AccountInfoRect(true).bottom, line->GetDlgItem(101)->GetRect().top);
}

TEST_F(AccountInfoWindow, RevenueKeepsItsSignWhenTheDisplayOptionsSaySo)
{
    doc.SousTitreReglages().signeRevenu = 1;
    TypeInto(102, "3000");
    EXPECT_EQ(PaintedIn(false), (std::vector<std::string>{"Ventes", "-500.00"}));
}

TEST_F(AccountInfoWindow, BalancesHiddenFromThePasswordShowStars)
{
    doc.Journaux().SetCurrentRights(droits::kComplets & ~droits::kVues, CBitArray{});
    ASSERT_FALSE(CanSeeSoldes(doc));
    TypeInto(102, "4000");
    EXPECT_EQ(PaintedIn(false), (std::vector<std::string>{"Achats", "***************"}));
}

TEST_F(AccountInfoWindow, MultipleEntryShowsItsOpenBalanceTotalAutoAndTheButtonCaption)
{
    EXPECT_FALSE(Visible(kCheckTotalAuto));
    TypeInto(102, "4000");
    TypeInto(103, "...");
    EXPECT_TRUE(Visible(kCheckTotalAuto)) << "a side holds the placeholder";
    TypeInto(105, "Achat");
    TypeInto(106, "80");
    line->UserKey(ui::VK_RETURN);
    ASSERT_EQ(line->Commit().MultiState(), entryline::kMultiOuverte);
    // The next line of the entry: its "..." side shows what is still open, debit 80.00.
    const bool credit = line->GetFieldText(103) == "...";
    ASSERT_TRUE(credit || line->GetFieldText(102) == "...");
    EXPECT_EQ(PaintedIn(credit), (std::vector<std::string>{"Sous-total", "80.00 D"}));
    EXPECT_TRUE(Visible(kCheckTotalAuto));
    EXPECT_EQ(Text(kLastEntryButton), "&Derni\xE8re \xE9" "criture");
    // Balanced by a credit of 80.00: the button ends the entry.
    TypeInto(credit ? 102 : 103, credit ? "..." : "1000");
    TypeInto(credit ? 103 : 102, credit ? "1000" : "...");
    TypeInto(105, "Paiement");
    TypeInto(106, "80");
    line->UserKey(ui::VK_RETURN);
    ASSERT_NE(line->Commit().MultiState(), entryline::kMultiAucune);
    EXPECT_EQ(Text(kLastEntryButton), "Termine \xE9" "criture");
    // Once the placeholder is gone, so is "Total auto".
    line->UserKey(ui::VK_ESCAPE);
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    EXPECT_FALSE(Visible(kCheckTotalAuto));
}

TEST_F(AccountInfoWindow, EditingStateShowsForALoadedLineButNotOnAReadOnlyLine)
{
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    TypeInto(105, "Loyer");
    TypeInto(106, "100");
    line->UserKey(ui::VK_RETURN);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Text(kEditingState), "");
    doc.EntryRoad().Saisie().editionActive = 1;  // what "Modifier" switches on
    ASSERT_TRUE(line->LoadLine(0, 0));
    EXPECT_EQ(Text(kEditingState), "<Ecriture en cours de modification>");
    EXPECT_EQ(PaintedIn(false).front(), "Achats");

    auto* readOnly = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CVedrinWdoDown>(kTemplateJournal, doc, true));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(readOnly->GetDlgItem(kEditingState)->GetWindowText(), "");
}

TEST(AccountInfoTitle, LongTitlesAreShortenedInTheMiddleKeepingTheirEnd)
{
    const auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 6; };
    struct Row {
        const char* title;
        int rect;
        const char* shown;
    };
    const Row rows[] = {
        {"Achats", 100, "Achats"},
        {"Fournitures de bureau et imprimes", 200, "Fournitures de bureau et imprimes"},
        // 120 pixels less 8: 18 characters, of which "..." and the last 10; narrower, the end alone.
        {"Fournitures de bureau et imprimes", 120, "Fourn...t imprimes"},
        {"Fournitures de bureau et imprimes", 60, "...t imprimes"},
    };
    for (const Row& row : rows) EXPECT_EQ(TitreRaccourci(row.title, row.rect, width), row.shown) << row.title;
}

}  // namespace
}  // namespace entrytest
