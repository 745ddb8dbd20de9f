// The filter command of the document window on real books: Ctrl+F edits the journal's filter through
// its dialog and the journal is built again from the entries it keeps; Shift+Ctrl+F switches the filter
// off and back on; the command is checked while the filter restricts the journal.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/filters/search_dialogs.h"
#include "vizadu/view/entry_line/search_bar.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"

namespace {

class FrameFilter : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        for (int day = 1; day <= 10; ++day) {
            Ecriture* entry = Post(docfiletest::Day(2026, 1, day), "1000", "3000", 100 * day);
            entry->SetLibelle(day % 3 == 0 ? "Loyer" : "Vente");
        }
        doc.Journaux().EnsureDefaultJournal();
        doc.Journaux().SetCurJournal(-1);
        ASSERT_TRUE(pres::AskPassword(doc, {}));
        window.SetDocument(&doc);
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    }
    // Resets the held keys, so that a Shift or Ctrl set by a test does not reach the next one.
    void TearDown() override { ui::SetCurrentKeyState({}); }
    // The document view in the window, shown.
    vview::CVedrinView* AddView() { return frametest::AddDocumentView(window, doc); }
    // Expects the filter command to be enabled and reports whether its check state is exactly 1.
    bool Checked()
    {
        ui::CmdUI filter(ID_SEL_CHOICE);
        window.UpdateCommandUI(filter);
        EXPECT_TRUE(filter.Enabled());
        return filter.Check() == 1;
    }

    // Each script passed to Expect runs against the next modal dialog; PendingScripts() at 0 shows
    // that every script was used.
    ui::HeadlessDriver driver;
    frame::CVedrinFrame window;
};

TEST_F(FrameFilter, CtrlFFiltersTheJournalAndShiftCtrlFTogglesIt)
{
    EXPECT_EQ(doc.Etat().lignes, 10);
    EXPECT_FALSE(Checked());
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(116)->UserClick();
        d.GetEdit(103)->UserType("Loyer");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_SEL_CHOICE));
    // Only the three "Loyer" entries, of days 3, 6 and 9, are kept.
    EXPECT_EQ(doc.Etat().lignes, 3);
    EXPECT_TRUE(Checked());
    EXPECT_TRUE(doc.IsModified());

    // With these keys held, the command switches the filter off and on without the dialog: ten
    // lines, then three again.
    ui::SetCurrentKeyState({true, true, false, false});
    ASSERT_TRUE(window.ExecuteCommand(ID_SEL_CHOICE));
    EXPECT_EQ(doc.Etat().lignes, 10);
    EXPECT_FALSE(Checked());
    ASSERT_TRUE(window.ExecuteCommand(ID_SEL_CHOICE));
    EXPECT_EQ(doc.Etat().lignes, 3);
    ui::SetCurrentKeyState({});
    EXPECT_EQ(driver.PendingScripts(), 0u);

    // An amount range: from 3.00 to 6.00, then an erased lower bound that no longer restricts.
    driver.Expect([](ui::Dialog& d) {
        d.GetEdit(103)->SetWindowText("");
        d.GetEdit(106)->UserType("3");
        d.GetEdit(107)->UserType("6");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_SEL_CHOICE));
    EXPECT_EQ(doc.Etat().lignes, 4);
    driver.Expect([](ui::Dialog& d) {
        d.GetEdit(106)->SetWindowText("");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_SEL_CHOICE));
    EXPECT_EQ(doc.Etat().lignes, 6);
    EXPECT_EQ(doc.GetFiltre(kind::kJournal).m_MontantMin, CFiltreEcritures::kMontantAbsent);
}

