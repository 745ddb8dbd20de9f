// Data exchange helpers: dates of the accounting year, blank zeros, floating-point texts, combo item
// data, and failures that keep the dialog open on the faulty field.
#include <gtest/gtest.h>

#include "platform/base/tests/process_locale.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/data_exchange_helpers.h"
#include "vizadu/ui/parsed_edit.h"

namespace vizui::testing {
namespace {

// Control ids of the test dialog.
enum { kDate = 1001, kCount = 1002, kRate = 1003, kShare = 1004, kCode = 1005, kName = 1006 };

// The day starts at 0, so the helper returns 0 if DateToDay does not write it.
DayNumber Day(int y, int m, int d) {
    DayNumber day = 0;
    DateToDay(y, m, d, day);
    return day;
}

class ExchangeDialog : public FieldDialog {
public:
    ExchangeDialog() : FieldDialog(Template()) {}
    static rc::DialogTemplate Template() {
        using namespace ui::build;
        rc::DialogTemplate t = ui::build::Template("Saisie", 200, 120);
        t.controls = {EditText(kDate, 10, 10, 60, 12, ui::WS_TABSTOP), EditText(kCount, 10, 25, 60, 12, ui::WS_TABSTOP),
                      EditText(kRate, 10, 40, 60, 12, ui::WS_TABSTOP), EditText(kShare, 10, 55, 60, 12, ui::WS_TABSTOP),
                      Combo(kCode, 10, 70, 60, 60), EditText(kName, 10, 85, 60, 12, ui::WS_TABSTOP),
                      DefPushButton(ui::IDOK, "OK", 140, 100, 50, 14)};
        return t;
    }
    bool OnInitDialog() override {
        SubclassField(kDate, *this, kFieldDate);
        // Items A, B and C carry the data 0, 10 and 20. They are added before
        // FieldDialog::OnInitDialog, which the load test shows fills the fields, so code 20 can
        // already find C at index 2.
        for (int i = 0; i < 3; ++i) GetComboBox(kCode)->SetItemData(GetComboBox(kCode)->AddString(std::string(1, char('A' + i))), 10 * i);
        return FieldDialog::OnInitDialog();
    }
    void DoDataExchange(ui::DataExchange& dx) override {
        // The date is checked against the period in header, and when a date is accepted it is also
        // stored in referenceDay, as the refused-date test shows.
        DDX_DocDate(dx, kDate, day, header, referenceDay);
        DDX_UIntBlank(dx, kCount, count);
        DDX_FloatChecked(dx, kRate, rate, 6, true);
        DDX_FloatText(dx, kShare, share);
        DDX_CBItemData(dx, kCode, code);
        DDX_TextTrim(dx, kName, name);
    }

