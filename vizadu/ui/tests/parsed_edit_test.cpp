// Parsed fields: typing filtered by kind, refused characters reported with code 0x8000, program writes
// with and without notification, spin steps, and the masked date's parts, steps and tint.
#include <gtest/gtest.h>

#include "platform/ui/recording_dc.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "vizadu/ui/calendar_popup.h"
#include "vizadu/ui/tests/field_dialog_fixture.h"

namespace vizui::testing {
namespace {

// Most tests build a field of one kind through the fixture's Field helper, feed it characters with
// Type or keys with Key, then check the text. They also check how many notifications of one code
// the dialog counted for the first field; ui::kCodeRefusedKey counts refused input. Two tables
// drive parameterised suites: typing for each field kind, and spin steps sent as WM_VSCROLL. The
// masked date fixture sets the reference year before clearing the field. Its tests cover part
// entry, stepping, the tint of an impossible day, the calendar button and popup, and the clipboard
// keys. Clipboard tests install a memory clipboard and remove it again before they end.
struct TypingCase {
    const char* name;
    int kind;
    const char* initial;
    int caret;  // -1: at the end
    const char* typed;
    const char* expected;
    // Refusal notifications expected, one for each typed character the field drops.
    int refused;
};

// In the amount rows, caret 0 sits before the minus. A digit typed there lands behind the sign
// (-12 becomes -512), while an opening parenthesis is refused. A date takes at most two
// separators, whatever the mark, and stores each as a point.
const TypingCase kTypingCases[] = {
    {"integer_minus_anywhere", kFieldInteger, "", -1, "1-2", "1-2", 0},
    {"integer_letter_refused", kFieldInteger, "", -1, "1a", "1", 1},
    {"amount_paren_after_minus_refused", kFieldAmount, "-12", 0, "(", "-12", 1},
    {"amount_second_point_refused", kFieldAmount, "-12", -1, "..", "-12.", 1},
    {"amount_digit_goes_behind_sign", kFieldAmount, "-12", 0, "5", "-512", 0},
    {"amount_close_paren_at_end", kFieldAmount, "(12", -1, ")", "(12)", 0},
    {"amount_close_paren_inside_refused", kFieldAmount, "(12", 1, ")", "(12", 1},
    {"amount_letter_refused", kFieldAmount, "", -1, "x", "", 1},
    {"date_separators_become_points", kFieldDate, "", -1, "1/2-3", "1.2.3", 0},
    {"date_third_separator_refused", kFieldDate, "", -1, "1.2.3,", "1.2.3", 1},
    {"time_of_day", kFieldDecimal, "", -1, "12:30", "12:30", 0},
    {"time_second_mark_refused", kFieldDecimal, "", -1, "12:30:.", "12:30", 2},
    {"decimal_negative", kFieldDecimal, "", -1, "-1.5", "-1.5", 0},
    {"decimal_inner_minus_refused", kFieldDecimal, "", -1, "1-", "1", 1},
    {"expression", kFieldExpression, "", -1, "(1+2)*3%a", "(1+2)*3%", 1},
    {"code_letters_digits", kFieldCode, "", -1, "AB-1_x!", "AB-1_x", 1},
    {"upper_case_flag", kFieldAny | kFieldUpperCase, "", -1, "a\xE9", "A\xE9", 0},
    {"none_refuses_all", kFieldNone, "", -1, "a1", "", 2},
};

class TypingTest : public FieldTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, FiltersByKindAndReportsRefusals) {
    const TypingCase& c = GetParam();
    CParsedEdit* field = Field(c.kind);
    ASSERT_NE(field, nullptr);
    field->SetText(c.initial);
    // A caret of -1 becomes the length of the initial text, so the typing appends.
    const int caret = c.caret < 0 ? static_cast<int>(std::string_view(c.initial).size()) : c.caret;
    field->SetSel(caret, caret);
    Type(field, c.typed);
    EXPECT_EQ(field->GetText(), c.expected);
    // Only refusals reported by the first field are counted.
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), c.refused);
}

// The name callback makes each case's name the test suffix, so a failure reads e.g.
// Kinds/TypingTest.FiltersByKindAndReportsRefusals/amount_letter_refused.
INSTANTIATE_TEST_SUITE_P(Kinds, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTest, AllowedListAndCodeKeepTheirMaximumLengthWhileTyping) {
    CParsedEdit* field = Field(kFieldAllowed);
    field->SetAllowedChars("ab");
    field->SetMaxLength(3);
    // a and b are taken and c is refused. The last a fills the three places, so the later b is
    // refused for length, which makes two refusals in all.
    Type(field, "abca");
    EXPECT_EQ(field->GetText(), "aba");
    Type(field, "b");
    EXPECT_EQ(field->GetText(), "aba");
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), 2);
}

