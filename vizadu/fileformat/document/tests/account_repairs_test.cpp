#include "vizadu/fileformat/document/account_repairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"

using fileformat::SoldesNouveau;

namespace {

class AccountRepairs : public docfiletest::DocBooks {
public:
    std::int32_t d = docfiletest::Day(2026, 3, 1);
};

// Entries naming accounts the chart lacks get them, copied from the nearest ordinary account below.
TEST_F(AccountRepairs, MissingAccountsAreCreatedFromTheirNeighbour)
{
    Add("1000", kCatActif);
    Add("1040", kCatPassif, kCompteTitreFlag);  // a title never serves as model
    Add("3000", kCatProduit);
    Post(d, "1050", "3000");
    Post(d, "0100", "1050");  // below every account: the nearest above serves
    Ecriture* multiple = Post(d, "1050", "3000");
    multiple->SetCreditSpecial(kCompteMultiple);

    EXPECT_EQ(fileformat::CreateMissingComptes(doc), (std::vector<std::string>{"1050", "0100"}));
    const Compte* created = CompteMapGet(Core(), "1050");
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetTitreLangue(0), "XXXX");
    EXPECT_EQ(created->category, kCatActif);
    ASSERT_NE(CompteMapGet(Core(), "0100"), nullptr);
    EXPECT_EQ(CompteMapGet(Core(), "0100")->category, kCatActif);
    EXPECT_TRUE(fileformat::CreateMissingComptes(doc).empty());
}

// The opening-balance account: kept when it exists, else the most used operating side.
TEST_F(AccountRepairs, OpeningBalanceAccountIsChosenByUse)
{
    Add("1000", kCatActif, 0, "9100");
    Add("1020", kCatActif, 0, "9100");
    Add("2000", kCatPassif, 0, "9000");
    Add("9000", kCatExploitation);
    Add("9100", kCatExploitation);
    for (int i = 0; i < 3; ++i) Post(d, "9000", "1000", 100, kEcrOuverture);

    SoldesNouveau kept{"9100", true};
    fileformat::FindCompteSoldesNouveau(doc, kept);
    EXPECT_EQ(kept.compte, "9100");

    SoldesNouveau missing{"7777", true};
    fileformat::FindCompteSoldesNouveau(doc, missing);
    EXPECT_EQ(missing.compte, "9000");  // three opening entries and one closing use beat two closing uses
    EXPECT_TRUE(missing.actif);

    EXPECT_EQ(fileformat::ReplaceCompteOuverture(doc, true, "9100"), 3);
    EXPECT_EQ(std::string(Entries()[0]->debitAccount), "9000");  // counting only changes nothing
    EXPECT_EQ(fileformat::ReplaceCompteSoldesNouveau(doc, false, {"9100", true}), 3);
    for (const Ecriture* e : Entries()) EXPECT_STREQ(e->debitAccount, "9100");
    EXPECT_EQ(fileformat::ReplaceCompteOuverture(doc, true, "9100"), 0);
}

TEST_F(AccountRepairs, NoCandidateTurnsTheSwitchOff)
{
    Add("1000", kCatActif);
    SoldesNouveau s{"", true};
    fileformat::FindCompteSoldesNouveau(doc, s);
    EXPECT_EQ(s.compte, "");
    EXPECT_FALSE(s.actif);
}

TEST_F(AccountRepairs, GroupAndMirrorFieldsAreRepaired)
{
    Add("10", kCatActif, kCompteGroupeFlag, "9000");
    Add("1000", kCatActif, 0, "", "10 ");   // trailing blank: the group it names is found
    Add("1020", kCatActif, 0, "", "1000");  // names a detail account: emptied
    Add("1030", kCatActif, 0, "", "77");    // names nothing: left
    Compte* mirror = Add("1040", kCatActif, kCompteMiroirFlag);
    mirror->SetCompteMiroir("5555");

    fileformat::RepairComptesGroupes(doc);
    fileformat::RepairComptesMiroir(doc);
    EXPECT_STREQ(CompteMapGet(Core(), "10")->GetBoucle(), "");
    EXPECT_STREQ(CompteMapGet(Core(), "1000")->GetGroupe(), "10");
    EXPECT_STREQ(CompteMapGet(Core(), "1020")->GetGroupe(), "");
    EXPECT_STREQ(CompteMapGet(Core(), "1030")->GetGroupe(), "77");
    EXPECT_FALSE(mirror->IsMiroir());
    EXPECT_STREQ(mirror->GetCompteMiroir(), "");
}

