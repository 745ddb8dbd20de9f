// The dialogs of the row commands as the user drives them: the journal choice of a transfer or a
// copy, the move of all entries, the accrual entry's date rules, the confirmation word of the piece
// number cut and the small line-menu dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/accrual_dialog.h"
#include "vizadu/view/entry_line/line_menu_dialogs.h"
#include "vizadu/view/entry_line/transfer_dialogs.h"
#include "vizadu/view/entry_line/truncation_dialog.h"

namespace entrytest {
namespace {

using namespace ventry;

// Fixture with three journals added to the document and scripted services that stand in for
// message boxes.
class RowDialogs : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        // Message boxes go to the scripted services; each one takes the next answer queued by
        // AnswerMessageBox and is recorded in Calls.
        ui::SetServices(&services);
        caisse = doc.Journaux().Set().AddJournal("Caisse", true);
        banque = doc.Journaux().Set().AddJournal("Banque", true);
        divers = doc.Journaux().Set().AddJournal("Op\xE9rations diverses", true);
        // A file without passwords: every journal may be used.
        ASSERT_TRUE(pres::AskPassword(doc, {}));
    }
    void TearDown() override
    {
        // An answer still queued means a message the test expected was never shown.
        EXPECT_EQ(services.PendingAnswers(), 0u);
        // The services are a fixture member destroyed after TearDown, so the global pointer is
        // cleared to keep it from dangling.
        ui::SetServices(nullptr);
    }
    // Returns the lines of list box id, or nothing when the dialog has no list box with that id.
    static std::vector<std::string> Items(ui::Dialog& d, int id)
    {
        std::vector<std::string> items;
        auto* list = d.GetListBox(id);
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) items.push_back(list->GetText(i));
        return items;
    }
    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    // Journal numbers returned by AddJournal; tests compare them with the item data of the journal
    // list.
    std::int16_t caisse = 0, banque = 0, divers = 0;
};

TEST_F(RowDialogs, TransferInsideTheYearAsksOnlyTheJournal)
{
    std::vector<std::string> items;
    bool dateShown = true, pieceShown = true, extraShown = true;
    std::string heading;
    ui::LPARAM d1 = 0;
    // The script copies what it sees into locals; the checks on them run after DoModal returns.
    driver.Expect([&](ui::Dialog& d) {
        items = Items(d, 117);
        // Controls 101, 102 and 103 are the date, piece and extra text fields; a transfer inside
        // the year hides all three.
        dateShown = d.GetDlgItem(101)->IsWindowVisible();
        pieceShown = d.GetDlgItem(102)->IsWindowVisible();
        extraShown = d.GetDlgItem(103)->IsWindowVisible();
        heading = d.GetDlgItemText(158);
        d1 = d.GetListBox(117)->GetItemData(1);
        d.GetListBox(117)->UserDoubleClick(1);
    });
    CTransEDlg dlg(doc);
    dlg.m_journalSource = caisse;
    // -1 means no journal is chosen when the dialog opens.
    dlg.m_journalCourant = -1;
    dlg.m_journalPropose = divers;
    dlg.m_dateEcriture = kJanvier1 + 40;
    dlg.m_bTexteSupp = true;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    // The line count equals the journal count even though the source journal Caisse is left out,
    // because the pre-entered entries line comes last.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(doc.Journaux().GetJournalCount()));
    EXPECT_EQ(items.back(), "** Ecritures pr\xE9saisies **");
    EXPECT_EQ(std::count(items.begin(), items.end(), "Caisse"), 0);
    EXPECT_FALSE(dateShown);
    EXPECT_FALSE(pieceShown);
    EXPECT_FALSE(extraShown);
    EXPECT_NE(heading.find("Caisse"), std::string::npos);
    EXPECT_EQ(dlg.m_journalCourant, static_cast<std::int16_t>(d1));
    EXPECT_FALSE(dlg.m_bHorsExercice);
}

TEST_F(RowDialogs, CopyAsksDatePieceAndExtraTextAndRefusesAMissingJournal)
{
    ui::LPARAM first = -1;
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Copie une \xE9" "criture dans un autre journal");
        EXPECT_TRUE(d.GetDlgItem(101)->IsWindowVisible());
        EXPECT_EQ(d.GetDlgItemText(102), "41");
        EXPECT_TRUE(d.GetDlgItem(103)->IsWindowVisible());
        // The typed date 15.02.24 becomes kJanvier1 + 45: 31 days of January bring it to 1
        // February, and 14 more to the 15th.
        d.SetDlgItemText(101, "15.02.24");
        d.SetDlgItemText(102, "A-7");
        d.SetDlgItemText(103, "X");
        // With no journal selected, OK is refused with a message, and the dialog stays open for
        // the next clicks.
        d.GetListBox(117)->SetCurSel(-1);
        d.GetButton(ui::IDOK)->UserClick();  // no journal: 41253, the dialog stays
        d.GetListBox(117)->UserSelect(0);
        first = d.GetListBox(117)->GetItemData(0);
        d.GetButton(ui::IDOK)->UserClick();
    });
    // The single answer for the missing-journal message; TearDown checks that it was used.
    services.AnswerMessageBox(ui::IDOK);
    CTransEDlg dlg(doc);
    dlg.m_journalSource = caisse;
    dlg.m_journalCourant = caisse;
    dlg.m_dateEcriture = kJanvier1 + 40;
    dlg.m_bCopie = true;
    dlg.m_bTexteSupp = true;
    dlg.m_textePiece = "41";
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    // Exactly one message is shown, which means the second OK with a journal selected is accepted
    // at once.
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("Vous devez sp\xE9" "cifier un Journal."), std::string::npos);
    EXPECT_EQ(dlg.m_journalCourant, static_cast<std::int16_t>(first));
    EXPECT_EQ(dlg.m_dateEcriture, kJanvier1 + 45);
    EXPECT_EQ(dlg.m_textePiece, "A-7");
    EXPECT_EQ(dlg.m_texteSupp, "X");
}

