/*
 * Tests for changing, removing, duplicating, transferring and reshaping stored lines through the
 * entry road, mostly by comparing Books() snapshots. Cancelling a multiple-entry edit puts back
 * the lines saved at its start, and it reports a saved line that can no longer be restored.
 * Refused modifications, duplications and transformations must leave the books unchanged, while
 * accepted runs keep their serials and move account totals. The remaining tests cover range
 * removal around blocked lines, numbering of copies from the automatic piece counter, removal of
 * whole VAT-closing runs, date-bounded deletion, and round trips between plain and multiple
 * entries.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"

namespace entrytest {
namespace {

using ChangeTest = EntryRoadTest;

TEST_F(ChangeTest, CancelledMultipleEntryGetsItsSavedLinesBack)
{
    Store(Line("1000", "3000", 700));
    StoreThreeLineMultiple(7);
    Store(Line("1000", "3000", 800, 2000));
    const auto before = Books();

    // The user starts modifying the multiple entry: its lines are kept once.
    road.SetNumeroMultiEnCours(7);
    road.SetStateMulti(1, 1, 1);
    road.SaveMultipleLines(2);
    // Saving from a second line of the same entry adds nothing: the three lines are kept once.
    road.SaveMultipleLines(1);
    ASSERT_EQ(road.GetSavedMultipleLines().size(), 3u);
    ASSERT_EQ(road.ComputeSoldeMultiple(1), 0);
    EXPECT_EQ(road.GetSoldeMultiple(), 0);

    // A line goes, another changes its amount: the entry is unbalanced now.
    ASSERT_EQ(road.SupprimeEcritureSelection(2), 0);
    Ecriture changed = *At(1);
    changed.amount = 2500;
    int position = 1;
    ASSERT_EQ(road.ModifieEcritureSelection(&position, changed), 0);
    ASSERT_EQ(road.ComputeSoldeMultiple(1), 0);
    // The balance is written as the credit left on the entry minus the changed debit amount.
    EXPECT_EQ(road.GetSoldeMultiple(), 1500 - 2500);
    EXPECT_NE(Books(), before);

    // 1 means the saved lines went back; calling again returns 0 since nothing remains saved.
    EXPECT_EQ(road.CancelMultipleEdit(), 1);
    road.SetStateMulti(0, 1, 0);
    EXPECT_EQ(Books(), before);
    EXPECT_FALSE(road.HasSavedMultipleLines());
    // The line count is refreshed after the lines are restored.
    EXPECT_EQ(doc.Etat().lignes, 5);
    EXPECT_EQ(road.CancelMultipleEdit(), 0);
}

// A saved line that can no longer go back (its account's total would leave the range of amounts) is
// reported, never counted as put back.
TEST_F(ChangeTest, CancelReportsASavedLineThatCannotGoBack)
{
    StoreThreeLineMultiple(7);
    road.SetNumeroMultiEnCours(7);
    road.SetStateMulti(1, 1, 1);
    road.SaveMultipleLines(0);
    ASSERT_EQ(road.GetSavedMultipleLines().size(), 3u);
    ASSERT_EQ(road.SupprimeEcritureSelection(0), 0);  // the 1000.00 on 4000 goes
    Store(Line("4000", "3000", kMontantMax - 500));   // 4000 now holds all but 5.00 of the range

    EXPECT_EQ(road.CancelMultipleEdit(), engine::ERR_MONTANT_INCORRECT);
    EXPECT_FALSE(road.HasSavedMultipleLines());
}

TEST_F(ChangeTest, CancellingANewMultipleEntryRemovesOnlyItsLines)
{
    Store(Line("1000", "3000", 700));
    StoreThreeLineMultiple(4);
    Store(Line("1000", "3000", 800));
    road.SetNumeroMultiEnCours(4);
    road.SetStateMulti(1, 1, 0);
    // A new entry has no saved lines, so cancel returns 0 and removal is left to
    // SupprimeMultipleEnCours.
    EXPECT_EQ(road.CancelMultipleEdit(), 0);   // nothing saved: the caller removes the lines
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(road.SupprimeMultipleEnCours(), 0);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(At(0)->amount, 700);
    EXPECT_EQ(At(1)->amount, 800);
    EXPECT_EQ(Account("4000")->debit, 0);
    EXPECT_EQ(Account("1020")->credit, 0);
}

struct RefusedCase {
    const char* name;
    int index;
    std::vector<Ecriture> lines;
    int error;
};

TEST_F(ChangeTest, RefusedModificationLeavesTheBooksAsTheyWere)
{
    Store(Line("1000", "3000", 700));
    Ecriture base = Line("4000", "1020", 1000);
    base.vatLink = 3;
    Ecriture vat = Line("4200", "1020", 80);
    vat.vatLink = 3;
    vat.flags |= kEcrDerniereLigne;
    Store(base);
    Store(vat);
    Store(Line("1000", "3000", 900, 3000));
    const RefusedCase cases[] = {
        {"single line, blocked account", 0, {Line("1090", "3000", 700)}, engine::ERR_DEBIT_BLOQUE},
        {"run, second new line refused", 1, {Line("4000", "1020", 2000), Line("4200", "1090", 160)},
         engine::ERR_CREDIT_BLOQUE},
        {"run, new date and unknown account", 2, {Line("4000", "1020", 1000, 500), Line("4200", "9999", 80, 500)},
         engine::ERR_CREDIT_INEXISTANT},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The snapshot is taken per case, so each refusal is judged on its own.
        const auto before = Books();
        int index = c.index;
        bool dateChanged = false;
        EXPECT_EQ(road.ModifieEcritureSaisie(&index, c.lines, &dateChanged), c.error);
        EXPECT_EQ(Books(), before);
    }
}

TEST_F(ChangeTest, ModifiedRunKeepsItsSerialsAndMovesTotals)
{
    Ecriture base = Line("4000", "1020", 1000);
    base.vatLink = 3;
    Ecriture vat = Line("4200", "1020", 80);
    vat.vatLink = 3;
    Store(base);
    Store(vat);
    const std::int32_t serials[] = {At(0)->serial, At(1)->serial};
    int index = 1;
    bool dateChanged = true;
    std::vector<Ecriture> lines = {Line("4000", "1000", 2000), Line("4200", "1000", 160)};
    lines[0].vatLink = lines[1].vatLink = 3;
    ASSERT_EQ(road.ModifieEcritureSaisie(&index, lines, &dateChanged), 0);
    EXPECT_FALSE(dateChanged);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(At(0)->serial, serials[0]);
    EXPECT_EQ(At(1)->serial, serials[1]);
    // The whole run moved from 1020 to 1000: 2000 + 160 = 2160.
    EXPECT_EQ(Account("1020")->credit, 0);
    EXPECT_EQ(Account("1000")->credit, 2160);
    EXPECT_EQ(Account("4000")->debit, 2000);
}

TEST_F(ChangeTest, RangeRemovalSkipsBlockedLinesButASingleLineAlwaysGoes)
{
    Store(Line("1000", "3000", 100));
    Ecriture blocked = Line("1000", "3000", 200);
    blocked.flags |= kEcrBloquee;
    Store(blocked);
    Store(Line("1000", "3000", 300));
    // The blocked 200 line survives the range removal; a range of one line then removes it.
    EXPECT_EQ(road.SupprimeEcrituresSelection(0, 2, -1), 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->amount, 200);
    EXPECT_EQ(road.SupprimeEcrituresSelection(0, 0, -1), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Account("1000")->debit, 0);
    EXPECT_TRUE(doc.IsModified());
    // Removal marks the document changed and stamps the change time.
    EXPECT_NE(road.GetDerniereModification(), 0);
}

TEST_F(ChangeTest, DuplicatedMultipleEntryFollowsTheSourceWithNewNumbers)
{
    StoreThreeLineMultiple(2);
    At(0)->flags |= kEcrBloquee;
    Store(Line("1000", "3000", 100, 5000));
    road.IncNumeroMulti();
    road.IncNumeroMulti();
    road.SetPieceAutoValeur(40, 1);
    int first = -1, last = -1;
    ASSERT_EQ(road.DupliqueMultiple(1, &first, &last), 0);
    // The copies are inserted right after the source at 3 to 5, pushing the later line to 6.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);
    ASSERT_EQ(Count(), 7);
    for (int i = 3; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(i)->multiple, 3);
        // The copy drops the blocked flag, takes the next multiple number and piece 40 from the
        // counter, and the counter then stands at 41.
        EXPECT_FALSE(At(i)->IsBloquee());
        EXPECT_STREQ(At(i)->piece, "40");
        EXPECT_NE(At(i)->serial, At(i - 3)->serial);
        EXPECT_EQ(At(i)->amount, At(i - 3)->amount);
    }
    EXPECT_EQ(At(6)->amount, 100);
    EXPECT_EQ(road.GetPieceAutoValeur(), 41u);
    // The credit on 1020 doubles to 3000 with the copy.
    EXPECT_EQ(Account("1020")->credit, 3000);
    // Not in a multiple entry: nothing happens.
    EXPECT_EQ(road.DupliqueMultiple(6, &first, &last), 0);
    EXPECT_EQ(Count(), 7);
}

TEST_F(ChangeTest, DuplicateIsRefusedWholeWhenOneLineIsRefused)
{
    StoreThreeLineMultiple(2);
    const auto before = Books();
    Account("4200")->flags |= kCompteBloque;
    int first = -1, last = -1;
    // One line on the blocked 4200 refuses the whole copy.
    EXPECT_EQ(road.DupliqueMultiple(0, &first, &last), engine::ERR_DEBIT_BLOQUE);
    Account("4200")->flags &= ~kCompteBloque;
    EXPECT_EQ(Books(), before);
}

TEST_F(ChangeTest, TransferCopiesOrMovesAMultipleEntry)
{
    StoreThreeLineMultiple(2);
    for (int i = 0; i < 3; ++i)
        At(i)->SetLibelle("Loyer @");
    road.SetPieceAutoValeur(10, 1);

    ASSERT_EQ(road.TransfereEcritures(0, 2, 5, true, 4000, "10", "mars", false), 0);
    ASSERT_EQ(Count(), 6);
    for (int i = 3; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(i)->journal, 5);
        EXPECT_EQ(At(i)->date, 4000);
        // The "@" in each copied text is replaced by the given text "mars", while the originals
        // keep "Loyer @".
        EXPECT_STREQ(At(i)->text, "Loyer mars");
        EXPECT_STREQ(At(i)->piece, "10");
        EXPECT_EQ(At(i)->multiple, 1);
        EXPECT_STREQ(At(i - 3)->text, "Loyer @");
    }
    // The copy took piece 10 from the counter, which moved on to 11.
    EXPECT_EQ(road.GetPieceAutoValeur(), 11u);
    EXPECT_EQ(Account("1020")->credit, 3000);

    // Moving the copy to the pre-entered journal keeps its date and text and takes it off the totals.
    const std::int32_t serial = At(3)->serial;
    ASSERT_EQ(road.TransfereEcritures(3, 5, kJournalPresaisie, false, 9000, "", "x", true), 0);
    ASSERT_EQ(Count(), 6);
    EXPECT_EQ(At(3)->journal, kJournalPresaisie);
    EXPECT_EQ(At(3)->date, 4000);
    EXPECT_STREQ(At(3)->text, "Loyer mars");
    EXPECT_EQ(At(3)->serial, serial);
    // Taken off the totals, the moved copy leaves only the source's 1500 on 1020.
    EXPECT_EQ(Account("1020")->credit, 1500);
}

TEST_F(ChangeTest, VatClosingRunGoesWholeFromAnyLineInsideIt)
{
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        // Each start position begins from an empty set of entries.
        road.EffaceEcritures(true);
        Store(Line("1000", "3000", 1));
        for (int i = 0; i < 3; ++i) {
            Ecriture closing = Line("3000", "1020", 10);
            closing.flags |= kEcrClotureTVA;
            Store(closing);
        }
        Store(Line("1000", "3000", 2));
        // Starting at any of the three closing lines removes the whole run and only that run.
        EXPECT_EQ(road.SupprimeBlocClotureTVA(1 + start), 0);
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(At(0)->amount, 1);
        EXPECT_EQ(At(1)->amount, 2);
    }
}

TEST_F(ChangeTest, CollectingAndDeletingUpToADateSparesWhatMustStay)
{
    Ecriture blocked = Line("1000", "3000", 100, 500);
    blocked.flags |= kEcrBloquee;
    blocked.attachmentSet = 4;
    Store(blocked);
    Ecriture invoice = Line("1000", "3000", 200, 600);
    invoice.flags |= kEcrFacturation | 0x400000;
    Store(invoice);
    Store(Line("1000", "3000", 300, 700));
    Ecriture later = Line("1000", "3000", 400, 900);
    later.journal = kJournalPresaisie;
    Store(later);

    std::vector<Ecriture*> lines;
    ASSERT_EQ(road.CollecteSupprimables(0, 2, lines), 0);
    // The blocked line and the invoicing line are spared from the range, leaving only the 300
    // line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->amount, 300);
    lines.clear();
    ASSERT_EQ(road.CollecteSupprimables(0, 0, lines), 0);
    EXPECT_EQ(lines.size(), 1u);

    std::vector<std::uint32_t> attachments;
    road.SupprimeJusquA(List(), 400, attachments);
    EXPECT_EQ(Count(), 4);
    // A date of 400 precedes every line; 650 removes the lines dated 500 and 600, collecting
    // attachment set 4 from the blocked one.
    road.SupprimeJusquA(List(), 650, attachments);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(attachments, std::vector<std::uint32_t>{4});
    EXPECT_EQ(Account("1000")->debit, 300);

    // Clearing without the flag keeps the pre-entered line; with it, even the engine's count drops
    // to 0.
    road.EffaceEcritures(false);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->journal, kJournalPresaisie);
    road.EffaceEcritures(true);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(doc.GetVizadu()->ecritures.count, 0);
}

using TransformTest = EntryRoadTest;

TEST_F(TransformTest, PlainEntryBecomesTwoLinesAndComesBack)
{
    Ecriture plain = Line("4000", "1020", 1250);
    plain.SetLibelle("Loyer");
    plain.attachmentSet = 9;
    Store(plain);
    const auto before = Books();
    int first = -1, last = -1;
    // The dry run returns 1 and changes nothing; the real call then splits the entry.
    EXPECT_EQ(road.TransformToMultiple(0, &first, &last, true), 1);
    ASSERT_EQ(road.TransformToMultiple(0, &first, &last, false), 1);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(At(0)->IsDebitMultiple());
    EXPECT_STREQ(At(0)->creditAccount, "1020");
    // The attachment stays on the first line only.
    EXPECT_EQ(At(0)->attachmentSet, 9u);
    EXPECT_STREQ(At(1)->debitAccount, "4000");
    EXPECT_EQ(static_cast<unsigned char>(At(1)->creditAccount[0]), kCompteMultiple);
    EXPECT_EQ(At(1)->attachmentSet, 0u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(At(i)->multiple, 1);
        EXPECT_EQ(At(i)->amount, 1250);
        EXPECT_STREQ(At(i)->text, "Loyer");
    }
    EXPECT_EQ(Account("4000")->debit, 1250);
    EXPECT_EQ(Account("1020")->credit, 1250);

    At(1)->SetLibelle("Loyer mars");
    int differ = 0;
    std::vector<std::string> texts;
    ASSERT_EQ(road.TransformToNormal(1, &first, &last, true, &differ, &texts, nullptr), 1);
    // The dry run reports that the texts differ and lists both, so the caller can choose; the real
    // call with "Loyer" restores the original books.
    EXPECT_EQ(differ, 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"Loyer", "Loyer mars"}));
    ASSERT_EQ(road.TransformToNormal(1, &first, &last, false, &differ, nullptr, "Loyer"), 1);
    EXPECT_EQ(Books(), before);
}

TEST_F(TransformTest, RefusedTransformationsChangeNothing)
{
    Store(MultiLine(3, nullptr, "4000", 100));
    Store(MultiLine(3, "4000", nullptr, 100));
    Ecriture invoice = Line("1000", "3000", 100);
    invoice.flags |= kEcrFacturation;
    Store(invoice);
    Store(Line("1000", "4200", 100));
    const auto before = Books();
    int first = -1, last = -1, differ = 0;
    // Same account on both lines; an entry of the invoicing program; a multiple entry.
    EXPECT_EQ(road.TransformToNormal(0, &first, &last, true, &differ, nullptr, nullptr), 0);
    EXPECT_EQ(road.TransformToMultiple(2, &first, &last, true), 0);
    EXPECT_EQ(road.TransformToMultiple(0, &first, &last, false), 0);
    // The new lines would post on an account blocked since: the entry stays as it was.
    Account("4200")->flags |= kCompteBloque;
    EXPECT_EQ(road.TransformToMultiple(3, &first, &last, false), 0);
    Account("4200")->flags &= ~kCompteBloque;
    EXPECT_EQ(Books(), before);
}

TEST_F(TransformTest, MultipleEntryThatIsOneVatRunIsDetachedAndLinkedAgain)
{
    Ecriture lines[] = {MultiLine(5, "4000", nullptr, 1000), MultiLine(5, "4200", nullptr, 80),
                        MultiLine(5, nullptr, "1020", 1080, true)};
    for (Ecriture& e : lines) {
        e.vatLink = 8;
        e.vatCode = 2;
        Store(e);
    }
    At(2)->SetDerniereLigne(true);
    int first = -1, last = -1, differ = 0;
    // Turning the VAT run into a multiple entry clears the VAT link, the VAT code and the
    // last-line mark from the counterpart line; going back restores them.
    ASSERT_EQ(road.TransformToMultiple(1, &first, &last, false), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(At(2)->vatLink, 0);
    EXPECT_EQ(At(2)->vatCode, 0);
    EXPECT_FALSE(At(2)->IsDerniereLigne());
    ASSERT_EQ(road.TransformToNormal(2, &first, &last, false, &differ, nullptr, nullptr), 1);
    EXPECT_EQ(At(2)->vatLink, 8);
    EXPECT_EQ(At(2)->vatCode, 2);
    EXPECT_TRUE(At(2)->IsDerniereLigne());
}

}  // namespace
}  // namespace entrytest
