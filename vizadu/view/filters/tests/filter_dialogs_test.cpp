// The filter dialogs as the user drives them, headless: which criteria are enabled, the exclusive
// pairs, "Annuler complètement le filtre", what OK writes back (kind word, no-value marker, periods)
// and the Shift toggle of the filter command.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/view/filters/account_filter_dialog.h"
#include "vizadu/view/filters/entry_filter_dialog.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/view/filters/favourites.h"
#include "vizadu/view/filters/filter_editing.h"
#include "vizadu/view/filters/group_commands.h"
#include "vizadu/view/filters/group_details.h"
#include "libquessa/tests/temp_dir.h"
#include "vizadu/view/filters/period_dialog.h"
#include "vizadu/view/filters/search_dialogs.h"

namespace filtertest {
namespace {

using vfilter::CFiletComptesDlg;
using vfilter::CFiletEcrituresDlg;
using vfilter::CFiletbDlg;

// A headless driver runs the dialogs, and scripted services answer their message boxes; SetUp
// installs the services and TearDown removes them.
class FilterDialogs : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        ui::SetServices(&services);
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        // Every scripted answer must be used up, so a message box that was expected but never
        // shown fails the test.
        EXPECT_EQ(services.PendingAnswers(), 0u);
        EntryDoc::TearDown();
    }
    // Five imputation periods in use (four of them listed) and cost accounting on.
    void WithPeriods()
    {
        doc.SetAnalytique(true);
        doc.Fichier().nbPeriodes = 5;
        // Period i starts 60 days after kJanvier1, so the five starts fall on days 0, 60, 120, 180
        // and 240.
        for (int i = 0; i < 5; ++i) doc.PeriodesImputation()[static_cast<std::size_t>(i)].start = kJanvier1 + 60 * i;
    }
    static void Click(ui::Dialog& d, int id) { d.GetButton(id)->UserClick(); }
    static bool Enabled(ui::Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Scripts queued with Expect run in order on the dialogs opened after them, and one queued
    // inside a script waits for the dialog that script opens.
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

TEST_F(FilterDialogs, EntryCriteriaFollowTheTwoSwitchesAndTheirGroups)
{
    CFiltreEcritures filter;
    CFiletEcrituresDlg dialog(doc, filter, 0, false);
    ASSERT_TRUE(dialog.Create());
    // Neither switch: every criterion is off.
    for (int id : {103, 105, 106, 133, 200, 118, 123}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    // 116 is the "au moins un" switch; checking it enables the general criteria and makes the
    // dialog report active criteria.
    Click(dialog, 116);
    EXPECT_TRUE(dialog.IsCriteriaActive());
    for (int id : {103, 105, 106, 133, 200, 118, 123}) EXPECT_TRUE(Enabled(dialog, id)) << id;
    // Without cost accounting the centre and quantity criteria stay off.
    for (int id : {108, 128, 142, 143}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    // "tous les critères" takes the place of "au moins un".
    Click(dialog, 117);
    // The two switches are an exclusive pair: checking 117 clears 116, and the criteria stay
    // active.
    EXPECT_EQ(dialog.IsDlgButtonChecked(116), 0);
    EXPECT_TRUE(dialog.IsCriteriaActive());
    // The series waits for an origin; "Ne provient pas de" unchecks its "Provient de" twin.
    EXPECT_FALSE(Enabled(dialog, 138));
    // Once 118 gives an origin, the series box 138 is enabled, but the series fields 144 wait
    // until 138 itself is checked.
    Click(dialog, 118);
    EXPECT_TRUE(Enabled(dialog, 138));
    EXPECT_FALSE(Enabled(dialog, 144));
    Click(dialog, 138);
    EXPECT_TRUE(Enabled(dialog, 144));
    Click(dialog, 122);
    EXPECT_EQ(dialog.IsDlgButtonChecked(118), 0);
    EXPECT_FALSE(Enabled(dialog, 138));
    // Marked and unmarked exclude each other; wildcards switch the "Exact" boxes off.
    Click(dialog, 200);
    Click(dialog, 201);
    EXPECT_EQ(dialog.IsDlgButtonChecked(200), 0);
    EXPECT_TRUE(Enabled(dialog, 124));
    Click(dialog, 127);
    EXPECT_FALSE(Enabled(dialog, 124));
    // The piece range enables its own fields instead of the single piece.
    Click(dialog, 113);
    EXPECT_TRUE(Enabled(dialog, 110));
    EXPECT_FALSE(Enabled(dialog, 104));
    // The red "(lecture seule)" shows while partial multiple entries are asked.
    EXPECT_FALSE(dialog.GetDlgItem(182)->IsWindowVisible());
    // Box 123 asks for partial multiple entries, and the red read-only notice 182 follows it.
    Click(dialog, 123);
    EXPECT_TRUE(dialog.GetDlgItem(182)->IsWindowVisible());
    // Both switches off again: nothing applies.
    Click(dialog, 117);
    EXPECT_FALSE(Enabled(dialog, 103));
    EXPECT_FALSE(dialog.GetDlgItem(182)->IsWindowVisible());
    dialog.DestroyWindow();
}

TEST_F(FilterDialogs, OkWritesTheEntryCriteriaWithKindTwoAndTheNoValueMarker)
{
    CFiltreEcritures& journal = *doc.GetFiltreModifiable(0);
    journal.m_MontantMin = 0;         // a stored zero shows as an empty field
    journal.m_MontantMax = 50000;
    // The maximum of 50000 is shown as "500.00", since amounts are held in hundredths.
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(106), "");
        EXPECT_EQ(d.GetDlgItemText(107), "500.00");
        d.GetButton(117)->UserClick();
        d.GetEdit(103)->UserType("Loyer");
        // The trailing blanks are dropped on OK, so the account comes back as "4000".
        d.GetEdit(105)->UserType("4000   ");
        d.GetEdit(107)->UserType("");
        // Field 107 is emptied both by typing and directly, and an empty amount is written back as
        // kMontantAbsent, not as 0.
        d.GetEdit(107)->SetWindowText("");
        // "12.5" is read as 12.50, which is stored as 1250 hundredths.
        d.GetEdit(106)->UserType("12.5");
        d.GetButton(123)->UserClick();  // only the matching lines of multiple entries
        // In 2024, 1 March is 31 + 29 = 60 days after 1 January, which gives kJanvier1 + 60.
        d.GetEdit(101)->UserType("1.3.24");
        d.GetButton(ui::IDOK)->UserClick();
    });
    // With false, RunFilter opens the filter dialog of presentation 0 and writes it back only on
    // OK.
    ASSERT_EQ(vfilter::RunFilter(doc, 0, false), vfilter::kFiltreOk);
    // OK also records which dialog wrote the filter, here the entry criteria kind.
    EXPECT_EQ(journal.m_nOrigine, vfilter::kOrigineEcritures);
    EXPECT_EQ(journal.m_bTousCriteres, 1);
    EXPECT_EQ(journal.m_strLibelle, "Loyer");
    EXPECT_EQ(journal.m_strCompte, "4000");
    EXPECT_EQ(journal.m_MontantMin, 1250);
    EXPECT_EQ(journal.m_MontantMax, CFiltreEcritures::kMontantAbsent);
    EXPECT_EQ(journal.m_bMultiplesPartielles, 1);
    EXPECT_EQ(journal.m_DateDebut, kJanvier1 + 60);
    EXPECT_TRUE(journal.IsActive(doc.GetFiltreContexte()));

    // Cancel changes nothing.
    const CFiltreEcritures before = journal;
    driver.Expect([](ui::Dialog& d) {
        // Even after "Annuler complètement le filtre" (161), Cancel leaves the stored filter
        // unchanged.
        d.GetButton(161)->UserClick();
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(vfilter::RunFilter(doc, 0, false), vfilter::kFiltreAnnule);
    EXPECT_TRUE(journal == before);
}

TEST_F(FilterDialogs, AnnulerCompletementLeaveAFilterThatRestrictsNothing)
{
    CFiltreEcritures& journal = *doc.GetFiltreModifiable(0);
    journal.m_bUnCritere = 1;
    journal.m_strLibelle = "Loyer";
    journal.m_DateDebut = kJanvier1 + 10;
    journal.m_bMarquees = 1;
    journal.m_bMultiplesPartielles = 1;
    journal.m_nCodeTVA = 3;
    // 161 clears both switches, so the criteria such as 103 are disabled before OK.
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(161)->UserClick();
        EXPECT_FALSE(d.GetDlgItem(103)->IsWindowEnabled());
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 0, false), vfilter::kFiltreOk);
    EXPECT_EQ(journal.m_DateDebut, 0);
    EXPECT_EQ(journal.m_bUnCritere, 0);
    EXPECT_EQ(journal.m_strLibelle, "");
    EXPECT_EQ(journal.m_bMarquees, 0);
    EXPECT_EQ(journal.m_bMultiplesPartielles, 0);
    // After the reset, the VAT code holds kAucunCodeTVA and the minimum holds the no-value marker,
    // not 0, so the filter restricts nothing.
    EXPECT_EQ(journal.m_nCodeTVA, CFiltreEcritures::kAucunCodeTVA);
    EXPECT_EQ(journal.m_MontantMin, CFiltreEcritures::kMontantAbsent);
    EXPECT_FALSE(journal.IsActive(doc.GetFiltreContexte()));
}

TEST_F(FilterDialogs, ARefusedDateKeepsTheDialogOpenOnTheField)
{
    // This one scripted OK answers the refusal of the date.
    services.AnswerMessageBox(ui::IDOK);
    driver.Expect([](ui::Dialog& d) {
        // 1.3.30 falls outside the range the dialog accepts, so OK shows a message whose text
        // contains "en dehors".
        d.GetEdit(102)->UserType("1.3.30");
        d.GetButton(ui::IDOK)->UserClick();
        // After the refusal the dialog stays open, with the focus back on the end date field.
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(ui::GetFocus(), d.GetDlgItem(102));
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(vfilter::RunFilter(doc, 0, false), vfilter::kFiltreAnnule);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("en dehors"), std::string::npos);
}

TEST_F(FilterDialogs, PeriodsShowAsListIndexesAndComeBackAsNumbers)
{
    WithPeriods();
    CFiltreEcritures& statements = *doc.GetFiltreModifiable(4);
    // With m_nModeDates 1 the filter works by periods; stored periods 3 and 4 show as list indexes
    // 2 and 3, one less than the number.
    statements.m_nModeDates = 1;
    statements.m_nPeriodeDebut = 3;
    statements.m_nPeriodeFin = 4;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetComboBox(120)->GetCurSel(), 2);
        EXPECT_EQ(d.GetComboBox(121)->GetCurSel(), 3);
        EXPECT_FALSE(d.GetDlgItem(101)->IsWindowEnabled());
        // Choosing an end before the current start pulls the start back to the same index.
        d.GetComboBox(121)->UserSelect(1);  // before the first: the first follows
        EXPECT_EQ(d.GetComboBox(120)->GetCurSel(), 1);
        // "All periods" (161) sets the start to the first entry and the end to the last of the
        // four listed.
        d.GetButton(161)->UserClick();      // all periods
        EXPECT_EQ(d.GetComboBox(120)->GetCurSel(), 0);
        EXPECT_EQ(d.GetComboBox(121)->GetCurSel(), 3);
        // On OK, start index 0 and end index 2 are written back as periods 1 and 3.
        d.GetComboBox(121)->UserSelect(2);
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 4, false), vfilter::kFiltreOk);
    EXPECT_EQ(statements.m_nOrigine, vfilter::kOriginePeriode);
    EXPECT_EQ(statements.m_nModeDates, 1);
    EXPECT_EQ(statements.m_nPeriodeDebut, 1);
    EXPECT_EQ(statements.m_nPeriodeFin, 3);
}