TEST_F(RowDialogs, MoveOfAllEntriesCountsBothChoicesAndCutsALongName)
{
    std::string heading, filtered, all;
    bool filteredEnabled = true;
    driver.Expect([&](ui::Dialog& d) {
        heading = d.GetDlgItemText(158);
        filtered = d.GetDlgItemText(111);
        all = d.GetDlgItemText(112);
        filteredEnabled = d.GetDlgItem(111)->IsWindowEnabled();
        d.GetButton(ui::IDOK)->UserClick();
    });
    CTransjDlg dlg(doc);
    dlg.m_journalCourant = caisse;
    dlg.m_journalCible = banque;
    // A 41-character journal name: the heading keeps 40 characters and adds "...", so the full
    // name never appears.
    dlg.m_nomJournal = std::string(41, 'J');
    // The counts 3 and 12 show up in the texts of the two choices.
    dlg.m_nFiltrees = 3;
    dlg.m_nTotal = 12;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_NE(heading.find(std::string(40, 'J') + "..."), std::string::npos);
    EXPECT_EQ(heading.find(std::string(41, 'J')), std::string::npos);
    EXPECT_EQ(filtered, "Transf\xE8re seulement les 3 \xE9" "critures s\xE9lectionn\xE9" "es avec le filtre");
    EXPECT_EQ(all, "Transf\xE8re toutes les 12 \xE9" "critures");
    // The filtered choice starts disabled, and OK leaves choice 1 with the target journal
    // unchanged.
    EXPECT_FALSE(filteredEnabled);
    EXPECT_EQ(dlg.m_nChoix, 1);
    EXPECT_EQ(dlg.m_journalCible, banque);
}

TEST_F(RowDialogs, SingleJournalQuestionTakesTheCopyTexts)
{
    std::string caption, question;
    driver.Expect([&](ui::Dialog& d) {
        caption = d.GetWindowText();
        question = d.GetDlgItemText(158);
        d.GetButton(ui::IDOK)->UserClick();
    });
    // true selects the copy texts for the caption and question.
    CTransEcritProvDlg copy(true);
    EXPECT_EQ(copy.DoModal(), ui::IDOK);
    EXPECT_EQ(caption, "Copier une \xE9" "criture");
    EXPECT_NE(question.find("copier"), std::string::npos);
}

TEST_F(RowDialogs, AccrualRefusesThePeriodsFirstDayAndFollowsTheDateBox)
{
    // The source entry is dated kJanvier1 + 20, from 4000 to 1020 for 500.
    Ecriture source = enginetest::MakeEntry(kJanvier1 + 20, "4000", "1020", 500);
    bool dateEnabled = true;
    std::string boxDate;
    driver.Expect([&](ui::Dialog& d) {
        // The first click on 116 puts the source entry's date in box 102 and disables it; a second
        // click is made before a date is typed.
        d.GetButton(116)->UserClick();
        boxDate = d.GetDlgItemText(102);
        dateEnabled = d.GetDlgItem(102)->IsWindowEnabled();
        d.GetButton(116)->UserClick();
        d.SetDlgItemText(102, doc.FormatDate(kJanvier1));
        // A date on the period's first day is refused with a message and the dialog stays; the
        // next day is then accepted.
        d.GetButton(ui::IDOK)->UserClick();  // the first day: the text of 158, the dialog stays
        d.SetDlgItemText(102, doc.FormatDate(kJanvier1 + 1));
        d.SetDlgItemText(101, "Transitoire");
        d.GetButton(ui::IDOK)->UserClick();
    });
    services.AnswerMessageBox(ui::IDOK);
    CGenTransitDlg dlg(doc, source);
    dlg.choix.compte = "1020";
    // The preset date kJanvier1 + 300 must be replaced by the date typed in box 102.
    dlg.choix.date = kJanvier1 + 300;
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(boxDate, doc.FormatDate(kJanvier1 + 20));
    EXPECT_FALSE(dateEnabled);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("premier jour"), std::string::npos);
    EXPECT_EQ(dlg.choix.date, kJanvier1 + 1);
    EXPECT_EQ(dlg.choix.prefixe, "Transitoire");
    // The chooser offers asset and liability accounts that take entries only.
    std::vector<std::string> offered;
    // The chart of the entry fixture yields these six accounts, in this order.
    for (const Compte* a : ComptesBilanRegularisation(doc)) offered.push_back(a->number);
    EXPECT_EQ(offered, (std::vector<std::string>{"1000", "1020", "1030", "1040", "1090", "1100"}));
}

