// The pickers of the entry line through the dialogs' headless driver: the account finder's order of
// matches and its keys, F2 on the debit, credit, chart group and cost-centre fields writing the choice
// back, "Créer le compte" with its proposals and its refusals, the monthly rates of the line's
// currency and the chart's currency list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/cformat.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/doc_journals.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/view/entry_line/account_creation_dlg.h"
#include "vizadu/view/entry_line/account_type_dlg.h"
#include "vizadu/view/entry_line/account_pickers.h"
#include "vizadu/view/entry_line/field_help.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/list_pickers.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

// Gives full rights on the current journals and creates the journal entry line, so that F2 and
// account creation are allowed.
class AccountPickers : public EntryLineFrame {
protected:
    void SetUp() override
    {
        EntryLineFrame::SetUp();
        doc.Journaux().SetCurrentRights(droits::kComplets, doc.Journaux().GetCurrentJournalBits());
        CreateLine(kTemplateJournal, 1000);
    }
    static std::vector<std::string> Rows(ui::Dialog& d, int list)
    {
        std::vector<std::string> rows;
        const ui::ListBox* box = d.GetListBox(list);
        for (int i = 0; i < box->GetCount(); ++i) rows.push_back(box->GetText(i));
        return rows;
    }
    static std::string Selected(ui::Dialog& d, int list)
    {
        const ui::ListBox* box = d.GetListBox(list);
        return box->GetCurSel() < 0 ? std::string() : box->GetText(box->GetCurSel());
    }
    // Focuses the field before editing it, as typing would, because the dialogs react to the
    // focused field.
    static void Type(ui::Dialog& d, int id, const char* text)
    {
        d.GetEdit(id)->SetFocus();
        d.GetEdit(id)->UserEdit(text, static_cast<int>(std::string(text).size()));
    }
};

TEST_F(AccountPickers, FinderListsNumbersThenTitlesThenWordsOfTitles)
{
    const std::vector<Compte*> chart = ComptesDuPlan(doc);
    struct Case {
        const char* typed;
        std::vector<std::string> found;
    } cases[] = {
        {"42", {"4200", "4210"}},
        {"ban", {"1020", "1030", "1040", "4210"}},  // "Banque ..." first, then "Frais bancaires"
        {"FRAIS", {"4200", "4210"}},
        {"port", {"4200"}},                         // a word inside the title
        {"Tit", {}},                                // a title account is never found
        {"x", {}},
    };
    // Each typed text is checked against the finder's numbers in its order of matches.
    for (const Case& c : cases) {
        std::vector<std::string> numbers;
        for (const Compte* a : ComptesTrouves(doc, chart, c.typed)) numbers.emplace_back(a->number);
        EXPECT_EQ(numbers, c.found) << c.typed;
    }
    // No text: every account but the title, in the chart's order.
    EXPECT_EQ(ComptesTrouves(doc, chart, "").size(), chart.size() - 1);
}

