/*
 * Tests the closing helpers against the Books fixture, which posts into the document's entry list.
 * AddClotureEcriture adds a closing entry; on a missing cost centre it retries once with the
 * account's rule switched off. The closing record is copied into the document and cleared again.
 * The Sum functions total an account's or a VAT code's movements, optionally only after the last
 * VAT closing entry. GetClotureTVABounds finds runs of closing entries, while
 * CountComptesBouclement and CategorieKind sort accounts by closing category.
 */
#include "vizadu/document/periphery/closing_helpers.h"

#include <gtest/gtest.h>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/document/vat/vat_codes.h"

namespace {

using docsvctest::Day;

class Closing : public docsvctest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        // Each test gets a fresh journal list, which TearDown frees.
        ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &journal), 0);
    }
    void TearDown() override { FreeEcritureList(&journal); }
    PtrList* journal = nullptr;  // the journal list the closings post into
    int Count() { return doc.GetVizadu()->ecritures.count; }
    Ecriture* At(int i) { return static_cast<Ecriture*>(PtrListAt(&doc.GetVizadu()->ecritures, i)); }
};

TEST_F(Closing, MissingCostCentreIsRetriedOnce)
{
    // costCentreMode 1 makes the entry's missing cost centre a refusal, and that refusal triggers
    // the single retry.
    Account("4000").costCentreMode = 1;
    int retried = 0;
    Ecriture e = enginetest::MakeEntry(Day(2026, 12, 31), "4000", "2800", 1500, "Bouclement");
    e.quantity = 5;
    // retried counts retries across calls. The retried entry goes in flagged automatic, with no
    // cost centre and its quantity cleared.
    EXPECT_EQ(AddClotureEcriture(doc, journal, &Account("4000"), e, &retried), 0);
    EXPECT_EQ(retried, 1);
    ASSERT_EQ(Count(), 1);
    EXPECT_TRUE(At(0)->IsAutomatique());
    EXPECT_EQ(At(0)->costCentre, 0);
    EXPECT_EQ(At(0)->quantity, kQuantiteAucune);
    EXPECT_EQ(Account("4000").costCentreMode, 1);  // the rule is back

    // Another refusal is not retried.
    EXPECT_EQ(AddClotureEcriture(doc, journal, &Account("4000"),
                                 enginetest::MakeEntry(Day(2026, 12, 31), "4000", "9999", 10), &retried),
              engine::ERR_CREDIT_INEXISTANT);
    // The 9999 credit account does not exist, so that error is returned as is; the counter stays
    // at 1 and nothing is posted.
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(Count(), 1);

    // Without a rule the entry goes in at once, not flagged.
    Account("4000").costCentreMode = 0;
    EXPECT_EQ(AddClotureEcriture(doc, journal, &Account("4000"), e, &retried), 0);
    EXPECT_EQ(retried, 1);
    // Only an entry that went through the retry carries the automatic flag.
    EXPECT_FALSE(At(1)->IsAutomatique());
}

TEST_F(Closing, ClosingRecordKeepsAWholeCopy)
{
    Ecriture e = enginetest::MakeEntry(Day(2026, 6, 30), "1000", "2800", 700, "TVA");
    // The closing record holds a whole copy, so amount and text read back; clearing resets both to
    // empty.
    SetEcritureCloture(doc, e);
    EXPECT_EQ(doc.EcritureCloture().amount, 700);
    EXPECT_STREQ(doc.EcritureCloture().text, "TVA");
    ClearEcritureCloture(doc);
    EXPECT_EQ(doc.EcritureCloture().amount, 0);
    EXPECT_STREQ(doc.EcritureCloture().text, "");
}

TEST_F(Closing, AccountSumsSinceTheLastVatClosing)
{
    // Making 2800 the VAT account of 3000 splits 3000's movements: entries against 2800 go to vat,
    // and the rest go to others.
    Account("3000").SetCompteTVA("2800");
    Post("1000", "3000", 10000);                   // revenue: credit
    Post("3000", "2800", 800)->flags |= kEcrClotureTVA;
    Post("1100", "3000", 5000);
    Post("3000", "1000", 200);
    Post("2800", "3000", 300);                     // VAT side
    // others is signed from 3000's side (debit +, credit -) and vat from 2800's side, so the 800
    // that credits 2800 counts -800 and the 300 that debits it counts +300.
    struct Case {
        const char* name;
        PlageCloture range;
        Montant others, vat;
    };
    const std::int32_t feb = Day(2026, 2, 1);
    const Case cases[] = {
        {"whole_range", {feb, feb}, -10000 - 5000 + 200, -800 + 300},
        {"since_last_closing", {0, feb, true}, -5000 + 200, 300},
        {"no_range_ignores_closing", {0, feb, true, true}, -10000 - 5000 + 200, -800 + 300},
        {"before_range", {feb + 1, feb + 9}, 0, 0},
    };
    // since_last_closing starts after the flagged 800 entry, so only the 5000, 200 and 300 count.
    // The fourth field brings back the whole list, and a range starting after the entries' day
    // gives zeros.
    for (const Case& c : cases) {
        Montant others = 0, vat = 0;
        EXPECT_EQ(SumCompteDepuisCloture(doc, "3000", c.range, &others, &vat), 0) << c.name;
        EXPECT_EQ(others, c.others) << c.name;
        EXPECT_EQ(vat, c.vat) << c.name;
    }
    // Without any VAT closing on the account, the whole list counts.
    Montant others = 0, vat = 0;
    // 1100 has no VAT closing entry, so even with the since-closing flag its whole 5000 debit
    // counts.
    SumCompteDepuisCloture(doc, "1100", {0, feb, true}, &others, &vat);
    EXPECT_EQ(others, 5000);
}