TEST_F(FilterDialogs, WithoutCostAccountingAPeriodFilterOpensInDates)
{
    CFiltreEcritures filter;
    filter.m_nModeDates = 1;
    filter.m_nPeriodeDebut = 2;
    CFiletbDlg dialog(doc, filter);
    ASSERT_TRUE(dialog.Create());
    // Without cost accounting the dialog switches itself to dates: 116 is checked and the periods
    // choice 117 is disabled.
    EXPECT_EQ(dialog.IsDlgButtonChecked(116), 1);
    EXPECT_FALSE(dialog.GetDlgItem(117)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(101)->IsWindowEnabled());
    // "&Toutes" of the dates waits for a date.
    EXPECT_FALSE(dialog.GetDlgItem(3)->IsWindowEnabled());
    dialog.GetEdit(101)->UserType("1.2.24");
    EXPECT_TRUE(dialog.GetDlgItem(3)->IsWindowEnabled());
    // Button 3 empties the date field.
    dialog.GetButton(3)->UserClick();
    EXPECT_EQ(dialog.GetDlgItemText(101), "");
    dialog.DestroyWindow();
}

TEST_F(FilterDialogs, AccountCategoriesRebuildTheFlagsAndKeepOkWhileOneIsChecked)
{
    CFiltreEcritures& chart = *doc.GetFiltreModifiable(1);
    // Presentation kind 1 opens the kTemplateComptes layout.
    doc.SetPresentationKind(1);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.Template().id, vfilter::kTemplateComptes);
        // OK follows whether a category box is still checked: it stays on after these four clicks,
        // goes off with the click on 120, and comes back when 117 is checked again.
        for (int id : {116, 117, 118, 119}) d.GetButton(id)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        d.GetButton(120)->UserClick();
        EXPECT_FALSE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        d.GetButton(117)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        // Unchecking 125 leaves out the hidden accounts, which is written back as m_bComptesCaches
        // 0.
        d.GetButton(125)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 1, false), vfilter::kFiltreOk);
    // Only the boxes count: the other bits of the word are cleared.
    EXPECT_EQ(chart.m_nCategories, 0x4 | 0x1000 | 0x2000 | 0x4000);
    EXPECT_EQ(chart.m_bComptesCaches, 0);
    EXPECT_EQ(chart.m_nOrigine, vfilter::kOrigineComptes);

    // "Annuler complètement le filtre" checks every category and the hidden accounts again.
    driver.Expect([](ui::Dialog& d) {
        // In this dialog "Annuler complètement le filtre" is 195; it checks the hidden-accounts
        // box 125 again.
        d.GetButton(195)->UserClick();
        EXPECT_EQ(d.IsDlgButtonChecked(125), 1);
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 1, false), vfilter::kFiltreOk);
    // After the reset every bit of 0x3E is set again.
    EXPECT_EQ(chart.m_nCategories & 0x3E, 0x3E);
    EXPECT_EQ(chart.m_bComptesCaches, 1);
}

