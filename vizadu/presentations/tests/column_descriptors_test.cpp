/*
 * Checks what each presentation kind says about its columns: titles and how many columns each
 * spans, search and field numbers, borders, whether a column may shrink, edit ids looked up in
 * both directions, and when a column counts as narrow. Each test sets options and the presentation
 * kind on the shared fixture document, then reads the answers through pres:: functions that go by
 * the row now shown. Options set earlier in a test carry into later table rows unless a row sets
 * them again. Titles takes its column count from the position row, so the titles and the layouts
 * must agree in length.
 */
#include "vizadu/presentations/column_descriptors.h"

#include <string>
#include <vector>

#include "pres_fixture.h"
#include "vizadu/presentations/column_layouts.h"

namespace {

class ColumnDescriptors : public prestest::PresDoc {
protected:
    // Collects one title per shown column and requires each to span exactly one column, so any
    // two-column title makes the test fail. A row of n columns has n+1 borders, hence the minus
    // one: the journal row {0, 120, …, 1000} has 8 borders and 7 titles. An empty position row
    // gives a count of -1 and an empty result.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> out;
        const int count = static_cast<int>(pres::GetColumnPositions(doc).size()) - 1;
        for (int i = 0; i < count; ++i) {
            int span = 0;
            out.push_back(pres::GetColumnTitle(doc, i, span));
            EXPECT_EQ(span, 1) << i;
        }
        return out;
    }
};

using Titres = std::vector<std::string>;

TEST_F(ColumnDescriptors, TitlesFollowTheKindAndItsOptions)
{
    // The kind numbers used here are 0 journal, 1 chart of accounts, 2 trial balance and 3 account
    // extract, as the row names say.
    const struct {
        const char* name;
        int kind;
        bool analytique;
        int textFields;
        Titres titles;
    } rows[] = {
        {"journal", 0, false, 0, {"Date", "D\xE9" "bit", "Cr\xE9" "dit", "Pi\xE8" "ce", "Libell\xE9", "Somme", " "}},
        {"journal_text_fields", 0, false, 1,
         {"Date", "D\xE9" "bit", "Cr\xE9" "dit", "Pi\xE8" "ce", "Libell\xE9", "Somme", " ", "Groupe", "R\xE9" "f."}},
        {"journal_cost_centres", 0, true, 0,
         {"Date", "D\xE9" "bit", "Cr\xE9" "dit", "Pi\xE8" "ce", "Libell\xE9", "Somme", " ", "Analyt.", "Quantit\xE9",
          "P\xE9" "riode"}},
        {"chart_currency_not_budget", 1, false, 0,
         {"Num\xE9" "ro", "Titre du compte", "Cat\xE9" "gorie", "Type", "Groupe", "TVA", "Bouclement", "Ordre",
          "Monnaie"}},
        {"chart_cost_centres", 1, true, 0,
         {"Num\xE9" "ro", "Titre du compte", "Cat\xE9" "gorie", "Type", "Groupe", "TVA", "Bouclement", "Ordre",
          "Monnaie", "Analyt.", "Mode Analyt.."}},
        {"trial_balance", 2, false, 0,
         {"Num\xE9" "ro", "Titre du compte", "D\xE9" "bit", "Cr\xE9" "dit", "Solde d\xE9" "biteur",
          "Solde cr\xE9" "diteur", "Budget"}},
        {"extract", 3, false, 0,
         {"Date", "Contrepartie", "Pi\xE8" "ce", "Libell\xE9", "D\xE9" "bit", "Cr\xE9" "dit", "Solde"}},
    };
    // Every row sets cost accounting, text fields and kind, so no row depends on the one before
    // it.
    for (const auto& r : rows) {
        doc.SetAnalytique(r.analytique);
        doc.Reglages().defGen.optionTextFields = r.textFields;
        doc.SetPresentationKind(r.kind);
        EXPECT_EQ(Titles(), r.titles) << r.name;
    }
}

// With extra columns on and text fields off, positions 7 and 8 carry the timestamp and number
// titles. With text fields on, the same positions carry the group and reference titles from the
// previous test.
TEST_F(ColumnDescriptors, JournalWithoutTextFieldsNamesItsTimestampAndNumberColumns)
{
    doc.Reglages().defGen.optionExtraColumns = 1;
    doc.SetPresentationKind(0);
    int span = 0;
    EXPECT_EQ(pres::GetColumnTitle(doc, 7, span), "Horodatage");
    EXPECT_EQ(pres::GetColumnTitle(doc, 8, span), "No.");
    // Past the shown row a title is asked for nothing.
    EXPECT_EQ(pres::GetColumnTitleId(doc, 40), 0);
}

