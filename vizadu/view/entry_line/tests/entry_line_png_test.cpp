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
#include "platform/ui/static_button.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/account_type_dlg.h"
#include "vizadu/view/entry_line/calculator_dlg.h"
#include "vizadu/view/entry_line/discount_texts_dlg.h"
#include "vizadu/ui/system_colours.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_dialogs.h"
#include "vizadu/view/entry_line/goto_date.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/view/entry_line/accrual_dialog.h"
#include "vizadu/view/entry_line/line_menu_dialogs.h"
#include "vizadu/view/entry_line/previous_labels_dlg.h"
#include "vizadu/view/entry_line/row_operations.h"
#include "vizadu/view/entry_line/transfer_dialogs.h"
#include "vizadu/view/entry_line/truncation_dialog.h"
#include "vizadu/view/entry_line/search_bar.h"
#include "vizadu/view/entry_line/marking_tools.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/presentations/account_extract.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/rights.h"
#include <cstdio>

namespace entrytest {
namespace {

// Pixels darker than mid grey: something was drawn.
int DarkPixels(const QImage& image)
{
    // Each pixel adds one when its qGray value is below 110, so a white or light background counts
    // nothing and text, frames and dark edges count. For example, a pixel of (100, 100, 100)
    // counts and one of (120, 120, 120) does not.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

// Qt is started before the document fixture and before the frame is moved. The frame is 1400 by
// 400, so every line, bar and dialog added to it in these tests is laid out at that width.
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
        // Every test here passes a different name, so no PNG overwrites another within a run.
        const std::filesystem::path png = qttest::OutputDir() / name;
        // This is an EXPECT and not an ASSERT, so a failed save still returns a count. Loading a
        // missing file gives an empty QImage, DarkPixels returns 0, and the caller's threshold
        // fails as well.
        EXPECT_TRUE(qtpeer::SaveDialogPng(window, png.string()));
        std::cout << name << ": " << png.string() << "\n";
        // The count is read back from the written file, so it measures what reached the PNG and
        // not the live window.
        return DarkPixels(QImage(QString::fromStdString(png.string())));
    }
    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
};

TEST_F(EntryLinePng, WindowsOfTheEntryLineRender)
{
    // The reference date is 74 days after the first of January, which the journal's line shows as
    // 15.03.24.
    doc.SetReferenceDate(kJanvier1 + 74);
    // AddTo gives a null pointer on failure, which the ASSERT turns into a stop before any field
    // is touched.
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4000");
    // A credit of "..." opens a multiple entry. Return stores its first line, and the next debit
    // is typed on the still-open entry, so the picture shows the multiple entry's buttons.
    line->GetEdit(103)->UserType("...");
    line->GetEdit(105)->UserType("Achat de fournitures");
    line->GetEdit(106)->UserType("1'250.00");
    line->UserKey(ui::VK_RETURN);
    line->GetEdit(102)->UserType("4200");
    // The threshold of 200 dark pixels only proves that something was drawn; it does not check the
    // layout.
    EXPECT_GT(Save(*line, "entry_line_journal.png"), 200);

    auto* bar = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CRechercheBarDlg>(doc));
    ASSERT_NE(bar, nullptr);
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("Loyer");
    // The status note is shown by hand here, so the PNG holds it without stepping through a
    // search.
    bar->ShowStatus(1);
    EXPECT_GT(Save(*bar, "search_bar.png"), 200);

    ventry::CDelEcritDlg erase(doc, 0, ventry::kSansClotureTVA, {});
    ASSERT_TRUE(erase.Create());
    EXPECT_GT(Save(erase, "delete_entries_dialog.png"), 200);
    erase.DestroyWindow();

    ventry::CGotoDateDlg date(doc);
    ASSERT_TRUE(date.Create());
    // The go-to-date dialog is small, so its threshold is lower at 100.
    EXPECT_GT(Save(date, "goto_date_dialog.png"), 100);
    date.DestroyWindow();
}


