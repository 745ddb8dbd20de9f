// Enter in the entry line: the typed entry stored, errors shown once with the field to focus, refused
// stores leaving the document unchanged, and the multiple entry from its first line to its balance.
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/budget_presentations.h"
#include "vizadu/presentations/entry/line_store.h"
#include "platform/rc/module.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/res/resource.h"

namespace entrytest {
namespace {

using namespace entryline;
using EntryCommit = EntryDoc;

TEST_F(EntryCommit, TypedEntryIsStoredAndTheLineEmpties)
{
    doc.EntryRoad().SetPieceAutoValeur(17, 1);
    Type("15.03.24", "1000", "3000", "Vente comptant", "1'250.00");
    fields.texts[104] = "17";
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->date, 45365);
    EXPECT_STREQ(At(0)->debitAccount, "1000");
    EXPECT_STREQ(At(0)->creditAccount, "3000");
    EXPECT_STREQ(At(0)->text, "Vente comptant");
    EXPECT_EQ(At(0)->amount, 125000);
    EXPECT_EQ(Account("1000")->debit, 125000);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(shown.empty());
    // The line empties but keeps its date; the document number moves on.
    EXPECT_EQ(fields.texts[101], "15.03.24");
    EXPECT_EQ(fields.texts[102], "");
    EXPECT_EQ(fields.texts[105], "");
    EXPECT_EQ(fields.texts[106], "");
    EXPECT_EQ(fields.texts[104], "18");
    EXPECT_FALSE(commit.IsEntryDirty());
    // Nothing typed since: nothing to store.
    EXPECT_EQ(commit.CommitEntryLine(true), kRienAStocker);
}

TEST_F(EntryCommit, ErrorIsShownOnceAndPointsAtItsFieldWithTheValuesKept)
{
    Type("15.03.24", "1000", "1234", "Loyer", "100.00");
    int field = 0;
    EXPECT_EQ(commit.FocusFieldForError(&field), engine::ERR_CREDIT_INEXISTANT);
    EXPECT_EQ(field, 103);
    EXPECT_EQ(shown, (std::vector<int>{engine::ERR_CREDIT_INEXISTANT}));
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(fields.texts[103], "1234");
    EXPECT_EQ(fields.texts[106], "100.00");
    // A zero amount goes to the amount field.
    Type("15.03.24", "1000", "3000", "Loyer", "0.00");
    EXPECT_EQ(commit.FocusFieldForError(&field), IDS_AMOUNT_ZERO);
    EXPECT_EQ(field, 106);
}

TEST_F(EntryCommit, ImpliedCommitOfAnIncompleteLineStoresNothingAndSaysNothing)
{
    Type("", "1000", "3000", "Loyer", "100.00");
    EXPECT_EQ(commit.CommitEntryLine(false), kRienAStocker);
    Type("15.03.24", "", "", "", "100.00");
    EXPECT_EQ(commit.CommitEntryLine(false), kRienAStocker);
    EXPECT_TRUE(shown.empty());
    // Explicit, the same line is read and its fault reported.
    Type("15.03.24", "", "", "", "100.00");
    EXPECT_NE(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(Count(), 0);
}

TEST_F(EntryCommit, PlaceholderInAModifiedSimpleEntryIsRefusedAtItsField)
{
    Type("15.03.24", "1000", "3000", "Vente", "10.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    commit.EditLine(0);  // a simple entry: no multiple entry opens
    EXPECT_EQ(commit.MultiState(), kMultiAucune);
    Type("15.03.24", "1000", "...", "Vente", "10.00");
    int field = 0;
    EXPECT_EQ(commit.FocusFieldForError(&field), engine::ERR_CREDIT_INEXISTANT);
    EXPECT_EQ(field, 103);
    EXPECT_EQ(shown, (std::vector<int>{engine::ERR_CREDIT_INEXISTANT}));
    EXPECT_STREQ(At(0)->creditAccount, "3000");
    // The same line with another amount replaces the entry.
    commit.EditLine(0);
    Type("15.03.24", "1000", "3000", "Vente", "12.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->amount, 1200);
    EXPECT_EQ(Account("3000")->credit, 1200);
}

TEST_F(EntryCommit, StoreWithoutTheRightToPostChangesNothing)
{
    doc.Etat().droits &= ~0x1u;
    Type("15.03.24", "1000", "3000", "Vente", "10.00");
    EXPECT_EQ(commit.CommitEntryLine(true), kRienAStocker);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetModifEcritures(), 0);
    EXPECT_EQ(fields.texts[103], "3000");
}

// Three lines: two expenses against the placeholder, then "Dernière écriture" balances them on the bank.
TEST_F(EntryCommit, MultipleEntryRunsFromItsFirstLineToItsBalance)
{
    EXPECT_EQ(commit.MultiState(), kMultiAucune);
    Type("15.03.24", "4000", "...", "Achat", "100.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);
    EXPECT_EQ(fields.texts[103], "...");  // the next line keeps the placeholder's side
    Type("15.03.24", "4200", "...", "Port", "50.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);

    fields.texts[102] = "";
    fields.texts[103] = "";
    EXPECT_EQ(commit.LastLine(), 103);  // the bank goes on the credit side
    EXPECT_EQ(commit.MultiState(), kMultiDerniere);
    EXPECT_EQ(fields.texts[102], "...");
    EXPECT_EQ(fields.texts[106], "150.00");
    fields.texts[103] = "1020";
    fields.texts[105] = "Paiement";
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(commit.MultiState(), kMultiAucune);

    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(doc.Etat().lignes, 3);  // the view shows the three lines
    const std::int32_t number = At(0)->multiple;
    EXPECT_NE(number, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i)->multiple, number) << i;
        EXPECT_TRUE(At(i)->IsMultiple()) << i;
    }
    EXPECT_EQ(At(2)->amount, 15000);
    EXPECT_EQ(Account("4000")->debit, 10000);
    EXPECT_EQ(Account("4200")->debit, 5000);
    EXPECT_EQ(Account("1020")->credit, 15000);
    // The next entry is a simple one again.
    Type("16.03.24", "1000", "3000", "Vente", "20.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(At(3)->multiple, 0);
}

TEST_F(EntryCommit, CancelTakesAwayTheNewLinesOfTheOpenMultipleEntry)
{
    Type("15.03.24", "1000", "3000", "Vente", "10.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    Type("15.03.24", "4000", "...", "Achat", "100.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    Type("15.03.24", "4200", "...", "Port", "50.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 3);

    std::vector<std::string> asked;
    int answer = 7;
    commit.dialogs.ask = [&](const std::string& q) { asked.push_back(q); return answer; };
    EXPECT_FALSE(commit.CancelMultiple());  // "no": everything stays
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);
    EXPECT_EQ(Count(), 3);
    answer = 6;
    EXPECT_TRUE(commit.CancelMultiple());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(commit.MultiState(), kMultiAucune);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->amount, 1000);
    EXPECT_EQ(Account("4000")->debit, 0);
}

TEST_F(EntryCommit, CancelOfAModificationPutsTheSavedLinesBack)
{
    Type("15.03.24", "4000", "...", "Achat", "100.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    fields.texts[102] = "";
    ASSERT_EQ(commit.LastLine(), 103);
    fields.texts[103] = "1020";
    fields.texts[105] = "Paiement";
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(commit.MultiState(), kMultiAucune);
    ASSERT_EQ(Count(), 2);

    // The user opens the entry for modification and changes its first line's amount.
    commit.EditLine(0);
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);
    Type("15.03.24", "4000", "...", "Achat", "250.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(At(0)->amount, 25000);
    commit.dialogs.ask = [](const std::string&) { return 6; };
    ASSERT_TRUE(commit.CancelMultiple());
    EXPECT_EQ(commit.MultiState(), kMultiAucune);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(At(0)->amount, 10000);
    EXPECT_EQ(Account("4000")->debit, 10000);
    EXPECT_EQ(Account("1020")->credit, 10000);
}

// The chart's store: the fiduciary link's lock and a "no" to renumbering store nothing, say so (1),
// and leave the document as it was.
TEST_F(EntryCommit, RefusedChartStoresLeaveTheDocumentUnchanged)
{
    Store(enginetest::MakeEntry(45366, "4000", "1000", 500));  // the account is used
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();  // the shown list is the chart's now
    ASSERT_NE(doc.Selection(), nullptr);
    int line = -1;
    for (int i = 0; i < vedrin_liste_nombre(doc.Selection()); ++i)
        if (std::string(static_cast<const Compte*>(PtrListAt(doc.Selection(), i))->number) == "4000") line = i;
    ASSERT_GE(line, 0);
    doc.SetModifiedFlag(false);

    CEntryFieldParser& parser = commit.Parser();
    parser.WorkingAccount().Assign(*Account("4000"));
    parser.WorkingAccount().SetNumero("4001");
    std::vector<std::string> notices, questions;
    StoreDialogs dialogs{[&](const std::string& q) { questions.push_back(q); return 7; },
                         [&](const std::string& n) { notices.push_back(n); }};
    LigneStockee where;
    where.line = line;
    EXPECT_EQ(ValideLigne(doc, parser, where, -1, dialogs), kManquant);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_NE(Account("4000"), nullptr);
    EXPECT_FALSE(doc.IsModified());

    doc.EntryRoad().Hooks().operationInterdite = [](int operation) { return operation == CVedrinDoc::kOperationPlan; };
    where.line = line;
    EXPECT_EQ(ValideLigne(doc, parser, where, -1, dialogs), kManquant);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_FALSE(doc.IsModified());

    doc.Etat().droits &= ~0x40u;
    where.line = -1;
    EXPECT_EQ(ValideLigne(doc, parser, where, -1, dialogs), kManquant);
    EXPECT_FALSE(doc.IsModified());
}


// The chart shown, its line of the account number (-1 when absent).
int ChartLine(CVedrinDoc& doc, const char* number)
{
    for (int i = 0; i < vedrin_liste_nombre(doc.Selection()); ++i)
        if (std::string(static_cast<const Compte*>(PtrListAt(doc.Selection(), i))->number) == number) return i;
    return -1;
}

// Renumbering moves the account's entries, the blocked ones too: a password that may not unblock is
// told so and nothing changes; one that may is asked about them first, then the renumbering question.
TEST_F(EntryCommit, RenumberingAnAccountWithBlockedEntriesNeedsTheRightToUnblock)
{
    Ecriture blocked = enginetest::MakeEntry(45366, "4000", "1000", 500);
    blocked.flags |= kEcrBloquee;
    Store(blocked);
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();
    CEntryFieldParser& parser = commit.Parser();
    std::vector<std::string> notices, questions;
    std::vector<int> answers;
    StoreDialogs dialogs{[&](const std::string& q) {
                             questions.push_back(q);
                             const int answer = answers.empty() ? 7 : answers.front();
                             if (!answers.empty()) answers.erase(answers.begin());
                             return answer;
                         },
                         [&](const std::string& n) { notices.push_back(n); }};
    const auto renumber = [&] {
        parser.WorkingAccount().Assign(*Account("4000"));
        parser.WorkingAccount().SetNumero("4001");
        LigneStockee where;
        where.line = ChartLine(doc, "4000");
        return ValideLigne(doc, parser, where, -1, dialogs);
    };
    doc.SetModifiedFlag(false);

    doc.Etat().droits &= ~0x4u;
    EXPECT_EQ(renumber(), kManquant);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], rc::LoadString(kNoticeEcrituresBloquees));
    EXPECT_TRUE(questions.empty());
    EXPECT_NE(Account("4000"), nullptr);
    EXPECT_FALSE(doc.IsModified());

    doc.Etat().droits |= 0x4u;
    answers = {7};
    EXPECT_EQ(renumber(), kManquant);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], rc::LoadString(kQuestionEcrituresBloquees));
    EXPECT_NE(Account("4000"), nullptr);

    // Going on leads to the renumbering question.
    questions.clear();
    answers = {6, 7};
    EXPECT_EQ(renumber(), kManquant);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1], rc::LoadString(IDS_RENUMBER_QUESTION));
    EXPECT_NE(Account("4000"), nullptr);
    EXPECT_FALSE(doc.IsModified());
}

