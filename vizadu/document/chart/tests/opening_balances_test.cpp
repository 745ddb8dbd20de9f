/*
 * Tests that collect opening balances from a second, source document into the fixture's document.
 * SetUp gives the source three currencies, two VAT codes and seven accounts, and posts one entry
 * from each of four debit accounts to 2800. It also gives the target's 4000, which the source
 * lacks, previous and stored amounts that show whether a collection resets them. Most tests call
 * CollecteSoldesOuverture through Collect with a mode and optional question callbacks, then
 * inspect the target chart and the currency pairs and new currencies that the call appends to the
 * fixture's vectors. The last tests exercise the helpers for entry text, the opening journal and
 * accounts already opened by grouped opening entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/document/chart/opening_balances.h"
#include "vizadu/engine/records/monnaie.h"

namespace {

using enginetest::MakeAccount;

class OpeningBalances : public charttest::ChartDoc {
protected:
    void SetUp() override
    {
        ChartDoc::SetUp();
        // The new core is created with write access and handed to the source document, so the
        // accounts and entries below land in the source and not in doc.
        Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        source.SetVizadu(core);
        // Source ids are EUR 1, USD 2 and GBP 3, while the target has EUR 1 and USD 5. This sets
        // up three cases: EUR matches by id and name, USD only by name, and GBP exists only in the
        // source.
        AddCurrency(source, "EUR", 1);
        AddCurrency(source, "USD", 2);
        AddCurrency(source, "GBP", 3);
        AddCurrency(doc, "EUR", 1);
        AddCurrency(doc, "USD", 5);
        // V77 has id 7 in the source and 1 in the target, so a created account can only keep it by
        // matching the code's text. XX exists only in the source.
        AddCode(source, "V77", 7);
        AddCode(doc, "V77", 1);
        AddCode(source, "XX", 8);   // unknown here
        for (Compte a : {MakeAccount("1000", "Caisse source", kCatActif), MakeAccount("1010", "Poste vide", kCatActif),
                         MakeAccount("1101", "Compte EUR", kCatActif), MakeAccount("1102", "Compte USD", kCatActif),
                         MakeAccount("1103", "Compte GBP", kCatActif), MakeAccount("2800", "Capital", kCatPassif),
                         MakeAccount("1109", "Miroir", kCatActif, kCompteMiroirFlag)}) {
            // The loop variable is a copy, so these assignments change the record that
            // vedrin_compte_ajoute receives. They do not change the result of MakeAccount.
            if (a.number == std::string("1101")) a.currency = 1;
            if (a.number == std::string("1102")) a.currency = 2;
            if (a.number == std::string("1103")) a.currency = 3;
            if (a.number == std::string("2800")) a.vatCode = 7;
            if (a.number == std::string("1000")) a.vatCode = 8;
            // The mirror account 1109 points at the source's 1000. The interactive test expects it
            // to be offered apart from the ordinary missing accounts.
            if (a.IsMiroir()) a.SetCompteMiroir("1000");
            int position = -1;
            ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << a.number;
        }
        // 1010 gets no entry and is the only ordinary account left without a balance. The
        // interactive collection therefore neither offers nor creates it.
        for (const char* debit : {"1000", "1101", "1102", "1103"}) {
            Ecriture e = enginetest::MakeEntry(500, debit, "2800", 1000);
            int position = -1;
            ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e), 0);
        }
        CompteMapGet(doc.GetVizadu(), "4000")->previous[0] = 321;   // the source has no 4000
        CompteMapGet(doc.GetVizadu(), "4000")->storedAmount = 654;
        // A target-only entry of 250 on 1000. After a silent take-over, 1000's debit must still be
        // 250, proving that totals come from this document's entries.
        Post("1000", "3000", 250);
    }
    // Each inserted object is a new allocation. An ASSERT failure inside this void helper ends
    // only the helper, and SetUp carries on.
    static void AddCurrency(CVedrinDoc& d, const char* name, std::uint16_t id)
    {
        auto* currency = new CMonnaie;
        currency->SetName(name);
        ASSERT_EQ(currency->InsertInListWithId(id, d.Listes().monnaies), CIDObject::kInserted);
    }
    static void AddCode(CVedrinDoc& d, const char* name, std::uint16_t id)
    {
        auto* code = new CTVACode;
        code->SetName(name);
        ASSERT_EQ(code->InsertInListWithId(id, d.Listes().codesTVA), CIDObject::kInserted);
    }
    // Every account of this chart with its kind, title, currency, VAT code and amounts.
    std::vector<std::string> Chart()
    {
        std::vector<std::string> rows;
        Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < core->comptes.count; ++i) {
            Compte* a = GetCompteAtOrNull(core, i);
            rows.push_back(std::string(a->number) + "|" + a->GetTitre(core) + "|" + std::to_string(a->flags) + "|" +
                           std::to_string(a->currency) + "|" + std::to_string(a->vatCode) + "|" +
                           std::to_string(a->debit) + "/" + std::to_string(a->credit) + "|" +
                           std::to_string(a->previous[0]) + "|" + std::to_string(a->storedAmount));
        }
        // The currency count is part of the snapshot, so a cancelled collection that still
        // inserted a currency would make the before and after rows differ.
        rows.push_back("currencies " + std::to_string(doc.Listes().monnaies.GetCount()));
        return rows;
    }
    // Cash and bank open from each other, so that entries between them may be opening entries.
    void CloseIntoEachOther()
    {
        CompteMapGet(doc.GetVizadu(), "1000")->SetBoucle("1020");
        CompteMapGet(doc.GetVizadu(), "1020")->SetBoucle("1000");
    }
    // The output vectors are fixture members and are never cleared here. A second Collect in the
    // same test appends to what the first one left.
    int Collect(int mode, const OuvertureQuestions& questions = {})
    {
        return CollecteSoldesOuverture(doc, source, sourceAccounts, currencyMap, newCurrencies, mode, questions);
    }

    CVedrinDoc source;
    std::vector<Compte*> sourceAccounts;
    std::vector<PaireMonnaie> currencyMap;
    std::vector<CIDObject*> newCurrencies;
};

// Mode 1 takes the source chart over silently. Each callback counts its calls, and the count must
// stay 0. All seven source accounts are collected, including 1010 with no balance.
TEST_F(OpeningBalances, SilentTakeOverCreatesAndOverwritesEveryAccountWithoutAQuestion)
{
    int asked = 0;
    OuvertureQuestions questions;
    questions.precedents = [&](const std::vector<Compte*>&, bool&) { return ++asked, false; };
    questions.manquants = [&](const std::vector<Compte*>&, const std::vector<Compte*>&, bool&, bool&) {
        return ++asked, false;
    };

    EXPECT_EQ(Collect(1, questions), kOuvertureSuite);

    EXPECT_EQ(asked, 0);
    EXPECT_EQ(sourceAccounts.size(), 7u);
    for (const char* number : {"1010", "1101", "1102", "1103", "2800", "1109"})
        EXPECT_TRUE(Exists(number)) << number;
    const Compte* cash = CompteMapGet(doc.GetVizadu(), "1000");
    EXPECT_STREQ(cash->titles[0], "Caisse source");
    EXPECT_EQ(cash->debit, 250);  // this file's entries still give the totals
    // 2800 exists in the source with a credit of 4000, but the target has no entry on it. Its
    // credit stays 0 because the source's entries are not carried over.
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "2800")->credit, 0);
    // 4000 keeps its 321 because silent mode never asks whether previous amounts should be zeroed.
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4000")->previous[0], 321);
}

TEST_F(OpeningBalances, CreatedAccountsTakeThisDocumentsCurrenciesAndVatCodes)
{
    // With default questions in mode 1, currency pairs are recorded only where ids differ: USD 2
    // becomes 5 and GBP 3 becomes the id it receives on insertion. EUR, the same under both ids,
    // yields no pair.
    EXPECT_EQ(Collect(1), kOuvertureSuite);

    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "1101")->currency, 1);   // same id, same name: kept, no pair
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "1102")->currency, 5);   // found by name
    ASSERT_EQ(newCurrencies.size(), 1u);
    EXPECT_EQ(newCurrencies[0]->GetName(), "GBP");
    EXPECT_EQ(doc.Listes().monnaies.GetById(newCurrencies[0]->GetId()), newCurrencies[0]);
    const std::uint16_t gbp = newCurrencies[0]->GetId();
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "1103")->currency, gbp);
    EXPECT_EQ(currencyMap, (std::vector<PaireMonnaie>{{2, 5}, {3, gbp}}));
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "2800")->vatCode, 1);    // found by the code's text
}

// Mode 0 asks first about target accounts the source lacks (only 4000, prefixed P). It then asks
// about source accounts with a balance that the target lacks (C), listed apart from the mirrors
// (M). 1000 already exists here and 1010 has no balance, so neither is offered.
TEST_F(OpeningBalances, InteractiveCollectionCreatesOnlyAccountsWithABalanceAndTheChosenMirrors)
{
    std::vector<std::string> offered;
    OuvertureQuestions questions;
    questions.precedents = [&](const std::vector<Compte*>& accounts, bool& zero) {
        for (const Compte* a : accounts)
            offered.push_back(std::string("P") + a->number);
        // Answering zero as true clears 4000's previous and stored amounts, which the checks at
        // the end of the test confirm.
        zero = true;
        return true;
    };
    questions.manquants = [&](const std::vector<Compte*>& accounts, const std::vector<Compte*>& mirrors, bool& create,
                              bool& withMirrors) {
        for (const Compte* a : accounts)
            offered.push_back(std::string("C") + a->number);
        for (const Compte* a : mirrors)
            offered.push_back(std::string("M") + a->number);
        create = true;
        withMirrors = true;
        return true;
    };

    EXPECT_EQ(Collect(0, questions), kOuvertureSuite);

    EXPECT_EQ(offered, (std::vector<std::string>{"P4000", "C1101", "C1102", "C1103", "C2800", "M1109"}));
    EXPECT_FALSE(Exists("1010"));
    EXPECT_TRUE(Exists("1109"));
    EXPECT_TRUE(Exists("2800"));
    EXPECT_STREQ(CompteMapGet(doc.GetVizadu(), "1000")->titles[0], "Caisse");  // not overwritten
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4000")->previous[0], 0);
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4000")->storedAmount, 0);
}

TEST_F(OpeningBalances, CancelInEitherQuestionLeavesTheAmountsAndTheChartAsTheyWere)
{
    // Case 1 cancels the first question and case 2 the second. In case 2, zero has already been
    // set to true, yet the snapshot must still match, so the reset of 4000's amounts is not
    // applied when a later question is cancelled.
    for (int cancelled : {1, 2}) {
        SCOPED_TRACE(cancelled);
        OuvertureQuestions questions;
        questions.precedents = [&](const std::vector<Compte*>&, bool& zero) {
            zero = true;
            return cancelled != 1;
        };
        questions.manquants = [&](const std::vector<Compte*>&, const std::vector<Compte*>&, bool& create,
                                  bool& withMirrors) {
            create = withMirrors = true;
            return cancelled != 2;
        };
        const std::vector<std::string> before = Chart();

        EXPECT_EQ(Collect(0, questions), kOuvertureArret);

        EXPECT_EQ(Chart(), before);
        EXPECT_TRUE(newCurrencies.empty());
    }
}

TEST_F(OpeningBalances, IgnoringTheMissingAccountsStillResetsThePreviousAmounts)
{
    OuvertureQuestions questions;
    // The assignment's value, true, is also the return value. The first question is confirmed with
    // zero set.
    questions.precedents = [](const std::vector<Compte*>&, bool& zero) { return zero = true; };
    // Declining creation still returns true, so the collection goes on: no account is created, but
    // 4000's previous amount is still reset.
    questions.manquants = [](const std::vector<Compte*>&, const std::vector<Compte*>&, bool& create, bool&) {
        create = false;
        return true;
    };
    EXPECT_EQ(Collect(0, questions), kOuvertureSuite);
    EXPECT_FALSE(Exists("2800"));
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4000")->previous[0], 0);
}

TEST_F(OpeningBalances, DetailAccountThatIsAGroupHereIsReported)
{
    // Number 30 is a group in the target and a detail account in the source. The types callback
    // receives it, and the collection stops with kOuvertureArret.
    Compte group = MakeAccount("30", "Groupe ici", kCatProduit, kCompteGroupeFlag);
    Add(group);
    Compte detail = MakeAccount("30", "Detail la-bas", kCatProduit);
    int position = -1;
    ASSERT_EQ(vedrin_compte_ajoute(source.GetVizadu(), &source.GetVizadu()->comptes, &position, &detail, false, false), 0);
    std::vector<std::string> reported;
    OuvertureQuestions questions;
    questions.types = [&](const std::vector<Compte*>& accounts) {
        for (const Compte* a : accounts)
            reported.push_back(a->number);
    };
    EXPECT_EQ(Collect(0, questions), kOuvertureArret);
    EXPECT_EQ(reported, std::vector<std::string>{"30"});
}

TEST_F(OpeningBalances, EntryTextTakesTheTitleUpTo111Characters)
{
    // The title is appended after one blank only when the text has at most 111 characters. For 111
    // x's the result is 111 + 1 + 6 = 118 characters, so the substr to 120 cuts nothing. For 112
    // the title is left out. A text already ending in a blank gets no second one, and an empty
    // text gets the title alone.
    struct Case {
        const char* name;
        std::string text;
        bool withTitle;
        std::string expected;
    } cases[] = {
        {"title_after_blank", "Solde", true, "Solde Caisse"},
        {"text_ending_in_blank", "Solde ", true, "Solde Caisse"},
        {"empty_text", "", true, "Caisse"},
        {"without_title", "Solde", false, "Solde"},
        {"111_characters", std::string(111, 'x'), true, (std::string(111, 'x') + " Caisse").substr(0, 120)},
        {"112_characters", std::string(112, 'x'), true, std::string(112, 'x')},
    };
    for (const Case& c : cases) {
        Ecriture entry = enginetest::MakeEntry(1, "1000", "2800", 1);
        MakeLibelleCompte(doc, entry, c.text, "1000", c.withTitle);
        EXPECT_EQ(std::string(entry.text), c.expected) << c.name;
    }
}

TEST_F(OpeningBalances, JournalOfTheFirstOpeningEntry)
{
    CloseIntoEachOther();
    std::int16_t journal = 77;
    // With no opening entry yet, the call returns 0 and leaves the journal argument at 77.
    EXPECT_EQ(GetJournalOuverture(doc, journal), 0);
    EXPECT_EQ(journal, 77);
    // Two opening entries are added in journals 4 and 9. The call then returns 1 and reports
    // journal 4, the one from the first entry.
    for (std::int16_t j : {4, 9}) {
        Ecriture e = enginetest::MakeEntry(1, "1000", "1020", 100);
        e.flags |= kEcrOuverture;
        e.journal = j;
        int position = -1;
        Vizadu* core = doc.GetVizadu();
        ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e, OptionsAjout{false, -1, false, true}), 0);
    }
    EXPECT_EQ(GetJournalOuverture(doc, journal), 1);
    EXPECT_EQ(journal, 4);
}

TEST_F(OpeningBalances, DebtorAccountsOfGroupedOpeningEntriesAreTakenCareOf)
{
    CloseIntoEachOther();
    // 1020 is marked as a debtor account, and special accounts 2 and 3 are set to 1100 and 2000
    // and switched on. The grouped opening entry debiting 1020 should then affect both 1020 and
    // 1100.
    CompteMapGet(doc.GetVizadu(), "1020")->debtorCreditor = 1;
    Ecriture e = enginetest::MakeEntry(1, "1020", "1000", 100);
    e.flags |= kEcrOuverture;
    e.SetGroupe("F-12");
    int position = -1;
    Vizadu* core = doc.GetVizadu();
    ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e, OptionsAjout{false, -1, false, true}), 0);
    doc.ComptesSpeciaux()[2] = "1100";
    doc.ComptesSpeciaux()[3] = "2000";
    doc.ComptesSpeciauxActifs() = 1;
    std::map<std::string, Compte*> accounts{{"1020", CompteMapGet(core, "1020")}, {"3000", CompteMapGet(core, "3000")}};

    RemoveComptesAvecSoldeNouveau(doc, accounts);

    // The size is checked before any operator[] lookup, because operator[] on a missing key would
    // insert a null entry. Four entries means two keys were added beyond 1020 and 3000, 1000 not
    // among them. 1020 is cleared to null while 3000 keeps its pointer.
    EXPECT_EQ(accounts.size(), 4u);
    EXPECT_EQ(accounts["1020"], nullptr);
    EXPECT_NE(accounts["3000"], nullptr);
    EXPECT_EQ(accounts.count("1000"), 0u);
    EXPECT_EQ(accounts["1100"], nullptr);
}

}  // namespace