// Missing closing accounts are filled only in charts of at least 30 balance-sheet accounts, with the
// most used one, never on the account that is itself that closing account.
TEST_F(AccountRepairs, MissingClosingAccountsNeedThirtyBalanceSheetAccounts)
{
    struct Case {
        const char* name;
        int accounts;
        bool switchOn;
        const char* filled;  // closing account given to an account without one, "" when none
    };
    const Case cases[] = {
        {"twenty_nine_left_alone", 29, false, ""},
        {"thirty_filled_tie_takes_greater", 30, false, "9100"},
        {"opening_switch_on_left_alone", 30, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.KillDocContent();
        SetUp();
        Add("9000", kCatActif, 0, "8000");
        Add("9100", kCatActif);
        Add("9200", kCatActif);
        Add("8000", kCatActif);
        Add("8100", kCatActif, 0, "9000");
        Add("8200", kCatActif, 0, "9100");
        Add("8300", kCatActif, 0, "9100");
        Add("8400", kCatActif, 0, "9000");
        for (int i = 8; i < c.accounts; ++i)
            Add(std::to_string(1100 + i).c_str(), kCatPassif, 0, i % 2 ? "9000" : "9100");
        fileformat::FillMissingOuvBouclComptes(doc, c.switchOn);
        EXPECT_STREQ(CompteMapGet(Core(), "9200")->GetBoucle(), c.filled);
        EXPECT_STREQ(CompteMapGet(Core(), "8000")->GetBoucle(), c.filled);
        EXPECT_STREQ(CompteMapGet(Core(), "9100")->GetBoucle(), "");
    }
}

TEST_F(AccountRepairs, TitlesLoseTheirIndents)
{
    Compte* a = Add("1000");
    a->SetTitreLangue(0, " >  > Caisse");
    a->SetTitreLangue(1, " > ");
    a->SetTitreLangue(2, " -- Kasse");
    doc.TextesLangues().listes[1].assign(doc.TextesLangues().listes[0].size(), "autre");
    fileformat::CleanTitlesIndent(doc, " -- ");
    EXPECT_STREQ(a->GetTitreLangue(0), "Caisse");
    EXPECT_STREQ(a->GetTitreLangue(1), " > ");  // not longer than the indent
    EXPECT_STREQ(a->GetTitreLangue(2), "Kasse");
    EXPECT_EQ(doc.TextesLangues().listes[1][60], doc.TextesLangues().listes[0][60]);
    EXPECT_EQ(doc.TextesLangues().listes[1][63], "autre");
}

TEST_F(AccountRepairs, CostCentreNamesAreTrimmedUniquely)
{
    CIDObList& centres = doc.Listes().centres;
    auto add = [&](const char* name) {
        auto* c = new CCentreCharge();
        c->SetName(name);
        EXPECT_EQ(c->DoInsertInList(centres, false), CIDObject::kInserted);
        return c;
    };
    CCentreCharge* free = add(" Nord ");
    CCentreCharge* clash = add(" Sud ");
    CCentreCharge* clash2 = add("Sud ");
    add("Sud");
    add("_Sud");
    fileformat::RepairCentreNames(doc);
    EXPECT_EQ(free->GetName(), "Nord");
    EXPECT_EQ(clash->GetName(), "__Sud");    // "Sud" and "_Sud" are taken
    EXPECT_EQ(clash2->GetName(), "___Sud");  // and now "__Sud" too
}

TEST_F(AccountRepairs, AccountNumbersEndingInBlanks)
{
    Add("1000 ");
    Add("3000");
    Post(d, "1000 ", "3000");
    EXPECT_TRUE(fileformat::RepareComptesAvecEspaces(doc).empty());
    EXPECT_NE(CompteMapGet(Core(), "1000"), nullptr);
    EXPECT_EQ(CompteMapGet(Core(), "1000 "), nullptr);
    EXPECT_STREQ(Entries()[0]->debitAccount, "1000");

    Add("2000 ");
    Add("2000");
    const auto conflicts = fileformat::RepareComptesAvecEspaces(doc);
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].first, "2000 ");
    EXPECT_NE(CompteMapGet(Core(), "2000 "), nullptr);  // nothing changes on a conflict
}

}  // namespace
