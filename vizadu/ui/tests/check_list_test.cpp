// Type-ahead in the check list, silent writes, and the account field beside its chooser button.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "vizadu/ui/check_list.h"

namespace vizui::testing {
namespace {

TEST(CheckListTypeAhead, TypedLettersJumpWithinThePauseAndWrap) {
    // The clock is fixed and moves only through Advance, so each step's wait decides whether a
    // typed letter extends the current prefix or starts a new search.
    plat::ScopedFixedClock clock(1700000000, 100000);
    CCheckListBoxEx list;
    for (const char* text : {"Banque", "Bilan", "Caisse", "  \xC9" "critures"}) list.AddString(text);
    struct Step {
        char key;
        unsigned waitMs;
        int selected;
    } steps[] = {{'B', 0, 0}, {'I', 1000, 1}, {'B', 2000, 0}, {'E', 2000, 3}, {'C', 2000, 2}, {'X', 100, 2}};
    for (const Step& s : steps) {
        clock.Advance(s.waitMs);
        list.SendMessage(ui::WM_KEYDOWN, static_cast<ui::WPARAM>(s.key));
        EXPECT_EQ(list.GetCurSel(), s.selected) << s.key << " after " << s.waitMs;
    }
    // The key with value 0x20 is expected to leave the selected item, index 2, checked.
    list.SendMessage(ui::WM_KEYDOWN, 0x20);
    EXPECT_EQ(list.GetCheck(2), ui::BST_CHECKED);
    // FindPrefix returns -1 when no text starts with the prefix.
    EXPECT_EQ(list.FindPrefix(0, "Z"), -1);
}

TEST(CheckListTypeAhead, SecondBAfterAPauseGoesOnFromTheCaret) {
    plat::ScopedFixedClock clock(1700000000, 100000);
    CCheckListBoxEx list;
    for (const char* text : {"Banque", "Bilan", "Caisse"}) list.AddString(text);
    list.SetCurSel(1);
    clock.Advance(2000);
    list.SendMessage(ui::WM_KEYDOWN, 'B');
    EXPECT_EQ(list.GetCurSel(), 0);  // nothing after Bilan: wrapped to the top
}

TEST(ModEdit, OwnerSeesTheSilentWriteAsNotTyped) {
    struct Owner : ui::Window {
        std::vector<bool> seen;
        CModEdit* edit = nullptr;
        ui::LRESULT WindowProc(unsigned m, ui::WPARAM w, ui::LPARAM l) override {
            // For each change notification, this records whether the edit reported a write of its
            // own as in progress at that moment.
            if (m == ui::WM_COMMAND && ui::HighWord(w) == ui::EN_CHANGE) seen.push_back(edit->IsSettingText());
            return ui::Window::WindowProc(m, w, l);
        }
    } owner;
    owner.edit = static_cast<CModEdit*>(owner.AddChild(std::make_unique<CModEdit>()));
    owner.edit->SetTextSilent("programme");
    owner.edit->UserType("x");
    // The silent write must notify with the flag set, and the typed character must notify with it
    // cleared, in that order.
    EXPECT_EQ(owner.seen, (std::vector<bool>{true, false}));
    // The flag is clear again once the silent write has returned.
    EXPECT_FALSE(owner.edit->IsSettingText());
}

class Accounts : public AccountDirectory {
public:
    // Only 1020 has a designation. Every other number gives nullopt, which the field treats as
    // unknown.
    std::optional<std::string> Designation(const std::string& number) const override {
        if (number == "1020") return std::string("1020 Banque");
        return std::nullopt;
    }
};

TEST(CompteField, ShowsKnownAccountsBesideItsButton) {
    rc::DialogTemplate t = ui::build::Template("Compte", 200, 40);
    t.controls = {ui::build::EditText(10, 10, 10, 100, 12), ui::build::PushButton(11, "...", 120, 10, 30, 12)};
    ui::HeadlessDriver driver;
    ui::Dialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    const ui::Rect edit = dialog.GetDlgItem(10)->GetRect();
    // The button's right edge is read before Init so the test can show that Init keeps it.
    const int buttonRight = dialog.GetDlgItem(11)->GetRect().right;
    Accounts accounts;
    CCompteField field;
    field.Init(dialog, 10, accounts);
    const ui::Rect button = dialog.GetDlgItem(11)->GetRect();
    EXPECT_EQ(button.right, buttonRight);
    // Init fits the button to the edit: one unit higher above and below, and 5/4 of that height
    // wide. For an edit 20 high, the button is 22 high and 27 wide after integer division, and the
    // edit then ends one unit before the button.
    EXPECT_EQ(button.top, edit.top - 1);
    EXPECT_EQ(button.Height(), edit.Height() + 2);
    EXPECT_EQ(button.Width(), (edit.Height() + 2) * 5 / 4);
    EXPECT_EQ(dialog.GetDlgItem(10)->GetRect().right, button.left - 1);
    // The edit is made read-only, so an account can only be set through SetNumero or the button.
    EXPECT_TRUE(dialog.GetEdit(10)->IsReadOnly());

    field.SetNumero("1020");
    EXPECT_EQ(dialog.GetDlgItemText(10), "1020 Banque");
    EXPECT_EQ(field.GetNumero(), "1020");
    // An unknown number empties both the shown text and the number that GetNumero returns.
    field.SetNumero("9999");
    EXPECT_EQ(dialog.GetDlgItemText(10), "");
    EXPECT_EQ(field.GetNumero(), "");
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace vizui::testing
