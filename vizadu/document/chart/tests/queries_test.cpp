/*
 * Tests of chart queries on the fixture's document. They cover stepping the extract account,
 * confirming unusual account numbers, looking up natures, summing accounts by suffix, hiding
 * accounts, checking currencies and converted accounts, and listing cost centres. Each test
 * extends the chart through the fixture's Add and Post helpers, then checks one query's result or
 * its effect on document state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/chart/queries.h"

namespace {

using enginetest::MakeAccount;

class ChartQueries : public charttest::ChartDoc {};

TEST_F(ChartQueries, ExtractStepsOverTitlesMirrorsAndAccountsWithoutMovement)
{
    Add(MakeAccount("3500", "Titre", 0, kCompteTitreFlag));
    Add(MakeAccount("3600", "Miroir", kCatProduit, kCompteMiroirFlag));
    Post("1000", "3000", 100);
    Post("1170", "3000", 100);
    // The mirror is given a movement, so the only reason for skipping it is its mirror flag.
    CompteMapGet(doc.GetVizadu(), "3600")->credit = 100;
    // The settings' first field lets groups be returned and the second lets accounts without
    // movement be returned. From 3000 with empty accounts allowed, the title 3500 and the mirror
    // 3600 are still passed over to reach 4000. When no candidate remains, the call returns false
    // and keeps the extract. For an unknown number, stepping back searches from the end and finds
    // 3000, while stepping forward examines nothing.
    struct Case {
        const char* name;
        const char* shown;
        int step;
        FeuilletageExtrait settings;
        bool moved;
        const char* expected;
    } cases[] = {
        {"next_skips_empty", "1000", 1, {}, true, "1170"},
        {"previous_skips_empty", "1170", -1, {}, true, "1000"},
        {"empty_shown_when_asked", "1000", 1, {false, true}, true, "1020"},
        {"groups_when_asked", "1170", 1, {true, true}, true, "3"},
        {"title_and_mirror_skipped", "3000", 1, {false, true}, true, "4000"},
        {"nothing_left_keeps_extract", "3000", 1, {}, false, "3000"},
        {"before_first_keeps_extract", "1000", -1, {}, false, "1000"},
        {"unknown_shown_previous_from_end", "9999", -1, {}, true, "3000"},
        {"unknown_shown_next_examines_nothing", "9999", 1, {}, false, "9999"},
    };
    for (const Case& c : cases) {
        doc.SetCompteExtrait(c.shown);
        EXPECT_EQ(FindCompteExtraitSuivant(doc, c.step, c.settings), c.moved) << c.name;
        EXPECT_EQ(doc.GetCompteExtrait(), c.expected) << c.name;
    }
}

TEST_F(ChartQueries, OddNumberQuestionOnlyWhenTheChartMostlyUsesDigits)
{
    int asked = 0;
    bool answer = false;
    bool dontAsk = false;
    // The warning is compared byte for byte, including the escaped accented byte, so the message's
    // encoding matters here. ConfirmeNumeroCompte returns true when the question was asked and
    // answered No, meaning the new number is refused.
    QuestionNumero ask = [&](const std::string& warning, const std::string& question, bool& doNotAskAgain) {
        ++asked;
        EXPECT_EQ(warning, "Le num\xE9ro de compte \"X2\" semble incorrect.");
        EXPECT_NE(question.find("\"4000\" en \"X2\""), std::string::npos) << question;
        doNotAskAgain = dontAsk;
        return answer;
    };
    Compte old = *CompteMapGet(doc.GetVizadu(), "4000");
    Compte renamed = old;
    renamed.SetNumero("X2");

    // With the fixture's all-digit chart, an odd number raises no question and the call returns
    // false.
    EXPECT_FALSE(ConfirmeNumeroCompte(doc, renamed, old, ask));  // every number begins with a digit
    EXPECT_EQ(asked, 0);
    Add(MakeAccount("X1", "Divers", kCatCharge));
    EXPECT_TRUE(ConfirmeNumeroCompte(doc, renamed, old, ask));   // 8 accounts, one odd: asked, "No"
    answer = true;
    dontAsk = true;
    // A Yes with "do not ask again" accepts the number and sets nePlusDemanderNumero, so the next
    // call returns false without asking. The flag is cleared again before the next part.
    EXPECT_FALSE(ConfirmeNumeroCompte(doc, renamed, old, ask));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(ConfirmeNumeroCompte(doc, renamed, old, ask));  // not asked again
    EXPECT_EQ(asked, 2);

    doc.ChartState().nePlusDemanderNumero = false;
    for (const char* n : {"Y1", "Y2", "Y3", "Y4"})
        Add(MakeAccount(n, "Divers", kCatCharge));
    // The ratio is done in integer division: 12 / 5 is 2, which is not above 2, so no question is
    // asked. A number made only of digits never asks either.
    EXPECT_FALSE(ConfirmeNumeroCompte(doc, renamed, old, ask));  // 12 accounts, 5 odd: 12 / 5 is not above 2
    Compte digits = old;
    digits.SetNumero("4100");
    EXPECT_FALSE(ConfirmeNumeroCompte(doc, digits, old, ask));
    EXPECT_EQ(asked, 2);
}

TEST_F(ChartQueries, NaturesAreLookedUpAtTheFilesCodeLength)
{
    for (const char* code : {"310", "3101", "200"}) {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, false), CIDObject::kInserted);
    }
    // At the default length, the first three characters, 310, are looked up. With the third
    // argument true, the same code is not found.
    EXPECT_TRUE(IsNatureExistante(doc, "31015", false));   // "310"
    EXPECT_FALSE(IsNatureExistante(doc, "31015", true));
    // With naturesLongues set, four characters are used: 3101 exists but 3102 does not.
    doc.ChartState().naturesLongues = true;
    EXPECT_TRUE(IsNatureExistante(doc, "31015", false));   // "3101"
    EXPECT_FALSE(IsNatureExistante(doc, "31025", false));
    std::vector<std::string> sorted;
    for (const CNatureCompte* n : GetNaturesCompte(doc, true))
        sorted.push_back(n->GetCode());
    EXPECT_EQ(sorted, (std::vector<std::string>{"200", "310", "3101"}));

    // The nature 310 counts as used only once the account bearing it has a movement, not merely
    // because the account exists.
    Add(MakeAccount("1.3105", "Impots", kCatCharge));
    EXPECT_FALSE(NatureUtilisee(doc, "310"));
    Post("1.3105", "1000", 100);
    EXPECT_TRUE(NatureUtilisee(doc, "310"));
    EXPECT_FALSE(NatureUtilisee(doc, "200"));
}

// Accounts ending in the suffix 41 are summed, and 30.42 is left out. The charge's debit of 500
// and the product's credit of 200 both add up to a total of 700. previous comes from previous[0]
// and budget from budgets[1]. The call returns 0.
TEST_F(ChartQueries, SuffixSumsTakeBalancesTheRightWayRound)
{
    Add(MakeAccount("10.41", "Charge", kCatCharge));
    Add(MakeAccount("20.41", "Produit", kCatProduit));
    Add(MakeAccount("30.42", "Autre", kCatCharge));
    Post("10.41", "1000", 500);
    Post("1000", "20.41", 200);
    Post("30.42", "1000", 999);
    CompteMapGet(doc.GetVizadu(), "10.41")->previous[0] = 7;
    CompteMapGet(doc.GetVizadu(), "20.41")->budgets[1] = 11;
    Montant total = -1, previous = -1, budget = -1;
    EXPECT_EQ(SommeComptesSuffixe(doc, "41", total, previous, budget), 0);
    EXPECT_EQ(total, 700);
    EXPECT_EQ(previous, 7);
    EXPECT_EQ(budget, 11);
}

TEST_F(ChartQueries, HidingAMemberHidesItsGroupWhenAllAreHidden)
{
    Compte& sales = *CompteMapGet(doc.GetVizadu(), "3000");
    // A mode of 1 hides the account and 2 shows it again. Group 3 follows its member in both
    // directions, and the document is marked modified.
    CacheCompte(doc, sales, 1);
    EXPECT_TRUE(sales.IsCache());
    EXPECT_TRUE(CompteMapGet(doc.GetVizadu(), "3")->IsCache());
    CacheCompte(doc, sales, 2);
    EXPECT_FALSE(sales.IsCache());
    EXPECT_FALSE(CompteMapGet(doc.GetVizadu(), "3")->IsCache());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ChartQueries, CurrenciesAndConvertedAccounts)
{
    auto* euro = new CIDObject;
    euro->SetName("EUR");
    ASSERT_EQ(euro->InsertInListWithId(2, doc.Listes().monnaies), CIDObject::kInserted);
    CompteMapGet(doc.GetVizadu(), "1020")->currency = 2;
    CompteMapGet(doc.GetVizadu(), "3000")->currency = 2;
    // Accounts whose currency id is in the document's list pass. The single id 9 with no currency
    // object makes the check true.
    EXPECT_FALSE(HasMonnaieInconnue(doc));
    CompteMapGet(doc.GetVizadu(), "4000")->currency = 9;
    EXPECT_TRUE(HasMonnaieInconnue(doc));

    Post("1000", "1020", 100);
    Post("4000", "1000", 100);
    Post("1000", "3000", 100);
    PtrList* entries = &doc.GetVizadu()->ecritures;
    doc.Selection() = entries;
    std::vector<std::uint16_t> currencies;
    GetMonnaiesEcritures(doc, currencies);
    // The selection's three entries use currencies 2, 9 and 2. The result holds each id once.
    EXPECT_EQ(currencies, (std::vector<std::uint16_t>{2, 9}));

    EXPECT_FALSE(HasCompteConverti(doc));
    CompteMapGet(doc.GetVizadu(), "4000")->flags |= kCompteConverti;
    EXPECT_TRUE(HasCompteConverti(doc));
    // Entry 1 is the 4000 to 1000 posting, so it involves the converted account. Entry 0, 1000 to
    // 1020, does not.
    EXPECT_TRUE(EcritureHasCompteConverti(doc, *static_cast<Ecriture*>(PtrListAt(entries, 1))));
    EXPECT_FALSE(EcritureHasCompteConverti(doc, *static_cast<Ecriture*>(PtrListAt(entries, 0))));
    EXPECT_EQ(GetPremierCompteDetail(doc), "1000");
}

TEST_F(ChartQueries, CostCentresOfTheChosenGroups)
{
    struct Centre {
        const char* code;
        std::uint16_t kind;
        int manuel;
    };
    // MAN has the distribution kind but is marked manual. It therefore shows only when manual
    // centres are asked for, never as a distribution centre.
    for (const Centre& c : {Centre{"VENTE", CCentreCharge::kAnalyse, 0}, Centre{"REP", CCentreCharge::kRepartition, 0},
                            Centre{"MAN", CCentreCharge::kRepartition, 1}, Centre{"ATELIER", CCentreCharge::kAnalyse, 0}}) {
        auto* centre = new CCentreCharge;
        centre->SetName(c.code);
        centre->kind = c.kind;
        centre->manuel = c.manuel;
        ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
    }
    // Each code is followed by a blank. Without sorting, centres come in list order. With sorting,
    // they are ordered alphabetically by code.
    auto codes = [&](bool analyse, bool repartition, bool manuelles, bool sorted) {
        std::string out;
        for (const CCentreCharge* c : GetCentresCharge(doc, analyse, repartition, manuelles, sorted))
            out += c->GetCode() + " ";
        return out;
    };
    struct Case {
        const char* name;
        bool analyse, repartition, manuelles, sorted;
        const char* expected;
    } cases[] = {
        {"analysis_in_list_order", true, false, false, false, "VENTE ATELIER "},
        {"manual_is_no_distribution_code", false, true, false, false, "REP "},
        {"manual_only", false, false, true, false, "MAN "},
        {"all_sorted_by_code", true, true, true, true, "ATELIER MAN REP VENTE "},
        {"none", false, false, false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.analyse, c.repartition, c.manuelles, c.sorted), c.expected) << c.name;
}

}  // namespace
