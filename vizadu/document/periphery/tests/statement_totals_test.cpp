/*
 * Tests statement totals over the document's selection: sums by side for one account, a group, or
 * the accounts list of the statement's parameters; quantities and currency amounts; which accounts
 * belong to the statement; and which presentation kinds allow the filter command. SetUp posts five
 * entries on the chart fixture. It gives the entry at index 0 a quantity and a currency amount,
 * and makes the selection the whole list of entries.
 */
#include <gtest/gtest.h>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/periphery/statement_totals.h"
#include "vizadu/engine/core/selection.h"

namespace {

class StatementTotals : public charttest::ChartDoc {
protected:
    void SetUp() override
    {
        ChartDoc::SetUp();
        Post("1000", "3000", 10000);
        Post("4000", "1020", 5000);
        Post("1000", "1020", 3000);
        Post("1170", "1000", 700);
        Post("4000", "3000", 200);
        // As the totals of 3000 show, this entry credits 3000; it alone carries a quantity and a
        // currency amount.
        Ecriture* last = static_cast<Ecriture*>(PtrListAt(&doc.GetVizadu()->ecritures, 0));
        last->quantity = 1500;
        last->currencyAmount = 90;
        doc.Selection() = &doc.GetVizadu()->ecritures;
    }
};

TEST_F(StatementTotals, SumsBySideOfTheStatement)
{
    CritereSelection all;
    all.journal = -1;
    // A list pattern overrides both the account and the filter. An entry with both sides in the
    // list or group counts once, on its debit: 1000/1020 adds 3000, 1170/1000 adds 700 for group
    // 1.
    struct Case {
        const char* name;
        const char* pattern;
        const char* account;
        const CritereSelection* filter;
        Montant amount;
    } cases[] = {
        {"list_debit_wins_when_both_sides_listed", "10*", "", nullptr, 10000 - 5000 + 3000 - 700},
        {"list_ignores_the_filter", "30*|40*", "1000", &all, -10000 + 5000 + 200},
        {"account_debit_adds_credit_subtracts", "", "1000", &all, 10000 + 3000 - 700},
        {"group_counts_members_once", "", "1", &all, 10000 - 5000 + 3000 + 700},
        {"without_filter_nothing", "", "1000", nullptr, 0},
        {"unknown_account_nothing", "", "9999", &all, 0},
    };
    for (const Case& c : cases) {
        doc.Params().compte.SetFiltreComptes(c.pattern);
        TotauxExtrait totals;
        // Starting at 1, the expected results show the total is overwritten, not added to.
        totals.montant = 1;
        EXPECT_EQ(SoldeCompteSelection(doc, c.account, c.filter, totals), 0) << c.name;
        EXPECT_EQ(totals.montant, c.amount) << c.name;
    }
}

TEST_F(StatementTotals, QuantitiesWithoutValueCountZero)
{
    CritereSelection all;
    all.journal = -1;
    TotauxExtrait totals;
    ASSERT_EQ(SoldeCompteSelection(doc, "3000", &all, totals), 0);
    EXPECT_EQ(totals.montant, -10200);
    // The other entries' quantities count zero, so the credits of 3000 give -1500 and -90.
    EXPECT_EQ(totals.quantite, -1500);
    EXPECT_EQ(totals.devise, -90);
}

TEST_F(StatementTotals, AccountOfTheStatement)
{
    doc.SetCompteExtrait("1000");
    const Compte* bank = CompteMapGet(doc.GetVizadu(), "1020");
    // Without an accounts list, 1000 belongs to the statement by its number, and 1020 only when
    // its record is passed.
    EXPECT_TRUE(IsCompteOfExtrait(doc, "1000", nullptr));
    EXPECT_TRUE(IsCompteOfExtrait(doc, "1020", bank));
    EXPECT_FALSE(IsCompteOfExtrait(doc, "1020", nullptr));
    // The pattern takes 1020 in and leaves 1170 out, whose second digit is not 0.
    doc.Params().compte.SetFiltreComptes("10[2-9]0");
    EXPECT_TRUE(IsCompteOfExtrait(doc, "1020", nullptr));
    EXPECT_FALSE(IsCompteOfExtrait(doc, "1170", nullptr));
}

TEST_F(StatementTotals, FilterCommandByShownKind)
{
    // Kind 12 allows the filter only without VAT codes and kind 13 only with the state's first
    // flag. Kind 21 follows the state's second flag alone, and kind 8 never allows it.
    struct Case {
        const char* name;
        int kind;
        bool codesTVA;
        FiltrePresentationEtat state;
        bool allowed;
    } cases[] = {
        {"journal", 0, false, {}, true},
        {"vat_summary_without_codes", 12, false, {}, true},
        {"vat_summary_with_codes", 12, true, {}, false},
        {"vat_statement_without_current", 13, false, {}, false},
        {"vat_statement_with_current", 13, false, {true, false}, true},
        {"spreadsheet_refusing", 21, false, {true, false}, false},
        {"spreadsheet_allowing", 21, false, {false, true}, true},
        {"chart", 1, false, {}, true},
        {"kind_without_filter", 8, false, {}, false},
        {"balance_sheet_comparison", 23, false, {}, true},
    };
    for (const Case& c : cases) {
        doc.SetPresentationKind(c.kind);
        // The file options are replaced whole, so only the VAT-codes option is on when set.
        doc.Options().options = c.codesTVA ? OptionsFichier::kTVACodes : 0;
        EXPECT_EQ(CanFiltrePresentation(doc, c.state), c.allowed) << c.name;
    }
}

}  // namespace
