// F2 on the fields whose dialogs belong to the chart, cost-centre and VAT settings, through the
// dialogs' headless driver: the chart's category, VAT, cost-centre mode and (municipal) number fields
// written back, and the journal's cost centre with a manual distribution of the entry, stored with it.
#include <gtest/gtest.h>

#include "platform/ui/listview.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/doc_journals.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/ui/structure/account_category_dialog.h"
#include "vizadu/ui/structure/cost_centre_mode_dialog.h"
#include "vizadu/ui/structure/cost_centre_part_dialog.h"
#include "vizadu/ui/structure/manual_distribution_dialog.h"
#include "vizadu/ui/structure/nature_choice_dialog.h"
#include "vizadu/ui/vat/vat_account_dialog.h"
#include "vizadu/ui/vat/vat_code_choice_dialog.h"
#include "vizadu/view/entry_line/field_help.h"
#include "vizadu/view/entry_line/list_pickers.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

class SettingsPickers : public EntryLineFrame {
protected:
    void SetUp() override
    {
        EntryLineFrame::SetUp();
        // Grants complete rights on the current journal and keeps its journal bits.
        doc.Journaux().SetCurrentRights(droits::kComplets, doc.Journaux().GetCurrentJournalBits());
    }
    // Municipal numbering is switched off after each test, so a test that turns it on does not
    // carry it into the next.
    void TearDown() override { vizadu::SetNMC(false); }
    // The chart's entry line on the account of the given line of the chart.
    void OpenChart()
    {
        // Selects the chart presentation, so the bar below is built on the chart template.
        doc.SetPresentationKind(presentation::kPlan);
        doc.SetAnalytique(true);  // the cost-centre code and mode fields show only then
        chartFrame.MoveWindow({0, 0, 1000, 500});
        // The bar takes ownership of the unique_ptr, so chart is a non-owning pointer that stays
        // valid only while chartFrame lives.
        chart = vizui::CMyDialogBar::AddTo(chartFrame, std::make_unique<CVedrinWdoDown>(kTemplatePlan, doc, false));
        ASSERT_NE(chart, nullptr);
    }
    // Inserts a new cost centre with the given code and returns the id it received, which later
    // checks compare against lookups by code.
    std::uint16_t AddCentre(const char* code)
    {
        auto* centre = new CCentreCharge;
        centre->SetName(code);
        EXPECT_EQ(centre->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
        return centre->GetId();
    }

    // Reads every row text of the picker list in display order.
    static std::vector<std::string> Rows(ui::Dialog& d)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < d.GetListBox(kPickerListe)->GetCount(); ++i) rows.push_back(d.GetListBox(kPickerListe)->GetText(i));
        return rows;
    }

    ui::FrameWnd chartFrame;
    CVedrinWdoDown* chart = nullptr;
};

TEST_F(SettingsPickers, ChartCategoryAndModeFieldsTakeTheDialogsChoice)
{
    OpenChart();
    // The text is built for a charge with an inverted sign, which the dialog shows as its two
    // checked boxes.
    chart->SetFieldText(103, doc.GetCategorieTexte(kCatCharge, true, false));
    chart->FocusField(103);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Cat\xE9gorie du compte");
        EXPECT_EQ(d.IsDlgButtonChecked(vizui::kCatChargeRadio), ui::BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(vizui::kCatSigneInverse), ui::BST_CHECKED) << "the field's minus sign";
        d.GetButton(vizui::kCatActifRadio)->UserClick();
        d.GetButton(vizui::kCatDebiteur)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    // The arguments false and true match the working account read below: the sign is no longer
    // inverted and the account is a debtor.
    EXPECT_EQ(chart->GetFieldText(103), doc.GetCategorieTexte(kCatActif, false, true));
    const Compte& typed = chart->Commit().Parser().WorkingAccount();
    EXPECT_EQ(typed.changeSign, 0) << "an asset loses the inverted sign";
    EXPECT_EQ(typed.debtorCreditor, 1);
    // After a successful pick the focus leaves the category field.
    EXPECT_NE(chart->GetFocusedFieldId(), 103);

    // Field 110 holds the cost-centre code that the mode dialog offers to impose; the mode text
    // "OQ" opens with the mandatory box checked.
    chart->SetFieldText(110, "ATELIER");
    chart->SetFieldText(111, "OQ");
    chart->FocusField(111);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(vizui::kModeCodeImpose), "Utilise obligatoirement le code ATELIER");
        EXPECT_EQ(d.IsDlgButtonChecked(vizui::kModeObligatoire), ui::BST_CHECKED);
        d.GetButton(vizui::kModeCodeImpose)->UserClick();
        d.GetButton(vizui::kQuantiteInterdite)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    // The field text is rebuilt from the imposed-code and forbidden-quantity choices.
    EXPECT_EQ(chart->GetFieldText(111), "FN");
}

TEST_F(SettingsPickers, ChartVatFieldTakesAccountsAndRatesOrACode)
{
    Add(enginetest::MakeAccount("2200", "TVA due", kCatPassif));
    OpenChart();
    chart->SetFieldText(106, "");
    chart->FocusField(106);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "TVA du compte");
        // An empty VAT field opens on a default rate of 8.0 when no rate is present.
        EXPECT_EQ(d.GetDlgItemText(vizui::kTVATaux1), "8.0") << "an account without rate is offered 8 %";
        d.SetDlgItemText(vizui::kTVACompte1, "2200 TVA due");
        d.SetDlgItemText(vizui::kTVATaux1, "7.7");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    const std::string vat = chart->GetFieldText(106);
    EXPECT_EQ(vat.substr(0, 5), "2200@");
    // The parser accepts the field as written back, and the working account then carries the
    // dialog's rate.
    EXPECT_EQ(chart->Commit().Parser().ParseEntryField(entryline::kTVA, vat, -1, nullptr, nullptr, false, false), 0);
    EXPECT_FLOAT_EQ(chart->Commit().Parser().WorkingAccount().vatRate, 7.7f) << "the line reads what the dialog wrote";

    // With VAT codes the field names the chosen code.
    doc.Options().options |= OptionsFichier::kTVACodes;
    // The only VAT code in the list, so it is row 0 of the list double-clicked below.
    auto* code = new CTVACode;
    code->SetName("V77");
    code->taux = 7.7f;
    code->compte = "2200";
    ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
    chart->SetFieldText(106, "");
    chart->FocusField(106);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Liste des codes TVA");
        d.GetListBox(vizui::kCodesListe)->UserDoubleClick(0);
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    EXPECT_EQ(chart->GetFieldText(106), "V77");
}