TEST_F(RowDialogs, TheConfirmationWordEnablesOkInAnyCaseOnly)
{
    const struct {
        const char* typed;
        bool enabled;
    } rows[] = {{"oui", true}, {"OuI", true}, {"OUI ", false}, {"non", false}, {"", false}};
    std::vector<bool> states;
    driver.Expect([&](ui::Dialog& d) {
        // The first state, false, is read before anything is typed, so states holds 1 + 5 values.
        states.push_back(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        for (const auto& row : rows) {
            d.GetEdit(101)->UserType(row.typed);
            states.push_back(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
            // The field is emptied between rows so that each row's text is typed into an empty
            // field.
            d.SetDlgItemText(101, "");
        }
        // Even with the right word typed, Cancel ends the dialog with IDCANCEL.
        d.GetEdit(101)->UserType("oui");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    CTronquePieceDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, false, false, false}));
}

TEST_F(RowDialogs, PieceNumbersAreCutToElevenCharactersAfterTheConfirmationOnly)
{
    // The 14-character piece FA-2024-000123 is cut to its first 11 characters, FA-2024-000.
    Ecriture e = enginetest::MakeEntry(kJanvier1 + 3, "4000", "1020", 100);
    e.SetPiece("FA-2024-000123");
    Store(e);
    driver.Expect([](ui::Dialog& d) {
        d.GetEdit(101)->UserType("oui");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    // Cancel with the right word typed returns false and leaves the piece whole.
    EXPECT_FALSE(ConfirmeTroncaturePieces(doc));
    EXPECT_STREQ(At(0)->piece, "FA-2024-000123");
    driver.Expect([](ui::Dialog& d) {
        d.GetEdit(101)->UserType("OUI");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(ConfirmeTroncaturePieces(doc));
    EXPECT_STREQ(At(0)->piece, "FA-2024-000");
    // The cut marks the document as modified.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RowDialogs, LabelDialogTurnsLineBreaksIntoBlanksAndNeedsALabel)
{
    bool emptyOk = true;
    driver.Expect([&](ui::Dialog& d) {
        // Emptying the label disables OK, since a label is required.
        d.GetEdit(101)->UserEdit("", 0);
        emptyOk = d.GetDlgItem(ui::IDOK)->IsWindowEnabled();
        // The CR LF pair in Loyer\r\nmars becomes a single blank, giving Loyer mars.
        d.GetEdit(101)->UserEdit("Loyer\r\nmars", 11);
        // The piece field gets the same treatment: 17\r\nb becomes 17 b.
        d.SetDlgItemText(102, "17\r\nb");
        d.GetButton(ui::IDOK)->UserClick();
    });
    CModLibDlg dlg;
    dlg.m_libelle = "Loyer";
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_FALSE(emptyOk);
    EXPECT_EQ(dlg.m_libelle, "Loyer mars");
    EXPECT_EQ(dlg.m_piece, "17 b");
}

TEST_F(RowDialogs, SettlementEnablesTheDiscountOnlyForADifference)
{
    bool discountAtStart = true, discountAfter = false;
    std::string caption, paidAtStart;
    driver.Expect([&](ui::Dialog& d) {
        caption = d.GetWindowText();
        paidAtStart = d.GetDlgItemText(102);
        discountAtStart = d.GetDlgItem(103)->IsWindowEnabled();
        // Paying 1000.00 against 1080.00 due leaves a difference of 80.00, which enables the
        // discount and clears m_payeEgalDu.
        d.GetEdit(102)->UserEdit("1000.00", 7);
        discountAfter = d.GetDlgItem(103)->IsWindowEnabled();
        d.GetButton(ui::IDOK)->UserClick();
    });
    CSoldeFactDlg dlg(doc);
    // Kind 1 gives the debtor caption, and the amount paid starts out equal to the amount due.
    dlg.m_kind = 1;
    dlg.m_montantDu = "1080.00";
    dlg.m_monnaie = "CHF";
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(caption, "Solder une facture d'un d\xE9" "biteur");
    EXPECT_EQ(paidAtStart, "1080.00");
    EXPECT_FALSE(discountAtStart);
    EXPECT_TRUE(discountAfter);
    EXPECT_EQ(dlg.m_montantPaye, "1000.00");
    EXPECT_FALSE(dlg.m_payeEgalDu);
}

}  // namespace
}  // namespace entrytest