// Column 6 of the trial balance takes its title from m_nDerniereColonne. Only mode 1 gives a title
// with a line break, and HaveMultiLineTitles turns true for that mode alone.
TEST_F(ColumnDescriptors, TrialBalanceLastColumnFollowsItsModeAndMayNeedTwoLines)
{
    doc.SetPresentationKind(2);
    const struct {
        int mode;
        const char* title;
        bool twoLines;
    } rows[] = {{0, "Budget", false}, {1, "Budget +1\nBudget futur", true}, {2, "Ann\xE9" "e pr\xE9" "c.", false}};
    for (const auto& r : rows) {
        doc.Params().balance.o.m_nDerniereColonne = r.mode;
        int span = 0;
        EXPECT_EQ(pres::GetColumnTitle(doc, 6, span), r.title) << r.mode;
        EXPECT_EQ(pres::HaveMultiLineTitles(doc), r.twoLines) << r.mode;
    }
}

// With m_bPersonnalise set, the first m_nColonnes codes of m_Colonnes fill the columns from index
// 4 on. Here codes 3, 4, 7 and 17 go to columns 4 to 7, so column 6 holds code 7 and column 7
// holds code 17. Column 7 is the last column, so its border is 2.
TEST_F(ColumnDescriptors, CustomExtractNamesItsValueColumnsByType)
{
    doc.SetPresentationKind(3);
    auto& o = doc.Params().compte.o;
    o.m_bPersonnalise = 1;
    o.m_nColonnes = 4;
    o.m_Colonnes = {3, 4, 7, 17};
    int span = 0;
    EXPECT_EQ(pres::GetColumnTitle(doc, 4, span), "D\xE9" "bit ME");
    EXPECT_EQ(pres::GetColumnTitle(doc, 6, span), "Code TVA");
    EXPECT_EQ(pres::GetColumnTitle(doc, 7, span), "Groupe");
    const pres::ColonneInfo vat = pres::GetColumnInfo(doc, 6);
    EXPECT_EQ(vat.recherche, 8);
    EXPECT_EQ(vat.champ, 10);
    const pres::ColonneInfo group = pres::GetColumnInfo(doc, 7);
    EXPECT_EQ(group.recherche, 6);
    EXPECT_EQ(group.champ, 7);
    EXPECT_EQ(group.bordure, 2);  // the last column
}

TEST_F(ColumnDescriptors, DescriptorsTellTypeSearchFieldEditIdAndBorders)
{
    // Border 2 marks a stronger border; the journal status column and the extract's balance column
    // both get it as the last column. Edit ids are only compared for the journal and the chart of
    // accounts, so the -1 in the other rows is never checked.
    const struct {
        const char* name;
        int kind;
        int column;
        bool textFields;
        int type, search, field, border, shrink, editId;
    } rows[] = {
        {"journal_date", 0, 0, false, pres::kTypeDate, 1, 1, 1, 0, 101},
        {"journal_piece_may_shrink", 0, 3, false, pres::kTypeTexte, 5, 6, 1, 1, 104},
        {"journal_amount", 0, 5, false, pres::kTypeMontant, 4, 5, 1, 0, 106},
        {"journal_status_last", 0, 6, false, pres::kTypeStatut, -1, 0, 2, 1, 107},
        {"journal_group_with_text_fields", 0, 7, true, pres::kTypeTexte, 6, 7, 1, 1, 132},
        {"journal_reference_with_text_fields", 0, 8, true, pres::kTypeTexte, 6, 8, 2, 1, 133},
        {"chart_type_strong_border", 1, 3, false, pres::kTypeGenre, -1, 0, 2, 1, 104},
        {"chart_vat_choice", 1, 5, false, pres::kTypeChoixTVA, 8, 0, 2, 1, 106},
        {"trial_balance_debit", 2, 2, false, pres::kTypeSolde, 4, 0, 1, 1, -1},
        {"trial_balance_credit", 2, 3, false, pres::kTypeSolde, 4, 0, 2, 1, -1},
        {"extract_text", 3, 3, false, pres::kTypeTexte, 3, 4, 2, 0, -1},
        {"extract_debit", 3, 4, false, pres::kTypeSolde, 4, 5, 1, 0, -1},
        {"extract_balance_last", 3, 6, false, pres::kTypeMontant, 4, 0, 2, 0, -1},
    };
    for (const auto& r : rows) {
        // Text fields are reset on every row. Cost accounting stays as the fixture left it.
        doc.Reglages().defGen.optionTextFields = r.textFields ? 1 : 0;
        doc.SetPresentationKind(r.kind);
        const pres::ColonneInfo info = pres::GetColumnInfo(doc, r.column);
        EXPECT_EQ(info.type, r.type) << r.name;
        EXPECT_EQ(info.recherche, r.search) << r.name;
        EXPECT_EQ(info.champ, r.field) << r.name;
        EXPECT_EQ(info.bordure, r.border) << r.name;
        EXPECT_EQ(info.reductible, r.shrink) << r.name;
        if (r.kind <= 1) {
            EXPECT_EQ(info.editId, r.editId) << r.name;
        }
    }
}

