/*
 * Checks the text-level helpers of the VAT code: string edit distance, a percentage derived from
 * two cent amounts, picking the nearest of several rates, reading and writing tab-separated text
 * files, and keeping a list of distinct VAT account and rate records. Plain functions are driven
 * by case tables, while the record list runs on a document fixture with two known accounts so
 * unknown ones can be told apart.
 */
#include "vizadu/document/vat/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "vizadu/document/core/tests/fixture.h"

namespace {

using enginetest::MakeAccount;

std::string TempPath(const char* name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
}

TEST(TextFiles, EditDistance) {
    struct Case {
        const char* a;
        const char* b;
        unsigned expected;
    };
    // ab to ba costs 2, so a swap counts as two single edits rather than one transposition.
    for (const Case& c : {Case{"abc", "abd", 1}, Case{"abc", "bc", 1}, Case{"", "abc", 3}, Case{"abc", "", 3},
                          Case{"kitten", "sitting", 3}, Case{"same", "same", 0}, Case{"ab", "ba", 2}})
        EXPECT_EQ(DistanceEdition(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(TextFiles, RateFromAmounts) {
    struct Case {
        const char* name;
        Montant amount;
        Montant base;
        float expected;
    };
    // Amounts are in cents: 770 of 10000 gives 7.70 and 100 of 300 gives 33.33; a zero base gives
    // 0, signs combine as in division, and the last case must still give 7.70 where the
    // intermediate product would not fit in 64 bits.
    for (const Case& c : {Case{"7.70 of 100", 770, 10000, 7.70f}, Case{"0.77 of 10", 77, 1000, 7.70f},
                          Case{"one third truncated", 100, 300, 33.33f}, Case{"zero base", 500, 0, 0.0f},
                          Case{"negative amount", -77, 1000, -7.70f}, Case{"negative base", 77, -1000, -7.70f},
                          Case{"both negative", -77, -1000, 7.70f},
                          Case{"product beyond 64 bits", 7'700'000'000'000'000, 100'000'000'000'000'000, 7.70f}})
        EXPECT_FLOAT_EQ(ComputeTauxFromMontants(c.amount, c.base), c.expected) << c.name;
}

TEST(TextFiles, NearestRate) {
    const std::vector<float> rates{7.7f, 8.1f};
    EXPECT_TRUE(IsNearestTaux(8.0f, 8.1f, rates));
    EXPECT_FALSE(IsNearestTaux(8.0f, 7.7f, rates));
    EXPECT_TRUE(IsNearestTaux(7.9f, 7.7f, {7.7f, 8.1f, 7.7f}));
    // Equally near: the first one wins.
    EXPECT_TRUE(IsNearestTaux(5.0f, 4.0f, {4.0f, 6.0f}));
    EXPECT_FALSE(IsNearestTaux(5.0f, 6.0f, {4.0f, 6.0f}));
    // With an empty list nothing is nearer than the value itself, so only the candidate -1 is
    // reported nearest.
    EXPECT_TRUE(IsNearestTaux(8.0f, -1.0f, {}));
    EXPECT_FALSE(IsNearestTaux(8.0f, 8.0f, {}));
}

TEST(TextFiles, TabbedAndPlainLines) {
    const std::string path = TempPath("tabule.txt");
    // The tabbed read keeps only lines with a non-empty field separated by tabs, trims spaces,
    // turns inner runs of spaces into a tab as in 7.7  kind, drops the CR and ends each line with
    // a newline; the old text is replaced.
    ASSERT_TRUE(EcritFichierTexte(path, "  2200 \t 7.7  kind\nnotab\n\n\t\t\n1000\t8.1\r\n"));
    std::string text = "old";
    ASSERT_TRUE(LitFichierTabule(path, text));
    EXPECT_EQ(text, "2200\t7.7\tkind\n1000\t8.1\n");

    std::vector<std::string> lines{"old"};
    // The line read keeps lines raw, including notab and the tab-only line, and drops only the
    // empty line and the trailing CR.
    ASSERT_TRUE(LitLignesFichier(path, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"  2200 \t 7.7  kind", "notab", "\t\t", "1000\t8.1"}));

    ASSERT_TRUE(EcritFichierTexte(path, "notab\n\nnone\n"));
    // With no tabbed line the text becomes empty rather than keeping its previous value.
    ASSERT_TRUE(LitFichierTabule(path, text));
    EXPECT_EQ(text, "");

    // A path inside a folder that does not exist makes reading and writing all return false.
    const std::string missing = TempPath("missing/none.txt");
    EXPECT_FALSE(LitFichierTabule(missing, text));
    EXPECT_FALSE(LitLignesFichier(missing, lines));
    EXPECT_FALSE(EcritFichierTexte(missing, "x"));
    std::filesystem::remove(path);
}

class TVACompteTauxList : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        Add(MakeAccount("1170", "TVA prealable", kCatActif));
        Add(MakeAccount("2200", "TVA due", kCatPassif));
    }
};

TEST_F(TVACompteTauxList, KeepsDistinctKnownRecords) {
    std::vector<TVACompteTaux> list;
    // A repeat of the same account, rate and kind is kept once, a different kind is kept as its
    // own record, and an unknown or empty account is skipped.
    AddTVACompteTaux(list, "2200", 7.7f, 1, doc.GetVizadu());
    AddTVACompteTaux(list, "2200", 7.7f, 1, doc.GetVizadu());
    AddTVACompteTaux(list, "2200", 7.7f, 0, doc.GetVizadu());
    AddTVACompteTaux(list, "1170", 2.5f, 1, doc.GetVizadu());
    AddTVACompteTaux(list, "9999", 7.7f, 1, doc.GetVizadu());
    AddTVACompteTaux(list, "", 7.7f, 1, doc.GetVizadu());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].compte, Account("2200"));
    EXPECT_EQ(list[1].kind, 0);
    EXPECT_EQ(list[2].compte, Account("1170"));

    std::vector<float> rates{2.5f};
    // Rates already in the vector stay first, and only rates from the list not yet present are
    // appended.
    CollectDistinctTaux(list, rates);
    EXPECT_EQ(rates, (std::vector<float>{2.5f, 7.7f}));
}

}  // namespace