// The dialogs of the row commands, each in the state the user meets it in.
TEST_F(EntryLinePng, JournalOfCostAccountingBooksShowsItsCostCentresUnderTheirColumns)
{
    // Cost accounting is turned on before the line is created, so fields 129 to 131 exist and are
    // shown.
    doc.SetAnalytique(true);
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4000");
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->UserType("Achat de fournitures");
    line->GetEdit(106)->UserType("1'250.00");
    line->GetEdit(129)->UserType("ATELIER");
    line->GetEdit(130)->UserType("VENTE");
    line->GetEdit(131)->UserType("ADMIN");
    // The cost centres follow the amount, left to right, each visible.
    int right = line->GetDlgItem(106)->GetRect().right;
    for (int id : {129, 130, 131}) {
        const ui::Window* field = line->GetDlgItem(id);
        EXPECT_TRUE(field->IsWindowVisible()) << id;
        EXPECT_GT(field->GetRect().left, right) << id;
        right = field->GetRect().right;
    }
    EXPECT_GT(Save(*line, "entry_line_journal_cost_centres.png"), 200);
}

TEST_F(EntryLinePng, DialogsOfTheRowCommandsRender)
{
    // The id returned for "Caisse" is kept, because the transfer-all dialog below is given it as
    // the current journal.
    const std::int16_t caisse = doc.Journaux().Set().AddJournal("Caisse", true);
    doc.Journaux().Set().AddJournal("Banque", true);
    ASSERT_TRUE(pres::AskPassword(doc, {}));
    // Two lines of a multiple entry with attachments: the warning with its count.
    for (int i = 0; i < 3; ++i) {
        Ecriture e = enginetest::MakeEntry(kJanvier1 + 5, i < 2 ? "4000" : "", i < 2 ? "" : "1020", i < 2 ? 50 : 100);
        if (i < 2) e.SetCreditSpecial(kCompteMultiple);
        else e.SetDebitSpecial(kCompteMultiple);
        e.flags |= kEcrMultiple;
        e.multiple = 9;
        Store(e);
    }
    const_cast<Ecriture*>(At(0))->attachmentSet = 3;
    const_cast<Ecriture*>(At(1))->attachmentSet = 4;
    ventry::CDelEcritDlg erase(doc, 1, ventry::kSansCliquee | ventry::kSansClotureTVA, {});
    ASSERT_TRUE(erase.Create());
    EXPECT_GT(Save(erase, "delete_entries_warning.png"), 200);
    erase.DestroyWindow();

    ventry::CTransEDlg copy(doc);
    // The copy variant is shown with the extra text enabled, a date and piece "41", so those
    // fields are filled in the picture.
    copy.m_bCopie = true;
    copy.m_bTexteSupp = true;
    copy.m_dateEcriture = kJanvier1 + 5;
    copy.m_textePiece = "41";
    ASSERT_TRUE(copy.Create());
    EXPECT_GT(Save(copy, "transfer_copy_dialog.png"), 200);
    copy.DestroyWindow();

    ventry::CTransjDlg all(doc);
    all.m_nomJournal = "Caisse";
    all.m_journalCourant = caisse;
    // Three of twelve entries pass the active filter, so the dialog shows the filtered count
    // against the total.
    all.m_nFiltrees = 3;
    all.m_nTotal = 12;
    all.m_filtreActif = true;
    ASSERT_TRUE(all.Create());
    EXPECT_GT(Save(all, "transfer_all_dialog.png"), 200);
    all.DestroyWindow();

    // The accrual dialog is built from the first stored line, with an account, a label prefix and
    // a date 364 days after the first of January filled in.
    ventry::CGenTransitDlg accrual(doc, *At(0));
    accrual.choix.compte = "1020";
    accrual.choix.prefixe = "R\xE9gul.";
    accrual.choix.date = kJanvier1 + 364;
    ASSERT_TRUE(accrual.Create());
    EXPECT_GT(Save(accrual, "accrual_dialog.png"), 200);
    accrual.DestroyWindow();

    ventry::CTronquePieceDlg cut;
    ASSERT_TRUE(cut.Create());
    EXPECT_GT(Save(cut, "truncation_dialog.png"), 200);
    cut.DestroyWindow();

    ventry::CModLibDlg label;
    label.m_libelle = "Loyer mars";
    label.m_piece = "17";
    ASSERT_TRUE(label.Create());
    EXPECT_GT(Save(label, "label_piece_dialog.png"), 100);
    label.DestroyWindow();

    ventry::CSoldeFactDlg settle(doc);
    settle.m_kind = 1;
    settle.m_montantDu = "1'080.00";
    settle.m_monnaie = "CHF";
    settle.m_compte = "1020";
    settle.m_libelle = "Paiement facture 17";
    ASSERT_TRUE(settle.Create());
    EXPECT_GT(Save(settle, "invoice_settlement_dialog.png"), 200);
    settle.DestroyWindow();

    // Two labels are offered, so the list shows more than one choice.
    ventry::CChoixLibelleDlg choose({"Vente de marchandises", "Frais de port"});
    ASSERT_TRUE(choose.Create());
    EXPECT_GT(Save(choose, "label_choice_dialog.png"), 200);
    choose.DestroyWindow();
}