// Renumbering an account (the chart's commands do it; the entry line locks a used account's number)
// moves its entries and what the presentations and the budgets keep of it to the new number, with the
// account itself; a record the chart refuses moves nothing.
TEST_F(EntryCommit, RenumberingAUsedAccountTakesItsEntriesAndReferencesAlong)
{
    Store(enginetest::MakeEntry(45366, "4000", "1000", 500));
    Store(enginetest::MakeEntry(45367, "1020", "4000", 200));
    doc.ChartState().budgets.periodes[3].comptes[0]["4000"].amounts[0] = 900;
    doc.Params().compte.SetCompte("4000");
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();
    const auto renumber = [&](const char* number, std::int16_t order) {
        Compte record = *Account("4000");
        record.SetNumero(number);
        record.order = order;
        int position = ChartLine(doc, "4000");
        return RenumeroteCompte(doc, &position, record, "4000");
    };
    const auto sides = [&] {
        std::vector<std::string> out;
        PtrListWalk<Ecriture>(&doc.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
            out.push_back(std::string(e->debitAccount) + "/" + e->creditAccount);
            return true;
        });
        return out;
    };

    EXPECT_EQ(renumber("4001", 0), engine::ERR_ORDRE_INCORRECT);
    EXPECT_EQ(sides(), (std::vector<std::string>{"4000/1000", "1020/4000"}));
    EXPECT_EQ(doc.Params().compte.GetCompte(), "4000");
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4001"), nullptr);

    ASSERT_EQ(renumber("4001", 1), 0);
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4000"), nullptr);
    ASSERT_NE(CompteMapGet(doc.GetVizadu(), "4001"), nullptr);
    EXPECT_EQ(Account("4001")->debit, 500);
    EXPECT_EQ(Account("4001")->credit, 200);
    EXPECT_EQ(sides(), (std::vector<std::string>{"4001/1000", "1020/4001"}));
    EXPECT_EQ(doc.Params().compte.GetCompte(), "4001");
    EXPECT_EQ(doc.ChartState().budgets.periodes[3].comptes[0].count("4000"), 0u);
    EXPECT_EQ(doc.ChartState().budgets.periodes[3].comptes[0]["4001"].amounts[0], 900);
    EXPECT_GE(ChartLine(doc, "4001"), 0);
}