TEST_F(FieldTest, PasteLongerThanMaximumIsCutAndToldOnce) {
    CParsedEdit* field = Field(kFieldAny);
    field->SetMaxLength(5);
    // The nine pasted characters are cut to the first five, and the cut costs one refusal, not
    // four.
    field->UserPaste("123456789");
    EXPECT_EQ(field->GetText(), "12345");
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), 1);
}

TEST_F(FieldTest, SetTextNotifiesTheParentOnlyWhenAsked) {
    CParsedEdit* field = Field(kFieldAny);
    // The second argument chooses whether EN_CHANGE reaches the parent: 0 writes silently, 1
    // notifies once.
    field->SetText("sans", 0);
    EXPECT_EQ(dialog.Count(kFirstField, ui::EN_CHANGE), 0);
    field->SetText("avec", 1);
    EXPECT_EQ(dialog.Count(kFirstField, ui::EN_CHANGE), 1);
    EXPECT_EQ(field->GetText(), "avec");
    // Typing by the user notifies as well, bringing the count to 2.
    Type(field, "!");
    EXPECT_EQ(dialog.Count(kFirstField, ui::EN_CHANGE), 2);
}

TEST_F(FieldTest, EachFieldRegistersItsOwnKeyMessageAndReportsNotifyKeys) {
    unsigned first = 0, second = 0;
    // Each successful subclass writes its registered key message through the pointer; the two must
    // be non-zero and differ.
    CParsedEdit* a = SubclassField(kFirstField, dialog, kFieldAny, &first);
    ASSERT_NE(SubclassField(kSecondField, dialog, kFieldAny, &second), nullptr);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // With id 4711 the call must return null and leave the field unsubclassed.
    EXPECT_EQ(SubclassField(4711, dialog, kFieldAny, &second), nullptr);

    // A notify key goes to the parent as the field's own message, and its character is then dropped.
    a->SetNotifyKeys(std::string(1, static_cast<char>(ui::VK_DOWN)));
    std::vector<std::pair<ui::WPARAM, ui::LPARAM>> keys;
    // onMessage sees every message the dialog gets; only the first field's registered message is
    // collected.
    dialog.onMessage = [&](unsigned message, ui::WPARAM w, ui::LPARAM l) {
        if (message == first) keys.emplace_back(w, l);
    };
    // Key sends the key press and Type then sends the same code as a character: exactly one
    // message must arrive, and the character must not land in the text.
    Key(a, ui::VK_DOWN);
    Type(a, std::string(1, static_cast<char>(ui::VK_DOWN)));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, static_cast<ui::WPARAM>(ui::VK_DOWN));
    // lParam carries the field's control id.
    EXPECT_EQ(keys[0].second, kFirstField);
    EXPECT_EQ(a->GetText(), "");
}

TEST_F(FieldTest, BlankMovesToTheNextFieldWithTheFlag) {
    CParsedEdit* field = Field(kFieldAny | kFieldBlankIsTab);
    Field(kFieldAny, kSecondField);
    field->SetFocus();
    Type(field, " ");
    // The focus move is checked only after pending messages are pumped; the blank itself is never
    // inserted.
    ui::PumpMessages();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(ui::GetFocus(), dialog.GetDlgItem(kSecondField));
}

struct SpinCase {
    const char* name;
    const char* initial;
    int lineCode;  // 0 up, 1 down
    const char* expected;
    int refused;
};

// A step beyond 0 or 32767, an empty text or a non-number leaves the text as it is and counts one
// refusal.
const SpinCase kSpinCases[] = {
    {"up", "41", 0, "42", 0},
    {"down", "1", 1, "0", 0},
    {"up_past_maximum", "32767", 0, "32767", 1},
    {"down_past_zero", "0", 1, "0", 1},
    {"empty", "", 0, "", 1},
    {"not_a_number", "4x", 0, "4x", 1},
};

