// The previous-year labels through the dialogs' headless driver: editing a label in place, deleting
// one and the whole list, OK writing the list back with equal labels collapsed, Cancel leaving it.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/res/res.h"
#include "vizadu/view/entry_line/previous_labels_dlg.h"

namespace {

using namespace ventry;

// Runs each dialog through the headless driver against three previous-year labels and two labels
// of this year.
class PreviousLabels : public ::testing::Test {
protected:
    // The program resources are installed once for the whole suite, before any dialog is built.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    ui::HeadlessDriver driver;
    // The list shows these in key order, so index 0 is Assurance and index 2 is Loyer.
    LibellesPrecedents previous{{"Loyer", 1}, {"Electricit\xE9", 2}, {"Assurance", 3}};
    std::set<std::string> thisYear{"Loyer mars", "Salaires"};
};

TEST_F(PreviousLabels, EditedLabelsCollapseAndOkWritesTheListBack)
{
    CLibellesLastDlg dialog(previous, thisYear);
    // The queued script runs once the dialog is shown by DoModal, so the checks made after DoModal
    // see what the script did.
    driver.Expect([](ui::Dialog& d) {
        ui::ListBox* list = d.GetListBox(kListePrecedents);
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_EQ(d.GetListBox(kListeAnnee)->GetCount(), 2);
        // The edit field stays disabled until a line of the previous-year list is selected.
        EXPECT_FALSE(d.GetEdit(kChampLibelleRepris)->IsWindowEnabled()) << "nothing selected yet";
        list->UserSelect(0);  // "Assurance"
        EXPECT_EQ(d.GetDlgItemText(kChampLibelleRepris), "Assurance");
        d.GetEdit(kChampLibelleRepris)->SetFocus();
        d.GetEdit(kChampLibelleRepris)->SetSel(0, -1);
        d.GetEdit(kChampLibelleRepris)->UserType("Loyer");
        EXPECT_EQ(list->GetText(0), "Loyer") << "edited in place";
        EXPECT_EQ(list->GetCount(), 3) << "two equal lines until OK";
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    // OK merges the two equal labels: 3 lines become 2 entries, and Assurance is no longer a key.
    EXPECT_EQ(previous.size(), 2u);
    EXPECT_EQ(previous.count("Assurance"), 0u);
}

TEST_F(PreviousLabels, DeletingOneAndAllAndCancelling)
{
    CLibellesLastDlg dialog(previous, thisYear);
    std::vector<std::string> asked;
    // The confirmation is replaced by a stub that records each question and answers no the first
    // time and yes the second.
    dialog.confirm = [&](const std::string& question) {
        asked.push_back(question);
        return asked.size() > 1;  // no the first time, yes the second
    };
    driver.Expect([](ui::Dialog& d) {
        ui::ListBox* list = d.GetListBox(kListePrecedents);
        list->UserSelect(2);  // the last one
        d.GetButton(kBoutonSupprimer)->UserClick();
        EXPECT_EQ(list->GetCount(), 2);
        // Deleting index 2 of 3 leaves 2 lines, and the selection goes to index 1, the new last
        // line.
        EXPECT_EQ(list->GetCurSel(), 1) << "the selection moves to the previous item";
        d.GetButton(kBoutonToutSupprimer)->UserClick();
        EXPECT_EQ(list->GetCount(), 2) << "No keeps the list";
        d.GetButton(kBoutonToutSupprimer)->UserClick();
        EXPECT_EQ(list->GetCount(), 0);
        // With the list empty, both delete buttons are disabled.
        EXPECT_FALSE(d.GetButton(kBoutonToutSupprimer)->IsWindowEnabled());
        EXPECT_FALSE(d.GetButton(kBoutonSupprimer)->IsWindowEnabled());
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    // Cancel throws away every deletion, so all 3 labels are still there.
    EXPECT_EQ(previous.size(), 3u) << "Cancel leaves the list";
    ASSERT_EQ(asked.size(), 2u);
    // Only the first question is checked; the second, answered yes, is the same button pressed
    // again.
    EXPECT_EQ(asked[0], "Voulez-vous supprimer la liste des\nlibell\xE9s de l'ann\xE9" "e pr\xE9" "c\xE9" "dente ?");
}

}  // namespace