TEST_F(AccountPickers, FinderPreselectsMovesWithTheKeysAndNeedsALine)
{
    std::vector<Compte*> offered{LookupCompte(doc, "1000"), LookupCompte(doc, "1020")};
    CFindCompteDlg finder(doc, offered);
    // The offered list has two accounts, and the added 4000 makes three rows.
    finder.OnCompteChanged("4000");  // not offered: it is added and selected
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(kTrouverTous)->IsWindowVisible()) << "no complete list was given";
        EXPECT_EQ(Selected(d, kTrouverListe), "4000  Achats");
        EXPECT_EQ(Rows(d, kTrouverListe).size(), 3u);
        Type(d, kTrouverTexte, "");
        EXPECT_EQ(Selected(d, kTrouverListe), "") << "an empty text selects nothing";
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled());
        // With no selection, the first Down selects the first row and the second selects 1020.
        // Page Down then stops at the last row.
        d.UserKey(ui::VK_DOWN);
        d.UserKey(ui::VK_DOWN);
        EXPECT_EQ(Selected(d, kTrouverListe), "1020  Banque");
        d.UserKey(ui::VK_NEXT);  // held at the last line
        EXPECT_EQ(Selected(d, kTrouverListe), "4000  Achats");
        // The text narrows the rows to the matches and selects the first one, which enables OK.
        Type(d, kTrouverTexte, "caisse");
        EXPECT_EQ(Rows(d, kTrouverListe), std::vector<std::string>{"1000  Caisse"});
        EXPECT_EQ(Selected(d, kTrouverListe), "1000  Caisse");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(finder.DoModal(), ui::IDOK);
    ASSERT_NE(finder.GetCompteTrouve(), nullptr);
    EXPECT_STREQ(finder.GetCompteTrouve()->number, "1000");

    // With a complete list the box offers it, and takes it back.
    CFindCompteDlg both(doc, offered);
    // The "all" button switches the rows between the two offered accounts and the complete chart,
    // and back.
    both.SetTousComptes(ComptesDuPlan(doc));
    driver.Expect([](ui::Dialog& d) {
        EXPECT_TRUE(d.GetDlgItem(kTrouverTous)->IsWindowVisible());
        EXPECT_EQ(Rows(d, kTrouverListe).size(), 2u);
        d.GetButton(kTrouverTous)->UserClick();
        EXPECT_EQ(Rows(d, kTrouverListe).size(), 11u);
        d.GetButton(kTrouverTous)->UserClick();
        EXPECT_EQ(Rows(d, kTrouverListe).size(), 2u);
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(both.DoModal(), ui::IDCANCEL);
}

TEST_F(AccountPickers, F2OnTheAccountFieldsWritesTheChoiceBack)
{
    // HelpField opens the finder for the focused field, which is the debit after typing into it.
    TypeInto(102, "4");
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Trouver un compte");
        Type(d, kTrouverTexte, "achats");
        d.GetListBox(kTrouverListe)->UserDoubleClick(0);
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(102), "4000");
    EXPECT_EQ(line->GetFocusedFieldId(), 103) << "the focus moved on";
    EXPECT_TRUE(line->Commit().IsEntryDirty());

    // A currency account chosen for the credit puts the line in currency mode.
    driver.Expect([](ui::Dialog& d) {
        Type(d, kTrouverTexte, "1030");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(103), "1030");
    EXPECT_TRUE(line->CurrencyPanel().InCurrencyMode());

    // Cancel leaves the field as it was and focused.
    line->FocusField(102);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Selected(d, kTrouverListe), "4000  Achats") << "the field's account is preselected";
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(102), "4000");
    EXPECT_EQ(line->GetFocusedFieldId(), 102);

    // A locked field gets no picker.
    line->GetEdit(102)->SetReadOnly(true);
    line->FocusField(102);
    EXPECT_FALSE(HelpField(*line, doc));
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST_F(AccountPickers, CreateTheAccountOfTheCreditField)
{
    // Typing leaves the focus on the credit, which is the field whose number the creation dialog
    // offers.
    TypeInto(103, "4300");
    ASSERT_TRUE(PeutCreerCompte(*line, doc));
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kCreeNumero), "4300");
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled()) << "no title yet";
        const ui::ComboBox* category = d.GetComboBox(kCreeCategorie);
        EXPECT_EQ(category->GetItemData(category->GetCurSel()), kCatCharge) << "as the other 4xxx accounts";
        // The warning that the number exists follows the typed number: shown for 4200, hidden
        // again for 4300.
        Type(d, kCreeNumero, "4200");
        EXPECT_TRUE(d.GetDlgItem(kCreeExiste)->IsWindowVisible());
        Type(d, kCreeNumero, "4300");
        EXPECT_FALSE(d.GetDlgItem(kCreeExiste)->IsWindowVisible());
        Type(d, kCreeTitre, "   ");
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled()) << "a title of blanks";
        Type(d, kCreeTitre, "Frais divers");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(CreeCompteDuChamp(*line, doc, {}), ui::IDOK);
    Compte* created = LookupCompte(doc, "4300");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(doc.GetCompteTitre(*created), "Frais divers");
    EXPECT_EQ(created->category, kCatCharge);
    EXPECT_EQ(line->GetFieldText(103), "4300");
    // After the creation the focus leaves the credit field.
    EXPECT_NE(line->GetFocusedFieldId(), 103);

    // Refused: an existing number, another field, books that may not change, no right to the chart.
    line->FocusField(103);
    // The same field now holds an existing number, which is refused.
    EXPECT_FALSE(PeutCreerCompte(*line, doc)) << "the number exists now";
    TypeInto(103, "4400");
    EXPECT_TRUE(PeutCreerCompte(*line, doc));
    TypeInto(105, "4400");
    EXPECT_FALSE(PeutCreerCompte(*line, doc)) << "not an account field";
    line->FocusField(103);
    doc.Etat().readOnly = 1;
    EXPECT_FALSE(PeutCreerCompte(*line, doc)) << "read-only books";
    doc.Etat().readOnly = 0;
    const std::uint32_t rights = doc.Journaux().GetCurrentRights();
    doc.Journaux().SetCurrentRights(rights & ~droits::kPlan, doc.Journaux().GetCurrentJournalBits());
    EXPECT_FALSE(PeutCreerCompte(*line, doc)) << "no right to change the chart";
    // When creation is not allowed, the call returns IDCANCEL without opening the dialog, as the
    // empty driver queue confirms.
    EXPECT_EQ(CreeCompteDuChamp(*line, doc, {}), ui::IDCANCEL) << "the key is refused as the menu item";
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

