/*
 * Tests the budget grid cells of the document: parsing typed amounts into account, centre, period
 * and distributed budgets, and the text, format and colour of each cell. The fixture gives a core
 * with one expense account 4000 and a standalone centre ADM. Most tests are table-driven. Amounts
 * are in hundredths, so "12.5" is stored as 1250. Besides stored values, the tests check refused
 * input (return 1), read-only rows, and that reading a cell never creates a budget.
 */
#include "vizadu/document/periphery/budget_cells.h"

#include <gtest/gtest.h>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/engine/core/engine_errors.h"

namespace {

class BudgetCells : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        Add(enginetest::MakeAccount("4000", "Achats", kCatCharge));
        // The tests work on the record held by the document, fetched back by number after it is
        // added.
        account = Account("4000");
        centre.SetName("ADM");
        centre.SetLibelle("Administration");
    }
    Compte* account = nullptr;
    // The centre is not in the document's list; it is passed to the cell functions directly.
    CCentreCharge centre;
};

TEST_F(BudgetCells, TypedAmounts)
{
    struct Case {
        const char* name;
        int kind;                  // 14 by account, 15 analytic (kind 14), 24 by source
        const char* text;
        int result;
        Montant stored;
    };
    // Each budget is preset to 777, so a refused entry shows as 777 left in place. The sources
    // parser keeps the part it could read: "12x" stores 1200.
    const Case cases[] = {
        {"decimal_point", 14, "12.5", 0, 1250},
        {"negative", 14, "-3", 0, -300},
        {"stray_char_refused", 14, "12x", engine::ERR_MONTANT_INCORRECT, 777},
        {"centre_decimal", 15, "12.5", 0, 1250},
        {"centre_stray_char_refused", 15, "12x", engine::ERR_MONTANT_INCORRECT, 777},
        {"sources_decimal", 24, "12.5", 0, 1250},
        {"sources_keep_read_part", 24, "12x", 0, 1200},
    };
    // Only slot 2 is a budget source (variant 0), so the sources cases type into column 2.
    const std::vector<BudgetSource> sources{{}, {}, {BudgetSource::kBudget, 0}};
    for (const Case& c : cases) {
        // Reset before every case so each case's expected value stands alone.
        account->budgets[0] = 777;
        centre.budgets[0] = 777;
        int result = -1;
        Montant stored = 0;
        if (c.kind == 14) {
            result = ParseBudgetCompte(doc, 3, c.text, {account});
            stored = account->budgets[0];
        } else if (c.kind == 15) {
            result = ParseBudgetCentre(doc, 2, c.text, {nullptr, &centre});
            stored = centre.budgets[0];
        } else {
            result = ParseBudgetSources(doc, 2, c.text, {account}, sources);
            stored = account->budgets[0];
        }
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

TEST_F(BudgetCells, CellsThatTakeNoInput)
{
    // Slot 2 is a balance and slot 3 a previous-year source; neither accepts typing.
    const std::vector<BudgetSource> sources{{}, {}, {BudgetSource::kSolde, 0}, {BudgetSource::kPrecedent, 9}};
    EXPECT_EQ(ParseBudgetCompte(doc, 1, "5", {account}), 1);
    EXPECT_EQ(ParseBudgetCompte(doc, 3, "5", {}), 1);
    EXPECT_EQ(ParseBudgetCentre(doc, 4, "5", {nullptr, &centre}), 1);
    EXPECT_EQ(ParseBudgetSources(doc, 2, "5", {account}, sources), 1);  // a balance is never typed
    EXPECT_EQ(ParseBudgetSources(doc, 3, "5", {account}, sources), 1);  // slot outside the series
    // A read-only row ignores the typed amount.
    EXPECT_EQ(ParseBudgetSources(doc, 2, "5", {account, nullptr, true}, {{}, {}, {BudgetSource::kExtra, 0}}), 0);
    EXPECT_EQ(account->storedAmount, 0);
}

TEST_F(BudgetCells, CellTexts)
{
    // A budget of 125000 shows as 1'250.00, and debit 5000 gives a balance of 50.00. At level 2
    // the indented display puts four spaces before the title and after amounts.
    account->budgets[1] = 125000;
    account->debit = 5000;
    account->level = 2;
    centre.budgets[1] = -250;
    const BudgetAffichage plain{};
    const BudgetAffichage indented{BudgetAffichage::kIndente, true};
    // A false second field hides the balance, as when rights are missing.
    const BudgetAffichage hidden{0, false};
    struct Case {
        const char* name;
        BudgetCellule cell;
        std::string text;
        int format;
    };
    const std::vector<BudgetSource> sources{{}, {}, {BudgetSource::kBudget, 1}, {BudgetSource::kExtra, 0}};
    const Case cases[] = {
        {"number", CellBudgetCompte(doc, {account}, 0, plain), "4000", BudgetCellule::kNumero},
        {"title_indented", CellBudgetCompte(doc, {account}, 1, indented), "    Achats", BudgetCellule::kTitre},
        {"balance", CellBudgetCompte(doc, {account}, 2, plain), "50.00", BudgetCellule::kMontant},
        {"balance_hidden_by_rights", CellBudgetCompte(doc, {account}, 2, hidden), "", BudgetCellule::kMontant},
        {"zero_budget_empty", CellBudgetCompte(doc, {account}, 3, plain), "", BudgetCellule::kMontant},
        {"budget_indented", CellBudgetCompte(doc, {account}, 4, indented), "1'250.00    ", BudgetCellule::kMontant},
        {"centre_code", CellBudgetCentre(doc, {nullptr, &centre}, 0), "ADM", BudgetCellule::kCode},
        {"centre_title", CellBudgetCentre(doc, {nullptr, &centre}, 1), "Administration", BudgetCellule::kTitre},
        {"centre_amount", CellBudgetCentre(doc, {nullptr, &centre}, 3), "-2.50", BudgetCellule::kMontant},
        {"source_budget", CellBudgetSources(doc, {account}, 2, sources, plain), "1'250.00", BudgetCellule::kMontant},
        {"source_past_end", CellBudgetSources(doc, {account}, 4, sources, plain), "", BudgetCellule::kAucun},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell.texte, c.text) << c.name;
        EXPECT_EQ(c.cell.format, c.format) << c.name;
    }
}

TEST_F(BudgetCells, PeriodBudgets)
{
    // Period 3 holds budgets for both years of account 4000, a budget under ADM in comptes[1], and
    // ADM's budget per account.
    BudgetsPeriode& third = doc.ChartState().budgets.periodes[3];
    third.comptes[0]["4000"].amounts[0] = 50000;
    third.comptes[0]["4000"].amounts[1] = 60000;
    third.comptes[1]["ADM"].amounts[0] = 700;
    third.centres["ADM"]["4000"].amounts[0] = 1100;
    const BudgetAffichage plain{};
    BudgetPeriodesVue fromTwo;
    fromTwo.premiere = 2;
    BudgetPeriodesVue next = fromTwo;
    next.budgetSuivant = true;
    BudgetPeriodesVue ofCentre = fromTwo;
    ofCentre.centreFiltre = "ADM";
    struct Case {
        const char* name;
        BudgetCellule cell;
        const char* text;
    } cases[] = {
        {"number", CellBudgetPeriode(doc, {account}, 0, fromTwo, plain), "4000"},
        {"column_of_first_period_empty", CellBudgetPeriode(doc, {account}, 2, fromTwo, plain), ""},
        {"next_column_next_period", CellBudgetPeriode(doc, {account}, 3, fromTwo, plain), "500.00"},
        {"next_year_budget", CellBudgetPeriode(doc, {account}, 3, next, plain), "600.00"},
        {"one_centre_of_the_account", CellBudgetPeriode(doc, {account}, 3, ofCentre, plain), "11.00"},
        {"beyond_the_periods", CellBudgetPeriode(doc, {account}, 300, fromTwo, plain), ""},
        {"centre_code", CellBudgetPeriodeCentre(doc, {nullptr, &centre}, 0, fromTwo), "ADM"},
        {"centre_period", CellBudgetPeriodeCentre(doc, {nullptr, &centre}, 3, fromTwo), "7.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cell.texte, c.text) << c.name;
    // These maps create entries when indexed, so a size of 1 shows that no cell read inserted a
    // budget.
    EXPECT_EQ(third.comptes[0].size(), 1u) << "reading makes no budget";

    EXPECT_EQ(ParseBudgetPeriode(doc, 4, "12.5", {account}, fromTwo), 0);
    EXPECT_EQ(doc.ChartState().budgets.periodes[4].comptes[0]["4000"].amounts[0], 1250);
    // "8x" stores 8 as 800 in the next-year amount; the current-year amount keeps 50000.
    EXPECT_EQ(ParseBudgetPeriode(doc, 3, "8x", {account}, next), 0);
    EXPECT_EQ(third.comptes[0]["4000"].amounts[1], 800);
    EXPECT_EQ(third.comptes[0]["4000"].amounts[0], 50000);
    EXPECT_EQ(ParseBudgetPeriodeCentre(doc, 3, "-2", {nullptr, &centre}, fromTwo), 0);
    // A centre's period budget goes to comptes[1] under the centre's code.
    EXPECT_EQ(third.comptes[1]["ADM"].amounts[0], -200);

    BudgetPeriodesVue otherVariant = fromTwo;
    // Period budgets refuse typing in variants 2 to 4. A missing account, a column beyond the
    // periods, or a non-centre row on the centre grid is also refused, and the stored 50000 is
    // unchanged.
    for (int variant : {2, 3, 4}) {
        otherVariant.variante = variant;
        EXPECT_EQ(ParseBudgetPeriode(doc, 3, "1", {account}, otherVariant), 1) << variant;
    }
    EXPECT_EQ(ParseBudgetPeriode(doc, 3, "1", {}, fromTwo), 1);
    EXPECT_EQ(ParseBudgetPeriode(doc, 300, "1", {account}, fromTwo), 1);
    EXPECT_EQ(ParseBudgetPeriodeCentre(doc, 3, "1", {account}, fromTwo), 1);
    EXPECT_EQ(third.comptes[0]["4000"].amounts[0], 50000);
}

// The distributed grid: typing the budget of an account distributed over a distribution code
// distributes it anew; the period columns begin at column 3.
TEST_F(BudgetCells, DistributedBudgets)
{
    // ADM (id 1) and ATELIER (id 2) are the two targets of distribution code REP (id 3), with
    // equal shares.
    auto* adm = new CCentreCharge;
    adm->SetName("ADM");
    ASSERT_EQ(adm->InsertInListWithId(1, doc.Listes().centres), CIDObject::kInserted);
    auto* atelier = new CCentreCharge;
    atelier->SetName("ATELIER");
    ASSERT_EQ(atelier->InsertInListWithId(2, doc.Listes().centres), CIDObject::kInserted);
    auto* code = new CCentreCharge;
    code->SetName("REP");
    code->kind = CCentreCharge::kRepartition;
    for (std::uint16_t target : {1, 2}) {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target;
        line->share = 1.0f;
        code->AddRepartition(std::move(line));
    }
    ASSERT_EQ(code->InsertInListWithId(3, doc.Listes().centres), CIDObject::kInserted);
    account->budgetMode = kBudgetRepartition;
    account->budgetCentre = 3;
    BudgetPeriodesVue view;
    view.variante = 4;
    view.premiere = 2;

    // 100.01 split in two equal shares gives 5000 and 5001; the leftover hundredth goes to
    // ATELIER.
    EXPECT_EQ(ParseBudgetDistribue(doc, 2, "100.01", {account}, view), 0);
    EXPECT_EQ(account->budgets[1], 10001);
    const auto& perCentre = doc.ChartState().budgets.centresParCompte.at("4000");
    EXPECT_EQ(perCentre.at("ADM").amounts[0], 5000);
    EXPECT_EQ(perCentre.at("ATELIER").amounts[0], 5001);

    // In this view column 3 is the first period (2), so 7 goes to periodes[2].
    EXPECT_EQ(ParseBudgetDistribue(doc, 3, "7", {account}, view), 0);
    EXPECT_EQ(doc.ChartState().budgets.periodes[2].comptes[0]["4000"].amounts[0], 700);
    const BudgetAffichage plain;
    const BudgetCellule budget = CellBudgetDistribue(doc, {account}, 2, view, plain);
    EXPECT_EQ(budget.texte, "100.01");
    EXPECT_EQ(budget.couleur, 2);
    EXPECT_EQ(CellBudgetDistribue(doc, {account}, 3, view, plain).texte, "7.00");
    EXPECT_EQ(CellBudgetDistribue(doc, {account}, 0, view, plain).texte, "4000");

    // A controlled budget takes the negative colour once its centres exceed it.
    account->budgetMode = kBudgetControle;
    EXPECT_EQ(CellBudgetDistribue(doc, {account}, 2, view, plain).couleur, 0);
    account->budgets[1] = 10000;
    EXPECT_EQ(CellBudgetDistribue(doc, {account}, 2, view, plain).couleur, 1);

    EXPECT_EQ(ParseBudgetDistribue(doc, 2, "1", {account, nullptr, true}, view), 1);
    EXPECT_EQ(ParseBudgetDistribue(doc, 2, "1", {}, view), 1);
    account->flags |= kCompteTitreFlag;
    // For a title account the call returns 0 but stores nothing: the budget stays 10000.
    EXPECT_EQ(ParseBudgetDistribue(doc, 2, "1", {account}, view), 0);
    EXPECT_EQ(account->budgets[1], 10000);
}

}  // namespace