TEST_F(FilterDialogs, AMunicipalTemplateKeepsTheProductsBitItDoesNotShow)
{
    CFiltreEcritures filter;
    filter.m_nCategories = 0x2 | 0x10;
    CFiltreEcritures special;
    CFiletComptesDlg dialog(doc, 1, vfilter::kTemplateComptesNMC, filter, special);
    driver.Expect([](ui::Dialog& d) {
        // This template has no control 119 at all.
        EXPECT_EQ(d.GetDlgItem(119), nullptr);
        d.GetButton(123)->UserClick();  // "&Dépenses"
        d.GetButton(ui::IDOK)->UserClick();
    });
    // Run directly, the dialog leaves its result in dialog.filtre and writes nothing to the
    // document.
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    // The bits already in the word stay set even though the template lacks their box, and
    // "&Dépenses" adds 0x1000.
    EXPECT_EQ(dialog.filtre.m_nCategories, 0x2 | 0x10 | 0x1000);
}

TEST_F(FilterDialogs, TheSpecialFilterEditedThroughItsButtonIsStoredOnOk)
{
    doc.SetPresentationKind(2);
    CFiltreEcritures& balance = *doc.GetFiltreModifiable(2);
    driver.Expect([this](ui::Dialog& d) {
        EXPECT_EQ(d.Template().id, vfilter::kTemplateComptesPeriode);
        EXPECT_FALSE(d.GetDlgItem(196)->IsWindowEnabled());
        // Choosing 113 (m_nModeDates 2) disables the date field 101 and enables button 196 for the
        // special filter.
        d.GetButton(113)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(196)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(101)->IsWindowEnabled());
        // This script is queued from inside the outer one, so it runs on the entries dialog that
        // button 196 opens.
        driver.Expect([](ui::Dialog& entries) {
            EXPECT_EQ(entries.GetWindowText(), "Crit\xE8re des \xE9" "critures pour le calcul des soldes");
            entries.GetButton(116)->UserClick();
            entries.GetEdit(103)->UserType("Loyer");
            entries.GetButton(ui::IDOK)->UserClick();
        });
        d.GetButton(196)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 2, false), vfilter::kFiltreOk);
    EXPECT_EQ(balance.m_nModeDates, 2);
    EXPECT_EQ(balance.m_bFiltreSpecial, 1);
    EXPECT_EQ(balance.m_nOrigine, vfilter::kOrigineComptesPeriode);
    // The special filter is stored apart from the balance filter, under the entry-criteria kind.
    const CFiltreEcritures& special = vfilter::FiltreSpecial(doc, 2);
    EXPECT_EQ(special.m_strLibelle, "Loyer");
    EXPECT_EQ(special.m_bUnCritere, 1);
    EXPECT_EQ(special.m_nOrigine, vfilter::kOrigineEcritures);
}