// Only non-title accounts count. "4500" gets the category of the two other four-digit accounts.
// "4" gets that of the only one-digit account. "5000" gets 0 although four-digit accounts exist,
// so length alone does not choose the accounts counted. An empty number gets 0.
TEST(AccountCreation, DefaultCategoryIsTheMostFrequentOfItsKind)
{
    Compte a, b, c, title;
    for (Compte* x : {&a, &b, &c, &title}) x->Clear();
    a.SetNumero("4000");
    a.category = kCatCharge;
    b.SetNumero("4100");
    b.category = kCatCharge;
    c.SetNumero("4");
    c.category = kCatProduit;  // another length
    title.SetNumero("4999");
    title.flags = kCompteTitreFlag;
    title.category = kCatActif;
    const std::vector<Compte*> chart{&a, &b, &c, &title};
    EXPECT_EQ(CategorieDefaut("4500", chart), kCatCharge);
    EXPECT_EQ(CategorieDefaut("4", chart), kCatProduit);
    EXPECT_EQ(CategorieDefaut("5000", chart), 0);
    EXPECT_EQ(CategorieDefaut("", chart), 0);
}

TEST_F(AccountPickers, CostCentreOfTheLineFromTheList)
{
    // The two centres are inserted into the document's list, which the picker shows.
    for (const char* code : {"ATELIER", "BUREAU"}) {
        auto* centre = new CCentreCharge;
        centre->SetName(code);
        ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
    }
    line->GetDlgItem(129)->ShowWindow(true);
    TypeInto(129, "BUREAU");
    // Choosing a centre from the list resets this manual distribution to 0, and the focus stays on
    // the field.
    doc.EntryRoad().Saisie().centre = 7;  // a manual distribution of the line
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Selected(d, kPickerListe), "BUREAU");
        d.GetListBox(kPickerListe)->UserSelect(0);
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(129), "ATELIER");
    EXPECT_EQ(doc.EntryRoad().Saisie().centre, 0);
    EXPECT_EQ(line->GetFocusedFieldId(), 129) << "the focus stays";
}

