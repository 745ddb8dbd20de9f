// The entry line, the search bar and the two dialogs as the user sees them, rendered by the Qt peer.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>

#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/account_type_dlg.h"
#include "vizadu/view/entry_line/calculator_dlg.h"
#include "vizadu/view/entry_line/discount_texts_dlg.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_dialogs.h"
#include "vizadu/view/entry_line/goto_date.h"
#include "vizadu/view/entry_line/previous_labels_dlg.h"
#include "vizadu/view/entry_line/row_operations.h"
#include "vizadu/view/entry_line/search_bar.h"

namespace entrytest {
namespace {

// Pixels darker than mid grey: something was drawn.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

class EntryLinePng : public EntryDoc {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        EntryDoc::SetUp();
        frame.MoveWindow({0, 0, 1400, 400});
    }
    // Saves the window as a PNG of the test outputs and answers how much of it is drawn.
    int Save(ui::Dialog& window, const char* name)
    {
        const std::filesystem::path png = qttest::OutputDir() / name;
        EXPECT_TRUE(qtpeer::SaveDialogPng(window, png.string()));
        std::cout << name << ": " << png.string() << "\n";
        return DarkPixels(QImage(QString::fromStdString(png.string())));
    }
    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
};

TEST_F(EntryLinePng, WindowsOfTheEntryLineRender)
{
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4000");
    line->GetEdit(103)->UserType("...");
    line->GetEdit(105)->UserType("Achat de fournitures");
    line->GetEdit(106)->UserType("1'250.00");
    line->UserKey(ui::VK_RETURN);
    line->GetEdit(102)->UserType("4200");
    EXPECT_GT(Save(*line, "entry_line_journal.png"), 200);

    auto* bar = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CRechercheBarDlg>(doc));
    ASSERT_NE(bar, nullptr);
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("Loyer");
    bar->ShowStatus(1);
    EXPECT_GT(Save(*bar, "search_bar.png"), 200);

    ventry::CDelEcritDlg erase(ventry::kSansClotureTVA, {1, 3, 6, 1});
    ASSERT_TRUE(erase.Create());
    EXPECT_GT(Save(erase, "delete_entries_dialog.png"), 200);
    erase.DestroyWindow();

    ventry::CGotoDateDlg date(doc);
    ASSERT_TRUE(date.Create());
    EXPECT_GT(Save(date, "goto_date_dialog.png"), 100);
    date.DestroyWindow();
}

TEST_F(EntryLinePng, VatPanelShowsTheAmountsOfTheChosenCode)
{
    doc.Options().options |= OptionsFichier::kTVACodes;
    auto* code = new CTVACode;
    code->SetName("V80");
    code->taux = 8.0f;
    ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournalTVA, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4000");
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->UserType("Fournitures de bureau");
    line->GetEdit(106)->UserType("250.00");
    line->GetComboBox(ventry::kComboCodeTVA)->UserSelect(1);
    EXPECT_EQ(line->GetDlgItemText(ventry::kLabelResume), "Net: 250.00 Brut: 270.00");
    EXPECT_GT(Save(*line, "entry_line_vat_panel.png"), 300);
}

TEST_F(EntryLinePng, CurrencyRowOfAForeignAccount)
{
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("1030");
    line->GetEdit(103)->SetFocus();
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->SetFocus();
    line->GetEdit(105)->UserType("Facture Lyon");
    line->GetEdit(112)->SetFocus();
    line->GetEdit(112)->UserType("105.26");
    EXPECT_EQ(line->GetFieldText(106), "100.00");
    EXPECT_GT(Save(*line, "entry_line_currency.png"), 300);
}

TEST_F(EntryLinePng, CalculatorWithItsPreferences)
{
    ventry::CCalculDlg calc(doc, doc.Formats().montant);
    calc.preferences = true;
    calc.amount = 125000;
    ASSERT_TRUE(calc.Create());
    calc.GetEdit(ventry::kCalculChamp)->UserType("+5%");
    EXPECT_GT(Save(calc, "calculator_dialog.png"), 300);
    calc.DestroyWindow();
}

TEST_F(EntryLinePng, PreviousYearLabels)
{
    ventry::LibellesPrecedents previous{{"Loyer", 0}, {"Electricit\xE9", 0}, {"Assurance RC", 0}};
    const std::set<std::string> thisYear{"Loyer mars", "Salaires", "Frais de port"};
    ventry::CLibellesLastDlg dialog(previous, thisYear);
    ASSERT_TRUE(dialog.Create());
    dialog.GetListBox(ventry::kListePrecedents)->UserSelect(1);
    EXPECT_GT(Save(dialog, "previous_labels_dialog.png"), 300);
    dialog.DestroyWindow();
}

TEST_F(EntryLinePng, PieceNumberingAndEntryState)
{
    ventry::CNopieceDlg piece;
    piece.next = 1024;
    piece.increment = 1;
    piece.always = true;
    ASSERT_TRUE(piece.Create());
    EXPECT_GT(Save(piece, "piece_number_dialog.png"), 200);
    piece.DestroyWindow();

    ventry::CTypeCompteDlg type;
    type.flags = kCompteMiroirFlag | kCompteProtegeQM;
    type.accounts = {"1000", "1020"};
    type.partner = "1020";
    ASSERT_TRUE(type.Create());
    EXPECT_GT(Save(type, "account_type_dialog.png"), 150);
    type.DestroyWindow();

    std::vector<std::string> discounts{"Escompte", "Bonification", "Rabais", "Remise", "Ristourne"};
    ventry::CListRabDlg rabais(discounts);
    ASSERT_TRUE(rabais.Create());
    EXPECT_GT(Save(rabais, "discount_texts_dialog.png"), 150);
    rabais.DestroyWindow();

    ventry::CEcrStDlg state;
    state.flags = kEcrBouclement;
    ASSERT_TRUE(state.Create());
    EXPECT_GT(Save(state, "entry_state_dialog.png"), 150);
    state.DestroyWindow();
}

}  // namespace
}  // namespace entrytest