TEST_F(FrameFilter, CtrlHSearchesTheJournalByCriteriaAndNextGoesOn)
{
    vview::CVedrinView* view = AddView();
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    // Emptied so that criteria left from an earlier test do not fill the dialog.
    vfilter::CriteresEcrituresSession() = {};
    // "Ne pas chercher tout de suite" only keeps the criteria.
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.Template().id, vfilter::kTemplateRechercheEcritures);
        d.GetEdit(103)->UserType("Loyer");
        d.GetButton(113)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_SEARCH));
    EXPECT_EQ(view->GetSelFirst(), -1);
    EXPECT_EQ(vfilter::CriteresEcrituresSession().texte, "Loyer");
    // "Suivant" finds the entries of the 3rd, 6th and 9th, then starts over with the 3rd.
    for (int expected : {2, 5, 8}) {
        ASSERT_TRUE(window.ExecuteCommand(ID_SEL_NEXT));
        EXPECT_EQ(view->GetSelFirst(), expected);
    }
    ASSERT_TRUE(window.ExecuteCommand(ID_SEL_NEXT));
    EXPECT_EQ(view->GetSelFirst(), 2);
    // From the end, backward.
    driver.Expect([](ui::Dialog& d) {
        // The session keeps the text, so the second dialog opens with it filled in.
        EXPECT_EQ(d.GetDlgItemText(103), "Loyer");
        d.GetButton(112)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_SEARCH));
    EXPECT_EQ(view->GetSelFirst(), 8);

    // The chart opens the account search; the budgets have no search.
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    vfilter::CriteresComptesSession() = {};
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.Template().id, vfilter::kTemplateRechercheComptes);
        d.GetEdit(104)->UserType("300");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_SEARCH));
    ASSERT_GE(view->GetSelFirst(), 0);
    // Loads the selected chart row into buffer 1, so its account number can be read.
    ASSERT_EQ(pres::LoadLigne(doc, 1, view->GetSelFirst(), nullptr, false), 0);
    EXPECT_STREQ(doc.GetLigneBuffer(1).m_compte.number, "3000");
    // The kind is set on the document directly; the search command is then disabled for budgets.
    doc.SetPresentationKind(kind::kBudget);
    ui::CmdUI search(ID_EDIT_SEARCH);
    window.UpdateCommandUI(search);
    EXPECT_FALSE(search.Enabled());
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST_F(FrameFilter, TheInstantFilterShowsTheMatchingEntriesAsTheTextChanges)
{
    AddView();  // the filter rebuilds what a view of the books shows
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    ASSERT_TRUE(window.ExecuteCommand(ID_VIEW_RECHERCHE_RACC));
    ventry::CRechercheBarDlg* bar = window.SearchBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("Loy");
    // Typing alone does not filter; the journal changes only once the instant-filter box is
    // clicked.
    EXPECT_EQ(doc.Etat().lignes, 10) << "no filter before the box is checked";
    bar->GetButton(ID_FILTRE_INSTANTANE)->UserClick();
    EXPECT_TRUE(doc.IsRapidActive());
    EXPECT_EQ(doc.Etat().lignes, 3);
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("Vente");
    // "Vente" matches the seven days that are not multiples of three.
    EXPECT_EQ(doc.Etat().lignes, 7) << "rebuilt as the text changes";
    // Ctrl+L switches it off and on again; closing the bar switches it off.
    ASSERT_TRUE(window.ExecuteCommand(33068));
    EXPECT_FALSE(doc.IsRapidActive());
    EXPECT_EQ(doc.Etat().lignes, 10);
    ASSERT_TRUE(window.ExecuteCommand(33068));
    EXPECT_EQ(doc.Etat().lignes, 7);
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_RAPID_CLOSE));
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_FALSE(doc.IsRapidActive());
    EXPECT_EQ(doc.Etat().lignes, 10);
    ui::CmdUI instant(ID_FILTRE_INSTANTANE);
    window.UpdateCommandUI(instant);
    EXPECT_FALSE(instant.Enabled()) << "nothing while the bar is hidden";
}

