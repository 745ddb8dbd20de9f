// The context menu of a clicked row in the document window and the commands it runs: the multiple
// entry highlighted while the menu is open with the extract items of its real accounts, the invoice
// settlement and the accrual entry written into the entry line, a copy of a protected multiple entry
// taken whole, and the VAT split marking the file modified.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/static_button.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace {

using docfiletest::Day;

// One item of a pop-up as the driver saw it.
struct ItemShown {
    std::string text;
    int id;
    bool enabled;
};

class RowCommands : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        ui::SetServices(&services);
        Add("1000");
        Add("1020");
        Add("1150");
        Add("1300");
        Add("3000", kCatProduit);
        Add("3100", kCatProduit);
        Add("4000", kCatCharge);
        Post(Day(2026, 1, 5), "1000", "3000", 10000);
        // A customer invoice: 1150 against two revenue lines (lines 1 to 3).
        MultiLine(Day(2026, 1, 6), "1150", nullptr, 108000);
        MultiLine(Day(2026, 1, 6), nullptr, "3000", 100000);
        MultiLine(Day(2026, 1, 6), nullptr, "3100", 8000);
        Post(Day(2026, 1, 7), "4000", "1020", 50000)->SetLibelle("Loyer janvier");
        doc.Journaux().EnsureDefaultJournal();
        // The entries belong to every journal; the first one is shown, where entries may be edited.
        doc.Journaux().SetCurJournal(doc.Journaux().GetFirstJournal());
        ASSERT_TRUE(pres::AskPassword(doc, {}));
        window.SetDocument(&doc);
        view = static_cast<vview::CVedrinView*>(window.AddView(std::make_unique<vview::CVedrinView>()));
        view->SetVedrinDoc(&doc);
        view->MoveWindow({0, 0, 900, 300});
        view->OnInitialUpdate();
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
        ASSERT_EQ(vedrin_liste_nombre(doc.Selection()), 5);
        // The menu is read and answered by the test: what it showed, the view's selection meanwhile.
        ui::SetPopupMenuDriver([this](const ui::Menu& popup, ui::Point) {
            shown.clear();
            for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
                const ui::Menu::Item& item = popup.ItemAt(i);
                if (!item.IsSeparator()) shown.push_back({item.text, item.id, (item.flags & rc::MF_GRAYED) == 0});
            }
            selectionWhileOpen = {view->GetSelFirst(), view->GetSelLast()};
            return choose;
        });
    }
    void TearDown() override
    {
        ui::SetPopupMenuDriver(nullptr);
        EXPECT_EQ(services.PendingAnswers(), 0u);
        ui::SetServices(nullptr);
    }
    Ecriture* MultiLine(std::int32_t date, const char* debit, const char* credit, Montant amount)
    {
        Ecriture* e = Post(date, debit ? debit : "", credit ? credit : "", amount, kEcrMultiple);
        if (debit == nullptr) e->SetDebitSpecial(kCompteMultiple);
        if (credit == nullptr) e->SetCreditSpecial(kCompteMultiple);
        e->multiple = 7;
        return e;
    }
    const ItemShown* Find(int id) const
    {
        for (const ItemShown& item : shown)
            if (item.id == id) return &item;
        return nullptr;
    }
    std::vector<std::string> ExtractItems() const
    {
        std::vector<std::string> texts;
        for (const ItemShown& item : shown)
            if (item.id == ID_RIGHT_EXTRDEBIT || item.id == ID_RIGHT_EXTRCREDIT) texts.push_back(item.text);
        return texts;
    }
    ventry::CVedrinWdoDown* Line() const { return dynamic_cast<ventry::CVedrinWdoDown*>(window.EntryLineBar()); }

    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    frame::CVedrinFrame window;
    vview::CVedrinView* view = nullptr;
    std::vector<ItemShown> shown;
    std::array<int, 2> selectionWhileOpen{-2, -2};
    int choose = 0;
};