TEST_F(FilterDialogs, ShiftSwitchesTheFilterOffAndBackOnWithoutADialog)
{
    doc.SetPresentationKind(1);
    CFiltreEcritures& chart = *doc.GetFiltreModifiable(1);
    chart.m_nCategories = 0x2 | 0x4;
    // With true, RunFilter opens no dialog: the first call sets every category, and the second
    // restores the earlier 0x2 | 0x4.
    ASSERT_EQ(vfilter::RunFilter(doc, 1, true), vfilter::kFiltreOk);
    EXPECT_EQ(chart.m_nCategories, CFiltreEcritures::kToutesCategories);
    ASSERT_EQ(vfilter::RunFilter(doc, 1, true), vfilter::kFiltreOk);
    EXPECT_EQ(chart.m_nCategories, 0x2 | 0x4);

    doc.SetPresentationKind(0);
    CFiltreEcritures& journal = *doc.GetFiltreModifiable(0);
    journal.m_DateDebut = kJanvier1 + 31;
    // For the journal, the Shift toggle clears the start date and then puts kJanvier1 + 31 back.
    ASSERT_EQ(vfilter::RunFilter(doc, 0, true), vfilter::kFiltreOk);
    EXPECT_EQ(journal.m_DateDebut, 0);
    ASSERT_EQ(vfilter::RunFilter(doc, 0, true), vfilter::kFiltreOk);
    EXPECT_EQ(journal.m_DateDebut, kJanvier1 + 31);
    EXPECT_EQ(driver.PendingScripts(), 0u);
    // A presentation without a filter of its own has nothing to edit.
    EXPECT_EQ(vfilter::RunFilter(doc, 22, false), 0);
}

TEST_F(FilterDialogs, TheVatStatementFilterTakesDatesOrTheLayoutCheckAndWritesKindFive)
{
    doc.SetPresentationKind(13);
    CFiltreEcritures& filter = *doc.GetFiltreModifiable(13);
    // Cancel writes nothing.
    driver.Expect([](ui::Dialog& d) {
        Click(d, 116);
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 13, false), vfilter::kFiltreAnnule);
    // After the cancelled run both words are still 0.
    EXPECT_EQ(filter.m_bUnCritere, 0);
    EXPECT_EQ(filter.m_nOrigine, 0);

    driver.Expect([](ui::Dialog& d) {
        // No switch is checked when the dialog opens, so the dates, the summary box 118 and 111
        // are all off.
        for (int id : {101, 102, 118, 111}) EXPECT_FALSE(Enabled(d, id)) << id;
        // The layout check enables its two ways; the dates take its place.
        Click(d, 117);
        EXPECT_TRUE(Enabled(d, 112));
        // 112 picks the layout check's way, and it is kept after 116 takes 117's place.
        Click(d, 112);
        Click(d, 116);
        EXPECT_EQ(d.IsDlgButtonChecked(117), 0);
        EXPECT_FALSE(Enabled(d, 112));
        EXPECT_TRUE(Enabled(d, 101));
        EXPECT_FALSE(Enabled(d, 3)) << "no date typed yet";
        // 1 February is kJanvier1 + 31, and 31 March is kJanvier1 + 90.
        d.GetEdit(101)->UserType("01.02.24");
        EXPECT_TRUE(Enabled(d, 3));
        d.GetEdit(102)->UserType("31.03.24");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 13, false), vfilter::kFiltreOk);
    EXPECT_EQ(filter.m_nOrigine, vfilter::kOrigineDecTVA);
    EXPECT_EQ(filter.m_bUnCritere, 1);
    EXPECT_EQ(filter.m_bTousCriteres, 0);
    EXPECT_EQ(filter.m_nModeControle, 1) << "the way chosen stays with the filter";
    EXPECT_EQ(filter.m_DateDebut, kJanvier1 + 31);
    EXPECT_EQ(filter.m_DateFin, kJanvier1 + 90);

    // Shift switches it off without a dialog, and back on.
    ASSERT_EQ(vfilter::RunFilter(doc, 13, true), vfilter::kFiltreOk);
    EXPECT_EQ(filter.m_bUnCritere, 0);
    ASSERT_EQ(vfilter::RunFilter(doc, 13, true), vfilter::kFiltreOk);
    EXPECT_EQ(filter.m_bUnCritere, 1);

    // "Annuler compètement le filtre" leaves nothing checked.
    driver.Expect([](ui::Dialog& d) {
        Click(d, 161);
        for (int id : {116, 117, 118}) EXPECT_EQ(d.IsDlgButtonChecked(id), 0) << id;
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 13, false), vfilter::kFiltreOk);
    EXPECT_EQ(filter.m_bUnCritere, 0);
    EXPECT_EQ(filter.m_bTousCriteres, 0);
}