// In a file of the integrated suite its protected accounts keep their number and kind; elsewhere the
// protection means nothing.
TEST_F(EntryCommit, ProtectedAccountsOfTheSuiteKeepTheirNumberAndKind)
{
    Account("1020")->flags |= kCompteProtegeQM;
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();
    CEntryFieldParser& parser = commit.Parser();
    const StoreDialogs dialogs{[](const std::string&) { return 6; }, [](const std::string&) {}};
    const auto store = [&](const char* number, std::uint32_t addFlags) {
        parser.WorkingAccount().Assign(*Account("1020"));
        parser.WorkingAccount().SetNumero(number);
        parser.WorkingAccount().flags |= addFlags;
        LigneStockee where;
        where.line = ChartLine(doc, "1020");
        return ValideLigne(doc, parser, where, -1, dialogs);
    };
    doc.EnteteFichier().info.mode = 1;
    EXPECT_EQ(store("1021", 0), kErrNumeroProtegeQM);
    EXPECT_EQ(store("1020", kCompteBloque), kErrTypeProtegeQM);
    EXPECT_NE(Account("1020"), nullptr);
    EXPECT_EQ(store("1020", 0), kStocke);  // its title may change

    doc.EnteteFichier().info.mode = 0;
    EXPECT_EQ(store("1021", 0), kStocke);
    EXPECT_NE(Account("1021"), nullptr);
}