    // The period covers one whole year. day and referenceDay both start inside it.
    DateHeader header{Day(2024, 1, 1), Day(2024, 12, 31), false};
    DayNumber referenceDay = Day(2024, 6, 15);
    DayNumber day = Day(2024, 3, 1);
    unsigned count = 0;
    float rate = 8.0f;
    float share = 0.5f;
    int code = 20;
    std::string name;
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        vizadu::res::InstallProgramResources();
        ui::SetServices(&services);
    }
    void TearDown() override {
        ui::SetServices(nullptr);
        EXPECT_EQ(driver.PendingScripts(), 0u);
    }
public:
    // The user selects the whole text of a field and types over it.
    static void Retype(ui::Dialog& d, int id, std::string_view text) {
        auto* edit = d.GetEdit(id);
        d.GotoDlgCtrl(edit);
        edit->SetSel(0, -1);
        // Each character goes in as WM_CHAR, so the first one replaces the selected text, and a
        // backspace just erases it.
        for (char c : text) edit->SendMessage(ui::WM_CHAR, static_cast<unsigned char>(c));
    }

protected:
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
    // Shared by the tests in a fixture. Each DoModal builds the window anew from the same members.
    ExchangeDialog dialog;
};

TEST_F(DataExchangeTest, LoadsMembersIntoTheirTextForms) {
    dialog.rate = 7.7f;
    driver.Expect([](ui::Dialog& d) {
        // The day is shown as two-digit day, month and year separated by points, and a zero count
        // is shown as an empty field.
        EXPECT_EQ(d.GetDlgItemText(kDate), "01.03.24");
        EXPECT_EQ(d.GetDlgItemText(kCount), "");
        EXPECT_EQ(d.GetDlgItemText(kRate), "7.7");
        EXPECT_EQ(d.GetDlgItemText(kShare), "0.5");
        EXPECT_EQ(d.GetComboBox(kCode)->GetCurSel(), 2);
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
    dialog.rate = 8.0f;
    dialog.day = 0;
    dialog.code = 99;  // carried by no item: the selection stays
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kDate), "");
        // 8.0 keeps one decimal rather than showing 8.
        EXPECT_EQ(d.GetDlgItemText(kRate), "8.0");
        // Code 99 is carried by no item, so the expected selection is -1.
        EXPECT_EQ(d.GetComboBox(kCode)->GetCurSel(), -1);
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(DataExchangeTest, SavesTheirValuesBack) {
    driver.Expect([](ui::Dialog& d) {
        // Erasing the whole date saves day 0.
        Retype(d, kDate, "\b");  // the selected text erased
        Retype(d, kCount, "12");
        // A leading blank is accepted, and 0.0 reads as zero.
        Retype(d, kRate, " 0.0");
        Retype(d, kShare, "2.25");
        d.GetComboBox(kCode)->UserSelect(1);
        Retype(d, kName, "  Caisse  ");
        d.UserKey(ui::VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.day, 0);
    EXPECT_EQ(dialog.count, 12u);
    EXPECT_EQ(dialog.rate, 0.0f);
    EXPECT_EQ(dialog.share, 2.25f);
    // The selected index 1 saves that item's data, 10.
    EXPECT_EQ(dialog.code, 10);
    EXPECT_EQ(dialog.name, "Caisse");
    // No message box was raised while saving.
    EXPECT_TRUE(services.Calls().empty());
}

// Rates and shares show and read a decimal point when the process runs in a language whose separator is
// a comma.
class RealFieldsUnderLocale : public plattest::UnderProcessLocale {
protected:
    void SetUp() override {
        plattest::UnderProcessLocale::SetUp();
        vizadu::res::InstallProgramResources();
        ui::SetServices(&services);
    }
    void TearDown() override {
        ui::SetServices(nullptr);
        plattest::UnderProcessLocale::TearDown();
    }
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

TEST_P(RealFieldsUnderLocale, ShowAndReadThePoint) {
    const struct {
        float shown;
        const char* text;
        const char* typed;
        float saved;
    } cases[] = {{7.7f, "7.7", "8.1", 8.1f}, {12.5f, "12.5", " 0.25", 0.25f}, {0.125f, "0.125", "1e2", 100.0f}};
    for (const auto& c : cases) {
        // A fresh dialog per case starts from that case's own members.
        ExchangeDialog dialog;
        dialog.rate = c.shown;
        dialog.share = c.shown;
        driver.Expect([&](ui::Dialog& d) {
            EXPECT_EQ(d.GetDlgItemText(kRate), c.text);
            EXPECT_EQ(d.GetDlgItemText(kShare), c.text);
            DataExchangeTest::Retype(d, kRate, c.typed);
            DataExchangeTest::Retype(d, kShare, c.typed);
            d.UserKey(ui::VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), ui::IDOK) << c.typed;
        EXPECT_EQ(dialog.rate, c.saved) << c.typed;
        EXPECT_EQ(dialog.share, c.saved) << c.typed;
    }
    EXPECT_TRUE(services.Calls().empty());
}

// Runs the test once for each locale the macro provides.
INSTANTIATE_UNDER_PROCESS_LOCALES(RealFieldsUnderLocale);

TEST_F(DataExchangeTest, RefusedDateShowsTheMessageAndKeepsTheDialogOnTheField) {
    // The first text is no real day, the second is a valid day after the end of the period, and
    // the third lies inside it and ends the dialog, so the loop stops there.
    struct Step {
        const char* typed;
        const char* message;  // null: accepted
    } steps[] = {
        {"31.02.24", "La date est incorrecte."},
        {"30.06.2025", "La date est en dehors\nde la p\xE9riode comptable."},
        {"15.07.24", nullptr},
    };
    driver.Expect([&](ui::Dialog& d) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.typed);
            // Each refused try gets one OK answer queued before it, for its single message box.
            if (step.message != nullptr) services.AnswerMessageBox(ui::IDOK);
            const std::size_t before = services.Calls().size();
            Retype(d, kDate, step.typed);
            // Enter is pressed with the focus on OK, so after a refusal the focus must come back
            // to the date field.
            d.GotoDlgCtrl(d.GetDlgItem(ui::IDOK));
            d.UserKey(ui::VK_RETURN);
            if (step.message == nullptr) break;
            ASSERT_EQ(services.Calls().size(), before + 1);
            EXPECT_EQ(services.Calls().back().messageBox.text, step.message);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(ui::GetFocus(), d.GetDlgItem(kDate));
            // A refused date leaves the member as it was.
            EXPECT_EQ(static_cast<ExchangeDialog&>(d).day, Day(2024, 3, 1));
        }
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.day, Day(2024, 7, 15));
    // The accepted date is also stored as the new reference day.
    EXPECT_EQ(dialog.referenceDay, Day(2024, 7, 15));
}

TEST_F(DataExchangeTest, TextThatIsNoNumberIsRefusedInBothFloatExchanges) {
    // The same dialog runs twice: the first run sets rate to 0, the second sets share to 0, and
    // the checks after the loop see both.
    for (int id : {kRate, kShare}) {
        SCOPED_TRACE(id);
        services.AnswerMessageBox(ui::IDOK);
        driver.Expect([id](ui::Dialog& d) {
            Retype(d, id, "abc");
            d.UserKey(ui::VK_RETURN);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(ui::GetFocus(), d.GetDlgItem(id));
            // 0 is accepted and ends the dialog.
            Retype(d, id, "0");
            d.UserKey(ui::VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), ui::IDOK);
        EXPECT_EQ(services.Calls().back().messageBox.text, "Tapez un nombre.");
    }
    EXPECT_EQ(dialog.rate, 0.0f);
    EXPECT_EQ(dialog.share, 0.0f);
}

TEST(ParseDouble, ZeroOnlyFromAZero) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"0", true, 0}, {" \t0.0", true, 0}, {"7.5", true, 7.5}, {"abc", false, 0}, {"", false, 0}, {"-2", true, -2}};
    for (const Case& c : cases) {
        // The value starts at 99. The 0 expected for failed texts shows that ParseDouble writes 0
        // even when it returns false.
        double value = 99;
        EXPECT_EQ(ParseDouble(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(FillComboByLanguage, TakesTheColumnOfTheInterfaceLanguage) {
    // The row with null texts ends the table, and the third column becomes each item's data.
    static const LanguageRow rows[] = {{"Mois", "Monat", 1}, {"Ann\xE9" "e", "Jahr", 2}, {nullptr, nullptr, 0}};
    struct Case {
        const char* language;
        std::vector<std::string> texts;
    } cases[] = {{"FRA", {"Mois", "Ann\xE9" "e"}}, {"DEU", {"Monat", "Jahr"}}, {"ENG", {"Mois", "Ann\xE9" "e"}}};
    for (const Case& c : cases) {
        static rc::Tables tables;
        // The program module's string 56019 is set to the case's language code. FRA takes the
        // first column, DEU the second, and ENG falls back to the first.
        tables.strings = {{56019, c.language}};
        rc::SetProgramModule(tables);
        ui::ComboBox combo;
        FillComboByLanguage(combo, rows);
        ASSERT_EQ(combo.GetCount(), 2) << c.language;
        EXPECT_EQ(combo.GetLBText(0), c.texts[0]) << c.language;
        EXPECT_EQ(combo.GetLBText(1), c.texts[1]) << c.language;
        EXPECT_EQ(combo.GetItemData(1), 2);
    }
}

}  // namespace
}  // namespace vizui::testing
