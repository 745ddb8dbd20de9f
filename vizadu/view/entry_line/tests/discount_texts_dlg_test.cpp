// The discount texts through the dialogs' headless driver: added without their outer blanks, changed
// (even to an empty text), deleted, and written back in alphabetical order with the chosen index.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/res/res.h"
#include "vizadu/view/entry_line/discount_texts_dlg.h"

namespace {

using namespace ventry;

TEST(DiscountTexts, AddModifyDeleteAndWriteBackSorted)
{
    vizadu::res::InstallProgramResources();
    ui::HeadlessDriver driver;
    std::vector<std::string> texts{"Ristourne", "Escompte", "Rabais"};  // not sorted in the file
    CListRabDlg dialog(texts);
    driver.Expect([](ui::Dialog& d) {
        ui::ListBox* list = d.GetListBox(kRabaisListe);
        d.SetDlgItemText(kRabaisTexte, "  Bonification  ");
        d.GetButton(kRabaisAjouter)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(kRabaisTexte), "Bonification");
        EXPECT_EQ(list->GetText(list->GetCurSel()), "Bonification");
        list->UserSelect(list->FindStringExact(-1, "Rabais"));
        EXPECT_EQ(d.GetDlgItemText(kRabaisTexte), "Rabais");
        d.SetDlgItemText(kRabaisTexte, "");
        d.GetButton(kRabaisModifier)->UserClick();  // an empty item is kept
        list->UserSelect(list->FindStringExact(-1, "Ristourne"));
        d.GetButton(kRabaisSupprimer)->UserClick();
        list->UserSelect(list->FindStringExact(-1, "Escompte"));
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Bonification", "Escompte"}));
    EXPECT_EQ(dialog.selected, 2);
}

}  // namespace