// A clicked line in the entry line ------------------------------------------------------------------

// A line put into the entry line shows what the journal shows; Enter with a changed amount and text
// replaces that entry (the count stays, the accounts follow), and loading it again and storing it
// untouched gives back the same entry.
TEST_F(EntryCommit, LoadedLineShowsItsFieldsAndEnterReplacesTheEntry)
{
    Store(enginetest::MakeEntry(45366, "4000", "1020", 12500, "Loyer mars"));
    Store(enginetest::MakeEntry(45370, "1000", "3000", 800, "Vente"));
    ASSERT_TRUE(commit.LoadLine(0));
    EXPECT_EQ(fields.texts[101], doc.FormatDate(45366));
    EXPECT_EQ(fields.texts[102], "4000");
    EXPECT_EQ(fields.texts[103], "1020");
    EXPECT_EQ(fields.texts[105], "Loyer mars");
    EXPECT_EQ(fields.texts[106], "125.00");
    EXPECT_EQ(fields.texts[107], "");
    EXPECT_FALSE(commit.IsEntryDirty());  // the program's writes are not typing
    EXPECT_EQ(commit.EditedLine(), 0);
    EXPECT_EQ(commit.CommitEntryLine(true), kRienAStocker);

    ASSERT_TRUE(commit.LoadLine(0));
    fields.texts[106] = "130.50";
    fields.texts[105] = "Loyer avril";
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(At(0)->amount, 13050);
    EXPECT_STREQ(At(0)->text, "Loyer avril");
    EXPECT_EQ(At(1)->amount, 800);
    EXPECT_EQ(Account("4000")->debit, 13050);
    EXPECT_EQ(Account("1020")->credit, 13050);
    EXPECT_EQ(commit.EditedLine(), -1);  // the next Enter types a new line
    EXPECT_TRUE(shown.empty());

    // Loaded and stored without a change: the same entry.
    const Ecriture before = *At(1);
    ASSERT_TRUE(commit.LoadLine(1));
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(At(1)->date, before.date);
    EXPECT_STREQ(At(1)->debitAccount, before.debitAccount);
    EXPECT_STREQ(At(1)->creditAccount, before.creditAccount);
    EXPECT_STREQ(At(1)->text, before.text);
    EXPECT_EQ(At(1)->amount, before.amount);
    EXPECT_EQ(At(1)->flags & ~kEcrStockBit, before.flags & ~kEcrStockBit);
    // No line there: nothing loads and the entry line stays for a new line.
    EXPECT_FALSE(commit.LoadLine(5));
    EXPECT_FALSE(commit.LoadLine(-1));
    EXPECT_EQ(commit.EditedLine(), -1);
}

