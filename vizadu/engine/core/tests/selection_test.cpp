/*
 * Tests entry selection on the SmallChart books. SetUp posts six entries over about six weeks in
 * several journals and groups. Each case builds lists with vedrin_ecritures_selection,
 * vedrin_ecritures_groupees or BuildEcritureList, then compares the label texts in order. Select
 * frees the previous list before building the next, and TearDown frees both list and second, so a
 * case may select repeatedly. The expected lists follow from the six rows. For example, journal 3
 * also brings in default-journal entries, and the kJournalPresaisie row stays out unless its
 * journal is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;

// Date of the first row. The other rows are given as day offsets from it.
constexpr std::int32_t kJan1 = 45658;

class Selection : public SmallChart {
protected:
    void SetUp() override
    {
        SmallChart::SetUp();
        struct Row {
            std::int32_t date;
            const char* debit;
            const char* credit;
            Montant amount;
            const char* text;
            const char* piece;
            std::int16_t journal;
            const char* group;
        } rows[] = {
            {kJan1, "1000", "3000", 10000, "Vente", "5", kJournalDefaut, "A"},
            {kJan1 + 3, "1000", "1020", 2500, "Virement", "5A", 3, ""},
            {kJan1 + 9, "4000", "1000", 10000, "Achat", "7", 4, "A"},
            {kJan1 + 12, "1020", "3000", 4000, "Vente B", "12", 3, "B"},
            {kJan1 + 20, "1100", "3000", 999, "Brouillon", "100", kJournalPresaisie, ""},
            {kJan1 + 40, "4000", "1020", 300, "Fevrier", "8", kJournalDefaut, "B"},
        };
        // Each row gets its piece, journal and group after MakeEntry and is then posted. A failing
        // post aborts SetUp.
        for (const Row& r : rows) {
            Ecriture e = MakeEntry(r.date, r.debit, r.credit, r.amount, r.text);
            e.SetPiece(r.piece);
            e.journal = r.journal;
            e.SetGroupe(r.group);
            ASSERT_EQ(Post(e), 0);
        }
    }
    void TearDown() override
    {
        FreeEcritureList(&list);
        FreeEcritureList(&second);
        SmallChart::TearDown();
    }
    // Frees the last result first, so that each call leaves one live list.
    std::vector<std::string> Select(const CritereSelection& c)
    {
        FreeEcritureList(&list);
        EXPECT_EQ(vedrin_ecritures_selection(core, &list, c), 0);
        return Texts(list);
    }
    static std::vector<std::string> Texts(const PtrList* l)
    {
        std::vector<std::string> texts;
        PtrListWalk<Ecriture>(l, 0, [&](Ecriture* e, int) {
            texts.push_back(e->text.c_str());
            return true;
        });
        return texts;
    }
    using Texts_t = std::vector<std::string>;
    // Null until a selection fills them; TearDown frees both.
    PtrList* list = nullptr;
    PtrList* second = nullptr;
};

TEST_F(Selection, CriteriaTable)
{
    const struct {
        const char* name;
        CritereSelection criteria;
        Texts_t expected;
    } cases[] = {
        {"journal_3_and_default", [] { CritereSelection c; c.journal = 3; return c; }(),
         {"Vente", "Virement", "Vente B", "Fevrier"}},
        {"pre_entered_only", [] { CritereSelection c; c.journal = kJournalPresaisie; return c; }(), {"Brouillon"}},
        {"filter_off_takes_january",
         [] {
             CritereSelection c;
             c.fromDate = kJan1;
             c.toDate = kJan1 + 30;
             // filterActive stays off, so the text is ignored while the date range still applies.
             // That gives the four January entries, without the pre-entered one at day 20.
             c.text = "nothing matches this";
             return c;
         }(),
         {"Vente", "Virement", "Achat", "Vente B"}},
        {"amount_from_only_is_exact",
         [] {
             CritereSelection c;
             c.filterActive = true;
             // With amountFrom alone and no amountTo, only amounts equal to 10000 match.
             c.amountFrom = 10000;
             return c;
         }(),
         {"Vente", "Achat"}},
        {"amount_range",
         [] {
             CritereSelection c;
             c.filterActive = true;
             c.amountFrom = 300;
             c.amountTo = 4000;
             return c;
         }(),
         {"Virement", "Vente B", "Fevrier"}},
        {"piece_range_by_sort_key",
         [] {
             CritereSelection c;
             c.filterActive = true;
             // kJournalTout opens every journal, yet Brouillon, piece "100", falls outside
             // "5".."12". Pieces compare by vedrin_piece_cle_tri keys, where "100" sorts after
             // "12", while "5A" and "8" fall inside.
             c.journal = kJournalTout;
             c.pieceFrom = "5";
             c.pieceTo = "12";
             return c;
         }(),
         {"Vente", "Virement", "Achat", "Vente B", "Fevrier"}},
        {"account_and_text_and_mode",
         [] {
             CritereSelection c;
             c.filterActive = true;
             c.account = "1020";
             // Account 1020 and the case-insensitive pattern "vente*" must both match, which
             // leaves only Vente B.
             c.text = "vente*";
             return c;
         }(),
         {"Vente B"}},
        {"account_or_text",
         [] {
             CritereSelection c;
             c.filterActive = true;
             // With matchAny, either condition is enough: the two Vente entries by text, and the
             // three entries on 1020.
             c.matchAny = true;
             c.account = "1020";
             c.text = "vente*";
             return c;
         }(),
         {"Vente", "Virement", "Vente B", "Fevrier"}},
        {"group_text", [] { CritereSelection c; c.filterActive = true; c.groupText = "B"; return c; }(),
         {"Vente B", "Fevrier"}},
        {"extract_account", [] { CritereSelection c; c.extractAccount = "1020"; return c; }(),
         {"Virement", "Vente B", "Fevrier"}},
    };
    // The ten criteria run in turn. Select frees the previous result each time, so no case sees
    // another's list.
    for (const auto& c : cases)
        EXPECT_EQ(Select(c.criteria), c.expected) << c.name;
}

TEST_F(Selection, CountsOfTheSelection)
{
    CritereSelection c;
    c.filterActive = true;
    c.account = "1000";
    c.journal = 3;
    Select(c);
    // nbJournal counts the entries that pass the journal test, nbCompte the two of those that also
    // touch 1000, and count the entries kept.
    EXPECT_EQ(list->nbJournal, 4);  // journal 3 and the default journal
    EXPECT_EQ(list->nbCompte, 2);
    EXPECT_EQ(list->count, 2);
}

TEST_F(Selection, GroupExtractListsAnInnerEntryOncePerSide)
{
    CritereSelection c;
    c.extractAccount = "10";
    // Extracting on the prefix "10" covers 1000 and 1020. Virement touches both, so it appears
    // twice, once per side.
    EXPECT_EQ(Select(c), (Texts_t{"Vente", "Virement", "Virement", "Achat", "Vente B", "Fevrier"}));
    const Ecriture* copy = static_cast<Ecriture*>(PtrListAt(list, 2));
    // The second Virement row is a copy the list owns. Its selectionAccounts[1] names 1020, while
    // the first row's selectionAccounts[0] names 1000.
    EXPECT_TRUE(copy->flags & kEcrCopiePossedee);
    EXPECT_EQ(copy->selectionAccounts[1], Account("1020"));
    EXPECT_EQ(static_cast<Ecriture*>(PtrListAt(list, 1))->selectionAccounts[0], Account("1000"));
}

TEST_F(Selection, GroupedExtractShowsBalancedGroupsWithSeparators)
{
    Groupement g;
    g.on = 1;
    g.mode = 2;
    g.layout = 1;
    CritereSelection c;
    ASSERT_EQ(vedrin_ecritures_groupees(core, &list, &second, c, "1000", g), 0);
    // On 1000, group A holds +100.00 and -100.00: it is shown; the others are not balanced.
    EXPECT_EQ(Texts(list), (Texts_t{"Vente", "Achat", ""}));
    // Achat closes group A, so it carries groupEnd, and an empty-text separator row follows it.
    EXPECT_EQ(static_cast<Ecriture*>(PtrListAt(list, 1))->groupEnd, 1);
    EXPECT_EQ(second->count, 3);

    FreeEcritureList(&list);
    FreeEcritureList(&second);
    g.mode = 5;
    g.layout = 0;
    ASSERT_EQ(vedrin_ecritures_groupees(core, &list, &second, c, "1000", g), 0);
    EXPECT_EQ(Texts(list), (Texts_t{"Virement"}));  // mode 5: unbalanced groups and the empty key
    FreeEcritureList(&list);
    FreeEcritureList(&second);
    g.mode = 4;
    ASSERT_EQ(vedrin_ecritures_groupees(core, &list, &second, c, "1000", g), 0);
    EXPECT_EQ(Texts(list), (Texts_t{"Virement"}));  // mode 4: the entries without group text
    EXPECT_EQ(second->count, 0);
}

// On account 1000: group A holds Vente (+100.00) and Achat (-100.00); Virement has no group text.
TEST_F(Selection, GroupedExtractModes)
{
    const struct {
        const char* name;
        int mode, layout;
        Texts_t expected;
    } cases[] = {
        {"all_groups_journal_order", 0, 0, {"Vente", "Virement", "Achat"}},
        {"all_groups_grouped", 0, 1, {"Virement", "", "Vente", "Achat", ""}},
        {"named_groups", 1, 0, {"Vente", "Achat"}},
        {"balanced_groups", 2, 0, {"Vente", "Achat"}},
        {"unbalanced_groups", 3, 0, {}},
        {"without_group_text", 4, 0, {"Virement"}},
        {"unbalanced_or_empty_key", 5, 0, {"Virement"}},
    };
    // Layout 1 orders the rows by group, with the empty key first, and ends each group with an
    // empty separator row; layout 0 keeps journal order. Mode 3 finds nothing, since group A
    // balances.
    for (const auto& c : cases) {
        Groupement g;
        g.on = 1;
        g.mode = c.mode;
        g.layout = c.layout;
        FreeEcritureList(&list);
        FreeEcritureList(&second);
        ASSERT_EQ(vedrin_ecritures_groupees(core, &list, &second, CritereSelection{}, "1000", g), 0) << c.name;
        EXPECT_EQ(Texts(list), c.expected) << c.name;
    }
}

TEST_F(Selection, PlainSelectionAndHelpers)
{
    ASSERT_EQ(BuildEcritureList(core, &list, 0, 0, "1020", nullptr, -1, false, false), 0);
    // Passing "1020" keeps the three entries on that account.
    EXPECT_EQ(Texts(list), (Texts_t{"Virement", "Vente B", "Fevrier"}));
    FreeEcritureList(&list);
    ASSERT_EQ(BuildEcritureList(core, &list, 0, 0, nullptr, nullptr, kJournalTout, false, false), 0);
    // kJournalTout counts all six rows, the pre-entered one included.
    EXPECT_EQ(list->count, 6);
    EXPECT_EQ(vedrin_presaisies_nombre(core), 1);
    EXPECT_EQ(vedrin_date_premiere_ecriture(core), kJan1);
    int index = -1;
    vedrin_ecriture_index_date(core, nullptr, kJan1 + 10, &index);
    // Three entries are dated before kJan1 + 10, which puts that date at index 3.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(vedrin_piece_cle_tri("5A"), std::string(23, '0') + "5A");
    EXPECT_EQ(vedrin_piece_cle_tri("X1"), std::string(24, '0') + "X1");
    // The sort keys order pieces by their numbers, not as plain text: "5A" comes before "6" and
    // "12" before "100".
    EXPECT_LT(vedrin_piece_cle_tri("5A"), vedrin_piece_cle_tri("6"));
    EXPECT_LT(vedrin_piece_cle_tri("12"), vedrin_piece_cle_tri("100"));

    Vizadu* empty = vedrin_vizadu_cree(kAccesEcriture, 0);
    // An empty core reports the largest int as its first date.
    EXPECT_EQ(vedrin_date_premiere_ecriture(empty), 2147483647);
    vedrin_vizadu_detruit(empty);
}

TEST_F(Selection, OriginsBracketsAndWholeMultipleEntries)
{
    const struct {
        const char* text;
        std::uint32_t flags;
    } imported[] = {{"Facture [12]", kEcrFacturation}, {"Facture [40]", kEcrFacturation}, {"Salaire [12]", kEcrSalaires}};
    for (const auto& r : imported) {
        Ecriture e = MakeEntry(kJan1 + 50, "1100", "3000", 100, r.text);
        e.flags |= r.flags;
        ASSERT_EQ(Post(e), 0);
    }
    // Three lines of one multiple entry, number 7. Two lines debit 4000 by 50 against the
    // placeholder, and the last, flagged kEcrDerniereLigne, credits 1020 by 100 with the
    // placeholder as debit.
    for (int line = 0; line < 3; ++line) {
        Ecriture e = MakeEntry(kJan1 + 60, line < 2 ? "4000" : "", line < 2 ? "" : "1020", line < 2 ? 50 : 100,
                               ("Multiple " + std::to_string(line)).c_str());
        if (line < 2)
            e.SetCreditSpecial(kCompteMultiple);
        else
            e.SetDebitSpecial(kCompteMultiple);
        e.multiple = 7;
        e.flags |= kEcrMultiple | (line == 2 ? std::uint32_t{kEcrDerniereLigne} : 0u);
        ASSERT_EQ(Post(e), 0);
    }
    CritereSelection invoicing;
    invoicing.filterActive = true;
    invoicing.origins = 0x1;
    // Origins 0x1 keeps the two entries flagged kEcrFacturation. Adding a bracket range of 10..20
    // then keeps only [12].
    EXPECT_EQ(Select(invoicing), (Texts_t{"Facture [12]", "Facture [40]"}));
    invoicing.brackets = true;
    invoicing.bracketFrom = 10;
    invoicing.bracketTo = 20;
    EXPECT_EQ(Select(invoicing), (Texts_t{"Facture [12]"}));
    CritereSelection notPayroll;
    notPayroll.filterActive = true;
    notPayroll.origins = 0x10;
    notPayroll.text = "*[12]";
    // With origins 0x10 and the text "*[12]", Salaire [12] is left out and Facture [12] kept.
    EXPECT_EQ(Select(notPayroll), (Texts_t{"Facture [12]"}));

    CritereSelection whole;
    whole.filterActive = true;
    whole.account = "1020";
    whole.fromDate = kJan1 + 60;
    // Only the last line touches 1020. With both whole-multiple flags set, the other lines of
    // entry 7 join it.
    EXPECT_EQ(Select(whole), (Texts_t{"Multiple 2"}));
    whole.wholeMultiple1 = whole.wholeMultiple2 = true;
    EXPECT_EQ(Select(whole), (Texts_t{"Multiple 0", "Multiple 1", "Multiple 2"}));
}

TEST_F(Selection, EntryFilterHookStopsTheScan)
{
    // The hook returns 2 for Virement's amount, 2500, which stops the scan before it, so only
    // Vente is kept.
    vedrin_filtre_ecritures_fixe([](const Ecriture* e) { return e->amount == 2500 ? 2 : 0; });
    CritereSelection c;
    const Texts_t texts = Select(c);
    // The hook is cleared before asserting, so later cases run without it even when this check
    // fails.
    vedrin_filtre_ecritures_fixe(nullptr);
    EXPECT_EQ(texts, (Texts_t{"Vente"}));
}

}  // namespace