TEST_F(EntryLinePng, VatPanelShowsTheAmountsOfTheChosenCode)
{
    // The VAT-codes option must be set before the line is created for the VAT panel to appear.
    doc.Options().options |= OptionsFichier::kTVACodes;
    auto* code = new CTVACode;
    code->SetName("V80");
    code->taux = 8.0f;
    // The code gets id 1, and the insertion must report kInserted before the line may use it.
    ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournalTVA, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4000");
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->UserType("Fournitures de bureau");
    line->GetEdit(106)->UserType("250.00");
    line->GetComboBox(ventry::kComboCodeTVA)->UserSelect(1);
    // The summary uses the 8.0 rate: a net of 250.00 gives 250.00 × 1.08 = 270.00 gross.
    EXPECT_EQ(line->GetDlgItemText(ventry::kLabelResume), "Net: 250.00 Brut: 270.00");
    EXPECT_GT(Save(*line, "entry_line_vat_panel.png"), 300);
}

// The line with entry types: the toolkit paints the group frames the line draws between its buttons.
TEST_F(EntryLinePng, EntryTypesWithTheirGroupFrames)
{
    doc.Options().options |= OptionsFichier::kTVAComptes;
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournalTypes, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4000");
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->UserType("Fournitures de bureau");
    line->GetEdit(106)->UserType("250.00");
    // The invoice radio is chosen so the picture shows an entry type other than the default.
    line->GetButton(ventry::kRadioFacture)->UserClick();
    EXPECT_GT(Save(*line, "entry_line_entry_types.png"), 300);
    // The frame of "Normal" is drawn 5 pixels left of the button, in the shadow colour.
    const QImage image(QString::fromStdString((qttest::OutputDir() / "entry_line_entry_types.png").string()));
    const ui::Rect normal = line->GetDlgItem(ventry::kRadioNormal)->GetRect();
    // The pixel is taken 5 to the left of the Normal radio, at its vertical middle. For a rect
    // with left 300, top 10 and bottom 30, that is pixel (295, 20), and it must equal the shadow
    // colour exactly.
    const QRgb edge = image.pixel(normal.left - 5, (normal.top + normal.bottom) / 2);
    EXPECT_EQ(ui::Rgb(qRed(edge), qGreen(edge), qBlue(edge)), vizui::kButtonShadowColour);
}

TEST_F(EntryLinePng, AccountTitlesAndBalancesAboveTheFields)
{
    doc.Options().options |= OptionsFichier::kTVAComptes | ventry::kOptionTitresRaccourcis;
    doc.Journaux().SetCurrentRights(droits::kComplets, CBitArray{});
    doc.SetReferenceDate(kJanvier1 + 74);
    Compte* port = LookupCompte(doc, "4200");
    // snprintf writes at most the size of the title buffer, so the long title is cut to fit and
    // always ends with a terminator.
    std::snprintf(port->titles[0], sizeof port->titles[0], "%s", "Frais de port et d'emballage des marchandises");
    // Amounts are in hundredths, so 4512050 is 45'120.50 and 98000 below is 980.00. That gives
    // both sides a balance to show.
    port->debit = 4512050;
    LookupCompte(doc, "1000")->debit = 98000;
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournalTypes, doc, false));
    ASSERT_NE(line, nullptr);
    line->GetEdit(102)->UserType("4200");
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->UserType("Port");
    line->GetEdit(106)->UserType("12.50");
    EXPECT_GT(Save(*line, "entry_line_account_info.png"), 300);
    // Each rectangle is split by a line in the shadow colour between the title and the balance.
    const QImage image(QString::fromStdString((qttest::OutputDir() / "entry_line_account_info.png").string()));
    // The middle of each side's rectangle, for debit and then credit, must fall on the dividing
    // line between title and balance.
    for (bool credit : {false, true}) {
        const ui::Rect side = line->AccountInfoRect(credit);
        const QRgb middle = image.pixel((side.left + side.right) / 2, (side.top + side.bottom) / 2);
        EXPECT_EQ(ui::Rgb(qRed(middle), qGreen(middle), qBlue(middle)), vizui::kButtonShadowColour);
    }
}