TEST_F(FrameFilter, QuickSearchWrapsWithItsNoteAndTellsWhenNothingIsFound)
{
    vview::CVedrinView* view = AddView();
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    ASSERT_TRUE(window.ExecuteCommand(ID_VIEW_RECHERCHE_RACC));
    ventry::CRechercheBarDlg* bar = window.SearchBar();
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("Loyer");
    // The selection starts on row 8, the last "Loyer" entry. Next wraps round to row 2 and shows
    // the note from control 159. Previous then wraps back to row 8 with the note from 162.
    view->SetSelection(8, 8, false);
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_RAPIDNEXT));
    EXPECT_EQ(view->GetSelFirst(), 2);
    EXPECT_TRUE(bar->GetDlgItem(ventry::kStatus)->IsWindowVisible());
    EXPECT_EQ(bar->GetDlgItemText(ventry::kStatus), bar->GetDlgItemText(159));
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_RAPIDPRECED));
    EXPECT_EQ(bar->GetDlgItemText(ventry::kStatus), bar->GetDlgItemText(162));
    EXPECT_EQ(view->GetSelFirst(), 8);
    // After 3100 ms the note is hidden again.
    ui::HeadlessDriver::AdvanceTime(3100);
    EXPECT_FALSE(bar->GetDlgItem(ventry::kStatus)->IsWindowVisible());

    ui::ScriptedServices services;
    ui::SetServices(&services);
    services.AnswerMessageBox(ui::IDOK);
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("Absent");
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_RAPIDNEXT));
    // The services are reset before the asserts, so that an early return cannot leave them
    // pointing at this local object.
    ui::SetServices(nullptr);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("Aucun r"), std::string::npos);
}

TEST_F(FrameFilter, TheOptionsPopUpKeepsOneSearchedKindOfCell)
{
    ASSERT_TRUE(window.ExecuteCommand(ID_VIEW_RECHERCHE_RACC));
    auto& switches = doc.Blocs().recherche.options.switches;
    using Switch = vizui::CRapidSearchOptions::Switch;
    // Only texts and whole words are switched on. The modified flag is cleared, so that IsModified
    // below can only come from the dialog's OK.
    switches.fill(0);
    switches[Switch::kTexts] = 1;
    switches[Switch::kWholeWords] = 1;
    doc.SetModifiedFlag(false);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_TRUE(d.GetDlgItem(118)->IsWindowEnabled()) << "the journal has a text column";
        // Clicking 118, the only searched kind, leaves it checked. Clicking 116 unchecks it, and
        // the switches then show whole words off.
        d.GetButton(118)->UserClick();
        EXPECT_EQ(d.IsDlgButtonChecked(118), 1) << "the only searched kind stays";
        d.GetButton(116)->UserClick();
        EXPECT_EQ(d.IsDlgButtonChecked(116), 0);
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_RAPIDOPTIONS));
    EXPECT_EQ(switches[Switch::kTexts], 1);
    EXPECT_EQ(switches[Switch::kWholeWords], 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FrameFilter, MarkedEntriesAreFoundInTurnAndClearedTogether)
{
    vview::CVedrinView* view = AddView();
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    ui::CmdUI next(ID_TOOL_MARKED_NEXT);
    window.UpdateCommandUI(next);
    EXPECT_FALSE(next.Enabled()) << "no mark yet";
    // "Ecriture marquée" on the clicked entries 4 and 7.
    for (int line : {3, 6}) {
        // Rows 3 and 6 are the entries of the 4th and 7th; each one is clicked and then marked.
        window.TCL(frame::kOutilModification, 0, line);
        ASSERT_TRUE(window.ExecuteCommand(ID_RIGHT_MARQUE));
    }
    ui::CmdUI mark(ID_RIGHT_MARQUE);
    window.UpdateCommandUI(mark);
    EXPECT_EQ(mark.Check(), 1);
    window.UpdateCommandUI(next);
    EXPECT_TRUE(next.Enabled());
    // With no selection, Next goes 3, 6 and wraps round to 3; Previous from 3 wraps back to 6.
    view->SetSelection(-1, -1, false);
    for (int expected : {3, 6, 3}) {
        ASSERT_TRUE(window.ExecuteCommand(ID_TOOL_MARKED_NEXT));
        EXPECT_EQ(view->GetSelFirst(), expected);
    }
    ASSERT_TRUE(window.ExecuteCommand(ID_TOOL_MARKED_PREV));
    EXPECT_EQ(view->GetSelFirst(), 6);
    // A single command clears every mark, so Next is disabled again.
    ASSERT_TRUE(window.ExecuteCommand(ID_TOOL_UNMARK));
    EXPECT_EQ(doc.EntryRoad().GetMarkedCount(), 0);
    window.UpdateCommandUI(next);
    EXPECT_FALSE(next.Enabled());
}

}  // namespace