// A line of a multiple entry opens its run: the placeholder shows on its side, its lines are kept for
// a cancel, only its own lines load while it is open and none while its balancing line is typed.
TEST_F(EntryCommit, LineOfAMultipleEntryLoadsWithItsRun)
{
    Type("15.03.24", "4000", "...", "Achat", "100.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    Type("15.03.24", "4200", "...", "Port", "50.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    fields.texts[102] = fields.texts[103] = "";
    ASSERT_EQ(commit.LastLine(), 103);
    fields.texts[103] = "1020";
    fields.texts[105] = "Paiement";
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(commit.MultiState(), kMultiAucune);
    Store(enginetest::MakeEntry(45370, "1000", "3000", 800, "Vente"));
    ASSERT_EQ(Count(), 4);

    ASSERT_TRUE(commit.LoadLine(1));
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);
    EXPECT_EQ(fields.texts[102], "4200");
    EXPECT_EQ(fields.texts[103], "...");
    EXPECT_EQ(fields.texts[106], "50.00");
    EXPECT_FALSE(commit.LoadLine(3));  // not a line of the open multiple entry
    EXPECT_EQ(commit.EditedLine(), 1);

    fields.texts[106] = "70.00";
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 4);
    EXPECT_EQ(At(1)->amount, 7000);
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);
    // Another line of the same run loads; the balancing line typed now loads none.
    ASSERT_TRUE(commit.LoadLine(0));
    EXPECT_EQ(fields.texts[102], "4000");
    ASSERT_NE(commit.LastLine(), 0);
    EXPECT_EQ(commit.MultiState(), kMultiDerniere);
    EXPECT_FALSE(commit.LoadLine(1));
    // A cancel puts the run back as it was.
    commit.dialogs.ask = [](const std::string&) { return 6; };
    ASSERT_TRUE(commit.CancelMultiple());
    ASSERT_EQ(Count(), 4);
    EXPECT_EQ(At(1)->amount, 5000);
}

// A blocked line and lines of the suite's other programs load, but Enter is refused with their
// message: the entry and the document stay as they were.
TEST_F(EntryCommit, ProtectedOrBlockedLineIsRefusedWithItsMessage)
{
    constexpr std::uint32_t kOrigineProtegee = 0x400000;
    const struct {
        std::uint32_t flags;
        int error;
    } cases[] = {
        {kEcrBloquee, engine::ERR_ECRITURE_BLOQUEE},
        {kEcrFacturation | kOrigineProtegee, engine::ERR_ORIGINE_FACTURATION},
        {kEcrSalaires | kOrigineProtegee, engine::ERR_ORIGINE_SALAIRES},
    };
    for (const auto& c : cases) {
        Ecriture e = enginetest::MakeEntry(45366, "4000", "1020", 12500, "Loyer");
        e.flags |= c.flags;
        Store(e);
    }
    doc.SetModifiedFlag(false);
    for (int line = 0; line < 3; ++line) {
        const int error = cases[line].error;
        SCOPED_TRACE(error);
        shown.clear();
        ASSERT_TRUE(commit.LoadLine(line));
        fields.texts[106] = "99.00";
        commit.SetEntryDirty();
        EXPECT_EQ(commit.CommitEntryLine(true), error);
        EXPECT_EQ(shown, (std::vector<int>{error}));
        ASSERT_EQ(Count(), 3);
        EXPECT_EQ(At(line)->amount, 12500);
        EXPECT_FALSE(doc.IsModified());
    }
}