// In the balance sheet, column 3 is the gap between its two halves. It keeps a minimum width of 22
// and cannot be searched (-1). Column 4 starts the second half with an account number. Column 12
// lies past the row, so it gets the initial descriptor: text, minimum width 40, edit id -1.
TEST_F(ColumnDescriptors, BalanceSheetGapKeepsItsMinimumWidth)
{
    doc.SetPresentationKind(4);
    const pres::ColonneInfo gap = pres::GetColumnInfo(doc, 3);
    EXPECT_EQ(gap.largeurMin, 22);
    EXPECT_EQ(gap.recherche, -1);
    EXPECT_EQ(pres::GetColumnInfo(doc, 4).type, pres::kTypeCompte);   // the second half's number
    EXPECT_EQ(pres::GetColumnInfo(doc, 6).type, pres::kTypeMontant);
    // Outside the row: the initial descriptor.
    const pres::ColonneInfo none = pres::GetColumnInfo(doc, 12);
    EXPECT_EQ(none.type, pres::kTypeTexte);
    EXPECT_EQ(none.largeurMin, 40);
    EXPECT_EQ(none.editId, -1);
}

TEST_F(ColumnDescriptors, NarrowColumnsAreTwentyThousandthsOrLess)
{
    doc.SetPresentationKind(0);
    pres::InitColumnLayouts(doc);
    // Setting border 4 to 340 makes the piece column 320..340, which is 20 thousandths and narrow.
    // Moving it to 341 makes the column 21 thousandths wide and no longer narrow. Column 6 is
    // wider than 20, and indexes 7 and -1 fall outside the journal's seven columns; all three
    // answer false.
    ASSERT_TRUE(pres::SetColumnPosition(doc, 4, 340));   // piece column 320..340
    EXPECT_TRUE(pres::IsColumnNarrow(doc, 3));
    ASSERT_TRUE(pres::SetColumnPosition(doc, 4, 341));
    EXPECT_FALSE(pres::IsColumnNarrow(doc, 3));
    EXPECT_FALSE(pres::IsColumnNarrow(doc, 3, 1));
    EXPECT_FALSE(pres::IsColumnNarrow(doc, 6));
    EXPECT_FALSE(pres::IsColumnNarrow(doc, 7));
    EXPECT_FALSE(pres::IsColumnNarrow(doc, -1));
}

// GetColumnForEditId gives -1 when no shown column takes the id. Id 112 is a second amount field
// and leads to the amount column 5. With cost accounting on, three columns come before the group
// column, so id 132 moves from column 7 to column 10.
TEST_F(ColumnDescriptors, EditIdsAndTheirColumnsGoBothWays)
{
    const struct {
        const char* name;
        int kind;
        bool analytique;
        int editId;
        int column;
    } rows[] = {
        {"journal_date", 0, false, 101, 0},
        {"journal_status", 0, false, 107, 6},
        {"journal_second_amount_field_edits_the_amount", 0, false, 112, 5},
        {"journal_no_column_for_108", 0, false, 108, -1},
        {"journal_cost_centre", 0, true, 129, 7},
        {"journal_group_without_cost_centres", 0, false, 132, 7},
        {"journal_group_with_cost_centres", 0, true, 132, 10},
        {"chart_currency", 1, false, 109, 8},
        {"chart_by_position", 1, false, 128, 12},
        {"unknown_id", 1, false, 99, -1},
    };
    for (const auto& r : rows) {
        doc.SetAnalytique(r.analytique);
        doc.SetPresentationKind(r.kind);
        EXPECT_EQ(pres::GetColumnForEditId(doc, r.editId), r.column) << r.name;
    }
    // The custom extract here lists codes 0, 18 and 17, which fill columns 4, 5 and 6. Their edit
    // ids are 106, 104 and 103, and the reverse lookups agree with them. No listed column takes
    // 105, so its lookup gives -1. Column 2 is not custom and has edit id 0.
    doc.SetAnalytique(false);
    doc.SetPresentationKind(0);
    doc.Reglages().defGen.optionTextFields = 1;
    EXPECT_EQ(pres::GetColumnEditId(doc, 7), 132);
    doc.SetPresentationKind(3);
    auto& o = doc.Params().compte.o;
    o.m_bPersonnalise = 1;
    o.m_nColonnes = 3;
    o.m_Colonnes = {0, 18, 17};
    EXPECT_EQ(pres::GetColumnEditId(doc, 2), 0);
    EXPECT_EQ(pres::GetColumnEditId(doc, 4), 106);
    EXPECT_EQ(pres::GetColumnEditId(doc, 5), 104);
    EXPECT_EQ(pres::GetColumnForEditId(doc, 103), 6);
    EXPECT_EQ(pres::GetColumnForEditId(doc, 104), 5);
    EXPECT_EQ(pres::GetColumnForEditId(doc, 105), -1);
}

}  // namespace
