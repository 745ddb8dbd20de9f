// The flagged account statement in the document window: its tool pane replaces the entry line and
// gives it back, the typed group is stepped through with one silent wrap, "Revenir" goes back, a
// group assigned to entries marked with the marker tool enables "Rafraîchir" (a reference does not),
// a choice of the pane's group filter shows the statement again, and Ctrl+K marks the entry the quick
// search found; and the shown presentation copied to the clipboard as text.
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/marking_tools.h"
#include "vizadu/view/entry_line/search_bar.h"

namespace {

// Fixture for the flagged statement. It builds accounts 1000, 3000 and 4000 and posts seven
// entries. It then shows the statement of 1000 in a 600 by 300 view, so each test starts with the
// marking-tools pane standing where the entry line would be.
class GroupTools : public docfiletest::DocBooks {
protected:
    // Program resources are installed once for the whole suite, not again in each SetUp.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        // The scripted services answer message boxes and file dialogs for the whole test; TearDown
        // unhooks them and expects every queued answer to have been asked for.
        ui::SetServices(&services);
        Add("1000");
        Add("3000", kCatProduit);
        Add("4000", kCatCharge);
        // The statement of 1000: six entries, "Loyers" on the second and fifth, "Autre" on the fourth.
        const char* groups[] = {"", "Loyers", "", "Autre", "Loyers", ""};
        for (int day = 1; day <= 6; ++day) {
            // Each entry debits 1000 and credits 3000 with 100 times its day: day 1 posts 100,
            // shown as "1.00" in the copy test, and day 5 posts 500. The group comes from
            // groups[day - 1], so days 2 and 5 get "Loyers" and day 4 gets "Autre".
            Ecriture* entry = Post(docfiletest::Day(2026, 1, day), "1000", "3000", 100 * day);
            entry->SetGroupe(groups[day - 1]);
        }
        // Day 7 moves between 4000 and 3000, so its "Loyers" entry is outside the statement of
        // 1000. The details test finds it as the group's only line in 4000.
        Post(docfiletest::Day(2026, 1, 7), "4000", "3000", 50)->SetGroupe("Loyers");
        doc.Journaux().EnsureDefaultJournal();
        doc.Journaux().SetCurJournal(-1);
        // The setup stops here if the document's password check fails.
        ASSERT_TRUE(pres::AskPassword(doc, {}));
        window.SetDocument(&doc);
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
        view = static_cast<vview::CVedrinView*>(window.AddView(std::make_unique<vview::CVedrinView>()));
        view->SetVedrinDoc(&doc);
        view->MoveWindow({0, 0, 600, 300});
        view->OnInitialUpdate();
        // m_bPointage = 1 flags the statement, and the flagged statement is what gives the
        // marking-tools pane; with 0 the first test finds no pane.
        doc.Params().compte.o.m_bPointage = 1;
        doc.Params().compte.o.m_bColRef = 1;
        // Account 1000 is chosen as the statement's account before the statement presentation is
        // shown.
        doc.SetCompteExtrait("1000");
        ASSERT_EQ(window.ShowPresentation(kind::kCompte), 1);
        // The pane is kept so later checks can compare window.MarkingTools() against it and see
        // the same object come back.
        pane = window.MarkingTools();
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        // A count above zero means an answer was queued for a message box or file dialog that
        // never appeared.
        EXPECT_EQ(services.PendingAnswers(), 0u);
    }
    // The field is focused and all of its text is selected with SetSel(0, -1) before typing, so
    // the new text replaces the old instead of adding to it. Typing as a user makes the pane react
    // as it would in use.
    void Type(int id, const std::string& text)
    {
        ui::Edit* field = pane->GetEdit(id);
        field->SetFocus();
        field->SetSel(0, -1);
        field->UserType(text);
    }
    // The command's state is asked of the window through the same CmdUI update that menus and
    // toolbars go through.
    bool Enabled(int id)
    {
        ui::CmdUI cmd(id);
        window.UpdateCommandUI(cmd);
        return cmd.Enabled();
    }
    // The statement's line of an entry of the books, by its day (the statement has no opening line).
    static int Line(int day) { return day - 1; }

