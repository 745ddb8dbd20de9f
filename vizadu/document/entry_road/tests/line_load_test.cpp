/*
 * Covers the entry road's work on single lines and multiple entries. It loads a stored line into
 * the typing line and works out its VAT side and editing text. It also marks, counts, duplicates
 * and balances multiple entries, and joins two lines into a normal one. The marker tool is driven
 * from a statement and from the chart. The per-control completion lists are checked as well. Each
 * test stores lines through the fixture and then checks the list, the books or the road's typing
 * state.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/entry_road/marker_tool.h"

namespace entrytest {
namespace {

using LineLoadTest = EntryRoadTest;

TEST_F(LineLoadTest, VatRunThatIsAWholeMultipleEntryLoadsAsOneTypedEntry)
{
    // Net line and total line of multiple entry 7 share one VAT link. This makes them a single VAT
    // run.
    Ecriture net = MultiLine(7, "4000", nullptr, 1000);
    Ecriture total = MultiLine(7, nullptr, "1020", 1080, true);
    for (Ecriture* e : {&net, &total}) {
        e->vatLink = 5;
        e->vatType = 2;
        e->vatCode = 3;
        e->costCentre = 0;
    }
    // Marks the total as the run's last line, so loading stops there.
    total.flags |= kEcrDerniereLigne;
    net.SetCommentaire("Loyer mars");
    // A plain line goes first so that the run sits at indices 1 and 2.
    Store(Line("1000", "3000", 100));
    Store(net);
    Store(total);

    int first = -1, last = -1, whole = 0;
    Montant amounts[3] = {};
    // Loading index 2 finds the whole run, 1 to 2, and flags it as a whole multiple entry. The
    // amounts are the net of 1000 and the total of 1080, twice.
    ASSERT_EQ(road.ChargeLigneSaisie(2, &first, &last, &whole, false, amounts), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(amounts[0], 1000);
    EXPECT_EQ(amounts[1], 1080);
    EXPECT_EQ(amounts[2], 1080);
    const LigneSaisie& s = road.Saisie();
    // The typed entry takes the counterpart account from the total line and its text from the net
    // line's comment.
    EXPECT_STREQ(s.ecriture.creditAccount, "1020");
    EXPECT_STREQ(s.ecriture.text, "Loyer mars");
    EXPECT_EQ(s.tva.compteSuite, "1020");
    EXPECT_EQ(s.tva.totalSuite, 1080);
    EXPECT_EQ(s.tva.codeTVA, 3);
    EXPECT_EQ(road.IsModifyingLine(), 1);

    // A new line clears the modification and the bounds.
    ASSERT_EQ(road.ChargeLigneSaisie(-1, &first, &last, &whole, false, amounts), 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(road.IsModifyingLine(), 0);
    EXPECT_EQ(road.Saisie().ecriture.quantity, kQuantiteAucune);
    EXPECT_EQ(road.Saisie().coteTVA, -1);
}

struct SideCase {
    const char* name;
    const char* debit;
    const char* credit;
    int side;
};

// The side is 0 for debit and 1 for credit. It is worked out from the account categories of the
// two sides.
TEST_F(LineLoadTest, PlainLineTakesItsVatSideFromItsAccounts)
{
    const SideCase cases[] = {
        {"expense against bank", "4000", "1020", 0},
        {"bank against revenue", "1000", "3000", 1},
        {"expense against revenue", "4000", "3000", 1},
        {"two balance-sheet accounts", "1000", "1020", 0},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int at = Store(Line(c.debit, c.credit, 100));
        int first = -1, last = -1;
        ASSERT_EQ(road.ChargeLigneSaisie(at, &first, &last, nullptr, false, nullptr), 0);
        EXPECT_EQ(road.Saisie().coteTVA, c.side);
        EXPECT_EQ(first, at);
    }
    // Giving the credit account a VAT code moves the side to credit, even between two
    // balance-sheet accounts.
    Account("1020")->vatCode = 2;
    const int at = Store(Line("1000", "1020", 100));
    ASSERT_EQ(road.ChargeLigneSaisie(at, nullptr, nullptr, nullptr, false, nullptr), 0);
    EXPECT_EQ(road.Saisie().coteTVA, 1);

    // Keeping the context keeps what the lines of one entry share and nothing else.
    Ecriture line = MultiLine(4, "4000", nullptr, 700);
    line.SetPiece("R-9");
    const int multi = Store(line);
    // With the context kept, the piece and the multiple number stay, and the credit side keeps the
    // placeholder. The amount and the debit account are cleared for the next line.
    ASSERT_EQ(road.ChargeLigneSaisie(multi, nullptr, nullptr, nullptr, true, nullptr), 0);
    const Ecriture& kept = road.Saisie().ecriture;
    EXPECT_STREQ(kept.piece, "R-9");
    EXPECT_EQ(kept.multiple, 4);
    EXPECT_EQ(kept.amount, 0);
    EXPECT_EQ(kept.debitAccount[0], 0);
    EXPECT_EQ(static_cast<unsigned char>(kept.creditAccount[0]), kCompteMultiple);
    // The imputation period is that of the date under the periods of now, not the one stored.
    doc.Fichier().nbPeriodes = 2;
    doc.PeriodesImputation()[0].start = line.date - 10;
    doc.PeriodesImputation()[1].start = line.date + 10;
    ASSERT_EQ(road.ChargeLigneSaisie(multi, nullptr, nullptr, nullptr, true, nullptr), 0);
    EXPECT_EQ(road.Saisie().ecriture.period, doc.GetPeriodeOfDate(line.date));
    EXPECT_EQ(road.Saisie().ecriture.period, 1);
    // Sets the period count back so that later loads ignore the periods set up here.
    doc.Fichier().nbPeriodes = 0;
    // An unreadable line changes nothing.
    EXPECT_EQ(road.ChargeLigneSaisie(99, nullptr, nullptr, nullptr, false, nullptr), 0);
    EXPECT_STREQ(road.Saisie().ecriture.piece, "R-9");
}

struct EditTextCase {
    const char* name;
    int kind;
    bool readOnly;
    bool enabled;
    int modifying;
    int multiState;
    const char* expected;
};

TEST_F(LineLoadTest, EditingStateTextNamesWhatTheEntryLineEdits)
{
    // Kinds 0, 1 and 18 each have their own wording. Read-only documents and disabled editing
    // leave the caller's text untouched. In every other case the text is overwritten, even with an
    // empty string.
    const EditTextCase cases[] = {
        {"read-only keeps the text", 0, true, true, 1, 0, "avant"},
        {"editing not switched on", 0, false, false, 1, 0, "avant"},
        {"line modified", 0, false, true, 1, 0, "<Ecriture en cours de modification>"},
        {"multiple entry typed", 0, false, true, 0, 1, "   <Ecriture multiple en cours d'\xE9" "dition>"},
        {"nothing edited", 0, false, true, 0, 0, ""},
        {"account modified", 1, false, true, 1, 0, "<Compte en cours de modification>"},
        {"budget line modified", 18, false, true, 1, 0, "<Ligne de budget en cours de modification>"},
        {"other presentation", 5, false, true, 1, 0, ""},
    };
    for (const EditTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetPresentationKind(c.kind);
        doc.Etat().readOnly = c.readOnly;
        road.Saisie().editionActive = c.enabled;
        road.SetModifyingLine(c.modifying);
        road.SetStateMulti(c.multiState, 1, 0);
        std::string text = "avant";
        road.GetEditingStateText(text);
        EXPECT_EQ(text, c.expected);
    }
    doc.SetPresentationKind(1);
    // A hook forbidding operation 1 empties the text for the accounts presentation.
    road.Hooks().operationInterdite = [](int operation) { return operation == 1; };
    std::string text = "avant";
    road.GetEditingStateText(text);
    EXPECT_EQ(text, "");
}

TEST_F(LineLoadTest, WorkBitMarksTheMultipleEntriesWhoseTotalIsComputed)
{
    // Covers a plain line, a multiple entry with a counterpart, one without, and a multiple entry
    // that is a single VAT-linked run.
    Store(Line("1000", "3000", 100));                    // 0 plain
    StoreThreeLineMultiple(6);                           // 1..3 with a counterpart
    Store(MultiLine(8, "4000", nullptr, 100));           // 4..5 without a counterpart
    Store(MultiLine(8, nullptr, "1020", 100));
    Ecriture a = MultiLine(9, "4000", nullptr, 100);     // 6..7 one VAT-linked run
    Ecriture b = MultiLine(9, nullptr, "1020", 100);
    a.vatLink = b.vatLink = 12;
    b.flags |= kEcrDerniereLigne;
    Store(a);
    Store(b);
    // The bit is set on the plain line beforehand to show that the call clears it on lines it does
    // not mark.
    At(0)->flags |= kEcrTravail2;
    road.MarqueMultiplesLien(List());
    std::vector<bool> marked;
    for (int i = 0; i < Count(); ++i)
        marked.push_back((At(i)->flags & kEcrTravail2) != 0);
    // Only the entry with a counterpart and the VAT run are marked. Multiple 8 has neither.
    EXPECT_EQ(marked, (std::vector<bool>{false, true, true, true, false, false, true, true}));
}

TEST_F(LineLoadTest, MonthlyRateEntriesCountedAsLockedOrBlocked)
{
    // The freeze date is 200 with freezing on, so the line dated 150 is locked.
    doc.Options().dateMin = 100;
    doc.SetDateGel(200);
    doc.SetPeriodeGelee(1);
    Store(Line("1000", "3000", 100, 150));   // locked
    Store(Line("1000", "3000", 100, 300));   // blocked
    Store(Line("1000", "3000", 100, 300));   // free
    Store(Line("1000", "3000", 999, 150));   // does not need the monthly rate
    At(1)->flags |= kEcrBloquee;
    int blocked = -1, locked = -1;
    // The predicate chooses which lines need the monthly rate. The 999 line is frozen but is
    // filtered out, so the lock count stays at 1.
    road.CompteBloqueesCoursMensuel(List(), [](const Ecriture& e) { return e.amount == 100; }, &blocked, &locked);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(blocked, 1);
}

TEST_F(LineLoadTest, DuplicateCopiesTheCostCentreThatGoesWithEachEntry)
{
    // Makes a cost centre in the document list and returns its id. With `twin` set, the centre has
    // `manuel` 1.
    auto add = [this](const char* code, bool twin) {
        auto centre = std::make_unique<CCentreCharge>();
        centre->SetName(code);
        centre->manuel = twin ? 1 : 0;
        EXPECT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
        return centre.release()->GetId();
    };
    const std::uint16_t twin = add("CH1", true);
    const std::uint16_t plain = add("CH2", false);
    vedrin_analytique_libre_fixe(doc.GetVizadu(), 1);
    doc.SetAnalytique(true);
    Ecriture a = MultiLine(3, "4000", nullptr, 100);
    Ecriture b = MultiLine(3, "4200", nullptr, 100);
    a.costCentre = twin;
    b.costCentre = plain;
    Store(a);
    Store(b);
    Store(MultiLine(3, nullptr, "1020", 200, true));
    const std::size_t centres = doc.Listes().centres.GetCount();
    int first = -1, last = -1;
    ASSERT_EQ(road.DupliqueMultiple(0, &first, &last), 0);
    ASSERT_EQ(last - first, 2);
    EXPECT_EQ(doc.Listes().centres.GetCount(), centres + 1);
    EXPECT_NE(At(first)->costCentre, twin);
    EXPECT_EQ(doc.Listes().centres.GetById(At(first)->costCentre)->GetName(), "CH1");
    EXPECT_EQ(At(first + 1)->costCentre, plain);

    // With analytics off, copies carry no cost centre and no centre is created.
    doc.SetAnalytique(false);
    ASSERT_EQ(road.DupliqueMultiple(0, &first, &last), 0);
    EXPECT_EQ(At(first)->costCentre, 0);
    EXPECT_EQ(doc.Listes().centres.GetCount(), centres + 1);
}

TEST_F(LineLoadTest, CounterpartInACurrencyAlsoTakesTheCurrencySum)
{
    // The counterpart account is in a currency, so balancing also sums currency amounts.
    Account("1020")->currency = 1;
    Ecriture withAmount = MultiLine(2, "4000", nullptr, 1000);
    withAmount.currencyAmount = 900;
    Store(withAmount);
    Store(MultiLine(2, "4200", nullptr, 500));      // converted at the counterpart's rate
    Ecriture total = MultiLine(2, nullptr, "1020", 1, true);
    total.rate = 2000000;                           // 2 base units per currency unit
    const int at = Store(total);
    // The base amount is 1000 + 500 = 1500. The currency sum is 900, the line's own currency
    // amount, plus 500 / 2 = 250 for the line that has none, giving 1150.
    ASSERT_EQ(road.EquilibreMultiple(at), 1);
    EXPECT_EQ(At(at)->amount, 1500);
    EXPECT_EQ(At(at)->currencyAmount, 1150);

    // Once the account has no currency, the currency sum is reset to 0.
    Account("1020")->currency = 0;
    ASSERT_EQ(road.EquilibreMultiple(at), 1);
    EXPECT_EQ(At(at)->currencyAmount, 0);
}

TEST_F(LineLoadTest, JoiningTwoLinesThatBothCarryAnAttachmentIsRefused)
{
    Ecriture a = MultiLine(5, "4000", nullptr, 100);
    Ecriture b = MultiLine(5, nullptr, "1020", 100, true);
    a.attachmentSet = 3;
    b.attachmentSet = 4;
    Store(a);
    Store(b);
    const auto before = Books();
    int first = -1, last = -1, differ = 0, refusal = 0;
    // Both lines carry an attachment. The join returns 0, reports the refusal and leaves the books
    // unchanged.
    EXPECT_EQ(road.TransformToNormal(0, &first, &last, false, &differ, nullptr, nullptr, &refusal), 0);
    EXPECT_EQ(refusal, engine::ERR_DEUX_PIECES_JOINTES);
    EXPECT_EQ(Books(), before);
    At(1)->attachmentSet = 0;
    refusal = 0;
    // With only one attachment left, the join succeeds and keeps attachment 3 on the resulting
    // line.
    EXPECT_EQ(road.TransformToNormal(0, &first, &last, false, &differ, nullptr, nullptr, &refusal), 1);
    EXPECT_EQ(refusal, 0);
    EXPECT_EQ(At(0)->attachmentSet, 3u);
}

TEST_F(LineLoadTest, StatementClicksMarkTheJournalOriginals)
{
    for (int i = 0; i < 4; ++i)
        Store(Line("1000", "3000", 100 * (i + 1)));
    At(2)->SetGroupe("G1");
    At(3)->SetGroupe("G1");
    // The statement shows copies of the journal's entries.
    std::vector<Ecriture> copies(4);
    PtrList* statement = nullptr;
    ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &statement), 0);
    for (int i = 0; i < 4; ++i) {
        copies[i].Assign(*At(i));
        // `copiedFrom` leads each statement copy back to its journal entry. The marks are set on
        // that journal entry.
        copies[i].copiedFrom = At(i);
        vedrin_liste_ajoute(doc.GetVizadu(), statement, &copies[i]);
    }
    road.SetExtrait(statement, "1000");
    doc.SetPresentationKind(3);
    CMarkerTool tool{doc, road};

    tool.ToggleMarkExtrait(&copies[0], false, false);
    tool.ToggleMarkExtrait(&copies[2], true, false);   // range from the last toggled line
    std::vector<bool> marks;
    for (int i = 0; i < 4; ++i)
        marks.push_back(At(i)->IsMarquee());
    EXPECT_EQ(marks, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(road.GetMarkedCount(), 3);
    EXPECT_EQ(road.GetMarkedDebit(), 600);

    tool.ToggleMarkExtrait(&copies[3], false, true);   // the whole group toggles
    EXPECT_FALSE(At(2)->IsMarquee());
    EXPECT_TRUE(At(3)->IsMarquee());
    EXPECT_EQ(road.GetMarkedDebit(), 700);
    // The road lets go of the statement before the list holding the copies is freed.
    road.SetExtrait(nullptr, "");
    FreeEcritureList(&statement);
}

TEST_F(LineLoadTest, ChartAndMixedClicksToggleAccounts)
{
    doc.SetPresentationKind(1);
    PtrList* shown = doc.Selection();
    // The selection is cleared while the chart clicks run. It is restored before any entry is
    // stored.
    doc.Selection() = nullptr;
    CMarkerTool tool{doc, road};
    int index = -1;
    Compte* bank = nullptr;
    ASSERT_EQ(vedrin_compte_cherche("1020", &bank, doc.GetVizadu(), &index), 0);
    // Toggling the same chart index twice returns the account to unmarked.
    tool.ToggleMarkCompte(index);
    EXPECT_TRUE(bank->IsMarque());
    tool.ToggleMarkCompte(index);
    EXPECT_FALSE(bank->IsMarque());
    doc.Selection() = shown;

    Compte empty{};
    const int at = Store(Line("1000", "3000", 100));
    // One mixed line holds an account only, one an account made empty with `{}`, and one an entry
    // only. The empty account stays unmarked.
    const std::vector<LigneMixte> lines = {{bank, nullptr}, {&empty, nullptr}, {nullptr, At(at)}};
    for (int i = 0; i < 3; ++i)
        tool.ToggleMarkLigne(lines, i);
    EXPECT_TRUE(bank->IsMarque());
    EXPECT_FALSE(empty.IsMarque());
    EXPECT_TRUE(At(at)->IsMarquee());
}

TEST_F(LineLoadTest, CostCentreProposalsAndTheListOfEachControl)
{
    auto centre = std::make_unique<CCentreCharge>();
    centre->SetName("CH1");
    centre->SetLibelle("Atelier");
    ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
    centre.release();
    CEntryCompletion& completion = road.Completion();
    completion.BuildCentreCompletion();
    completion.BuildCompteCompletion(6);
    // A centre is shown as its name, three blanks, then its label.
    EXPECT_EQ(completion.Centres(), std::vector<std::string>{"CH1   Atelier"});
    struct ListCase {
        int kind;
        int control;
        const std::vector<std::string>* list;
    };
    // Each row pairs a presentation kind and a control id with the list expected back. In the
    // journal, unknown control 777 falls back to the centres. The same id can mean different lists
    // in kinds 0, 3 and 1.
    const ListCase cases[] = {
        {0, 102, &completion.Comptes()},   {0, 105, &completion.Textes()},  {0, 129, &completion.Centres()},
        {0, 132, &completion.Groupes()},   {0, 133, &completion.References()}, {0, 777, &completion.Centres()},
        {3, 103, &completion.Groupes()},   {3, 104, &completion.References()}, {3, 102, &completion.Centres()},
        {1, 102, &completion.Centres()},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.control));
        doc.SetPresentationKind(c.kind);
        EXPECT_EQ(&completion.GetCompletionList(c.control), c.list);
    }
}

}  // namespace
}  // namespace entrytest