// A chart line shows the account's columns. The number of an account with entries is locked, so its
// entries never lose their account; stored untouched, the account stays the same, and the next line
// (after a store, an emptied line or a pipette copy) takes a number again. A new number typed over an
// account without entries renumbers it.
TEST_F(EntryCommit, ChartLineLocksTheNumberOfAUsedAccountAndRenumbersAnUnusedOne)
{
    Store(enginetest::MakeEntry(45366, "4000", "1000", 500));
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();
    commit.dialogs.ask = [](const std::string&) { return 6; };
    const int line = ChartLine(doc, "4000");
    ASSERT_GE(line, 0);
    const Compte before = *Account("4000");
    ASSERT_TRUE(commit.LoadLine(line));
    EXPECT_EQ(fields.texts[101], "4000");
    EXPECT_EQ(fields.texts[102], "Achats");
    EXPECT_EQ(fields.texts[108], "1");  // the order
    EXPECT_EQ(fields.locked, (std::set<int>{101}));
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(fields.texts[101], "");  // the line is empty for the next account
    EXPECT_EQ(fields.texts[102], "");
    EXPECT_TRUE(fields.locked.empty());
    ASSERT_NE(Account("4000"), nullptr);
    EXPECT_EQ(Account("4000")->category, before.category);
    EXPECT_EQ(Account("4000")->flags, before.flags);
    EXPECT_EQ(Account("4000")->order, before.order);
    EXPECT_EQ(doc.GetCompteTitre(*Account("4000")), "Achats");

    // A title line keeps its number although the chart does not draw it; it has no entries.
    const int title = ChartLine(doc, "9000");
    ASSERT_TRUE(commit.LoadLine(title));
    EXPECT_EQ(fields.texts[101], "9000");
    EXPECT_TRUE(fields.locked.empty());

    // Emptied by the user or replaced by a pipette copy, the line of a used account leaves no lock.
    ASSERT_TRUE(commit.LoadLine(line));
    commit.ForgetEditedLine();
    EXPECT_TRUE(fields.locked.empty());
    ASSERT_TRUE(commit.LoadLine(line));
    ASSERT_TRUE(commit.CopyLine(line));
    EXPECT_TRUE(fields.locked.empty());

    ASSERT_TRUE(commit.LoadLine(ChartLine(doc, "4200")));
    EXPECT_TRUE(fields.locked.empty());
    fields.texts[101] = "4201";
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "4200"), nullptr);
    ASSERT_NE(Account("4201"), nullptr);
    EXPECT_EQ(doc.GetCompteTitre(*Account("4201")), "Frais de port");
    EXPECT_STREQ(static_cast<const Ecriture*>(PtrListAt(&doc.GetVizadu()->ecritures, 0))->debitAccount, "4000");
}

// A new account stored from the chart's line is a line of the chart at once, the accounts after it
// still shown below it.
TEST_F(EntryCommit, NewChartAccountIsShownWithTheOthers)
{
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();
    const int before = vedrin_liste_nombre(doc.Selection());
    ASSERT_EQ(doc.Etat().lignes, before);
    fields.texts[101] = "2100";
    fields.texts[102] = "Fournisseurs";
    fields.texts[103] = "Passif";
    fields.texts[108] = "1";
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(vedrin_liste_nombre(doc.Selection()), before + 1);
    EXPECT_EQ(doc.Etat().lignes, before + 1);
    EXPECT_EQ(ChartLine(doc, "2100") + 1, ChartLine(doc, "3000"));
    EXPECT_GE(ChartLine(doc, "4210"), 0);
}

