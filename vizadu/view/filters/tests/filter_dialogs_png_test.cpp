// The filter dialogs as the user sees them, rendered by the Qt peer.
#include <gtest/gtest.h>

#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/edit.h"
#include "platform/ui/static_button.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/filters/account_filter_dialog.h"
#include "vizadu/view/filters/entry_filter_dialog.h"
#include "vizadu/view/filters/period_dialog.h"
#include "vizadu/view/filters/vat_statement_filter_dialog.h"
#include "vizadu/view/filters/search_dialogs.h"

namespace filtertest {
namespace {

class FilterPng : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        EntryDoc::SetUp();
    }
    // SaveDialogPicture's result is checked against a lower bound set for each dialog, so a
    // rendering that falls short of it fails the test.
    static int Save(ui::Dialog& window, const char* name) { return qttest::SaveDialogPicture(window, name); }
};

TEST_F(FilterPng, FilterDialogsRender)
{
    CFiltreEcritures filter;
    filter.m_bUnCritere = 1;
    filter.m_strLibelle = "Loyer";
    filter.m_MontantMin = 10000;
    filter.m_bMultiplesPartielles = 1;
    vfilter::CFiletEcrituresDlg entries(doc, filter, 3, false);
    ASSERT_TRUE(entries.Create());
    // Control 118 is clicked before the picture is taken, so the saved image shows the dialog in
    // the state that click enables.
    entries.GetButton(118)->UserClick();
    EXPECT_GT(Save(entries, "entry_filter_dialog.png"), 2000);
    entries.DestroyWindow();

    CFiltreEcritures accounts;
    // The same empty filter is passed both as the chart filter and as the special filter of the
    // accounts dialog.
    vfilter::CFiletComptesDlg chart(doc, 2, vfilter::kTemplateComptesPeriode, accounts, accounts);
    ASSERT_TRUE(chart.Create());
    EXPECT_GT(Save(chart, "account_filter_dialog.png"), 500);
    chart.DestroyWindow();

    // The period dialog stays open while the VAT statement dialog is created and saved, and is
    // destroyed only after it.
    vfilter::CFiletbDlg period(doc, accounts);
    ASSERT_TRUE(period.Create());
    EXPECT_GT(Save(period, "period_dialog.png"), 300);

    CFiltreEcritures vat;
    vat.m_bUnCritere = 1;
    vat.m_DateDebut = kJanvier1 + 31;
    vfilter::CFiltreDecTVADlg statement(doc, vat);
    ASSERT_TRUE(statement.Create());
    EXPECT_GT(Save(statement, "vat_statement_filter_dialog.png"), 300);
    statement.DestroyWindow();
    period.DestroyWindow();

    vfilter::CriteresEcritures criteria;
    criteria.texte = "Loyer";
    criteria.montantDe = "100.00";
    // Erroneous multiple entries are switched on so the search dialog is shown at full height,
    // with their box visible.
    doc.EcrituresErronees() = true;
    vfilter::CSearchDlg search(doc, criteria);
    ASSERT_TRUE(search.Create());
    EXPECT_GT(Save(search, "search_dialog.png"), 2000);
    search.DestroyWindow();

    // The aggregate fills titre with "Banque", leaves numero empty, sets both check boxes to 0 and
    // starts from the first line.
    vfilter::CSearchCDlg accountSearch({"Banque", "", 0, 0, vfilter::kDepuisDebut});
    ASSERT_TRUE(accountSearch.Create());
    EXPECT_GT(Save(accountSearch, "account_search_dialog.png"), 300);
    accountSearch.DestroyWindow();
}

}  // namespace
}  // namespace filtertest