class SpinTest : public FieldTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, StepsWithinZeroTo32767) {
    const SpinCase& c = GetParam();
    CParsedEdit* field = Field(kFieldInteger);
    field->SetText(c.initial);
    // The line code travels in wParam, as a spin control's scroll message carries it.
    field->SendMessage(ui::WM_VSCROLL, static_cast<ui::WPARAM>(c.lineCode));
    EXPECT_EQ(field->GetText(), c.expected);
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Spin, SpinTest, ::testing::ValuesIn(kSpinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Masked date

class MaskedDateFieldTest : public FieldTest {
protected:
    // The reference year is set before clearing, so two-digit years typed later are placed
    // relative to it.
    CParsedEdit* DateField(int referenceYear) {
        CParsedEdit* field = Field(kMaskedDateKind);
        field->Date().settings.referenceYear = referenceYear;
        field->SetText("");
        return field;
    }
    // Converts a calendar date to a day number for comparison with Date().Day().
    static DayNumber Day(int y, int m, int d) {
        DayNumber day = 0;
        DateToDay(y, m, d, day);
        return day;
    }
};

// With reference 2024 the typed year 24 becomes 2024, but with reference 2023 it becomes 1924. A
// point ends a part early and the part is padded to two digits (3.1 gives 03.01). Without a year
// the date stays incomplete and the text empty.
TEST_F(MaskedDateFieldTest, DigitsFillTheParts) {
    struct Case {
        int reference;
        const char* typed;
        const char* text;
    } cases[] = {
        {2024, "311224", "31.12.2024"},
        {2023, "311224", "31.12.1924"},
        {2024, "3.1.2024", "03.01.2024"},
        {2024, "0101", ""},  // no year: incomplete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CParsedEdit* field = DateField(c.reference);
        Type(field, c.typed);
        EXPECT_EQ(field->GetText(), c.text);
    }
}

TEST_F(MaskedDateFieldTest, ImpossibleDayIsTintedAndCountsAsTheLastDay) {
    CParsedEdit* field = DateField(2024);
    // 30 April is the month's last day. The text keeps 31.04.2024, but the date is invalid and
    // tinted, and its day number is that of 30 April.
    Type(field, "31042024");
    EXPECT_EQ(field->GetWindowText(), "31.04.2024");
    EXPECT_FALSE(field->Date().IsValid());
    EXPECT_EQ(field->BackgroundColour(), kInvalidDateTint);
    EXPECT_EQ(field->Date().Day(), Day(2024, 4, 30));
    // Part 0 is the day; retyping it as 30 makes the date valid and brings the normal background
    // back.
    field->Date().SetCurrentPart(0);
    Type(field, "30");
    EXPECT_TRUE(field->Date().IsValid());
    EXPECT_EQ(field->BackgroundColour(), field->NormalBackgroundColour());
}

TEST_F(MaskedDateFieldTest, CalendarButtonTurnsHotUnderThePointerAndKeepsItsRoom) {
    CParsedEdit* field = DateField(2024);
    const ui::Rect size = field->GetRect();
    const ui::Rect button = field->CalendarButtonRect();
    // The button spans the scroll bar width plus one pixel at the right edge, at full height. The
    // text's format rect starts 2 pixels in and stops where the button begins.
    EXPECT_EQ(button, (ui::Rect{size.Width() - kVerticalScrollBarWidth - 1, 0, size.Width(), size.Height()}));
    EXPECT_EQ(field->FormatRect(), (ui::Rect{2, 0, button.left, size.Height()}));
    const auto paint = [field] {
        ui::RecordingDC dc;
        field->PaintOver(dc);
        return dc.Ops();
    };
    const auto move = [field](int x) { field->SendMessage(ui::WM_MOUSEMOVE, 0, ui::PointParam(x, 3)); };

    std::vector<ui::DrawOp> ops = paint();
    ASSERT_EQ(ops.size(), 4u);  // the triangle's rows, no face
    // When not hot, only the triangle is drawn, in the text colour, its rows narrowing from 7
    // pixels to 1.
    EXPECT_EQ(ops[0].colour, field->TextColour());
    EXPECT_EQ(ops[0].rect.Width(), 7);
    EXPECT_EQ(ops[3].rect.Width(), 1);

    move(5);  // over the text: not hot, the field's own cursor
    EXPECT_FALSE(field->IsHot());
    EXPECT_EQ(field->GetCursorId(), 0);
    // Two pixels into the button make it hot with the arrow cursor. The hot paint adds one op: the
    // first is in the hot colour, the second in the paint background.
    move(button.left + 2);
    EXPECT_TRUE(field->IsHot());
    EXPECT_EQ(field->GetCursorId(), ui::IDC_ARROW);
    ops = paint();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].colour, CParsedEdit::kButtonHotColour);
    EXPECT_EQ(ops[1].colour, field->PaintBackground());
    // Leaving the window clears hot, and painting drops back to four ops.
    field->SendMessage(ui::WM_MOUSELEAVE);
    EXPECT_FALSE(field->IsHot());
    EXPECT_EQ(paint().size(), 4u);