TEST_F(AccountPickers, PeriodOfTheLineFromTheList)
{
    // Three periods are defined but nbPeriodes is 2, so the picker lists two. The second starts
    // 182 days after kJanvier1 and shows 01.07.24.
    doc.PeriodesImputation().resize(3);
    const char* names[] = {"Premier semestre", "Second semestre", "Fin"};
    for (std::size_t i = 0; i < 3; ++i) {
        doc.PeriodesImputation()[i].name.SetTextLangue(names[i], 0);
        doc.PeriodesImputation()[i].start = kJanvier1 + static_cast<std::int32_t>(i) * 182;
    }
    doc.Fichier().nbPeriodes = 2;
    line->GetDlgItem(131)->ShowWindow(true);
    // Typing "1" preselects the first row; a double click on the second both chooses it and moves
    // the focus on.
    TypeInto(131, "1");
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Rows(d, kPickerListe), (std::vector<std::string>{"1\tPremier semestre\t01.01.24",
                                                                   "2\tSecond semestre\t01.07.24"}));
        EXPECT_EQ(d.GetListBox(kPickerListe)->GetCurSel(), 0) << "the field's period";
        d.GetListBox(kPickerListe)->UserDoubleClick(1);
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(131), "2");
    EXPECT_NE(line->GetFocusedFieldId(), 131);
}

// A monthly rate table of the test's own, read into the document, removed with the test.
class MonthlyRatePicker : public AccountPickers {
protected:
    // Each process gets its own temporary folder. The runtime-directory variable points into it
    // and its previous value is kept for TearDown. The rate for month m is 0.9 + m/100, so January
    // is 0.91 and December 1.02.
    void SetUp() override
    {
        AccountPickers::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) / ("picker_rates_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        if (const char* runtime = std::getenv("CORVANT_RUNTIME_DIR")) previous = runtime;
        setenv("CORVANT_RUNTIME_DIR", (folder / "run").c_str(), 1);
        std::string line = "EUR\t1";
        for (int month = 1; month <= 12; ++month) line += "\t" + plat::FormatC("%f", 0.9 + month / 100.0);
        line += "\tEuro";
        std::ofstream(folder / "change.txt") << "YEAR=2024\n" << line << "\n";
        // The file read is expected to report 1.
        ASSERT_EQ(doc.TablesTaux().LoadFile((folder / "change.txt").string()), 1);
    }
    // The variable is restored or removed. remove_all takes an error_code so that a cleanup
    // failure does not throw.
    void TearDown() override
    {
        if (previous.empty())
            unsetenv("CORVANT_RUNTIME_DIR");
        else
            setenv("CORVANT_RUNTIME_DIR", previous.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        AccountPickers::TearDown();
    }
    std::filesystem::path folder;
    std::string previous;
};

TEST_F(MonthlyRatePicker, RateOfAMonthGoesIntoTheRateField)
{
    line->FocusField(111);
    // Without a currency in the line, the rate picker returns IDCANCEL and opens nothing.
    EXPECT_EQ(ChoisitCoursDuChamp(*line, doc, {}), ui::IDCANCEL) << "no currency in the line";
    TypeInto(102, "1030");
    line->FocusField(103);  // leaving the debit puts the line into the account's currency
    ASSERT_TRUE(line->CurrencyPanel().InCurrencyMode());
    // The foreign amount 100.00 lets the base amount be checked against the chosen rate.
    TypeInto(112, "100.00");
    line->FocusField(111);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kTauxMonnaie), "EUR");
        EXPECT_EQ(d.GetComboBox(kTauxAnnee)->GetLBText(d.GetComboBox(kTauxAnnee)->GetCurSel()), "2024");
        const std::vector<std::string> months = Rows(d, kPickerListe);
        ASSERT_EQ(months.size(), 12u);
        EXPECT_EQ(months[0], "Janvier\t0.91");
        EXPECT_EQ(months[11], "D\xE9" "cembre\t1.02");  // the program's texts are in code page 1252
        // Row 2 is March at 0.93, so the base amount becomes 100.00 × 0.93 = 93.00.
        d.GetListBox(kPickerListe)->UserSelect(2);
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(111), "0.93");
    EXPECT_EQ(line->GetFieldText(106), "93.00") << "the base amount follows the rate";
    EXPECT_EQ(line->GetFocusedFieldId(), 111);
}