TEST_F(SettingsPickers, MunicipalNumberTakesTheMaterialGroupAfterTheFunction)
{
    vizadu::SetNMC(true);
    // Two natures are inserted; the double click on row 1 adds "31" after the function number
    // "0220.".
    for (const char* code : {"30", "31"}) {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
    }
    OpenChart();
    chart->SetFieldText(101, "0220.3");
    chart->FocusField(101);
    driver.Expect([](ui::Dialog& d) { d.Item<ui::ListView>(vizui::kNatListe)->UserDoubleClick(1); });
    EXPECT_TRUE(HelpField(*chart, doc));
    EXPECT_EQ(chart->GetFieldText(101), "0220.31");

    vizadu::SetNMC(false);
    chart->FocusField(101);
    // The same field has no picker once municipal numbering is off, so HelpField returns false.
    EXPECT_FALSE(HelpField(*chart, doc)) << "outside the municipal mode the number has no picker";
}

TEST_F(SettingsPickers, ManualDistributionOfTheEntryIsStoredWithIt)
{
    doc.Fichier().analytique = 1;
    const std::uint16_t atelier = AddCentre("ATELIER");
    AddCentre("BUREAU");
    // The journal line now shows the cost-centre field 129, because the file uses cost accounting
    // and two codes exist.
    CreateLine(kTemplateJournal, 1000);
    line->GetDlgItem(129)->ShowWindow(true);
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    TypeInto(105, "Loyer");
    TypeInto(106, "300.00");
    // F2 then runs six scripts: the list, the distribution, back to the list through "Codes", the
    // distribution again with two parts, and one part dialog for each part.
    TypeInto(129, "ATELIER");
    // The list, "Manuel...", the distribution with "Codes" back to the list, "Manuel..." again, two
    // parts, OK.
    driver.Expect([](ui::Dialog& d) {
        EXPECT_TRUE(d.GetDlgItem(kCentresManuel)->IsWindowVisible());
        d.GetButton(kCentresManuel)->UserClick();
    });
    driver.Expect([](ui::Dialog& d) { d.GetButton(vizui::kRepCodes)->UserClick(); });
    driver.Expect([](ui::Dialog& d) { d.GetButton(kCentresManuel)->UserClick(); });
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(vizui::kRepAjouter)->UserClick();
        d.GetButton(vizui::kRepAjouter)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    for (const char* share : {"2", "1"})
        driver.Expect([share](ui::Dialog& d) {
            // Each part dialog selects the first code and gives it the share 2, then 1.
            d.GetListBox(vizui::kPartListe)->UserSelect(0);
            d.GetEdit(vizui::kPartValeur)->SetFocus();
            d.GetEdit(vizui::kPartValeur)->UserEdit(share, 1);
            d.GetButton(ui::IDOK)->UserClick();
        });
    // The count is taken before F2, so the check below counts only codes created by the picker
    // sequence, and the first distribution left through "Codes" adds none.
    const std::size_t codes = doc.Listes().centres.GetCount();
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(driver.PendingScripts(), 0u);
    // The field shows "(Manuel)", and the focus stays on it instead of moving on.
    EXPECT_EQ(line->GetFieldText(129), "(Manuel)");
    EXPECT_EQ(line->GetFocusedFieldId(), 129);
    ASSERT_EQ(doc.Listes().centres.GetCount(), codes + 1) << "one hidden code, none for the cancelled one";
    const std::uint16_t manual = doc.EntryRoad().Saisie().centre;
    const CCentreCharge* distribution = GetCentre(doc, manual);
    ASSERT_NE(distribution, nullptr);
    // The hidden code is flagged manual and holds the two parts entered.
    EXPECT_EQ(distribution->manuel, 1);
    EXPECT_EQ(distribution->GetRepartitionCount(), 2u);
    EXPECT_TRUE(doc.IsModified());

    // Enter posts the entry, which takes the manual distribution's id as its cost centre.
    line->UserKey(ui::VK_RETURN);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->costCentre, manual) << "the entry carries its own distribution";

    // F2 on a line of that entry opens its distribution again; a code from the list replaces it.
    TypeInto(129, "(Manuel)");
    // The working entry again points at the manual distribution, so F2 edits that distribution
    // instead of opening the list.
    doc.EntryRoad().Saisie().centre = manual;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Modifier une r\xE9partition manuelle");
        d.GetButton(vizui::kRepCodes)->UserClick();
    });
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"ATELIER", "BUREAU"})) << "no hidden code in the list";
        d.GetListBox(kPickerListe)->UserSelect(0);
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(129), "ATELIER");
    // Choosing a listed code clears the entry's own distribution to 0, and ATELIER still resolves
    // to the id it had when it was created.
    EXPECT_EQ(doc.EntryRoad().Saisie().centre, 0);
    EXPECT_EQ(FindCentreId(doc, "ATELIER", true), atelier);
}

}  // namespace
}  // namespace entrytest