    // A pressed button also draws the extra op.
    field->SetButtonPressed(true);
    EXPECT_EQ(paint().size(), 5u);
    field->SetButtonPressed(false);

    // In a shortened-text field the format rect covers the whole field, yet the pointer over it
    // still makes it hot.
    CParsedEdit* shortened = Field(kFieldShortened, kFirstField + 1);
    shortened->SendMessage(ui::WM_MOUSEMOVE, 0, ui::PointParam(4, 4));
    EXPECT_TRUE(shortened->IsHot());
    EXPECT_EQ(shortened->FormatRect(), (ui::Rect{0, 0, shortened->GetRect().Width(), shortened->GetRect().Height()}));
    shortened->SendMessage(ui::WM_MOUSELEAVE);
    EXPECT_FALSE(shortened->IsHot());
}

TEST_F(MaskedDateFieldTest, ArrowsStepTheCurrentPart) {
    CParsedEdit* field = DateField(2024);
    field->SetText("31.12.2024");
    Key(field, ui::VK_UP);
    // Up on the day part of 31.12.2024 rolls over into the next month and year.
    EXPECT_EQ(field->GetText(), "01.01.2025");

    field->SetText("31.01.2024");
    // Right moves to the month. Up from 31 January gives 29.02.2024, and the next up gives
    // 31.03.2024 again rather than 29.
    Key(field, ui::VK_RIGHT);
    Key(field, ui::VK_UP);
    EXPECT_EQ(field->GetText(), "29.02.2024");
    Key(field, ui::VK_UP);
    EXPECT_EQ(field->GetText(), "31.03.2024");

    field->SetText("15.06.2099");
    // Two rights reach the year; stepping 2099 up is refused, and the date and the single refusal
    // count show it.
    Key(field, ui::VK_RIGHT, 2);
    Key(field, ui::VK_UP);
    EXPECT_EQ(field->GetText(), "15.06.2099");
    EXPECT_EQ(dialog.Count(kFirstField, ui::kCodeRefusedKey), 1);
}

TEST_F(MaskedDateFieldTest, YearsFrom2100OnAreRefused) {
    CParsedEdit* field = DateField(2024);
    // The year 2204 lies past the limit, so no date is taken and the text stays empty.
    Type(field, "01012204");
    EXPECT_FALSE(field->Date().IsValid());
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(MaskedDateFieldTest, DeleteClearsThePartAndLeavingClearsAnIncompleteDate) {
    CParsedEdit* field = DateField(2024);
    field->SetText("15.06.2024");
    // Caret 4 sits inside the month digits of 15.06.2024.
    field->SetSel(4, 4);
    // 0x2E is the Delete key code here; it clears only the current part, whose value then reads
    // negative while day and year stay.
    Key(field, 0x2E);
    EXPECT_EQ(field->Date().Part(0), 15);
    EXPECT_LT(field->Date().Part(1), 0);
    EXPECT_EQ(field->Date().Part(2), 2024);
    field->SetFocus();
    // Moving focus away with a part missing empties the date, and an empty date counts as valid.
    dialog.GetDlgItem(kSecondField)->SetFocus();
    EXPECT_TRUE(field->Date().IsEmpty());
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->Date().IsValid());
}

TEST_F(MaskedDateFieldTest, MonthAndYearModeNeverEntersTheDay) {
    CParsedEdit* field = Field(kMaskedDateKind);
    field->Date().settings.monthAndYear = true;
    field->Date().settings.referenceYear = 2024;
    field->SetText("");
    // In month-and-year mode, 0324 fills the month and then the year, and the day is set to 01.
    Type(field, "0324");
    EXPECT_EQ(field->GetText(), "01.03.2024");
    // Three lefts stop at part 1, the month; part 0, the day, is never reached.
    Key(field, ui::VK_LEFT, 3);
    EXPECT_EQ(field->Date().CurrentPart(), 1);
}

