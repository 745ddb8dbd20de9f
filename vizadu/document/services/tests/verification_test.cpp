/*
 * Tests the books check and the category sums built on the Books fixture. Each case starts from
 * the balanced books of PostClean. The check tests must show which fault paragraphs
 * VerifieVizadubilite appends, in what order, and that it returns whether the text is non-empty.
 * SommeCategorie must sum from opening entries only in mode 1 and from all entries in mode 0.
 */
#include <cstring>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/services/verification.h"

namespace {

using docsvctest::Books;

// The expected paragraphs are compared byte for byte with what the check appends, each with the
// empty line that ends it.
constexpr const char* kBilanInitial = "Le bilan initial n'est pas \xE9quilibr\xE9.\r\n\r\n";
constexpr const char* kResultat =
    "La diff\xE9rence entre actif et passif n'est pas \xE9gal \xE0 la diff\xE9rence entre charges er produits.\r\n\r\n";
constexpr const char* kDebitsCredits =
    "Le total de tous les cr\xE9" "dits est diff\xE9rent du total de tous les d\xE9" "bits.\r\n\r\n";
constexpr const char* kSoldesNouveau = "Les soldes \xE0 nouveau ne correspondent pas aux... STUB\r\n\r\n";

class DocSvcVerif : public Books {
protected:
    // Balanced books: an opening of 100.00 on cash and capital (last year's balances agree), a sale
    // and a purchase.
    void PostClean()
    {
        // The opening entry puts 100.00 on both sides. Setting previous[0] to the same amount on
        // both accounts keeps the last-year comparison silent for the clean books.
        Post("1000", "2800", 10000)->flags |= kEcrOuverture;
        Account("1000").previous[0] = 10000;
        Account("2800").previous[0] = 10000;
        Post("1000", "3000", 5000);
        Post("4000", "1020", 2000);
    }
};

TEST_F(DocSvcVerif, EmptyChartHasNoParagraph)
{
    std::string text;
    // With no entries no account is used, so every sum is zero and nothing is appended. The check
    // only appends, so a text that already holds words makes the result true and is kept as it
    // was.
    EXPECT_FALSE(VerifieVizadubilite(doc, text));
    EXPECT_EQ(text, "");
    text = "kept";
    EXPECT_TRUE(VerifieVizadubilite(doc, text));
    EXPECT_EQ(text, "kept");
}

TEST_F(DocSvcVerif, ParagraphsOfTheFaultsInOrder)
{
    const struct {
        const char* name;
        void (*fault)(DocSvcVerif&);
        std::string expected;
    } cases[] = {
        {"clean books", [](DocSvcVerif&) {}, ""},
        {"opening on a revenue leaves the opening unbalanced",
         [](DocSvcVerif& t) {
             // An opening entry on a revenue makes the opening assets 110.00 against 100.00 of
             // liabilities, which gives the first paragraph. The year's change no longer matches
             // the result, which gives the second. Raising previous[0] to 110.00 keeps the
             // last-year paragraph silent.
             t.Post("1000", "3000", 1000)->flags |= kEcrOuverture;
             t.Account("1000").previous[0] = 11000;
         },
         std::string(kBilanInitial) + kResultat},
        {"an entry whose credit account vanished",
         [](DocSvcVerif& t) { std::strcpy(t.Post("1020", "3000", 3000)->creditAccount, "9999"); },
         std::string(kResultat) + kDebitsCredits},
        {"last year's balance without opening entry",
         [](DocSvcVerif& t) { t.Account("1020").previous[0] = 500; }, kSoldesNouveau},
        {"unused account with last year's balance is ignored",
         [](DocSvcVerif& t) { t.Account("1100").previous[0] = 500; }, ""},
    };
    // KillDocContent and SetUp rebuild the books for each case. Without them the entries of
    // earlier cases would add to the sums and the expected paragraphs would not hold.
    for (const auto& c : cases) {
        doc.KillDocContent();
        SetUp();
        PostClean();
        c.fault(*this);
        std::string text;
        // With the credit account renamed, that 30.00 credit reaches no used account, so debits
        // and credits differ. The result check also fails.
        EXPECT_EQ(VerifieVizadubilite(doc, text), !c.expected.empty()) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
        // The balances are left as every entry gives them.
        EXPECT_EQ(Account("4000").debit, 2000) << c.name;
        EXPECT_EQ(Account("2800").credit, 10000) << c.name;
    }
}

TEST_F(DocSvcVerif, SommeCategorieByMode)
{
    PostClean();
    // Starting at -1 shows the output is overwritten, not added to.
    Montant sum = -1;
    // Mode 1 counts only the opening entry, so cash holds 100.00.
    SommeCategorie(doc, 1, kCatActif, sum);
    EXPECT_EQ(sum, 10000);
    // Mode 0 counts every entry: the 100.00 opening, plus the 50.00 sale, minus the 20.00 purchase
    // paid from 1020, gives 130.00 of assets.
    SommeCategorie(doc, 0, kCatActif, sum);
    EXPECT_EQ(sum, 10000 + 5000 - 2000);
    // The mask takes accounts of either category, so the sale's 50.00 and the purchase's 20.00 add
    // to 70.00.
    SommeCategorie(doc, 0, kCatProduit | kCatCharge, sum);
    EXPECT_EQ(sum, 5000 + 2000);
}

}  // namespace