    // Members are destroyed in reverse order, so the window goes first, while the driver and
    // services it may call on still exist.
    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    frame::CVedrinFrame window;
    // The view is owned by the window, which took the unique_ptr in AddView; this raw pointer is
    // valid only while the window lives.
    vview::CVedrinView* view = nullptr;
    ventry::CMarkingTools* pane = nullptr;
};

TEST_F(GroupTools, ThePaneReplacesTheEntryLineAndGivesItBack)
{
    // A bar counts as shown only when it exists and has WS_VISIBLE in its style.
    auto shown = [](const ui::Window* bar) { return bar != nullptr && (bar->GetStyle() & ui::WS_VISIBLE) != 0; };
    EXPECT_FALSE(shown(window.EntryLineBar()));
    EXPECT_TRUE(shown(pane));
    // While the pane stands in place, committing returns 1 without storing an entry.
    EXPECT_EQ(window.CommitEntryLine(0), 1) << "the pane stores nothing";
    Type(ventry::kChampGroupe, "Loyers");
    // Switching to the journal hides the pane without destroying it: shown(pane) still reads it,
    // and the same pointer is expected back when the statement returns.
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    EXPECT_EQ(window.MarkingTools(), nullptr);
    EXPECT_FALSE(shown(pane));
    EXPECT_TRUE(shown(window.EntryLineBar()));
    // The entry line given back is the ordinary CVedrinWdoDown line.
    EXPECT_NE(dynamic_cast<ventry::CVedrinWdoDown*>(window.EntryLineBar()), nullptr);
    // Shown again, the same pane is made anew with the group typed before.
    doc.Params().compte.o.m_bPointage = 1;
    ASSERT_EQ(window.ShowPresentation(kind::kCompte), 1);
    ASSERT_EQ(window.MarkingTools(), pane);
    EXPECT_EQ(pane->GetDlgItemText(ventry::kChampGroupe), "Loyers");
    // The unflagged statement keeps the ordinary line's template.
    doc.Params().compte.o.m_bPointage = 0;
    ASSERT_EQ(window.ShowPresentation(kind::kCompte), 1);
    EXPECT_EQ(window.MarkingTools(), nullptr);
}

TEST_F(GroupTools, TheTypedGroupIsSteppedThroughWithOneSilentWrapAndRevenirGoesBack)
{
    // With the group field empty, stepping is disabled.
    EXPECT_FALSE(Enabled(ID_EDIT_NUM_SUIVANT)) << "no group typed";
    Type(ventry::kChampGroupe, "Loyers");
    EXPECT_TRUE(Enabled(ID_EDIT_NUM_SUIVANT));
    // The pane's own button follows the window's command state, so enabling in one shows in the
    // other.
    EXPECT_TRUE(pane->GetDlgItem(ID_EDIT_NUM_SUIVANT)->IsWindowEnabled()) << "the pane's buttons follow the window's rules";
    EXPECT_TRUE(pane->GetDlgItem(ventry::kLabelRecherche)->IsWindowEnabled());
    EXPECT_FALSE(Enabled(ID_EDIT_NUM_RETOUR));
    for (int day : {2, 5, 2}) {
        ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_NUM_SUIVANT));
        EXPECT_EQ(view->GetSelFirst(), Line(day));
    }
    ASSERT_TRUE(window.ExecuteCommand(33021));
    EXPECT_EQ(view->GetSelFirst(), Line(5));
    EXPECT_TRUE(Enabled(ID_EDIT_NUM_RETOUR));
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_NUM_RETOUR));
    // After Revenir the selection is expected at -1, and Revenir is disabled again.
    EXPECT_EQ(view->GetSelFirst(), -1);
    EXPECT_FALSE(Enabled(ID_EDIT_NUM_RETOUR));

    // A group of another account only: nothing to step to, no message.
    Type(ventry::kChampGroupe, "Inconnu");
    EXPECT_FALSE(Enabled(ID_EDIT_NUM_SUIVANT));
    // The search label is disabled together with stepping when the typed group has no entry in
    // this statement.
    EXPECT_FALSE(pane->GetDlgItem(ventry::kLabelRecherche)->IsWindowEnabled());
}