TEST_F(MaskedDateFieldTest, CalendarButtonOpensAndAPickedDayReachesTheFieldAndItsParent) {
    CParsedEdit* field = DateField(2024);
    field->SetText("15.06.2024");
    // Three pixels from the right edge lie inside the button.
    const int buttonX = field->GetRect().Width() - 3;
    field->SendMessage(ui::WM_LBUTTONUP, 0, buttonX);
    ASSERT_TRUE(field->IsCalendarOpen());
    CCalendarPopupWnd* popup = field->CalendarPopup();
    ASSERT_TRUE(popup->IsCreated());
    ui::MonthCalendar* calendar = popup->Calendar();
    EXPECT_EQ(calendar->GetCurSel(), (ui::Date{2024, 6, 15}));
    EXPECT_EQ(calendar->GetMinimum(), (ui::Date{1900, 3, 1}));
    // The popup opens just below the field: the dialog's top plus the field's bottom.
    EXPECT_EQ(popup->GetRect().top, dialog.GetRect().top + field->GetRect().bottom);

    int calendarMessages = 0;
    const unsigned message = DateCalendarChangeMessage();
    dialog.onMessage = [&](unsigned m, ui::WPARAM, ui::LPARAM) { calendarMessages += m == message ? 1 : 0; };
    const int changes = dialog.Count(kFirstField, ui::EN_CHANGE);
    // Selecting a day writes it to the field at once, with one EN_CHANGE, and gives focus back to
    // the field. The change message to the dialog and the popup's close follow only after pumping.
    calendar->UserSelect({2024, 7, 3});
    EXPECT_EQ(field->GetText(), "03.07.2024");
    EXPECT_EQ(dialog.Count(kFirstField, ui::EN_CHANGE), changes + 1);
    EXPECT_EQ(ui::GetFocus(), field);
    ui::PumpMessages();
    EXPECT_EQ(calendarMessages, 1);
    EXPECT_FALSE(popup->IsCreated());
    EXPECT_FALSE(field->IsCalendarOpen());
}

TEST_F(MaskedDateFieldTest, EscapeClosesTheCalendarAndReadOnlyFieldsOpenNone) {
    CParsedEdit* field = DateField(2024);
    // A double click on the button opens the popup as well.
    field->SendMessage(ui::WM_LBUTTONDBLCLK, 0, field->GetRect().Width() - 3);
    ASSERT_TRUE(field->IsCalendarOpen());
    EXPECT_EQ(field->CalendarPopup()->Calendar()->GetCurSel(), ui::Date{});  // an empty date selects no day
    field->CalendarPopup()->UserKey(ui::VK_ESCAPE);
    ui::PumpMessages();
    EXPECT_EQ(ui::GetFocus(), field);
    EXPECT_FALSE(field->CalendarPopup()->IsCreated());

    field->SendMessage(ui::WM_LBUTTONUP, 0, 2);  // on the text, not the button
    EXPECT_FALSE(field->IsCalendarOpen());
    // OpenCalendar on a read-only field leaves the field with no popup at all.
    field->SetReadOnly(true);
    field->OpenCalendar();
    EXPECT_EQ(field->CalendarPopup(), nullptr);
}

TEST_F(MaskedDateFieldTest, CopyAndPasteTakeTheWholeDateAndModifiersStopTheKeys) {
    ui::MemoryClipboard clipboard;
    ui::SetClipboard(&clipboard);
    CParsedEdit* field = DateField(2024);
    field->SetText("15.06.2024");
    // With Control held, C copies the whole date text and V replaces the date from the clipboard.
    ui::SetCurrentKeyState({.control = true});
    Key(field, 'C');
    EXPECT_EQ(clipboard.GetText(), "15.06.2024");
    clipboard.SetText("24.12.2024");
    Key(field, 'V');
    EXPECT_EQ(field->GetText(), "24.12.2024");
    // With Shift held Up is ignored; with no modifier it steps the day to 25.
    ui::SetCurrentKeyState({.shift = true});
    Key(field, ui::VK_UP);
    EXPECT_EQ(field->GetText(), "24.12.2024");
    ui::SetCurrentKeyState({});
    Key(field, ui::VK_UP);
    EXPECT_EQ(field->GetText(), "25.12.2024");
    // The global points at a local clipboard, so it is cleared before the local goes away.
    ui::SetClipboard(nullptr);
}

TEST_F(FieldTest, ShortenedTextCopiesItsFullText) {
    ui::MemoryClipboard clipboard;
    ui::SetClipboard(&clipboard);
    CParsedEdit* field = Field(kFieldShortened);
    const std::string full = "Compte de r\xE9sultat de l'exercice avec un libell\xE9 bien trop long pour ce champ";
    field->SetText(full);
    // The window shows a shortened text, yet the copy holds the full one, and afterwards the
    // window text equals the full text too.
    EXPECT_LT(field->GetWindowText().size(), full.size());
    ui::SetCurrentKeyState({.control = true});
    Key(field, 'C');
    ui::SetCurrentKeyState({});
    EXPECT_EQ(clipboard.GetText(), full);
    EXPECT_EQ(field->GetWindowText(), full);
    ui::SetClipboard(nullptr);
}

}  // namespace
}  // namespace vizui::testing
