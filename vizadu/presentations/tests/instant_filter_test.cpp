/*
 * Checks the quick search at two levels: single cells matched according to their column's search
 * kind, including number normalisation, and the per-line instant filter that tests the columns of
 * a line until one matches. `TakeMatch` then hands over the line's result and clears it for the
 * next line.
 */
#include "vizadu/presentations/instant_filter.h"

#include "pres_fixture.h"
#include "vizadu/text/list_positions.h"

namespace {

using Switch = vizui::CRapidSearchOptions::Switch;

// `Reset` runs before the text is set, so each test starts from the reset switches. The tests rely
// on those switches letting text and amount cells match.
vizui::CRapidSearchOptions Options(const char* text)
{
    vizui::CRapidSearchOptions options;
    options.Reset();
    options.searchText = text;
    return options;
}

TEST(QuickSearchCell, CellsMatchByTheirColumnsSearchKind)
{
    // The kind is the column's search kind. Kinds 2, 4, 5 and 10 match when the search is found
    // inside the cell, as with "100" in "1000". Kind 4 compares normalised numbers, so "1234,5"
    // and "1'234.50" both come down to 1234.5 against "1234.50". Kinds 1 and -1 are expected never
    // to match.
    const struct {
        const char* name;
        const char* search;
        const char* cell;
        int kind;
        bool match;
    } rows[] = {
        {"text_ignores_case_and_accents", "loyer fevrier", "Loyer F\xE9vrier 2026", 3, true},
        {"text_absent", "loyer", "Salaires", 3, false},
        {"account_number", "100", "1000", 2, true},
        {"piece", "F-12", "F-123", 5, true},
        {"amount_with_thousands_separator", "1234.5", "1'234.50", 4, true},
        {"amount_with_decimal_comma", "1234,5", "1234.50", 4, true},
        {"amount_search_not_a_number", "loyer", "1'234.50", 4, false},
        {"negative_amount", "-20", "-20.00", 4, true},
        {"quantity", "2.5", "12.500", 10, true},
        {"date_kind_never_matches", "01.02", "01.02.26", 1, false},
        {"status_kind_never_matches", "C", "C", -1, false},
        {"closing_account_by_group_switch", "2000", "2000", 9, true},
    };
    for (const auto& r : rows) {
        const vizui::CRapidSearchOptions options = Options(r.search);
        // The row name is streamed so a failure names its row.
        EXPECT_EQ(pres::TestCelluleRecherche(options, r.cell, r.kind), r.match) << r.name;
    }
}

// With `kTexts` cleared, even an exact text fails. Under whole words, "loyer" is bounded by a
// space and a comma in "Le loyer, mars" but runs on into "Loyers". Clearing `kAmounts` stops "20"
// matching "20.00".
TEST(QuickSearchCell, SwitchesAndWholeWordsDecide)
{
    vizui::CRapidSearchOptions options = Options("loyer");
    options.switches[Switch::kTexts] = 0;
    EXPECT_FALSE(pres::TestCelluleRecherche(options, "Loyer", 3));
    options.switches[Switch::kTexts] = 1;
    options.switches[Switch::kWholeWords] = 1;
    EXPECT_TRUE(pres::TestCelluleRecherche(options, "Le loyer, mars", 3));
    EXPECT_FALSE(pres::TestCelluleRecherche(options, "Loyers", 3));
    options.switches[Switch::kAmounts] = 0;
    options.searchText = "20";
    EXPECT_FALSE(pres::TestCelluleRecherche(options, "20.00", 4));
}

// Thousands separators (apostrophe, or a comma before a point) are dropped and a lone comma
// becomes the decimal point. An empty result marks a refused number: two points, letters, empty
// text, a bare point or a trailing minus.
TEST(QuickSearchCell, NumbersAreNormalisedOrRefused)
{
    const struct {
        const char* text;
        const char* number;
    } rows[] = {{"1'234.50", "1234.50"}, {"1,234.50", "1234.50"}, {"1234,5", "1234.5"}, {"- 7", "-7"},
                {"12.3.4", ""}, {"abc", ""}, {"", ""}, {".", ""}, {"3-", ""}};
    for (const auto& r : rows) EXPECT_EQ(pres::NormaliseNombre(r.text), r.number) << r.text;
}

class InstantFilter : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        // Kind 0 gives the journal columns that the filter tests below address by number.
        doc.SetPresentationKind(0);   // journal: 3 piece, 4 text, 5 amount, 6 status
    }
};

TEST_F(InstantFilter, FirstMatchingColumnKeepsTheLineUntilTaken)
{
    doc.SetRapidActive(true);
    const vizui::CRapidSearchOptions options = Options("loyer");
    pres::CFiltreInstantane filter(doc, options);
    // A miss leaves the line at 0; the first hit at column 4 fixes it at 1.
    EXPECT_EQ(filter.TestColonne(3, "F-1"), 0);
    EXPECT_EQ(filter.TestColonne(4, "Loyer mars"), 1);
    // Later columns answer 1 without testing.
    EXPECT_EQ(filter.TestColonne(3, "nothing"), 1);
    EXPECT_EQ(filter.TakeMatch(), 1);
    // The next line starts afresh.
    EXPECT_EQ(filter.TestColonne(4, "Salaires"), 0);
    // Amounts are in hundredths: 120000 is tested as 1200.00, which does not contain "loyer", so
    // the line stays 0.
    EXPECT_EQ(filter.TestMontant(5, 120000), 0);
    EXPECT_EQ(filter.TakeMatch(), 0);
}

TEST_F(InstantFilter, AmountsAreTestedInTheirPlainForm)
{
    doc.SetRapidActive(true);
    const vizui::CRapidSearchOptions options = Options("1200");
    pres::CFiltreInstantane filter(doc, options);
    EXPECT_EQ(filter.TestMontant(5, 120000), 1);
    EXPECT_EQ(filter.TakeMatch(), 1);
    // A column past the shown ones answers 0 and leaves the line unmatched.
    EXPECT_EQ(filter.TestMontant(40, 120000), 0);
    EXPECT_EQ(filter.TakeMatch(), 0);
}

TEST_F(InstantFilter, InactiveFilterOrEmptyTextKeepsEveryLine)
{
    const vizui::CRapidSearchOptions options = Options("loyer");
    // Whether the filter is active is read when the tester is built, not at each test.
    pres::CFiltreInstantane inactive(doc, options);
    // Switched on after the tester was made: this build is not filtered.
    doc.SetRapidActive(true);
    EXPECT_EQ(inactive.TestColonne(4, "Salaires"), 1);
    EXPECT_EQ(inactive.TakeMatch(), 1);
    const vizui::CRapidSearchOptions empty = Options("");
    pres::CFiltreInstantane noText(doc, empty);
    // With an empty search text even an out-of-range column keeps the line.
    EXPECT_EQ(noText.TestMontant(40, 5), 1);
    EXPECT_EQ(noText.TakeMatch(), 1);
}

}  // namespace