TEST_F(GroupTools, AGroupAssignedToMarkedEntriesEnablesRafraichirAndAReferenceDoesNot)
{
    EXPECT_FALSE(Enabled(ID_EDIT_ASSIGN_GROUPE)) << "nothing marked";
    for (int day : {1, 3}) window.TCL(frame::kOutilMarqueur, 0, Line(day));
    EXPECT_EQ(doc.EntryRoad().GetMarkedCount(), 2);
    Type(ventry::kChampReference, "F-12");
    ASSERT_TRUE(Enabled(ID_EDIT_ASSIGNE_REF));
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_ASSIGNE_REF));
    EXPECT_STREQ(doc.Selection() != nullptr ? static_cast<Ecriture*>(PtrListAt(doc.Selection(), Line(3)))->GetReference() : "", "F-12");
    // Assigning the reference empties the reference field.
    EXPECT_EQ(pane->GetDlgItemText(ventry::kChampReference), "");
    // A reference alone leaves Rafraîchir disabled; the group assignment below enables it.
    EXPECT_FALSE(Enabled(ID_RAFRAICHIR));

    for (int day : {1, 3}) window.TCL(frame::kOutilMarqueur, 0, Line(day));
    Type(ventry::kChampGroupe, "Neuf");
    ASSERT_TRUE(Enabled(ID_EDIT_ASSIGN_GROUPE));
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_ASSIGN_GROUPE));
    // Days 1 and 3 had no group, so no question is expected.
    EXPECT_TRUE(services.Calls().empty()) << "entries without a group take it without a question";
    EXPECT_STREQ(static_cast<Ecriture*>(PtrListAt(doc.Selection(), Line(1)))->GetGroupe(), "Neuf");
    EXPECT_TRUE(Enabled(ID_RAFRAICHIR));

    // Entries of "Loyers" and "Autre" marked: the question on groups that differ; No changes nothing.
    for (int day : {2, 4}) window.TCL(frame::kOutilMarqueur, 0, Line(day));
    Type(ventry::kChampGroupe, "Neuf");
    // The No answer is queued before the command, because the question is asked while the command
    // runs.
    services.AnswerMessageBox(ui::IDNO);
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_ASSIGN_GROUPE));
    ASSERT_EQ(services.Calls().size(), 1u);
    // rfind with position 0 checks that the message starts with "Les 2 ".
    EXPECT_EQ(services.Calls().back().messageBox.text.rfind("Les 2 ", 0), 0u) << services.Calls().back().messageBox.text;
    // After No, day 2 keeps "Loyers".
    EXPECT_STREQ(static_cast<Ecriture*>(PtrListAt(doc.Selection(), Line(2)))->GetGroupe(), "Loyers");
}

TEST_F(GroupTools, TheGroupFilterChosenInThePaneShowsTheStatementAgain)
{
    ASSERT_EQ(doc.Etat().lignes, 7) << "six entries and the line of movements";
    auto* filter = pane->GetComboBox(ventry::kComboFiltreGroupes);
    ASSERT_NE(filter, nullptr);
    // The filter item is found by its item data 1 rather than by position, so the combo's order
    // does not matter; if several match, the last one wins.
    int grouped = -1;
    for (int i = 0; i < filter->GetCount(); ++i)
        if (filter->GetItemData(i) == 1) grouped = i;
    ASSERT_GE(grouped, 0);
    filter->UserSelect(grouped);
    // The choice is stored at once. The line count is checked only after the queued messages are
    // pumped.
    EXPECT_EQ(doc.Params().compte.o.m_nGroupes, 1);
    ui::PumpMessages();
    // Four lines: days 2, 4 and 5, the entries with a group, plus the line of movements.
    EXPECT_EQ(doc.Etat().lignes, 4) << "the three grouped entries";
    // The pane is read again through the window, and its filter is expected to still show the item
    // with data 1.
    ASSERT_NE(window.MarkingTools(), nullptr);
    EXPECT_EQ(window.MarkingTools()->GetComboBox(ventry::kComboFiltreGroupes)->GetItemData(
                  window.MarkingTools()->GetComboBox(ventry::kComboFiltreGroupes)->GetCurSel()),
              1);
}