TEST_F(FilterDialogs, WithTheVatSummaryDatesTheFilterKeepsItsEarlierDates)
{
    doc.SetPresentationKind(13);
    // The summary starts at kJanvier1 + 90; 31.12.24 is shown as its end.
    doc.Params().resumeTVA.o.m_DateDebut = kJanvier1 + 90;  // 31.03.24; its end is the year's
    CFiltreEcritures& filter = *doc.GetFiltreModifiable(13);
    filter.m_bUnCritere = 1;
    // kJanvier1 + 9 shows as "10.01.24".
    filter.m_DateDebut = kJanvier1 + 9;
    filter.m_DateFin = kJanvier1 + 19;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(101), "10.01.24");
        // Ticking 118 shows the summary's dates read-only and disables the clear button 3.
        Click(d, 118);
        EXPECT_EQ(d.GetDlgItemText(101), "31.03.24");
        EXPECT_EQ(d.GetDlgItemText(102), "31.12.24");
        EXPECT_TRUE(d.GetEdit(101)->IsReadOnly());
        EXPECT_FALSE(Enabled(d, 3));
        // Cleared, the box gives back what was there; ticked again, the summary's dates.
        Click(d, 118);
        EXPECT_EQ(d.GetDlgItemText(101), "10.01.24");
        EXPECT_FALSE(d.GetEdit(101)->IsReadOnly());
        Click(d, 118);
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(vfilter::RunFilter(doc, 13, false), vfilter::kFiltreOk);
    // With 118 ticked at OK, the choice is stored in m_bJokers, and the filter keeps its own
    // earlier dates rather than the summary's.
    EXPECT_EQ(filter.m_bJokers, 1);
    EXPECT_EQ(filter.m_DateDebut, kJanvier1 + 9);
    EXPECT_EQ(filter.m_DateFin, kJanvier1 + 19);
}

}  // namespace
}  // namespace filtertest

