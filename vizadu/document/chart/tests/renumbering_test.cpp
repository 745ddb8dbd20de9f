/*
 * Tests that renumber accounts and maintain the data that names them. They cover following a
 * renamed account into entries, VAT codes, period sets, budgets, dated balances, remembered
 * accounts and entry templates, and refusing a renumbering without partial changes. Other tests
 * rename and delete cost centres with their budgets, count budget values, parse imported account
 * text, move chart rows, reassign entry periods and mark closing chains. Each test builds the case
 * in the fixture's document and checks the document afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/engine/core/engine_errors.h"

namespace {

using charttest::ChartDoc;

class Renumber : public ChartDoc {};

TEST_F(Renumber, AccountFollowedEverywhereTheDocumentNamesIt)
{
    Post("4000", "1020", 5000);
    Post("1020", "3000", 7000);
    CTVACode& code = AddCodeTVA("I80", "4000");
    CTVACode& other = AddCodeTVA("V80", "1170");
    // The second VAT code names 4000 only in compte2. Its compte, 1170, must stay unchanged while
    // compte2 follows the rename.
    other.compte2 = "4000";
    CPeriode& set = AddPeriodeSet("Achats", "3000\t4000");
    // Budgets are keyed by period, then by slot or centre, then by account number, plus a
    // per-account table of centres. Each map's 4000 key must move to 4100 with its amounts.
    Budgets().periodes[0].comptes[0]["4000"].amounts[0] = 100;
    Budgets().periodes[7].comptes[1]["4000"].amounts[1] = 200;
    Budgets().periodes[3].centres["ATELIER"]["4000"].amounts[0] = 300;
    Budgets().centresParCompte["4000"]["ATELIER"].amounts[0] = 400;
    doc.SoldesDates().AddMovement("4000", 900, 1234, 0, false);
    doc.SetCompteExtrait("4000");
    doc.ChartState().comptesMemorises[2] = "4000";
    doc.ChartState().pairesComptes = {{"4000", "1020"}, {"1000", "4000"}};
    auto modele = std::make_unique<CEcritTemplate>();
    modele->SetName("LOY");
    modele->m_debit = "4000";
    // The credit 40000 starts with 4000 but must stay unchanged: only exact account numbers are
    // renamed.
    modele->m_credit = "40000";
    ASSERT_EQ(InsertTemplate(doc.Listes().modeles, *modele), CIDObject::kInserted);
    // The object is released rather than destroyed at scope end, so loyer can still be read after
    // the rename.
    const CEcritTemplate* loyer = modele.release();

    // RenommeCompte rewrites the references only. The account's own record is changed afterwards
    // through ModifieCompte, using the position looked up under the old number.
    ASSERT_EQ(RenommeCompte(doc, "4000", "4100"), 0);
    // The record itself takes the new number through the account dialog's change, now that no entry
    // names the old one any more.
    Compte record = *CompteMapGet(doc.GetVizadu(), "4000");
    record.SetNumero("4100");
    int position = Index("4000");
    ASSERT_EQ(ModifieCompte(doc, &position, record, "4000"), 0);

    EXPECT_TRUE(Exists("4100"));
    EXPECT_FALSE(Exists("4000"));
    const Ecriture* first = nullptr;
    ASSERT_EQ(GetEcritureAt(doc.GetVizadu(), 0, const_cast<Ecriture**>(&first)), 0);
    EXPECT_STREQ(first->debitAccount, "4100");
    EXPECT_EQ(code.compte, "4100");
    EXPECT_EQ(other.compte, "1170");
    EXPECT_EQ(other.compte2, "4100");
    EXPECT_EQ(set.accountList, "3000\t4100");
    EXPECT_EQ(Budgets().periodes[0].comptes[0].count("4000"), 0u);
    EXPECT_EQ(Budgets().periodes[0].comptes[0]["4100"].amounts[0], 100);
    EXPECT_EQ(Budgets().periodes[7].comptes[1]["4100"].amounts[1], 200);
    EXPECT_EQ(Budgets().periodes[3].centres["ATELIER"]["4100"].amounts[0], 300);
    EXPECT_EQ(Budgets().centresParCompte["4100"]["ATELIER"].amounts[0], 400);
    EXPECT_EQ(Budgets().centresParCompte.count("4000"), 0u);
    EXPECT_EQ(doc.SoldesDates().Find("4000"), nullptr);
    ASSERT_NE(doc.SoldesDates().Find("4100"), nullptr);
    EXPECT_EQ(doc.SoldesDates().GetSoldeEntre("4100", 0, 2000).debit, 1234);
    EXPECT_EQ(doc.GetCompteExtrait(), "4100");
    EXPECT_EQ(doc.ChartState().comptesMemorises[2], "4100");
    EXPECT_EQ(doc.ChartState().pairesComptes,
              (std::vector<std::pair<std::string, std::string>>{{"4100", "1020"}, {"1000", "4100"}}));
    EXPECT_EQ(loyer->m_debit, "4100");
    EXPECT_EQ(loyer->m_credit, "40000");
    EXPECT_TRUE(doc.IsModified());
}

// The account's own record is stored only after its references moved, and a refusal of that record
// moves them back: nothing is left half renumbered. A number another account bears moves nothing.
TEST_F(Renumber, RefusedRenumberingLeavesEveryReferenceOnTheOldNumber)
{
    Post("4000", "1020", 5000);
    CTVACode& code = AddCodeTVA("I80", "4000");
    Budgets().periodes[2].comptes[0]["4000"].amounts[0] = 100;
    doc.Params().compte.SetCompte("4000");
    const Compte stored = *CompteMapGet(doc.GetVizadu(), "4000");
    struct Case {
        const char* name;
        const char* number;
        std::int16_t order;
        int expected;
    } cases[] = {
        {"refused_record", "4100", 0, engine::ERR_ORDRE_INCORRECT},
        {"number_of_another_account", "1020", 1, engine::ERR_NUMERO_EXISTANT},
    };
    for (const Case& c : cases) {
        // Each case starts again from the unchanged stored record. An order of 0 is refused with
        // ERR_ORDRE_INCORRECT, and the number of the existing 1020 is refused with
        // ERR_NUMERO_EXISTANT. Both entry accounts, the VAT code, the budget key and the parameter
        // account must still read 4000.
        Compte record = stored;
        record.SetNumero(c.number);
        record.order = c.order;
        int position = Index("4000");
        EXPECT_EQ(RenumeroteCompte(doc, &position, record, "4000"), c.expected) << c.name;
        EXPECT_TRUE(Exists("4000")) << c.name;
        const Ecriture* entry = nullptr;
        ASSERT_EQ(GetEcritureAt(doc.GetVizadu(), 0, const_cast<Ecriture**>(&entry)), 0);
        EXPECT_STREQ(entry->debitAccount, "4000") << c.name;
        EXPECT_STREQ(entry->creditAccount, "1020") << c.name;
        EXPECT_EQ(code.compte, "4000") << c.name;
        EXPECT_EQ(Budgets().periodes[2].comptes[0].count("4000"), 1u) << c.name;
        EXPECT_EQ(doc.Params().compte.GetCompte(), "4000") << c.name;
    }
    EXPECT_FALSE(Exists("4100"));

    // Accepted, the record and everything naming it take the new number in one step.
    Compte record = stored;
    record.SetNumero("4100");
    int position = Index("4000");
    ASSERT_EQ(RenumeroteCompte(doc, &position, record, "4000"), 0);
    EXPECT_FALSE(Exists("4000"));
    EXPECT_TRUE(Exists("4100"));
    EXPECT_EQ(code.compte, "4100");
    EXPECT_EQ(doc.Params().compte.GetCompte(), "4100");
    EXPECT_EQ(Budgets().periodes[2].comptes[0].count("4100"), 1u);
}

TEST_F(Renumber, RenamedCentreTakesItsBudgetsAndDropsThoseUnderTheNewCode)
{
    // BUREAU already has budgets of 99 and 98. After the rename they are replaced by ATELIER's 10
    // and 20, not added to them.
    Budgets().periodes[1].centres["ATELIER"]["4000"].amounts[0] = 10;
    Budgets().periodes[1].centres["BUREAU"]["4000"].amounts[0] = 99;
    Budgets().centresParCompte["4000"]["ATELIER"].amounts[0] = 20;
    Budgets().centresParCompte["4000"]["BUREAU"].amounts[0] = 98;
    auto modele = std::make_unique<CEcritTemplate>();
    modele->SetName("LOY");
    modele->m_centre = "ATELIER";
    ASSERT_EQ(InsertTemplate(doc.Listes().modeles, *modele), CIDObject::kInserted);
    const CEcritTemplate* loyer = modele.release();

    EXPECT_EQ(RenommeCentre(doc, "ATELIER", "BUREAU"), 0);

    EXPECT_EQ(Budgets().periodes[1].centres.count("ATELIER"), 0u);
    EXPECT_EQ(Budgets().periodes[1].centres["BUREAU"]["4000"].amounts[0], 10);
    EXPECT_EQ(Budgets().centresParCompte["4000"].count("ATELIER"), 0u);
    EXPECT_EQ(Budgets().centresParCompte["4000"]["BUREAU"].amounts[0], 20);
    EXPECT_EQ(loyer->m_centre, "BUREAU");
}

TEST_F(Renumber, DeletedCentreDropsItsBudgetsAndTheAnalyticSelection)
{
    CCentreCharge centre;
    centre.SetName("ATELIER");
    ASSERT_EQ(centre.DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
    Budgets().periodes[4].centres["ATELIER"]["4000"].amounts[0] = 10;
    Budgets().centresParCompte["4000"]["ATELIER"].amounts[0] = 20;
    Budgets().centresParCompte["4000"]["BUREAU"].amounts[0] = 30;

    // While the analytic selection names another centre, the call returns that selection
    // unchanged. When it names the deleted centre, it returns 0 and the selection is cleared.
    doc.ChartState().centreAnalyse = static_cast<std::uint16_t>(centre.GetId() + 1);
    EXPECT_EQ(SupprimeCentreBudgets(doc, centre), centre.GetId() + 1);
    doc.ChartState().centreAnalyse = centre.GetId();
    EXPECT_EQ(SupprimeCentreBudgets(doc, centre), 0);

    EXPECT_EQ(doc.ChartState().centreAnalyse, 0);
    EXPECT_EQ(Budgets().periodes[4].centres.count("ATELIER"), 0u);
    EXPECT_EQ(Budgets().centresParCompte["4000"].count("ATELIER"), 0u);
    EXPECT_EQ(Budgets().centresParCompte["4000"]["BUREAU"].amounts[0], 30);
    // The centre lives on the stack, so it is detached from the list before it goes out of scope.
    centre.DetachFromList(doc.Listes().centres);
}

TEST_F(Renumber, BudgetValuesCountEachNonZeroAmount)
{
    Budgets().periodes[0].comptes[0]["4000"].amounts[0] = 1;
    Budgets().periodes[0].comptes[0]["4000"].amounts[1] = 2;
    Budgets().periodes[9].comptes[1]["3000"].amounts[1] = 3;
    // A default budget has no non-zero amount and adds nothing. The count is 1 + 1 + 1 = 3 from
    // the three non-zero amounts.
    Budgets().periodes[9].comptes[1]["1000"] = vizui::CBudget{};
    Budgets().periodes[9].centres["X"]["1000"].amounts[0] = 5;  // centre budgets are not counted
    EXPECT_EQ(CountBudgetValues(doc), 3);
}

TEST_F(Renumber, ImportedAccountFieldsAndPointPrefix)
{
    Add(enginetest::MakeAccount(".310", "Nature", kCatProduit));
    // The text is cut at its first point, except for a leading one. Without a point, the last
    // character is dropped: 10201 gives 1020. An account that does not exist gives an empty
    // result. PrefixePoint adds a leading point only when none is present and leaves an empty
    // string empty.
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"cut_at_point", "1020.5", "1020"},
        {"last_character_dropped", "10201", "1020"},
        {"leading_point_kept", ".310.2", ".310"},
        {"unknown_account_empty", "9999.1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportCompteTexte(doc, c.text), c.expected) << c.name;
    EXPECT_EQ(PrefixePoint("310"), ".310");
    EXPECT_EQ(PrefixePoint(".310"), ".310");
    EXPECT_EQ(PrefixePoint(""), "");
}

TEST_F(Renumber, MoveOnTheChartMovesAccountsNotEntries)
{
    Post("1000", "3000", 100);
    const int at = Index("1020");
    // Moving 1020 by -1 moves it up one row in the chart, and the call returns -1. The document
    // still holds a single entry.
    ASSERT_EQ(MoveEcriture(doc, at, -1, false), -1);
    EXPECT_EQ(Index("1020"), at - 1);
    EXPECT_EQ(vedrin_ecritures_nombre(doc.GetVizadu()), 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Renumber, EntriesTakeThePeriodOfTheirDate)
{
    // With period starts of 100, 200 and 300, dates 150, 250 and 400 are expected to get periods
    // 1, 2 and 0.
    doc.Fichier().nbPeriodes = 3;
    doc.PeriodesImputation()[0].start = 100;
    doc.PeriodesImputation()[1].start = 200;
    doc.PeriodesImputation()[2].start = 300;
    for (std::int32_t date : {150, 250, 400})
        Post("1000", "3000", 100, date);
    ReassignPeriodesImputation(doc);
    std::vector<int> periods;
    for (int i = 0; i < 3; ++i) {
        Ecriture* e = nullptr;
        ASSERT_EQ(GetEcritureAt(doc.GetVizadu(), i, &e), 0);
        periods.push_back(e->period);
    }
    EXPECT_EQ(periods, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Renumber, ClosingChainsMarkOperatingAccounts)
{
    Compte* sales = CompteMapGet(doc.GetVizadu(), "3000");
    Compte* cash = CompteMapGet(doc.GetVizadu(), "1000");
    Compte* bank = CompteMapGet(doc.GetVizadu(), "1020");
    // The chain runs 3000 to 1000 to 1020 and back to 1000. Both operating accounts on it are
    // marked 1. 1170's earlier mark is cleared to 0, and 3000, where the chain starts, stays
    // unmarked.
    sales->SetBoucle("1000");
    cash->SetBoucle("1020");
    cash->category |= kCatExploitation;
    bank->SetBoucle("1000");  // a loop back ends at the marked account
    bank->category |= kCatExploitation;
    CompteMapGet(doc.GetVizadu(), "1170")->closingUse = 1;

    MarkBouclementExploitation(doc);

    EXPECT_EQ(cash->closingUse, 1);
    EXPECT_EQ(bank->closingUse, 1);
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "1170")->closingUse, 0);
    EXPECT_EQ(sales->closingUse, 0);
}

}  // namespace