// A currency of the monthly table starts in Auto mode on the rate of the line's month, and another
// date takes the rate of its month.
TEST_F(MonthlyRatePicker, AutoRateFollowsTheMonthOfTheDate)
{
    auto* euro = dynamic_cast<CMonnaie*>(doc.Listes().monnaies.GetById(FindMonnaieId(doc, "EUR")));
    ASSERT_NE(euro, nullptr);
    euro->reglage |= 0x1;
    // The date 15.03.24 picks March's 0.93. After 15.04.24 the rate is April's 0.94, and the
    // foreign 100.00 gives a base amount of 94.00. A date that cannot be read leaves the Auto rate
    // undefined.
    TypeInto(101, "15.03.24");
    TypeInto(102, "1030");
    line->FocusField(103);
    ASSERT_TRUE(line->CurrencyPanel().InCurrencyMode());
    EXPECT_EQ(line->GetDlgItemText(ventry::kRadioAuto), "Auto 0.93");
    EXPECT_EQ(line->IsDlgButtonChecked(ventry::kRadioAuto), ui::BST_CHECKED);
    EXPECT_EQ(line->GetFieldText(111), "0.93");
    TypeInto(112, "100.00");
    EXPECT_EQ(line->GetFieldText(106), "93.00");
    TypeInto(101, "15.04.24");
    EXPECT_EQ(line->GetFieldText(111), "0.94");
    EXPECT_EQ(line->GetFieldText(106), "94.00") << "the typed foreign amount at the new month's rate";
    TypeInto(101, "xx");
    EXPECT_EQ(line->GetDlgItemText(ventry::kRadioAuto), "Auto (non d\xE9" "fini)");
}

TEST_F(AccountPickers, ChartFieldsPickTheGroupAndTheCurrency)
{
    // The journal line is dropped, and a chart line is created in its own frame to test the
    // chart's fields.
    doc.SetPresentationKind(presentation::kPlan);
    line = nullptr;
    ui::FrameWnd chartFrame;
    chartFrame.MoveWindow({0, 0, 1000, 500});
    auto* chart = vizui::CMyDialogBar::AddTo(chartFrame, std::make_unique<CVedrinWdoDown>(kTemplatePlan, doc, false));
    ASSERT_NE(chart, nullptr);
    chart->FocusField(105);
    driver.Expect([](ui::Dialog& d) {
        Type(d, kTrouverTexte, "19");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    EXPECT_EQ(chart->GetFieldText(105), "19");

    chart->FocusField(109);
    // Currencies are listed with their rates. OK stays off until a row is selected, and the
    // field's currency is preselected when the picker opens again.
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Rows(d, kPickerListe), (std::vector<std::string>{"EUR\t0.95", "USD\t0.88"}));
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled()) << "nothing chosen yet";
        d.GetListBox(kPickerListe)->UserSelect(1);
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    EXPECT_EQ(chart->GetFieldText(109), "USD");
    chart->FocusField(109);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Selected(d, kPickerListe), "USD\t0.88");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    EXPECT_EQ(chart->GetFieldText(109), "USD");
    EXPECT_EQ(chart->GetFocusedFieldId(), 109);

    // The type: a new number becomes a group account.
    chart->SetFieldText(101, "5000");
    chart->FocusField(104);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(kTypeNormal), ui::BST_CHECKED);
        d.GetButton(kTypeGroupe)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    EXPECT_EQ(chart->GetFieldText(104), FormatTypeFlags(doc, doc.TextesCourants(), kCompteGroupeFlag));
    EXPECT_FALSE(chart->GetFieldText(104).empty());
    EXPECT_NE(chart->GetFocusedFieldId(), 104);

    // The order: 1 to 9 only; 12 is refused with the range message.
    ui::ScriptedServices services;
    ui::SetServices(&services);
    services.AnswerMessageBox(ui::IDOK);
    chart->SetFieldText(108, "2");
    chart->FocusField(108);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kOrdreChamp), "2");
        d.SetDlgItemText(kOrdreChamp, "12");
        d.GetButton(ui::IDOK)->UserClick();
        EXPECT_TRUE(d.IsWindowVisible()) << "12 is refused";
        d.SetDlgItemText(kOrdreChamp, "9");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*chart, doc));
    ui::SetServices(nullptr);
    EXPECT_EQ(chart->GetFieldText(108), "9");
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Tapez un nombre entier compris entre 1 et 9.");
}

}  // namespace
}  // namespace entrytest