namespace filtertest {
namespace {

using vfilter::CSearchDlg;

TEST_F(FilterDialogs, SearchManuelKeepsTheTypedCentreAndNouvelleRechEmptiesTheCriteria)
{
    // Cost accounting is switched on so the centre field 108 and the "Manuel" box apply.
    doc.SetAnalytique(true);
    vfilter::CriteresEcritures start;
    start.centre = "ADM";
    start.serie = 1;
    start.facturation = 1;
    start.serieDe = 4;
    start.serieA = 9;
    start.bloquees = 1;
    start.depart = vfilter::kPasTout;
    CSearchDlg dialog(doc, start);
    driver.Expect([](ui::Dialog& d) {
        // 129 is enabled at first and goes off while "Manuel" is checked.
        EXPECT_TRUE(d.GetDlgItem(129)->IsWindowEnabled());
        d.GetButton(122)->UserClick();  // "Manuel"
        EXPECT_EQ(d.GetDlgItemText(108), "Manuel");
        EXPECT_FALSE(d.GetDlgItem(129)->IsWindowEnabled());
        // Unchecking "Manuel" brings back the centre typed before it, kept in m_centreGarde.
        d.GetButton(122)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(108), "ADM");
        // Checked again at OK: manuel is 1, and centre holds the typed "ADM", not the word
        // "Manuel".
        d.GetButton(122)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.criteres.centre, "ADM");
    EXPECT_EQ(dialog.criteres.manuel, 1);
    EXPECT_EQ(dialog.criteres.serieDe, 4);
    EXPECT_EQ(dialog.criteres.depart, vfilter::kPasTout);

    // The second dialog opens with the first one's output, as the session criteria would give it.
    CSearchDlg again(doc, dialog.criteres);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_TRUE(d.GetDlgItem(134)->IsWindowEnabled());
        d.GetButton(161)->UserClick();  // "Nouvelle rech."
        // "Nouvelle rech." only empties the criteria; it does not close the dialog.
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.GetDlgItemText(134), "");
        EXPECT_EQ(d.GetDlgItemText(142), "");
        EXPECT_EQ(d.GetDlgItemText(108), "");
        EXPECT_EQ(d.IsDlgButtonChecked(133), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(126), 1);
        // 113 is the button of kPasTout, which the start keeps after the reset.
        EXPECT_EQ(d.IsDlgButtonChecked(113), 1) << "the start mode stays";
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(again.DoModal(), ui::IDOK);
    // The reset also clears the series, the blocked entries and "Manuel".
    EXPECT_EQ(again.criteres.serie, 0);
    EXPECT_EQ(again.criteres.bloquees, 0);
    EXPECT_EQ(again.criteres.manuel, 0);
    EXPECT_EQ(again.criteres.centre, "");
}

TEST_F(FilterDialogs, SearchDialogShowsTheCriteriaTheFileCanAnswer)
{
    // Foreign currencies: the base currency first, then "tout", then each currency.
    {
        // With default criteria the dialog opens with nothing filled in and a search from the
        // first line.
        CSearchDlg dialog(doc, {});
        ASSERT_TRUE(dialog.Create());
        const ui::ComboBox& currencies = *dialog.GetComboBox(169);
        ASSERT_GE(currencies.GetCount(), 4);
        // The base currency comes first, before "tout".
        EXPECT_EQ(currencies.GetLBText(0), "CHF");
        EXPECT_EQ(currencies.GetLBText(1), "tout");
        EXPECT_EQ(currencies.GetItemData(1), vfilter::kMonnaieToutes);
        // Without erroneous multiple entries the dialog is cut before their box.
        EXPECT_FALSE(dialog.GetDlgItem(125)->IsWindowVisible());
        // Its height is kept to compare with the full dialog below.
        const int shortHeight = dialog.GetRect().Height();
        dialog.DestroyWindow();
        doc.EcrituresErronees() = true;
        CSearchDlg full(doc, {});
        ASSERT_TRUE(full.Create());
        EXPECT_TRUE(full.GetDlgItem(125)->IsWindowVisible());
        EXPECT_GT(full.GetRect().Height(), shortHeight);
        full.DestroyWindow();
    }
    // The piece range enables its own fields; a piece range that is not a number keeps the dialog.
    services.AnswerMessageBox(ui::IDOK);
    CSearchDlg dialog(doc, {});
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(110)->IsWindowEnabled());
        // In the search dialog the piece range is chosen with 205.
        d.GetButton(205)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(110)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(104)->IsWindowEnabled());
        // A piece range that is not a number is refused, and the dialog stays open.
        d.GetEdit(110)->UserType("A12");
        d.GetButton(ui::IDOK)->UserClick();
        EXPECT_FALSE(d.IsEnded());
        d.GetEdit(110)->SetWindowText("12");
        // The apostrophe is a thousands separator: "1'250.00" is parsed as 125000 hundredths.
        d.GetEdit(106)->UserType("1'250.00");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.criteres.modePiece, 1);
    EXPECT_EQ(dialog.criteres.pieceDe, "12");
    EXPECT_EQ(dialog.criteres.montantMin, 125000);
    // The empty "à" amount is held as the no-value marker.
    EXPECT_EQ(dialog.criteres.montantMax, CFiltreEcritures::kMontantAbsent);
}

TEST_F(FilterDialogs, TheChoiceOfVatProblemsKeepsOneAndGoesBackOnOk)
{
    // The option turns on VAT codes for the file; without the VAT checks' test, 116 stays
    // disabled.
    doc.Options().options |= OptionsFichier::kTVACodes;
    // Without the VAT checks' test of an entry the VAT-problem search is not offered.
    CSearchDlg without(doc, {});
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(116)->IsWindowEnabled());
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    without.DoModal();
    // The test is given for this scope only, and the destructor hands SetTestProblemesTVA an empty
    // function again so later tests see none.
    struct Test {
        Test() { vfilter::SetTestProblemesTVA([](const Ecriture&, const std::array<int, 4>&) { return true; }); }
        ~Test() { vfilter::SetTestProblemesTVA({}); }
    } given;
    CSearchDlg dialog(doc, {});
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(195)->IsWindowEnabled());
        // Checking 116 enables 195, which opens the VAT-problem choice; it is clicked twice, so
        // two CTVASearchModeDlg dialogs take the two scripts below in order.
        d.GetButton(116)->UserClick();
        ASSERT_TRUE(d.GetDlgItem(195)->IsWindowEnabled());
        d.GetButton(195)->UserClick();
        d.GetButton(195)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    driver.Expect([](ui::Dialog& d) {
        // The default choice {1, 1, 1, 1} shows as four checked boxes.
        for (int id = 116; id <= 119; ++id) EXPECT_EQ(d.IsDlgButtonChecked(id), 1) << id;
        // Unchecking all four leaves 119 checked, since unchecking the last one checks it again;
        // OK gives {0, 0, 0, 1}.
        for (int id : {116, 117, 118, 119}) d.GetButton(id)->UserClick();
        EXPECT_EQ(d.IsDlgButtonChecked(119), 1) << "the last box cannot be unchecked";
        d.GetButton(ui::IDOK)->UserClick();
    });
    // Cancel leaves the choice as it was.
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(119)->UserClick();
        d.GetButton(117)->UserClick();
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.criteres.problemesTVA, 1);
    EXPECT_EQ(dialog.criteres.choixProblemesTVA, (std::array<int, 4>{0, 0, 0, 1}));
}

