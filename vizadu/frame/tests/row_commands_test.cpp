// The context menu of a clicked row in the document window and the commands it runs: the multiple
// entry highlighted while the menu is open with the extract items of its real accounts, the invoice
// settlement and the accrual entry written into the entry line, a copy of a protected multiple entry
// taken whole, and the VAT split marking the file modified.
#include <set>

#include "libquessa/tests/temp_dir.h"
#include "platform/ui/lists.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/frame/chart_rows.h"
#include "vizadu/ui/lifecycle/attachments_dialog.h"
#include "vizadu/frame/tests/row_commands_fixture.h"
#include "vizadu/presentations/budget_presentations.h"
#include "vizadu/view/entry_line/find_account_dlg.h"

namespace rowtest {
namespace {

// The rows come from the shared fixture: row 2 belongs to the multiple entry and row 4 is a plain
// entry. The plain entry below reads {4, 4, icon}, so the first two values bound the rows
// highlighted while the menu was open.
TEST_F(RowCommands, RightClickOnAMultipleEntryHighlightsItAndOffersTheExtractsOfItsRealAccounts)
{
    // The whole multiple entry in the highlight colour with the context menu's icon, gone afterwards.
    constexpr int kIconeMenu = 141;
    window.TCL(frame::kOutilMenu, 0, 2);
    EXPECT_EQ(highlightWhileOpen, (std::array<int, 3>{1, 3, kIconeMenu}));
    // Once the menu closes, no row is current or selected (-1). The highlight is therefore not
    // left behind in the view's own selection.
    EXPECT_EQ(view->GetCurFirst(), -1);
    EXPECT_EQ(view->GetSelFirst(), -1);
    // The debit of the clicked line is the placeholder: only its credit account gets an item.
    EXPECT_EQ(ExtractItems(), (std::vector<std::string>{"Extrait du compte 3000"}));
    // Find returns null when the menu lacks the command, as other tests check. Asserting non-null
    // first keeps the dereferences that follow from crashing.
    ASSERT_NE(Find(ID_RIGHT_SOLDER), nullptr);
    EXPECT_TRUE(Find(ID_RIGHT_SOLDER)->enabled);
    EXPECT_EQ(Find(ID_RIGHT_SOLDER)->text, "Solder facture...");
    ASSERT_NE(Find(ID_TRANSFERER), nullptr);

    // A plain entry: both accounts, the line alone highlighted, no settlement.
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_EQ(highlightWhileOpen, (std::array<int, 3>{4, 4, kIconeMenu}));
    EXPECT_EQ(ExtractItems(), (std::vector<std::string>{"Extrait du compte 4000", "Extrait du compte 1020"}));
    // The plain entry's menu still holds the settlement item, since it is dereferenced without a
    // check, but the item is disabled there. The accrual item stays enabled.
    EXPECT_FALSE(Find(ID_RIGHT_SOLDER)->enabled);
    EXPECT_TRUE(Find(ID_RIGHT_GENTRANS)->enabled);
}

TEST_F(RowCommands, ACreditNoteIsOfferedUnderItsOwnTitle)
{
    // The customer's credit note: revenue debited against the customer.
    MultiLine(Day(2026, 1, 8), "3000", nullptr, 2000)->multiple = 8;
    // Both new lines share multiple number 8, so they form one entry: revenue 3000 debited,
    // customer 1150 credited, 2000 each.
    MultiLine(Day(2026, 1, 8), nullptr, "1150", 2000)->multiple = 8;
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    window.TCL(frame::kOutilMenu, 0, 5);
    ASSERT_NE(Find(ID_RIGHT_SOLDER), nullptr);
    // The literal is split after \xE9 because a following "d" is a hex digit and would otherwise
    // be read as part of the escape. The same holds for "biteur" further down.
    EXPECT_EQ(Find(ID_RIGHT_SOLDER)->text, "Solder note de cr\xE9" "dit...");
    EXPECT_TRUE(Find(ID_RIGHT_SOLDER)->enabled);
}

// The script runs when the next dialog opens. It reads the caption and the due amount, then types
// "1'000.00", whose second argument 8 is that text's length. It sets account 1020 in 105, 4900 in
// 103 and a text in 104, and confirms.
TEST_F(RowCommands, SolderFactureFillsTheEntryLineByTheClassification)
{
    ASSERT_NE(Line(), nullptr);
    std::string caption, due;
    driver.Expect([&](ui::Dialog& d) {
        caption = d.GetWindowText();
        due = d.GetDlgItemText(101);
        d.GetEdit(102)->UserEdit("1'000.00", 8);
        d.SetDlgItemText(105, "1020");
        d.SetDlgItemText(103, "4900");
        d.SetDlgItemText(104, "Paiement facture");
        d.GetButton(ui::IDOK)->UserClick();
    });
    // choose names the command the fixture picks once the menu opens. Here, clicking row 1 runs
    // the settlement instead of only showing the menu.
    choose = ID_RIGHT_SOLDER;
    window.TCL(frame::kOutilMenu, 0, 1);
    EXPECT_EQ(caption, "Solder une facture d'un d\xE9" "biteur");
    // The dialog's due amount must equal GetMontantTexte's text for 108000 with 2 decimals. The
    // entry line's field 110 must later carry that same text.
    EXPECT_EQ(due, GetMontantTexte(doc, 108000, 2));
    // Field 102 takes the payment account typed in the dialog. Field 103 takes 1150, the customer
    // account of the clicked entry, which the dialog never set.
    EXPECT_EQ(Line()->GetFieldText(102), "1020");
    EXPECT_EQ(Line()->GetFieldText(103), "1150");
    EXPECT_EQ(Line()->GetFieldText(106), "1'000.00");
    EXPECT_EQ(Line()->GetFieldText(110), due);
    EXPECT_EQ(Line()->GetFieldText(105), "Paiement facture");
    // The texts are remembered for the next settlement of the sale side.
    EXPECT_EQ(doc.MemosLignes().soldes[1].comptePaiement, "1020");
}

TEST_F(RowCommands, AccrualFromAnExpenseEntryGoesIntoTheEntryLine)
{
    ASSERT_NE(Line(), nullptr);
    // The memo starts at 1020 so that reading 1300 after the reopen proves the finder's choice
    // overwrote it.
    doc.MemosLignes().compteRegularisation = "1020";
    std::vector<std::string> offered;
    driver.Expect([&](ui::Dialog& d) {
        d.SetDlgItemText(102, doc.FormatDate(Day(2026, 12, 31)));
        d.SetDlgItemText(101, "R\xE9gul.");
        // "..." opens the account finder over the balance-sheet accounts; 1300 is chosen there.
        driver.Expect([&](ui::Dialog& finder) {
            ui::ListBox* list = finder.GetListBox(ventry::kTrouverListe);
            // Only the first four characters of each list text are kept. The comparison then
            // checks account numbers whatever titles follow them.
            for (int i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetText(i).substr(0, 4));
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->GetText(i).rfind("1300", 0) == 0) list->SetCurSel(i);
            finder.GetButton(ui::IDOK)->UserClick();
        });
        // Button 163 is the "..." that opens the finder. The finder's script is queued inside the
        // outer one, before this click, because the finder opens from the click.
        d.GetButton(163)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    choose = ID_RIGHT_GENTRANS;
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_EQ(offered, (std::vector<std::string>{"1000", "1020", "1150", "1300"}));
    EXPECT_EQ(Line()->GetFieldText(101), doc.FormatDate(Day(2026, 12, 31)));
    EXPECT_EQ(Line()->GetFieldText(102), "1300");
    EXPECT_EQ(Line()->GetFieldText(103), "4000");
    // The prefix typed in the dialog is joined by a space to the clicked entry's own text.
    EXPECT_EQ(Line()->GetFieldText(105), "R\xE9gul. Loyer janvier");
    EXPECT_EQ(Line()->GetFieldText(107), "R");
    EXPECT_EQ(doc.MemosLignes().prefixeRegularisation, "R\xE9gul.");

    // The file keeps the choices for the next accrual entry.
    quessa::test::TempDir folder;
    const std::string path = folder.str("livres.vdq");
    // Saving and reopening proves the accrual choices are written to the file and read back, not
    // only kept in memory.
    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
    CVedrinDoc reopened;
    ASSERT_TRUE(vapp::OpenBooks(reopened, path, vapp::ProgramMode{}));
    const DocMemosLignes& kept = reopened.MemosLignes();
    EXPECT_EQ(kept.dateRegularisation, Day(2026, 12, 31));
    EXPECT_EQ(kept.compteRegularisation, "1300");
    EXPECT_EQ(kept.prefixeRegularisation, "R\xE9gul.");
    EXPECT_FALSE(kept.dateEcritureRegularisation);
}

TEST_F(RowCommands, CopyOfAProtectedMultipleEntryTakesTheWholeEntry)
{
    // Every line of multiple entry 7 gets kEcrFacturation plus the extra bit, which makes the
    // entry protected for the copy and transfer tests.
    for (Ecriture* e : Entries())
        if (e->multiple == 7) e->flags |= kEcrFacturation | 0x400000;
    driver.Expect([&](ui::Dialog& d) { d.GetButton(ui::IDOK)->UserClick(); });
    // One journal: the copy goes to the pre-entered entries.
    EXPECT_EQ(window.TransfereEcriture(2, true), 0);
    int copies = 0;
    // A copy is recognised by the pre-entry journal plus a nonzero multiple number other than 7.
    // The boolean adds 0 or 1 for each line, and three lines mean the whole entry was taken.
    for (const Ecriture* e : Entries()) copies += e->journal == kJournalPresaisie && e->multiple != 0 && e->multiple != 7;
    EXPECT_EQ(copies, 3);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RowCommands, CopyToAnotherJournalReplacesArobaseAndTakesTheAutomaticNumber)
{
    // AddJournal returns the new journal's id, which both the dialog's list and the copies are
    // matched against.
    const std::int16_t banque = doc.Journaux().Set().AddJournal("Banque", true);
    ASSERT_TRUE(pres::AskPassword(doc, {}));
    for (Ecriture* e : Entries())
        if (e->multiple == 7) e->SetLibelle("Facture @");
    // With the automatic document number at 41, the dialog proposes "41". Using it advances the
    // counter to 42.
    doc.EntryRoad().SetPieceAutoValeur(41, 1);
    std::string proposed;
    driver.Expect([&](ui::Dialog& d) {
        proposed = d.GetDlgItemText(102);
        auto* list = d.GetListBox(117);
        for (int i = 0; i < list->GetCount(); ++i)
            if (static_cast<std::int16_t>(list->GetItemData(i)) == banque) list->UserSelect(i);
        d.SetDlgItemText(101, doc.FormatDate(Day(2026, 3, 2)));
        // Field 103 receives the text that replaces "@" in the copies, giving "Facture 17". The
        // document number stays the proposed 41.
        d.SetDlgItemText(103, "17");
        d.GetButton(ui::IDOK)->UserClick();
    });
    choose = ID_RIGHT_COPIER;
    window.TCL(frame::kOutilMenu, 0, 2);
    EXPECT_EQ(proposed, "41");
    std::vector<const Ecriture*> copies;
    for (const Ecriture* e : Entries())
        if (e->journal == banque) copies.push_back(e);
    ASSERT_EQ(copies.size(), 3u);
    for (const Ecriture* e : copies) {
        EXPECT_STREQ(e->text, "Facture 17");
        EXPECT_STREQ(e->piece, "41");
        EXPECT_EQ(e->date, Day(2026, 3, 2));
        // All three copies share one multiple number, and it differs from the original's 7.
        EXPECT_EQ(e->multiple, copies[0]->multiple);
        EXPECT_NE(e->multiple, 7);
    }
    EXPECT_EQ(doc.EntryRoad().GetPieceAutoValeur(), 42u);
    EXPECT_EQ(doc.MemosLignes().journalCible, banque);
}

TEST_F(RowCommands, TransferOfAProtectedEntryIsRefusedBeforeAnyDialog)
{
    for (Ecriture* e : Entries())
        if (e->multiple == 7) e->flags |= kEcrFacturation | 0x400000;
    services.AnswerMessageBox(ui::IDOK);
    // The protected entry is refused with 41278 and the file stays unmodified. The single message
    // box is answered by the OK queued just above.
    EXPECT_EQ(window.TransfereEcriture(2, false), 41278);
    EXPECT_EQ(driver.PendingScripts(), 0u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RowCommands, SplittingAVatRunMarksTheFileModified)
{
    // The file is put in kTVAComptes mode with kTVACodes cleared before the split is run.
    doc.Options().options = (doc.Options().options | OptionsFichier::kTVAComptes) & ~OptionsFichier::kTVACodes;
    for (Ecriture* e : Entries())
        if (e->multiple == 7) {
            // The nonzero values 4 and 5 let the checks below show that the split reset every line
            // to 0.
            e->vatLink = 4;
            e->SetTypeTVA(5);
        }
    // The flag is cleared first so the later IsModified check proves the split itself marked the
    // file.
    doc.SetModifiedFlag(false);
    // The split asks a question first; the queued Yes lets it go ahead.
    services.AnswerMessageBox(ui::IDYES);
    choose = ID_RIGHT_SEPARE_ECRIT;
    window.TCL(frame::kOutilMenu, 0, 2);
    ASSERT_NE(Find(ID_RIGHT_SEPARE_ECRIT), nullptr);
    for (const Ecriture* e : Entries()) {
        EXPECT_EQ(e->vatLink, 0);
        EXPECT_EQ(e->GetTypeTVA(), 0);
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(doc.GetModifEcritures(), 0);
}

TEST_F(RowCommands, NextPlanLanguageCyclesThroughTheLanguagesInUse)
{
    ui::CmdUI next(33120);
    window.UpdateCommandUI(next);
    // Command 33120 stays disabled while the document has one language, and is enabled once three
    // are in use.
    EXPECT_FALSE(next.Enabled()) << "one language";
    doc.Blocs().langues.nombre = 3;
    window.UpdateCommandUI(next);
    EXPECT_TRUE(next.Enabled());
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window.ExecuteCommand(33120));
        seen.push_back(doc.GetLangueCourante());
    }
    // Starting at language 0, three runs with three languages give 1, then 2, then wrap back to 0.
    // The journal stays shown throughout.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(window.KindShown(), kind::kJournal);
}

TEST_F(RowCommands, SpecialRecalculationRunsOnlyAfterTheWarningAndClearsIt)
{
    ui::CmdUI recalc(ID_VIZADU_RECALCULERSPEC);
    window.UpdateCommandUI(recalc);
    // The command is disabled until EcrituresErronees is set.
    EXPECT_FALSE(recalc.Enabled());
    doc.EcrituresErronees() = true;
    window.UpdateCommandUI(recalc);
    EXPECT_TRUE(recalc.Enabled());
    ASSERT_TRUE(window.ExecuteCommand(ID_VIZADU_RECALCULERSPEC));
    EXPECT_FALSE(doc.EcrituresErronees());
    EXPECT_TRUE(doc.IsModified());
    // After the recalculation cleared the flag, the verification command is removed from the menu,
    // not merely disabled.
    ui::CmdUI verification(ID_VERIFICATION_COMPTABILITE, true);
    window.UpdateCommandUI(verification);
    EXPECT_TRUE(verification.Removed());
}

TEST_F(RowCommands, VerificationSentToTheWindowReportsWhatItFound)
{
    services.AnswerMessageBox(ui::IDOK);
    ASSERT_TRUE(window.OnCmdMsg(ID_VERIFICATION_COMPTABILITE, ui::CmdMode::Execute, nullptr));
    // services.Calls records each message box shown, so each verification run must add exactly
    // one.
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Aucun probl\xE8me n'a \xE9t\xE9 trouv\xE9 dans cette comptabilit\xE9");
    // Last year's balance of 1000 without an opening entry: a paragraph of the report.
    CompteMapGet(Core(), "1000")->previous[0] = 5000;
    services.AnswerMessageBox(ui::IDOK);
    ASSERT_TRUE(window.OnCmdMsg(ID_VERIFICATION_COMPTABILITE, ui::CmdMode::Execute, nullptr));
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[1].messageBox.text.find("Aucun probl\xE8me"), std::string::npos);
    EXPECT_NE(services.Calls()[1].messageBox.text, "");
}

TEST_F(RowCommands, EntryAttachmentsKeepACommentedSetAndDropAnEmptyOne)
{
    quessa::test::TempDir folder;
    // The attachments dialog is opened on a document that has a file path, here inside a temporary
    // folder.
    doc.SetPathName((folder.path() / "livres.vdq").string());
    choose = ID_RIGHT_ATTACHMENT;
    // Opened and closed without a change: the set made for the dialog goes again.
    driver.Expect([](ui::Dialog& d) { d.GetButton(ui::IDOK)->UserClick(); });
    window.TCL(frame::kOutilMenu, 0, 4);
    // Closing the dialog unchanged leaves row 4's entry with set id 0, no stored set, and an
    // unmodified file.
    EXPECT_EQ(Entries()[4]->attachmentSet, 0u);
    EXPECT_EQ(doc.TVAPieces().piecesJointes.GetCount(), 0);
    EXPECT_FALSE(doc.IsModified());
    // A comment typed: the entry keeps the set and the file is to be saved.
    driver.Expect([](ui::Dialog& d) {
        d.GetEdit(vizui::kAttComment)->UserType("Quittance de loyer");
        d.GetButton(ui::IDOK)->UserClick();
    });
    window.TCL(frame::kOutilMenu, 0, 4);
    const std::uint32_t set = Entries()[4]->attachmentSet;
    ASSERT_NE(set, 0u);
    ASSERT_NE(doc.TVAPieces().piecesJointes.Find(set), nullptr);
    EXPECT_EQ(doc.TVAPieces().piecesJointes.Find(set)->commentaire, "Quittance de loyer");
    EXPECT_TRUE(doc.IsModified());
    // The menu now shows the item checked.
    choose = 0;
    window.TCL(frame::kOutilMenu, 0, 4);
    ASSERT_NE(Find(ID_RIGHT_ATTACHMENT), nullptr);
    // Once the entry has a set, its menu item is shown checked.
    EXPECT_TRUE(Find(ID_RIGHT_ATTACHMENT)->checked);
}

TEST_F(RowCommands, DuplicatingAMultipleEntryAsksThenCopiesItUnderANewNumber)
{
    services.AnswerMessageBox(ui::IDYES);
    choose = ID_RIGHT_DUPLIQUER_MULTI;
    window.TCL(frame::kOutilMenu, 0, 2);
    // The selection grows to 8 rows. Exactly two distinct nonzero multiple numbers then remain:
    // the original's and the duplicate's.
    ASSERT_EQ(vedrin_liste_nombre(doc.Selection()), 8);
    std::set<std::int32_t> numbers;
    for (const Ecriture* e : Entries())
        if (e->multiple != 0) numbers.insert(e->multiple);
    EXPECT_EQ(numbers.size(), 2u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RowCommands, BlockingAndSwappingTheClickedEntry)
{
    choose = ID_RIGHT_BLOQUER;
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_TRUE(Entries()[4]->IsBloquee());
    EXPECT_TRUE(doc.IsModified());
    // A blocked entry shows checked; clicked again it is free.
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_TRUE(Find(ID_RIGHT_BLOQUER)->checked);
    EXPECT_FALSE(Entries()[4]->IsBloquee());

    choose = ID_RIGHT_DEBIT_CREDIT;
    window.TCL(frame::kOutilMenu, 0, 4);
    // The entry at row 4 is read again from the selection after the swap. Its two accounts have
    // traded sides.
    const Ecriture* swapped = static_cast<const Ecriture*>(PtrListAt(doc.Selection(), 4));
    EXPECT_STREQ(swapped->debitAccount, "1020");
    EXPECT_STREQ(swapped->creditAccount, "4000");
}

TEST_F(RowCommands, CtrlYOpensTheCommentsOfTheAccountTypedInTheEntryLine)
{
    quessa::test::TempDir folder;
    doc.SetPathName((folder.path() / "livres.vdq").string());
    ASSERT_NE(Line(), nullptr);
    ui::CmdUI info(ID_COMPTE_INFO);
    window.UpdateCommandUI(info);
    EXPECT_FALSE(info.Enabled()) << "no account field has the focus";
    Line()->FocusField(102);
    // The command is enabled only once an account field has the focus and holds a number.
    Line()->SetFieldText(102, "4000");
    window.UpdateCommandUI(info);
    EXPECT_TRUE(info.Enabled());
    driver.Expect([](ui::Dialog& d) {
        d.GetEdit(vizui::kAttComment)->UserType("Loyer du local");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_COMPTE_INFO));
    const Compte* account = CompteMapGet(Core(), "4000");
    ASSERT_NE(account->attachmentSet, 0u);
    EXPECT_EQ(doc.TVAPieces().piecesJointes.Find(account->attachmentSet)->commentaire, "Loyer du local");
    // Focus is set again before the update so the command sees field 102. Check 1 then marks that
    // 4000 now has an attachment set.
    Line()->FocusField(102);
    window.UpdateCommandUI(info);
    EXPECT_EQ(info.Check(), 1);
}

TEST_F(RowCommands, TrialBalanceRowsOfferTheAccountsExtractOnly)
{
    ASSERT_EQ(window.ShowPresentation(kind::kBalance), 1);
    int line = -1;
    for (std::size_t i = 0; i < doc.ComptesTemp().size(); ++i)
        if (doc.ComptesTemp()[i] != nullptr && std::string(doc.ComptesTemp()[i]->number) == "4000") line = static_cast<int>(i);
    ASSERT_GE(line, 0);
    choose = ID_RIGHT_EXTRAIT;
    window.TCL(frame::kOutilMenu, 0, line);
    // The chart's own items leave the menu outside the chart.
    EXPECT_EQ(Find(ID_RIGHT_INSERT_TITLE), nullptr);
    EXPECT_EQ(Find(ID_RIGHT_COMPTE_CACHE), nullptr);
    ASSERT_NE(Find(ID_RIGHT_EXTRAIT), nullptr);
    // Choosing the extract switches to the account presentation for 4000.
    EXPECT_EQ(window.KindShown(), kind::kCompte);
    EXPECT_EQ(doc.GetCompteExtrait(), "4000");
}

TEST(ChartRows, TheEmptyLineTakesTheNumberJustBelowTheClickedAccount)
{
    const struct {
        const char* number;
        const char* want;
    } rows[] = {{"1021", "1020999"}, {"1000", "100/999"}, {"A", "@999"}, {"", ""},
                {"123456789012345678901", "123456789012345678900999"}, {"1234567890123456789012", ""}};
    // Traced: "1021" ends in 1, lowered to 0, then "999" is appended. For "1000" the last '0'
    // lowers to '/', and 'A' lowers to '@'. Empty input gives empty. A 21-character number still
    // works, while 22 characters give an empty result.
    for (const auto& row : rows) EXPECT_EQ(frame::NumeroLigneVide(row.number), row.want) << row.number;
}

TEST_F(RowCommands, ChartRowsInsertATitleLineAndHideOnlyUnusedAccounts)
{
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    // The chart changes only once "Modifier" switched its modification on.
    ASSERT_TRUE(window.ExecuteCommand(ID_MODIFIER));
    auto lineOf = [&](const char* number) {
        // The lookup uses the presentation's selection when there is one, and the core chart's
        // list otherwise.
        PtrList* chart = doc.Selection() != nullptr ? doc.Selection() : &Core()->comptes;
        for (int i = 0; i < vedrin_liste_nombre(chart); ++i)
            if (std::string(static_cast<const Compte*>(PtrListAt(chart, i))->number) == number) return i;
        return -1;
    };
    ASSERT_GE(lineOf("1020"), 0);
    choose = ID_RIGHT_INSERT_TITLE;
    window.TCL(frame::kOutilMenu, 0, lineOf("1020"));
    EXPECT_STREQ(window.Clicked().compte.number, "1020");
    EXPECT_EQ(window.Clicked().menu, frame::kPopupCompte);
    EXPECT_FALSE(shown.empty());
    // The title takes NumeroLigneVide("1020"), which is "102/999".
    const Compte* title = CompteMapGet(Core(), "102/999");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsTitre());
    EXPECT_TRUE(doc.IsModified());
    // The journal's items are not in the chart's menu; hiding is offered by the account's state.
    EXPECT_EQ(Find(ID_TRANSFERER), nullptr);
    ASSERT_NE(Find(ID_RIGHT_COMPTE_CACHE), nullptr);
    EXPECT_EQ(Find(ID_RIGHT_COMPTE_CACHE)->text, "Cacher le compte");

    // 1300 carries no entry: hidden. 1020 carries one: refused with 43051, still shown.
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    choose = ID_RIGHT_COMPTE_CACHE;
    window.TCL(frame::kOutilMenu, 0, lineOf("1300"));
    EXPECT_TRUE(CompteMapGet(Core(), "1300")->IsCache());
    // Hiding 1020 is refused with a message box, answered with this OK.
    services.AnswerMessageBox(ui::IDOK);
    window.TCL(frame::kOutilMenu, 0, lineOf("1020"));
    EXPECT_FALSE(CompteMapGet(Core(), "1020")->IsCache());
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("Le compte 1020"), std::string::npos);
}

TEST_F(RowCommands, DupliquerInTheChartMakesANewAccountFromTheClickedOne)
{
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    auto lineOf = [&](const char* number) {
        for (int i = 0; i < vedrin_liste_nombre(doc.Selection()); ++i)
            if (std::string(static_cast<const Compte*>(PtrListAt(doc.Selection(), i))->number) == number) return i;
        return -1;
    };
    // Until "Modifier" switches the chart's modification on the item is offered disabled.
    window.TCL(frame::kOutilMenu, 0, lineOf("1020"));
    ASSERT_NE(Find(ID_RIGHT_DUPLIQUER), nullptr);
    EXPECT_FALSE(Find(ID_RIGHT_DUPLIQUER)->enabled);

    ASSERT_TRUE(window.ExecuteCommand(ID_MODIFIER));
    ASSERT_NE(Line(), nullptr);
    choose = ID_RIGHT_DUPLIQUER;
    window.TCL(frame::kOutilMenu, 0, lineOf("1020"));
    ASSERT_TRUE(Find(ID_RIGHT_DUPLIQUER)->enabled);
    EXPECT_EQ(Line()->GetFieldText(101), "1020");
    // EditedLine -1 shows the entry line is creating an account rather than editing row 1020.
    EXPECT_EQ(Line()->Commit().EditedLine(), -1) << "a new account, not the clicked one changed";

    // The copy of 1020 taken before the edit lets the checks show that the original kept its
    // number and title.
    const Compte before = *CompteMapGet(Core(), "1020");
    Line()->GetEdit(101)->UserEdit("1021", 4);
    Line()->GetEdit(102)->UserEdit("Banque 2", 8);
    Line()->OnEnter();
    const Compte* copy = CompteMapGet(Core(), "1021");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->category, before.category);
    EXPECT_STREQ(CompteMapGet(Core(), "1020")->number, "1020");
    EXPECT_STREQ(CompteMapGet(Core(), "1020")->GetTitreLangue(0), before.GetTitreLangue(0));
}