TEST_F(RowCommands, RightClickOnAMultipleEntryHighlightsItAndOffersTheExtractsOfItsRealAccounts)
{
    window.TCL(frame::kOutilMenu, 0, 2);
    EXPECT_EQ(selectionWhileOpen, (std::array<int, 2>{1, 3}));
    EXPECT_EQ(view->GetSelFirst(), -1);
    // The debit of the clicked line is the placeholder: only its credit account gets an item.
    EXPECT_EQ(ExtractItems(), (std::vector<std::string>{"Extrait du compte 3000"}));
    ASSERT_NE(Find(ID_RIGHT_SOLDER), nullptr);
    EXPECT_TRUE(Find(ID_RIGHT_SOLDER)->enabled);
    EXPECT_EQ(Find(ID_RIGHT_SOLDER)->text, "Solder facture...");
    ASSERT_NE(Find(ID_TRANSFERER), nullptr);

    // A plain entry: both accounts, the line alone highlighted, no settlement.
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_EQ(selectionWhileOpen, (std::array<int, 2>{4, 4}));
    EXPECT_EQ(ExtractItems(), (std::vector<std::string>{"Extrait du compte 4000", "Extrait du compte 1020"}));
    EXPECT_FALSE(Find(ID_RIGHT_SOLDER)->enabled);
    EXPECT_TRUE(Find(ID_RIGHT_GENTRANS)->enabled);
}

TEST_F(RowCommands, ACreditNoteIsOfferedUnderItsOwnTitle)
{
    // The customer's credit note: revenue debited against the customer.
    MultiLine(Day(2026, 1, 8), "3000", nullptr, 2000)->multiple = 8;
    MultiLine(Day(2026, 1, 8), nullptr, "1150", 2000)->multiple = 8;
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    window.TCL(frame::kOutilMenu, 0, 5);
    ASSERT_NE(Find(ID_RIGHT_SOLDER), nullptr);
    EXPECT_EQ(Find(ID_RIGHT_SOLDER)->text, "Solder note de cr\xE9" "dit...");
    EXPECT_TRUE(Find(ID_RIGHT_SOLDER)->enabled);
}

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
    choose = ID_RIGHT_SOLDER;
    window.TCL(frame::kOutilMenu, 0, 1);
    EXPECT_EQ(caption, "Solder une facture d'un d\xE9" "biteur");
    EXPECT_EQ(due, GetMontantTexte(doc, 108000, 2));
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
    doc.MemosLignes().compteRegularisation = "1300";
    driver.Expect([&](ui::Dialog& d) {
        d.SetDlgItemText(102, doc.FormatDate(Day(2026, 12, 31)));
        d.SetDlgItemText(101, "R\xE9gul.");
        d.GetButton(ui::IDOK)->UserClick();
    });
    choose = ID_RIGHT_GENTRANS;
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_EQ(Line()->GetFieldText(101), doc.FormatDate(Day(2026, 12, 31)));
    EXPECT_EQ(Line()->GetFieldText(102), "1300");
    EXPECT_EQ(Line()->GetFieldText(103), "4000");
    EXPECT_EQ(Line()->GetFieldText(105), "R\xE9gul. Loyer janvier");
    EXPECT_EQ(Line()->GetFieldText(107), "R");
    EXPECT_EQ(doc.MemosLignes().prefixeRegularisation, "R\xE9gul.");
}

TEST_F(RowCommands, CopyOfAProtectedMultipleEntryTakesTheWholeEntry)
{
    for (Ecriture* e : Entries())
        if (e->multiple == 7) e->flags |= kEcrFacturation | 0x400000;
    driver.Expect([&](ui::Dialog& d) { d.GetButton(ui::IDOK)->UserClick(); });
    // One journal: the copy goes to the pre-entered entries.
    EXPECT_EQ(window.TransfereEcriture(2, true), 0);
    int copies = 0;
    for (const Ecriture* e : Entries()) copies += e->journal == kJournalPresaisie && e->multiple != 0 && e->multiple != 7;
    EXPECT_EQ(copies, 3);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RowCommands, TransferOfAProtectedEntryIsRefusedBeforeAnyDialog)
{
    for (Ecriture* e : Entries())
        if (e->multiple == 7) e->flags |= kEcrFacturation | 0x400000;
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_EQ(window.TransfereEcriture(2, false), 41278);
    EXPECT_EQ(driver.PendingScripts(), 0u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(RowCommands, SplittingAVatRunMarksTheFileModified)
{
    doc.Options().options = (doc.Options().options | OptionsFichier::kTVAComptes) & ~OptionsFichier::kTVACodes;
    for (Ecriture* e : Entries())
        if (e->multiple == 7) {
            e->vatLink = 4;
            e->SetTypeTVA(5);
        }
    doc.SetModifiedFlag(false);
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

}  // namespace