TEST_F(FilterDialogs, AccountSearchNouvelleRechStartsFromTheBeginning)
{
    // The aggregate gives titre, numero, both check boxes set and a start from the last line.
    vfilter::CriteresComptes start{"Banque", "10", 1, 1, vfilter::kDepuisFin};
    vfilter::CSearchCDlg dialog(start);
    driver.Expect([](ui::Dialog& d) {
        // 112 stands for kDepuisFin.
        EXPECT_EQ(d.IsDlgButtonChecked(112), 1);
        // 161 empties the title, unchecks 116 and moves the start back to 111, from the first
        // line.
        d.GetButton(161)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(103), "");
        EXPECT_EQ(d.IsDlgButtonChecked(111), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(116), 0);
        d.GetEdit(104)->UserType("1020");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.criteres.numero, "1020");
    EXPECT_EQ(dialog.criteres.depart, vfilter::kDepuisDebut);
}

}  // namespace
}  // namespace filtertest


namespace filtertest {
namespace {

class GroupCommands : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        const char* groups[] = {"B", "B", "", "X"};
        for (int i = 0; i < 4; ++i) {
            Ecriture e = enginetest::MakeEntry(kJanvier1 + i, "1000", "3000", 100 * (i + 1));
            e.group.Set(groups[i]);
            e.reference.Set(("R" + std::to_string(i)).c_str());
            Store(e);
        }
        // The host records each question with its warning flag and answers with answer, so a test
        // can refuse by setting it to false.
        host.ask = [this](const std::string& question, bool warning) {
            asked.push_back({question, warning});
            return answer;
        };
        host.refuse = [this](const std::string& message) { refused.push_back(message); };
    }
    // Marking toggles, so marking a line that is already marked unmarks it.
    void Mark(std::initializer_list<int> lines)
    {
        CMarkerTool tool(doc, doc.EntryRoad());
        for (int line : lines) tool.ToggleMarkJournal(line, false, false);
    }
    std::string Group(int line) { return At(line)->group.c_str(); }

    vfilter::GroupHost host;
    std::vector<std::pair<std::string, bool>> asked;
    std::vector<std::string> refused;
    bool answer = true;
};

TEST_F(GroupCommands, AssigningAskFirstWhenTheMarkedEntriesDisagree)
{
    // Entries without a group take it without a question.
    Mark({2});
    // The blanks around "  Neuf  " are trimmed, and an entry without a group takes the new one
    // without a question.
    EXPECT_TRUE(vfilter::AssignToMarked(doc, "  Neuf  ", true, host));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Group(2), "Neuf");
    EXPECT_EQ(doc.EntryRoad().GetMarkedCount(), 0) << "the assigned entries lose their mark";

    // Two entries of group "B": another group asks 43078 with both groups and the count; No keeps them.
    Mark({0, 1});
    answer = false;
    EXPECT_FALSE(vfilter::AssignToMarked(doc, "A", true, host));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].first.find("\"B\""), std::string::npos);
    EXPECT_NE(asked[0].first.find("\"A\" aux 2"), std::string::npos);
    EXPECT_TRUE(asked[0].second);
    EXPECT_EQ(Group(0), "B");

    // The answer No left both marked; with the second unmarked and the fourth marked, one entry of
    // group "B" and one of group "X": 43073 with the count and the text; Yes assigns.
    Mark({1, 3});
    asked.clear();
    answer = true;
    EXPECT_TRUE(vfilter::AssignToMarked(doc, "A", true, host));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first.rfind("Les 2 ", 0), 0u) << asked[0].first;
    EXPECT_NE(asked[0].first.find("\"A\""), std::string::npos);
    EXPECT_EQ(Group(0), "A");
    EXPECT_EQ(Group(1), "B");
    EXPECT_EQ(Group(3), "A");
    // A text of 30 characters keeps its first 24.
    Mark({2});
    EXPECT_TRUE(vfilter::AssignToMarked(doc, std::string(30, 'G'), true, host));
    EXPECT_EQ(Group(2), std::string(24, 'G'));
}

TEST_F(GroupCommands, ClearingAsksWithTheIconTheCaseCalls)
{
    struct Row {
        const char* name;
        std::initializer_list<int> lines;
        bool byGroup;
        int question;
        bool warning;
    };
    // Each row gives the marked lines, whether to clear by group or by reference, the message
    // expected and whether it carries the warning icon.
    const Row rows[] = {
        {"one_group", {0, 1}, true, 43075, true},
        {"groups_differ", {0, 3}, true, 43076, false},
        {"references_differ", {0, 1}, false, 43074, true},
    };
    for (const Row& row : rows) {
        asked.clear();
        answer = false;
        Mark(row.lines);
        EXPECT_FALSE(vfilter::ClearOfMarked(doc, row.byGroup, host)) << row.name;
        ASSERT_EQ(asked.size(), 1u) << row.name;
        // The expected text is the row's resource string formatted with the count of 2 marked
        // entries.
        const std::string expected = plat::TryFormatText(rc::LoadString(row.question), {2}).value_or("");
        EXPECT_EQ(asked[0].first, expected) << row.name;
        EXPECT_EQ(asked[0].second, row.warning) << row.name;
        Mark(row.lines);  // unmarked again for the next row
    }
    EXPECT_EQ(Group(0), "B");
    answer = true;
    Mark({0, 1});
    EXPECT_TRUE(vfilter::ClearOfMarked(doc, true, host));
    EXPECT_EQ(Group(0), "");
    EXPECT_EQ(Group(1), "");
    EXPECT_EQ(Group(3), "X");
}

}  // namespace
}  // namespace filtertest