TEST_F(GroupTools, TheDetailsOfAGroupShowItsLinesInTheAccountChosen)
{
    // The statement hides the grouped entries: the group counts as filtered here.
    doc.Params().compte.o.m_nGroupes = 4;
    ASSERT_EQ(window.ShowPresentation(kind::kCompte), 1);
    pane = window.MarkingTools();
    ASSERT_NE(pane, nullptr);
    Type(ventry::kChampGroupe, "Loyers");
    // The count 2 agrees with the two "Loyers" entries of 1000, days 2 and 5.
    EXPECT_EQ(pane->GetDlgItemText(176), "- absent de ce compte, filtr\xE9s 2 fois");
    // The script runs when the details dialog opens. It double-clicks the row of list 117 that
    // starts with "4000". ASSERT_GE inside the lambda returns only from the lambda.
    driver.Expect([](ui::Dialog& d) {
        const ui::ListBox& list = *d.GetListBox(117);
        int achats = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetText(i).rfind("4000", 0) == 0) achats = i;
        ASSERT_GE(achats, 0);
        d.GetListBox(117)->UserDoubleClick(achats);
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_NUM_DETAILS));
    // The double-click switches the statement to 4000.
    EXPECT_EQ(doc.GetCompteExtrait(), "4000");
    EXPECT_EQ(doc.Params().compte.o.m_nGroupes, 0) << "the ungrouped filter would hide the group";
    EXPECT_EQ(view->GetSelFirst(), 0) << "the group's entry of 4000 selected";
    EXPECT_FALSE(Enabled(ID_EDIT_NUM_RETOUR));
}

TEST_F(GroupTools, CtrlKMarksTheEntryTheQuickSearchFound)
{
    EXPECT_FALSE(Enabled(ID_EDIT_MARK_FOUND));
    // The quick search bar is opened through its shortcut command before it is read.
    ASSERT_TRUE(window.ExecuteCommand(ID_VIEW_RECHERCHE_RACC));
    ventry::CRechercheBarDlg* bar = window.SearchBar();
    ASSERT_NE(bar, nullptr);
    // "5.00" is day 5's amount of 500; SearchStep(1) searches forward from there.
    bar->GetComboBox(ventry::kSearchBox)->UserEditText("5.00");
    ASSERT_TRUE(bar->SearchStep(1));
    ASSERT_TRUE(Enabled(ID_EDIT_MARK_FOUND));
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_MARK_FOUND));
    // The entry at the bar's last found line must now be marked, and it is the only marked entry.
    EXPECT_TRUE(static_cast<Ecriture*>(PtrListAt(doc.Selection(), bar->LastFoundLine()))->IsMarquee());
    EXPECT_EQ(doc.EntryRoad().GetMarkedCount(), 1);
}

}  // namespace

namespace {

// This fixture reuses the GroupTools setup unchanged, so the journal it shows holds the same seven
// entries.
class CopyPresentation : public GroupTools {};

TEST_F(CopyPresentation, TheShownPresentationGoesToTheClipboardOneLinePerLine)
{
    ui::MemoryClipboard clipboard;
    // A memory clipboard takes the place of the system one for the copy.
    ui::SetClipboard(&clipboard);
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    ASSERT_TRUE(Enabled(ID_EDIT_COPYSPEC));
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_COPYSPEC));
    // value_or("") turns a missing clipboard text into an empty string, which counts zero lines
    // and fails the line check.
    const std::string text = clipboard.GetText().value_or("");
    // The clipboard is unhooked as soon as its text is read, since the MemoryClipboard is a local
    // of this test.
    ui::SetClipboard(nullptr);
    // Seven entries, each line ending with CR LF; cells joined by tabs without their aligning blanks.
    std::size_t lines = 0;
    // Each search starts two characters past the last CR LF found. A last line without CR LF would
    // not be counted.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(doc.Etat().lignes));
    const std::string first = text.substr(0, text.find("\r\n"));
    // The first line is day 1, 1000 to 3000, with 100 shown as "1.00".
    EXPECT_NE(first.find("01.01.26\t1000\t3000"), std::string::npos) << first;
    EXPECT_NE(first.find("\t1.00"), std::string::npos) << first;
    // No double blank on the line shows the aligning blanks were dropped.
    EXPECT_EQ(first.find("  "), std::string::npos) << first;
}

}  // namespace
