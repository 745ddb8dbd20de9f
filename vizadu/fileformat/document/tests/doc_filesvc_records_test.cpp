/*
 * Tests the document-level record services on a document with an engine core. Deleting a cost
 * centre or VAT code must clear every reference to it. Other tests cover removing a spreadsheet
 * table, refusing to turn VAT accounts into non-detail accounts, VAT model paths, the chosen
 * cost-centres text, previous-year balances per group and comparison amounts. The Centre and Code
 * helpers insert records into the document lists.
 */
#include "vizadu/fileformat/document/doc_filesvc_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/res/resource.h"

namespace {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

class FileServiceRecords : public doctest::DocWithCore {
protected:
    CCentreCharge* Centre(const char* code, const char* title)
    {
        auto* centre = new CCentreCharge();
        centre->SetName(code);
        centre->SetLibelle(title);
        // EXPECT rather than ASSERT is used because gtest ASSERT macros only work in functions
        // returning void.
        EXPECT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
        return centre;
    }
    CTVACode* Code(const char* name, const char* account = "", const char* account2 = "")
    {
        auto* code = new CTVACode;
        code->SetName(name);
        code->compte = account;
        code->compte2 = account2;
        EXPECT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        return code;
    }
};

TEST_F(FileServiceRecords, DeletingACostCentreDropsItsReferences)
{
    CCentreCharge* adm = Centre("ADM", "Administration");
    Centre("VEN", "Ventes");
    doc.Params().budget.m_Centres.Add("ADM");
    doc.Params().budget.m_Centres.Add("VEN");
    DocBudgets& budgets = doc.ChartState().budgets;
    // Indexing creates the entries, so the centre is referenced per account and per budget period.
    budgets.centresParCompte["4000"]["ADM"];
    budgets.centresParCompte["4000"]["VEN"];
    budgets.periodes[0].centres["ADM"]["4000"];
    // The id is read before deletion, since the record leaves the list and its id is used in the
    // checks.
    const std::uint16_t id = adm->GetId();
    Add(MakeAccount("4100", "Loyers", kCatCharge));
    Compte* distributed = CompteMapGet(doc.GetVizadu(), "4100");
    ASSERT_NE(distributed, nullptr);
    distributed->budgetMode = kBudgetRepartition;
    distributed->budgetCentre = id;
    DeleteCentreCharge(doc, adm);
    // An account that distributed its budget to the deleted centre falls back to an independent
    // budget with no centre.
    EXPECT_EQ(distributed->budgetMode, kBudgetIndependant);
    EXPECT_EQ(distributed->budgetCentre, 0);
    EXPECT_EQ(budgets.centresParCompte["4000"].count("ADM"), 0u);
    EXPECT_EQ(budgets.centresParCompte["4000"].count("VEN"), 1u);
    EXPECT_EQ(budgets.periodes[0].centres.count("ADM"), 0u);
    EXPECT_FALSE(doc.Params().budget.m_Centres.Contains("ADM"));
    EXPECT_TRUE(doc.Params().budget.m_Centres.Contains("VEN"));
    EXPECT_EQ(doc.Listes().centres.GetById(id), nullptr);
    EXPECT_EQ(doc.Listes().centres.GetCount(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FileServiceRecords, DeletingAVatCodeClearsAccountsButNotEntries)
{
    Add(MakeAccount("1000", "Caisse", kCatActif));
    Add(MakeAccount("3000", "Ventes", kCatProduit));
    CTVACode* normal = Code("N77");
    CTVACode* reduced = Code("R26");
    Account("3000")->vatCode = normal->GetId();
    Account("1000")->vatCode = reduced->GetId();
    Ecriture e = MakeEntry(46000, "1000", "3000", 500);
    e.vatCode = normal->GetId();
    int position = -1;
    // The entry must be stored, and its position returned, so it can be read back after the
    // deletion.
    ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);
    const std::uint16_t id = normal->GetId();
    std::vector<std::string> told;
    // The callback must be told once, with the deleted code's id and its name.
    DeleteTVACode(doc, normal, [&](std::uint16_t gone, const std::string& name) {
        EXPECT_EQ(gone, id);
        told.push_back(name);
    });
    EXPECT_EQ(told, std::vector<std::string>{"N77"});
    // Only accounts using the deleted code are cleared; 1000 keeps R26.
    EXPECT_EQ(Account("3000")->vatCode, 0);
    EXPECT_EQ(Account("1000")->vatCode, reduced->GetId());
    EXPECT_EQ(doc.Listes().codesTVA.GetById(id), nullptr);
    Ecriture* stored = nullptr;
    ASSERT_EQ(GetEcritureAt(doc.GetVizadu(), position, &stored), 0);
    EXPECT_EQ(stored->vatCode, id);  // repaired at the next load
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FileServiceRecords, RemovingASpreadsheetTable)
{
    auto* table = new CIDObject;
    table->SetName("Tableau");
    ASSERT_EQ(table->DoInsertInList(doc.Listes().tableurs, false), CIDObject::kInserted);
    RemoveTableur(doc, table);
    EXPECT_EQ(doc.Listes().tableurs.GetCount(), 0u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FileServiceRecords, VatAccountsStayDetailAccounts)
{
    Add(MakeAccount("1170", "TVA deductible", kCatActif));
    Add(MakeAccount("2200", "TVA due", kCatPassif));
    Add(MakeAccount("2201", "TVA due 2", kCatPassif));
    Add(MakeAccount("1171", "Libre", kCatActif));
    Compte sale = MakeAccount("3000", "Ventes", kCatProduit);
    sale.SetCompteTVA("2201");
    Add(sale);
    Code("N77", "1170");
    Code("R26", "", "2200");
    const struct {
        const char* name;
        const char* number;
        std::uint32_t flags;
        int expected;
    } cases[] = {
        {"code_account_to_group", "1170", kCompteGroupeFlag, IDS_ACCOUNT_USED_BY_VAT_CODE},
        {"second_code_account_to_title", "2200", kCompteTitreFlag, IDS_ACCOUNT_USED_BY_VAT_CODE},
        {"account_vat_field_to_mirror", "2201", kCompteMiroirFlag, IDS_ACCOUNT_USED_BY_VAT_CODE},
        {"code_account_stays_detail", "1170", 0, 0},
        {"unused_account_to_group", "1171", kCompteGroupeFlag, 0},
    };
    for (const auto& c : cases) {
        Compte record = MakeAccount(c.number, "x", kCatActif, c.flags);
        EXPECT_EQ(IsTVACodeCompte(doc, record), c.expected) << c.name;
    }
    // Once neither a code nor an account uses it, the VAT account may become a group.
    DeleteTVACode(doc, static_cast<CTVACode*>(doc.Listes().codesTVA.GetAt(0)));
    EXPECT_EQ(IsTVACodeCompte(doc, MakeAccount("1170", "x", kCatActif, kCompteGroupeFlag)), 0);
}

TEST_F(FileServiceRecords, VatModelPaths)
{
    const struct {
        const char* name;
        const char* folder;
        bool german;
        const char* path;
    } cases[] = {
        {"french_codes", "/opt/vedrin", false, "/opt/vedrin/VAT/TVA2018.vdq"},
        {"german_codes", "/opt/vedrin/", true, "/opt/vedrin/VAT/MWST2018.vdq"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetVatModelPath(c.folder, c.german, "2018"), c.path) << c.name;
}

TEST_F(FileServiceRecords, ChosenCostCentresText)
{
    // The centres are inserted out of code order, so the sorting is exercised.
    Centre("VEN", "Ventes");
    Centre("ADM", "Administration");
    Centre("PRO", "Production");
    const struct {
        const char* name;
        std::vector<std::string> chosen;
        const char* text;
    } cases[] = {
        {"none", {}, ""},
        {"one_gives_its_title", {"VEN"}, "Ventes"},
        {"two_sorted_by_code", {"VEN", "ADM"}, "ADM, VEN"},
        {"all", {"PRO", "VEN", "ADM"}, "ADM, PRO, VEN"},
    };
    for (const auto& c : cases) {
        auto chosen = [&](const CCentreCharge& centre) {
            for (const std::string& code : c.chosen)
                if (code == centre.GetCode()) return true;
            return false;
        };
        EXPECT_EQ(GetActiveCentresText(doc, chosen), c.text) << c.name;
    }
}

TEST_F(FileServiceRecords, PreviousYearBalancesPerGroup)
{
    Compte debtors = MakeAccount("1100", "Debiteurs", kCatActif);
    // Only the account marked as debtor or creditor collects group balances; the cash account's
    // entry is ignored.
    debtors.debtorCreditor = 1;
    Compte cash = MakeAccount("1000", "Caisse", kCatActif);
    CSoldesPrecedents soldes;
    auto entry = [](const char* debit, const char* credit, Montant amount, const char* group) {
        Ecriture e = MakeEntry(46000, debit, credit, amount);
        e.SetGroupe(group);
        e.currencyAmount = amount * 2;
        return e;
    };
    AddSoldePrecedentGroupe(soldes, debtors, entry("1100", "3000", 1000, "F12"));
    // This entry credits 1100, adding to the group's credit side.
    AddSoldePrecedentGroupe(soldes, debtors, entry("1020", "1100", 400, "F12"));
    AddSoldePrecedentGroupe(soldes, debtors, entry("1100", "3000", 250, "F07"));
    AddSoldePrecedentGroupe(soldes, cash, entry("1000", "3000", 999, "F12"));
    ASSERT_EQ(soldes.size(), 1u);
    const auto& groups = soldes.at("1100");
    ASSERT_EQ(groups.size(), 2u);
    // Groups are ordered by name, so F07 comes before F12.
    EXPECT_EQ(groups.begin()->first, "F07");
    const CSoldePrecedent& f12 = groups.at("F12");
    EXPECT_EQ(f12.compte, &debtors);
    EXPECT_EQ(f12.debit, 1000);
    EXPECT_EQ(f12.credit, 400);
    EXPECT_EQ(f12.GetSolde(), 600);
    // The currency amounts are twice the amounts, so the currency balance is (1000 - 400) × 2 =
    // 1200.
    EXPECT_EQ(f12.GetSoldeDevise(), 1200);
    EXPECT_EQ(groups.at("F07").GetSolde(), 250);
}

TEST_F(FileServiceRecords, ComparisonAmountBySetting)
{
    Compte a = MakeAccount("3000", "Ventes", kCatProduit);
    a.budgets[0] = 100;
    a.budgets[1] = 200;
    a.previous[0] = 300;
    const struct {
        const char* name;
        int setting;
        Montant amount;
    } cases[] = {{"budget", 0, 100}, {"next_budget", 1, 200}, {"last_year", 2, 300}, {"other", 3, 0}, {"negative", -1, 0}};
    for (const auto& c : cases) EXPECT_EQ(GetMontantComparaison(a, c.setting), c.amount) << c.name;
}

}  // namespace