namespace filtertest {
namespace {

class Favourites : public entrytest::EntryDoc {
protected:
    CDocFavori* AddFavourite(int kind, const std::string& name)
    {
        // The raw pointer is taken before the unique_ptr is handed to Newfavori, and the favourite
        // gets a start date of kJanvier1 + 90 with its filter active.
        std::unique_ptr<CDocFavori> block = CreateParamByKind(kind);
        CDocFavori* raw = block.get();
        raw->GetFiltre().m_DateDebut = kJanvier1 + 90;
        raw->SetFiltreActif(1);
        EXPECT_EQ(doc.Params().GetCollection(kind)->Newfavori(name, block), 1);
        return raw;
    }
};

TEST_F(Favourites, WithoutFavouritesTheUserIsToldAndNothingSwitches)
{
    int told = 0, kind = -1;
    bool asked = false;
    // The first lambda chooses a favourite and the second shows a message by its identifier.
    const int result = vfilter::ChooseFavori(
        doc, kind, [&](CVedrinDoc&) { asked = true; return std::optional<vfilter::ChoixFavori>{}; },
        [&](int message) { told = message; });
    // With no favourite, ChooseFavori returns 2, shows kIdsAucunFavori, never calls the chooser
    // and leaves kind at -1.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(told, vfilter::kIdsAucunFavori);
    EXPECT_FALSE(asked);
    EXPECT_EQ(kind, -1);
}

TEST_F(Favourites, TheChosenFavouriteBecomesTheCurrentParametersWithOrWithoutItsFilter)
{
    CDocFavori* spring = AddFavourite(2, "Printemps");
    for (const bool withFilter : {true, false}) {
        // The trial-balance filter is reset on each pass, so only the favourite can set its date.
        doc.GetFiltreModifiable(2)->Reset();
        int kind = -1;
        const int result = vfilter::ChooseFavori(
            doc, kind, [&](CVedrinDoc&) { return std::optional<vfilter::ChoixFavori>{{spring, 2, withFilter}}; }, {});
        ASSERT_EQ(result, 1);
        EXPECT_EQ(kind, 2);
        CDocFavori* current = doc.Params().GetCurrentParam(2);
        EXPECT_EQ(current->GetNom(), "Printemps");
        // Ticked: the favourite's dates filter the trial balance; unticked: no date restriction.
        EXPECT_EQ(doc.GetFiltre(2).m_DateDebut, withFilter ? kJanvier1 + 90 : 0) << withFilter;
        EXPECT_EQ(current->IsFiltreActif(), withFilter ? 1 : 0);
        EXPECT_EQ(current->GetFiltre().m_DateDebut, withFilter ? kJanvier1 + 90 : 0);
    }
}

}  // namespace
}  // namespace filtertest

namespace filtertest {
namespace {

class GroupDetails : public FilterDialogs {
protected:
    void SetUp() override
    {
        FilterDialogs::SetUp();
        // The registry directory points at a temporary folder for the length of the test and is
        // unset in TearDown.
        setenv("CORVANT_REGISTRY_DIR", registry.path().c_str(), 1);
        // Group G1 is made of two entries, 1000/3000 and 4000/1020; G2 has one entry, and each
        // reference is "R-" followed by the group.
        const char* rows[][3] = {{"1000", "3000", "G1"}, {"4000", "1020", "G1"}, {"1000", "3000", "G2"}};
        for (auto& row : rows) {
            Ecriture e = enginetest::MakeEntry(kJanvier1 + 3, row[0], row[1], 500);
            e.group.Set(row[2]);
            e.reference.Set((std::string("R-") + row[2]).c_str());
            Store(e);
        }
    }
    void TearDown() override
    {
        unsetenv("CORVANT_REGISTRY_DIR");
        FilterDialogs::TearDown();
    }
    quessa::test::TempDir registry;
};

TEST_F(GroupDetails, ListsTheAccountsOfTheGroupAndGivesBackTheOneChosen)
{
    // 0 asks for the group "G1" here; the second dialog below uses 1 with a reference.
    vfilter::CNumGroupeDetailsDlg dialog(doc, 0, "G1");
    driver.Expect([](ui::Dialog& d) {
        const ui::ListBox& list = *d.GetListBox(117);
        // The two G1 entries touch four different accounts: 1000, 3000, 4000 and 1020.
        EXPECT_EQ(list.GetCount(), 4);
        EXPECT_NE(d.GetDlgItemText(158).find("groupe G1 :"), std::string::npos);
        // OK stays disabled until an account is chosen.
        EXPECT_FALSE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        int achats = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetText(i).rfind("4000", 0) == 0) achats = i;
        ASSERT_GE(achats, 0);
        // A double-click chooses the account and closes the dialog with IDOK.
        d.GetListBox(117)->UserDoubleClick(achats);
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.compte, "4000");

    // A reference that no entry carries lists nothing, under the reference heading.
    vfilter::CNumGroupeDetailsDlg none(doc, 1, "R-absent");
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetListBox(117)->GetCount(), 0);
        EXPECT_NE(d.GetDlgItemText(158).find("r\xE9" "f R-absent"), std::string::npos);
        EXPECT_FALSE(d.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(none.DoModal(), ui::IDCANCEL);
    // A cancelled dialog leaves compte empty.
    EXPECT_EQ(none.compte, "");
}

}  // namespace
}  // namespace filtertest