TEST_F(RowCommands, BudgetRowsOfferTheirAccountsCommands)
{
    // Mode 0 under kBudget lets BuildBudgets fill the grid rows that rowOf searches.
    doc.Params().budget.o.m_nMode = 0;
    doc.SetPresentationKind(kind::kBudget);
    budgets::BuildBudgets(doc);
    const std::vector<LigneBudget>& rows = doc.ChartState().budgets.grille.lignes;
    auto rowOf = [&](int genre, const std::string& key) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].genre == genre && (key.empty() || rows[i].cle == key)) return static_cast<int>(i);
        return -1;
    };
    const int account = rowOf(LigneBudget::kCompte, "4000");
    const int total = rowOf(LigneBudget::kTotal, {});
    ASSERT_GE(account, 0);
    ASSERT_GE(total, 0);
    struct Case {
        const char* name;
        int kind, mode, line;
        bool menu;
        const char* account;
    } cases[] = {
        {"account_row", kind::kBudget, 0, account, true, "4000"},
        {"account_row_by_periods", kind::kBudgetPeriodes, 1, account, true, "4000"},
        {"municipal_budgets", kind::kBudgetNMC, 2, account, true, "4000"},
        {"totals_row", kind::kBudget, 0, total, false, ""},
        {"beyond_the_rows", kind::kBudget, 0, static_cast<int>(rows.size()), false, ""},
        {"cost_centres_budgets", kind::kBudget, 2, account, false, ""},
        {"cost_centres_by_periods", kind::kBudgetPeriodes, 3, account, false, ""},
    };
    for (const Case& c : cases) {
        doc.SetPresentationKind(c.kind);
        doc.Params().budget.o.m_nMode = c.mode;
        frame::LigneCliquee row;
        // Mode 2 gives an account menu under kBudgetNMC but none under kBudget, so the answer
        // depends on kind and mode together. The row one past the end returns false.
        EXPECT_EQ(frame::FetchClickedObject(doc, c.line, 0, false, true, row), c.menu) << c.name;
        if (!c.menu) continue;
        EXPECT_EQ(row.menu, frame::kPopupCompte) << c.name;
        EXPECT_STREQ(row.compte.number, c.account) << c.name;
        EXPECT_TRUE(row.changeable) << c.name;
    }

    // From the menu of an account row: its extract; the chart's own items are not offered.
    doc.SetPresentationKind(kind::kBudget);
    doc.Params().budget.o.m_nMode = 0;
    choose = ID_RIGHT_EXTRAIT;
    window.TCL(frame::kOutilMenu, 0, account);
    EXPECT_EQ(Find(ID_RIGHT_DUPLIQUER), nullptr);
    EXPECT_EQ(Find(ID_RIGHT_COMPTE_CACHE), nullptr);
    // A budget account row's menu offers the comments item, while the chart's duplicate and hide
    // items are absent.
    ASSERT_NE(Find(ID_RIGHT_COMMENT_33013), nullptr);
    EXPECT_EQ(doc.GetPresentationKind(), kind::kCompte);
    EXPECT_EQ(doc.GetCompteExtrait(), "4000");
}

}  // namespace
}  // namespace rowtest