TEST_F(Closing, VatCodeSums)
{
    auto* owned = new CTVACode;
    owned->SetName("N80");
    ASSERT_EQ(owned->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
    const CTVACode& code = *owned;
    owned->compte = "2800";
    // Each posting carries the code's id; kEcrPermute marks a swapped entry, which reverses
    // whether a debit on 1100 is counted.
    const auto post = [&](const char* d, const char* c, Montant amount, bool swapped) {
        Ecriture* e = Post(d, c, amount);
        e->vatCode = code.GetId();
        if (swapped)
            e->flags |= kEcrPermute;
    };
    post("1000", "1100", 1000, false);  // 1100 credited, not swapped: counted into the debit side
    post("1100", "1000", 400, false);   // debited, not swapped: not counted
    post("1100", "1000", 50, true);     // debited, swapped: counted
    post("2800", "1100", 70, false);    // the code's own account: into the credit side
    post("3000", "4000", 999, false);   // two result accounts: left out
    Post("1000", "1100", 3333);         // another code
    Montant debitSide = 0, creditSide = 0;
    const std::int32_t feb = Day(2026, 2, 1);
    // Only entries with this code and 1100 on one side count: the 1000 credit gives -1000, the
    // swapped 50 adds 50, and the 70 against the code's account 2800 goes to the credit side.
    SumCodeTVADepuisCloture(doc, "1100", "", {feb, feb}, &debitSide, &creditSide, code, 0, {});
    EXPECT_EQ(debitSide, -1000 + 50);
    EXPECT_EQ(creditSide, 70);
    debitSide = creditSide = 0;
    SumCodeTVADepuisCloture(doc, "1100", "", {feb, feb}, &debitSide, &creditSide, code, 1,
                            [](const Ecriture& e) { return e.amount == 50; });
    EXPECT_EQ(debitSide, 50);
    EXPECT_EQ(creditSide, 0);
}

TEST_F(Closing, VatClosingRunBounds)
{
    PtrList* list = &doc.GetVizadu()->ecritures;
    Post("1000", "3000", 100);
    Post("3000", "2800", 10)->flags |= kEcrClotureTVA;
    Post("3000", "2800", 20)->flags |= kEcrClotureTVA;
    Post("1000", "3000", 100);
    int first = -1, last = -1;
    // Entries 1 and 2 form a run of VAT closing entries, and asking at 2 returns the run's first
    // and last index.
    EXPECT_EQ(GetClotureTVABounds(doc, list, 2, &first, &last), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    // Index 3 is not a closing entry and comes back as its own bounds; index 4 is past the list
    // and returns 1.
    EXPECT_EQ(GetClotureTVABounds(doc, list, 3, &first, &last), 0);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(GetClotureTVABounds(doc, list, 4, &first, &last), 1);
}

TEST_F(Closing, AccountsMissingTheirClosingAccount)
{
    struct Case {
        const char* name;
        std::uint16_t expenseCategory;
        const char* revenueClosing;
        int missing, concerned;
    };
    const Case cases[] = {
        {"all_missing", kCatCharge, "", -1, 2},
        {"one_missing", kCatCharge, "2800", 1, 2},
        {"operating_left_out", kCatCharge | kCatExploitation, "2800", 0, 1},
        {"only_revenue_missing", kCatActif, "", -1, 1},
    };
    // missing is -1 when no concerned account has its closing account, including when none is
    // concerned; otherwise it counts the missing ones. The operating flag takes 4000 out of the
    // concerned accounts.
    for (const Case& c : cases) {
        Account("4000").category = c.expenseCategory;
        Account("3000").SetBoucle(c.revenueClosing);
        // Starting both outputs at 9 shows that every call writes them.
        int missing = 9, concerned = 9;
        CountComptesBouclement(doc, &missing, &concerned);
        EXPECT_EQ(missing, c.missing) << c.name;
        EXPECT_EQ(concerned, c.concerned) << c.name;
    }
    Account("3000").category = kCatActif;
    Account("4000").category = kCatActif;
    int missing = 9, concerned = 9;
    CountComptesBouclement(doc, &missing, &concerned);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(concerned, 0);
}

TEST(ClosingCategory, Kinds)
{
    struct Case {
        const char* name;
        std::uint16_t category;
        int kind;
    };
    const Case cases[] = {
        {"expense", kCatCharge, 1},       {"municipal_revenue", kCatFonctProduit, 1},
        {"asset", kCatActif, 0},          {"result_wins_over_balance", kCatActif | kCatProduit, 1},
        {"operating", kCatExploitation, 2}, {"none", 0x100, -1},
    };
    for (const Case& c : cases) {
        // CategorieKind gives 1 for result categories, 0 for balance sheet, 2 for operating and -1
        // for none of these; the result bit wins over the asset bit.
        Compte a{};
        a.category = c.category;
        EXPECT_EQ(CategorieKind(a), c.kind) << c.name;
    }
}

}  // namespace
