// The masked edit field: typing by mode, separators made the document's, shared key message, spin.
#include <gtest/gtest.h>

#include "vizadu/ui/tests/field_dialog_fixture.h"
#include "vizadu/ui/vizadu_edit.h"

namespace vizui::testing {
namespace {

class MaskedFieldTest : public FieldTest {
protected:
    // Both test fields are made masked fields before FieldTest::SetUp runs.
    void SetUp() override {
        dialog.UseMaskedField(kFirstField);
        dialog.UseMaskedField(kSecondField);
        FieldTest::SetUp();
    }
    // Subclasses the field with the given mode and returns it, or null; the mode test asserts
    // against null.
    CVizaduEdit* Masked(int mode, int id = kFirstField) { return SubclassMaskedField(id, dialog, mode); }
    static void TypeInto(CVizaduEdit* field, std::string_view chars) {
        // Characters go through unsigned char so that bytes above 0x7F, such as the é of the
        // any-mode case, reach WM_CHAR as positive values and are not sign-extended.
        for (char c : chars) field->SendMessage(ui::WM_CHAR, static_cast<unsigned char>(c));
    }
};

// refused is the number of refused-key notifications the dialog must receive for the typed
// characters.
struct ModeCase {
    const char* name;
    int mode;
    char decimal;
    const char* initial;
    int caret;  // -1: end
    const char* typed;
    const char* expected;
    int refused;
};

// Traces: with ',' as the decimal, typing ".5" after "12" gives "12,5". A caret at 0 in "-12" puts
// the 3 behind the sign, giving "-312". In date mode '/' and '-' become '.', while a leading or
// doubled separator is dropped without counting as refused. The auto-date mode inserts the points
// after the day and the month, so 31122024 gives 31.12.2024.
const ModeCase kModeCases[] = {
    {"no_mode_refuses", kEditModeNone, '.', "", -1, "a1", "", 2},
    {"integer", kEditModeInteger, '.', "", -1, "-12a", "-12", 1},
    {"amount_decimal_made_the_documents", kEditModeAmount, ',', "12", -1, ".5", "12,5", 0},
    {"amount_second_decimal_refused", kEditModeAmount, '.', "1.2", -1, ",", "1.2", 1},
    {"amount_digit_behind_sign", kEditModeAmount, '.', "-12", 0, "3", "-312", 0},
    {"amount_minus_after_paren_refused", kEditModeAmount, '.', "(12", 0, "-", "(12", 1},
    {"amount_close_paren", kEditModeAmount, '.', "(12", -1, ")", "(12)", 0},
    {"date_separators", kEditModeDate, '.', "", -1, "1/2-2024", "1.2.2024", 0},
    {"date_separator_dropped_silently", kEditModeDate, '.', "", -1, ".1..", "1.", 0},
    {"date_letter_refused", kEditModeDate, '.', "", -1, "x", "", 1},
    {"date_auto_points", kEditModeDateAuto, '.', "", -1, "31122024", "31.12.2024", 0},
    {"expression", kEditModeExpression, '.', "", -1, "2*(3+4)x", "2*(3+4)", 1},
    {"any", kEditModeAny, '.', "", -1, "Caf\xE9 !", "Caf\xE9 !", 0},
};

class MaskedModeTest : public MaskedFieldTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MaskedModeTest, FiltersByMode) {
    const ModeCase& c = GetParam();
    CVizaduEdit* field = Masked(c.mode);
    ASSERT_NE(field, nullptr);
    // The decimal is set before the text, so the amount cases judge the typed separators against
    // it.
    field->SetDecimalChar(c.decimal);
    field->SetWindowText(c.initial);
    const int caret = c.caret < 0 ? static_cast<int>(std::string_view(c.initial).size()) : c.caret;
    field->SetSel(caret, caret);
    TypeInto(field, c.typed);
    EXPECT_EQ(field->GetWindowText(), c.expected);
    // The count covers every refused character of the whole typed string.
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Modes, MaskedModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskedFieldTest, EveryFieldSharesOneKeyMessage) {
    unsigned first = 0, second = 0;
    // Each field hands back the id of its key message through its last argument.
    CVizaduEdit* a = SubclassMaskedField(kFirstField, dialog, kEditModeAny, &first);
    SubclassMaskedField(kSecondField, dialog, kEditModeAny, &second);
    EXPECT_EQ(first, second);
    // The id is that of a message registered by name, so every field registering this name gets
    // the same id.
    EXPECT_EQ(first, ui::RegisterWindowMessage("CorvantParEditNotifyMessage"));
    // The notify keys are given as characters of Windows key codes: '&' is 0x26, VK_UP, and '(' is
    // 0x28, VK_DOWN. VK_LEFT is not in the set, so only the up key is reported.
    a->SetNotifyKeys("&(");
    std::vector<std::pair<ui::WPARAM, ui::LPARAM>> reported;
    dialog.onMessage = [&](unsigned m, ui::WPARAM w, ui::LPARAM l) {
        if (m == first) reported.emplace_back(w, l);
    };
    a->SendMessage(ui::WM_KEYDOWN, ui::VK_UP);
    a->SendMessage(ui::WM_KEYDOWN, ui::VK_LEFT);
    ASSERT_EQ(reported.size(), 1u);
    // A report carries the key code as wParam and the field's id as lParam.
    EXPECT_EQ(reported[0], (std::pair<ui::WPARAM, ui::LPARAM>{ui::VK_UP, kFirstField}));
}

TEST_F(MaskedFieldTest, ReadOnlyFieldTakesNoInsertedCharacterAndSpinStaysInRange) {
    CVizaduEdit* field = Masked(kEditModeInteger);
    field->SetWindowText("7");
    field->SetReadOnly(true);
    // A read-only field ignores InsertChar and keeps "7".
    field->InsertChar('1');
    EXPECT_EQ(field->GetWindowText(), "7");
    field->SetReadOnly(false);
    // Scroll code 0 steps the integer up by one; code 1 steps it down, but not below 0.
    field->SendMessage(ui::WM_VSCROLL, 0);
    EXPECT_EQ(field->GetWindowText(), "8");
    field->SetWindowText("0");
    field->SendMessage(ui::WM_VSCROLL, 1);
    EXPECT_EQ(field->GetWindowText(), "0");
    // One refusal is counted across the read-only insert and the spin at 0.
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), 1);
}

}  // namespace
}  // namespace vizui::testing