// The pipette copies a clicked line as a new line: Enter after a change adds an entry and the clicked
// one stays; the copy of a blocked line is not blocked, and the copy of a multiple entry's line has
// no amount and starts a multiple entry of its own.
TEST_F(EntryCommit, PipetteCopiesALineAsANewEntry)
{
    Ecriture blocked = enginetest::MakeEntry(45366, "4000", "1020", 12500, "Loyer");
    blocked.flags |= kEcrBloquee;
    Store(blocked);
    ASSERT_TRUE(commit.CopyLine(0));
    EXPECT_EQ(commit.EditedLine(), -1);
    EXPECT_EQ(fields.texts[102], "4000");
    EXPECT_EQ(fields.texts[106], "125.00");
    EXPECT_EQ(fields.texts[107], "");  // the blocked status is not copied
    EXPECT_EQ(commit.CommitEntryLine(true), kRienAStocker);  // nothing typed yet
    fields.texts[101] = "20.03.24";
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(Count(), 2);
    EXPECT_TRUE(At(0)->IsBloquee());
    EXPECT_FALSE(At(1)->IsBloquee());
    EXPECT_EQ(At(1)->date, 45370);
    EXPECT_EQ(At(1)->amount, 12500);
    EXPECT_EQ(Account("4000")->debit, 25000);

    Type("21.03.24", "4200", "...", "Port", "50.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    fields.texts[102] = fields.texts[103] = "";
    ASSERT_NE(commit.LastLine(), 0);
    fields.texts[103] = "1000";
    fields.texts[105] = "Paiement";
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    ASSERT_EQ(commit.MultiState(), kMultiAucune);
    ASSERT_EQ(Count(), 4);
    const std::int32_t first = At(2)->multiple;
    ASSERT_TRUE(commit.CopyLine(2));
    EXPECT_EQ(commit.MultiState(), kMultiAucune);
    EXPECT_EQ(fields.texts[103], "...");
    EXPECT_EQ(fields.texts[106], "");
    fields.texts[106] = "30.00";
    commit.SetEntryDirty();
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    EXPECT_EQ(commit.MultiState(), kMultiOuverte);
    ASSERT_EQ(Count(), 5);
    EXPECT_NE(At(4)->multiple, first);
    EXPECT_EQ(At(2)->amount, 5000);
}

// After a load the second-account, discount and total-due fields (108 to 110) are locked for a
// password that posts, unless the VAT codes or the entry-type buttons are on and the entry type uses
// them; a field another load locked is free again.
TEST_F(EntryCommit, LoadedLineLocksTheSecondAccountFieldsUnlessTheEntryTypeUsesThem)
{
    Store(enginetest::MakeEntry(45366, "4000", "1020", 12500, "Loyer"));
    const struct {
        std::uint32_t options;
        std::uint16_t type;
        bool locked;
    } cases[] = {
        {0, 0, true}, {0, 2, true}, {OptionsFichier::kTVACodes, 1, true}, {OptionsFichier::kTVACodes, 2, false},
        {OptionsFichier::kTVACodes, 4, true}, {0x20, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << " type " << c.type);
        doc.Options().options = c.options;
        doc.EntryRoad().Saisie().tva.typeTVA = c.type;
        fields.locked = {105};
        ASSERT_TRUE(commit.LoadLine(0));
        for (int id : {108, 109, 110}) EXPECT_EQ(fields.locked.count(id) != 0, c.locked) << id;
        EXPECT_EQ(fields.locked.count(105), 0u);
        EXPECT_EQ(doc.PresentationEtat().champsLectureSeule[7] != 0, c.locked);
    }
}

// The balancing line of a multiple entry shows the open balance in the amount and takes the locks
// the document keeps for fields 108 to 110.
TEST_F(EntryCommit, BalancingLineShowsTheOpenBalanceWithTheKeptLocks)
{
    Type("15.03.24", "4000", "...", "Achat", "100.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    Type("15.03.24", "4200", "...", "Port", "25.50");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    doc.PresentationEtat().champsLectureSeule[7] = 1;  // the second account locked, as entry type 0 leaves it
    fields.locked = {109};
    ASSERT_EQ(commit.LastLine(), 103);
    EXPECT_EQ(commit.MultiState(), kMultiDerniere);
    EXPECT_EQ(fields.texts[106], "125.50");
    EXPECT_EQ(fields.texts[102], "...");
    EXPECT_EQ(fields.locked, (std::set<int>{108}));
}

// A row of the annual budgets loads with the account as the working account: its number and title
// locked, its amounts without the grid's indentation, and the columns the account may not change
// (the balance) locked; Enter with no row loaded stores nothing, and the totals rows do not load.
TEST_F(EntryCommit, BudgetRowLoadsItsAmountsWithTheColumnsItMayNotChangeLocked)
{
    Account("4000")->budgets[1] = 150000;
    Store(enginetest::MakeEntry(45366, "4000", "1020", 12500, "Loyer"));
    doc.Params().budget.o.m_nMode = 0;
    doc.Journaux().SetCurrentRights(0x3EF, CBitArray{});  // a password that sees the balances
    doc.SetPresentationKind(budgets::kKindBudgetsAnnuels);
    budgets::BuildBudgets(doc);
    const GrilleBudget& grid = doc.ChartState().budgets.grille;
    int row = -1, total = -1;
    for (int r = 0; r < static_cast<int>(grid.lignes.size()); ++r) {
        if (grid.lignes[static_cast<std::size_t>(r)].cle == "4000") row = r;
        if (grid.lignes[static_cast<std::size_t>(r)].genre == LigneBudget::kTotal) total = r;
    }
    ASSERT_GE(row, 0);
    ASSERT_GE(total, 0);
    const std::vector<int> ids = commit.FieldIds();
    ASSERT_EQ(ids.size(), grid.entetes.size() + 2);
    commit.SetEntryDirty();
    EXPECT_EQ(commit.CommitEntryLine(true), kRienAStocker);  // no row loaded: the budgets add none

    ASSERT_TRUE(commit.LoadLine(row));
    EXPECT_EQ(commit.BudgetRow(), row);
    EXPECT_STREQ(commit.Parser().WorkingAccount().number, "4000");
    EXPECT_EQ(fields.texts[101], "4000");
    EXPECT_EQ(fields.texts[102], "Achats");
    EXPECT_TRUE(fields.locked.count(101) && fields.locked.count(102));
    const std::array<int, 16> locked = budgets::GetBudgetColumnsLocked(doc, *Account("4000"));
    bool balanceShown = false, budgetShown = false;
    for (std::size_t column = 2; column < ids.size(); ++column) {
        SCOPED_TRACE(column);
        const CelluleBudget& cell = grid.lignes[static_cast<std::size_t>(row)].cellules[column];
        std::string expected;
        if (cell.attribut == CelluleBudget::kAttributMontant && cell.montant != 0)
            FormatMontant(doc, cell.montant, expected, -1, false);
        EXPECT_EQ(fields.texts[ids[column]], expected);
        const bool closed = column >= locked.size() || locked[column] != 0;
        EXPECT_EQ(fields.locked.count(ids[column]) != 0, closed);
        balanceShown = balanceShown || (expected == "125.00" && closed);
        budgetShown = budgetShown || (expected == "1'500.00" && !closed);
    }
    EXPECT_TRUE(balanceShown) << "the balance, locked";
    EXPECT_TRUE(budgetShown) << "the budget, open to typing";
    EXPECT_FALSE(commit.LoadLine(total));
    EXPECT_EQ(commit.BudgetRow(), row);
}

// The pipette's copy drops a cost centre that is no longer in use, or gone from the list; a copied
// account the suite's other programs post to is never a title line.
TEST_F(EntryCommit, PipetteLeavesClosedCostCentresAndProtectedTitlesBehind)
{
    doc.SetAnalytique(true);
    const struct {
        const char* code;
        std::int32_t inUse;
        bool kept;
    } centres[] = {{"ATELIER", 1, true}, {"ANCIEN", 0, false}};
    std::uint16_t id = 7;
    for (const auto& c : centres) {
        auto* centre = new CCentreCharge;
        centre->SetName(c.code);
        centre->inUse = c.inUse;
        ASSERT_EQ(centre->InsertInListWithId(id++, doc.Listes().centres), CIDObject::kInserted);
    }
    for (std::uint16_t centre : {7, 8, 9}) {
        Ecriture e = enginetest::MakeEntry(45366, "4000", "1020", 12500, "Loyer");
        e.costCentre = centre;
        Store(e);
    }
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(commit.CopyLine(line));
        const bool kept = line == 0;
        EXPECT_EQ(commit.Parser().WorkingEntry().costCentre, kept ? 7 : 0);
        EXPECT_EQ(fields.texts[129], kept ? "ATELIER" : "");
    }

    Account("1090")->flags |= kCompteProtegeQM | kCompteTitreFlag;
    doc.SetPresentationKind(presentation::kPlan);
    doc.SelectComptesPlan();
    ASSERT_TRUE(commit.CopyLine(ChartLine(doc, "1090")));
    EXPECT_EQ(commit.Parser().WorkingAccount().flags & kCompteTitreFlag, 0u);
    EXPECT_EQ(fields.texts[104], "");
}

}  // namespace
}  // namespace entrytest