TEST_F(EntryLinePng, CurrencyRowOfAForeignAccount)
{
    doc.SetReferenceDate(kJanvier1 + 74);
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(ventry::kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    // The focus is set before each field is typed, so leaving the field runs the same handling as
    // a user's Tab. Without it, 1030 would not yet switch the line to its currency.
    line->GetEdit(102)->UserType("1030");
    line->GetEdit(103)->SetFocus();
    line->GetEdit(103)->UserType("1000");
    line->GetEdit(105)->SetFocus();
    line->GetEdit(105)->UserType("Facture Lyon");
    line->GetEdit(112)->SetFocus();
    line->GetEdit(112)->UserType("105.26");
    // At 0.95, the foreign 105.26 becomes 105.26 × 0.95 = 99.997, which rounds to 100.00 in the
    // base amount 106.
    EXPECT_EQ(line->GetFieldText(106), "100.00");
    EXPECT_GT(Save(*line, "entry_line_currency.png"), 300);
}

TEST_F(EntryLinePng, CalculatorWithItsPreferences)
{
    ventry::CCalculDlg calc(doc, doc.Formats().montant);
    calc.preferences = true;
    // 125000 is 1'250.00 in hundredths. The typed "+5%" is shown in the calculator field against
    // that amount.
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
    // The second previous label is selected, so the picture shows a highlighted row.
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
    // The partner is one of the listed accounts, so the dialog can show it among them.
    type.partner = "1020";
    ASSERT_TRUE(type.Create());
    EXPECT_GT(Save(type, "account_type_dialog.png"), 150);
    type.DestroyWindow();

    // The texts are given unsorted, and the picture shows how the dialog lists them.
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

namespace entrytest {
namespace {

TEST_F(EntryLinePng, TheFlaggedStatementsToolPaneRenders)
{
    // The statement of 1000 with two entries of group "Loyers", one of "Autre", and "Loyers" elsewhere.
    const char* groups[] = {"Loyers", "Autre", "Loyers"};
    for (int i = 0; i < 3; ++i) {
        // The statement of 1000 gets amounts of 250, 500 and 750 on three days in a row, from 250
        // × (i + 1).
        Ecriture e = enginetest::MakeEntry(kJanvier1 + i, "1000", "3000", 250 * (i + 1));
        e.group.Set(groups[i]);
        Post(e);
    }
    // This entry has group "Loyers" but is on 1020, so it lies outside the statement of 1000.
    Ecriture other = enginetest::MakeEntry(kJanvier1 + 5, "1020", "4000", 90);
    other.group.Set("Loyers");
    Post(other);
    doc.Params().compte.o.m_bPointage = 1;
    doc.Params().compte.o.m_bColRef = 1;
    // A statement with its debit, credit, balance, group and reference columns: the fields stand under them.
    doc.Params().compte.o.m_bPersonnalise = 1;
    doc.Params().compte.o.m_nColonnes = 5;
    doc.Params().compte.o.m_Colonnes = {0, 1, 2, 17, 18};
    doc.SetCompteExtrait("1000");
    doc.SetPresentationKind(presentation::kExtrait);
    // BuildExtrait must return 0 before the pane is created, so the pane and the selection see the
    // statement's three lines.
    ASSERT_EQ(pres::BuildExtrait(doc), 0);
    auto* pane = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CMarkingTools>(doc, false));
    ASSERT_NE(pane, nullptr);
    const ui::Rect bar = pane->GetRect();
    // The pane is widened to 1400 with its top and bottom kept. LayoutMarkingTools then places the
    // fields again, because the width alone does not move them.
    pane->MoveWindow({bar.left, bar.top, bar.left + 1400, bar.bottom});
    pane->LayoutMarkingTools();
    CMarkerTool marker(doc, doc.EntryRoad());
    // The first two lines of the selection, the "Loyers" and "Autre" entries of 1000, are marked,
    // so the pane has flagged entries to show.
    for (int i : {0, 1}) marker.ToggleMarkExtrait(static_cast<Ecriture*>(PtrListAt(doc.Selection(), i)), false, false);
    pane->GetEdit(ventry::kChampGroupe)->UserType("Loyers");
    // The group and reference typed here are the values drawn under their statement columns.
    pane->GetEdit(ventry::kChampReference)->UserType("F-2024-17");
    EXPECT_GT(Save(*pane, "flagged_statement_tools.png"), 200);
}

}  // namespace
}  // namespace entrytest
