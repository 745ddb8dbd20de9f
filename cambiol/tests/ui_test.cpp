// The fields and dialogs of the rate editor on the window model, without a screen.
#include <gtest/gtest.h>

#include "cambiol/cambiol_ids.h"
#include "cambiol/main_view_logic.h"
#include "cambiol/parsed_edit_filter.h"
#include "cambiol/tests/test_env.h"
#include "cambiol/tests/ui_test_helpers.h"
#include "cambiol/ui/currency_dialogs.h"
#include "cambiol/ui/download_dialog.h"
#include "cambiol/ui/parsed_edit.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "libquessa/text_services.h"
#include "platform/ui/services.h"

using cambiol::test::TestEnv;
using cambiol::test::Utf8;
using cambiol::test::WriteBytes;

namespace {

// Exercises the character filter on its own, then an edit field inside a headless dialog wired to
// the view logic. It also covers the command-enabling rules and the currency, year, reference and
// download dialogs, run against a small table in a private folder. TypeInto feeds characters one
// at a time through FilterChar with one EditState, so each character sees what the earlier ones
// left. FieldDialog swaps in a CEditMultim for control 1004 and reports its refusal and change
// notifications, which the March test forwards to CMainViewLogic. The Dialogs fixture installs
// scripted services, so each message-box answer must be queued before the press that shows the
// box.
struct Typed {
    std::string text;
    int refused = 0;
};

// Starts from an empty EditState; the final text is whatever the filter kept or rewrote, and each
// refused character only adds to the count.
Typed TypeInto(std::uint16_t kind, int decimals, const std::string& chars) {
    EditState state;
    Typed typed;
    for (char c : chars)
        if (FilterChar(kind, decimals, state, c) == FilterVerdict::kRefused) ++typed.refused;
    typed.text = state.text;
    return typed;
}

TEST(ParsedEditFilter, KindsTakeRewriteOrRefuseCharacters) {
    struct Case {
        const char* name;
        std::uint16_t kind;
        const char* typed;
        const char* text;
        int refused;
    } cases[] = {
        {"amount_comma_and_seventh_decimal", kKindAmountUnsigned, "1,2345678", "1.234567", 1},
        {"amount_second_point", kKindAmountUnsigned, "1.2.3", "1.23", 1},
        {"amount_sign_refused_unsigned", kKindAmountUnsigned, "-1", "1", 1},
        {"signed_amount_parentheses", kKindAmount, "(12.5)", "(12.5)", 0},
        {"digits_minus", kKindDigits, "-12", "12", 1},
        {"integer_minus_once", kKindInteger, "-1-2", "-12", 1},
        {"date_auto_point", kKindDateAuto, "12", "12.", 0},
        {"date_separators", kKindDate, "1/2-2024", "1.2.2024", 0},
        {"expression", kKindExpression, "1+2*x", "1+2*", 1},
        {"none_refuses", kKindNone, "a1", "", 2},
        {"any", kKindAny, "Etats-Unis", "Etats-Unis", 0},
    };
    for (const Case& c : cases) {
        // Every case uses six decimals, which is what cuts the first case: 1,2345678 has its comma
        // rewritten to a point and its final 8 refused, giving 1.234567.
        const Typed typed = TypeInto(c.kind, 6, c.typed);
        EXPECT_EQ(typed.text, c.text) << c.name;
        EXPECT_EQ(typed.refused, c.refused) << c.name;
    }
}

// A one-field dialog whose only control is an edit field set to unsigned amounts with six
// decimals.
class FieldDialog : public ui::Dialog {
public:
    FieldDialog() : ui::Dialog(Template()) {}
    std::vector<int> refusals;
    std::function<void(const std::string&)> onChange;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override {
        // Only id 1004 is replaced; any other control would come from the base dialog's default
        // factory.
        if (control.id != 1004) return ui::Dialog::CreateControl(control);
        auto field = std::make_unique<CEditMultim>();
        field->SetKind(kKindAmountUnsigned);
        field->SetDecimals(6);
        return field;
    }
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override {
        // A refused character arrives as a command whose high word is kInvalidKey and whose low
        // word is the field's id, which is recorded. Change notifications pass the field's current
        // text to onChange, and both still reach the base handler.
        if (ui::HighWord(wParam) == CParsedEdit::kInvalidKey) refusals.push_back(ui::LowWord(wParam));
        if (ui::HighWord(wParam) == ui::EN_CHANGE && onChange) onChange(GetDlgItemText(ui::LowWord(wParam)));
        return ui::Dialog::OnCommand(wParam, lParam);
    }

private:
    static rc::DialogTemplate Template() {
        rc::DialogTemplate t = ui::build::Template("Mars", 100, 40);
        // A single tab-stop edit field, 60 by 12 at offset 5,5, in a 100 by 40 dialog.
        t.controls = {ui::build::EditText(1004, 5, 5, 60, 12, ui::WS_TABSTOP)};
        return t;
    }
};

void Type(ui::Window* field, const std::string& chars) {
    // The cast through unsigned char keeps bytes above 127 from reaching the message as negative
    // values.
    for (char c : chars) field->SendMessage(ui::WM_CHAR, static_cast<unsigned char>(c));
}

// The March field of the edit bar: what is typed is stored as March's rate at once; Escape puts the
// previous rate back.
TEST(RateEditing, TypingInTheMarchFieldStoresTheRateAndEscapeRestoresIt) {
    TestEnv env;
    // The 0.9 here is what column 4 shows and what GetRate returns for month 3, one less than the
    // column number.
    WriteBytes(env.Table(), "YEAR=2024\r\nUSD\t1\t0\t0\t0.9\t0\t0\t0\t0\t0\t0\t0\t0\t0\tDollar\tUSA\t\r\n");
    CMainDoc doc(CambiolSettings::FromRegistry(), env.Table(), {});
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetCurrentYear(2024);
    CMainViewLogic view(doc);
    view.SetCurrentLine("USD");
    constexpr int kMarchColumn = 4;
    view.SetCurrentColumn(kMarchColumn);

    ui::HeadlessDriver driver;
    FieldDialog bar;
    // Each change notification becomes an edit of the March cell, which is how typing reaches the
    // document at once.
    bar.onChange = [&](const std::string& text) { view.OnCellEdited(kMarchColumn, text); };
    ASSERT_TRUE(bar.Create());
    ui::Window* march = bar.GetDlgItem(1004);
    // Emptied first so the typed characters make up the whole content.
    march->SetWindowText("");
    // The comma becomes a point and the x is refused once, giving 0.85, stored as 850000.
    Type(march, "0,85x");
    EXPECT_EQ(march->GetWindowText(), "0.85");
    EXPECT_EQ(bar.refusals, (std::vector<int>{1004}));
    RatePair pair;
    ASSERT_TRUE(doc.Tables().GetRate("USD", 2024, 3, pair));
    EXPECT_EQ(pair.rate, 850000);
    EXPECT_EQ(view.CellText("USD", kMarchColumn), "0.85");
    EXPECT_TRUE(view.IsCellMarked("USD", kMarchColumn)) << "differs from the proposed rate";
    EXPECT_TRUE(doc.IsDirty());

    // Escape answers the restored text, puts 900000 back and ends the edit.
    EXPECT_EQ(view.Escape(), "0.9");
    ASSERT_TRUE(doc.Tables().GetRate("USD", 2024, 3, pair));
    EXPECT_EQ(pair.rate, 900000);
    EXPECT_FALSE(view.EditInProgress());

    ui::MemoryClipboard clipboard;
    ui::SetClipboard(&clipboard);
    clipboard.SetText("12a3");
    march->SetWindowText("");
    // Paste is called on the field directly, reading the memory clipboard installed just above.
    static_cast<CParsedEdit*>(march)->Paste();
    EXPECT_EQ(march->GetWindowText(), "12") << "a paste stops at the first refused character";
    // Uninstalled before the local clipboard is destroyed at the end of the test.
    ui::SetClipboard(nullptr);
    bar.DestroyWindow();
}

TEST(RateEditing, CommandsFollowTheTableAndTheCurrentLine) {
    TestEnv env;
    WriteBytes(env.Table(), "YEAR=2024\r\n\r\n");
    // An owner-read-only table makes the document read-only, which disables adding currencies but
    // not the width commands.
    std::filesystem::permissions(env.Table(), std::filesystem::perms::owner_read);
    CMainDoc doc(CambiolSettings::FromRegistry(), env.Table(), {});
    ASSERT_TRUE(doc.OnNewDocument());
    CMainViewLogic view(doc);
    EXPECT_FALSE(view.IsCommandEnabled(ID_NEW_CURRENCY, 1)) << "read-only";
    EXPECT_TRUE(view.IsCommandEnabled(ID_WIDTHS_MINIMAL, 1));
    std::filesystem::permissions(env.Table(), std::filesystem::perms::owner_all);
    // Access is checked again after write permission returns, and only then is enabling retested.
    ASSERT_TRUE(doc.CheckFileAccess(""));
    EXPECT_TRUE(view.IsCommandEnabled(ID_NEW_CURRENCY, 1));
    EXPECT_FALSE(view.IsCommandEnabled(ID_DELETE_CURRENCY, 1)) << "no current line";
    EXPECT_FALSE(view.IsCommandEnabled(ID_DELETE_YEAR, 1)) << "a single year";
    // The second argument is all that differs between these two checks: 1 with a single year
    // disables deleting a year, 2 enables it.
    EXPECT_TRUE(view.IsCommandEnabled(ID_DELETE_YEAR, 2));
}

class Dialogs : public ::testing::Test {
protected:
    // env_ is declared before doc_, so the table path already lies in the private folder; the
    // table is written before OnNewDocument reads it.
    Dialogs() : doc_(CambiolSettings::FromRegistry(), env_.Table(), {}) {
        WriteBytes(env_.Table(), "YEAR=2024\r\nUSD\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t\r\n");
        doc_.OnNewDocument();
        doc_.SetCurrentYear(2024);
        ui::SetServices(&services_);
    }
    ~Dialogs() override { ui::SetServices(nullptr); }
    // Fills the fields, presses OK; answers whether the dialog closed, and the boxes it showed.
    bool PressOk(ui::Dialog& dialog, const std::vector<std::pair<int, std::string>>& fields) {
        for (const auto& [id, text] : fields) dialog.SetDlgItemText(id, text);
        // A command whose word is just IDOK, with a zero high word, is what a click on OK sends.
        dialog.SendMessage(ui::WM_COMMAND, ui::IDOK);
        return dialog.IsEnded();
    }
    std::string LastBox() const {
        // An empty string when no box was shown; otherwise the cp1252 text converted to UTF-8 to
        // match the literals here.
        return services_.Calls().empty() ? std::string() : Utf8(services_.Calls().back().messageBox.text);
    }

    TestEnv env_;
    CMainDoc doc_;
    ui::ScriptedServices services_;
    ui::HeadlessDriver driver_;
};

TEST_F(Dialogs, NewCurrencyChecksItsCodeAndUnit) {
    CNewLineDlg dlg(doc_);
    ASSERT_TRUE(dlg.Create());
    services_.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(PressOk(dlg, {{1001, "USD"}, {1004, "1"}}));
    EXPECT_EQ(LastBox(), "La monnaie avec ce code ISO existe déjà.");
    services_.AnswerMessageBox(ui::IDOK);
    // The code's surrounding spaces are accepted, since the stored code below is GBP, but a zero
    // unit is refused.
    EXPECT_FALSE(PressOk(dlg, {{1001, "  GBP "}, {1004, "0"}}));
    EXPECT_EQ(LastBox(), "L'unité est nul ou négative");
    // Fields keep their text between presses, so the code from the previous press is still in
    // 1001.
    EXPECT_TRUE(PressOk(dlg, {{1004, "100"}, {1003, " Royaume-Uni "}}));
    EXPECT_EQ(dlg.code, "GBP");
    EXPECT_EQ(dlg.country, "Royaume-Uni");
    EXPECT_EQ(dlg.unit, 100u);
    dlg.DestroyWindow();

    CNewLineDlg change(doc_);
    // In change mode the title changes, and the code the dialog was opened with does not count as
    // a duplicate.
    change.changeMode = true;
    change.code = "USD";
    change.unit = 1;
    ASSERT_TRUE(change.Create());
    EXPECT_EQ(change.GetWindowText(), "Modifier une monnaie");
    EXPECT_TRUE(PressOk(change, {})) << "the unchanged code is no duplicate";
    change.DestroyWindow();
    EXPECT_EQ(services_.PendingAnswers(), 0u);
}

TEST_F(Dialogs, YearRangesAndReferenceCodes) {
    CNewYearDlg year(doc_);
    ASSERT_TRUE(year.Create());
    services_.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(PressOk(year, {{1001, "2039"}}));
    services_.AnswerMessageBox(ui::IDOK);
    // 2039 was refused above without a checked text; 2024 is refused because the table already has
    // it, while 2038 is accepted next.
    EXPECT_FALSE(PressOk(year, {{1001, "2024"}}));
    EXPECT_EQ(LastBox(), "Cette année existe déjà.");
    EXPECT_TRUE(PressOk(year, {{1001, "2038"}}));
    year.DestroyWindow();

    CRenameDlg rename;
    rename.oldCode = "CHF";
    ASSERT_TRUE(rename.Create());
    services_.AnswerMessageBox(ui::IDOK);
    // A digit inside the code is refused; the accepted lowercase code comes back upper-cased.
    EXPECT_FALSE(PressOk(rename, {{1002, "E1R"}}));
    EXPECT_EQ(LastBox(), "Le code ISO doit être composé exactement de trois lettres .");
    EXPECT_TRUE(PressOk(rename, {{1002, "eur"}}));
    EXPECT_EQ(rename.newCode, "EUR");
    rename.DestroyWindow();

    CNewRefDlg reference;
    ASSERT_TRUE(reference.Create());
    services_.AnswerMessageBox(ui::IDOK);
    // The reference dialog stops one year earlier than the year dialog, which accepted 2038.
    EXPECT_FALSE(PressOk(reference, {{1001, "EUR"}, {1002, "2038"}})) << "its years end at 2037";
    EXPECT_TRUE(PressOk(reference, {{1002, "2037"}}));
    reference.DestroyWindow();
    EXPECT_EQ(services_.PendingAnswers(), 0u);
}

TEST_F(Dialogs, DownloadDialogShowsTheYearAndChoosesEveryMonth) {
    CUniqueWordArray months;
    CDownloadModeDlg dlg(months, 2024);
    // Set before Create so the dialog's initial data exchange checks box 1020.
    dlg.eraseExisting = 1;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(Utf8(dlg.GetDlgItemText(1005)), "Télécharger les cours de change de l'AFC pour l'année 2024.");
    EXPECT_EQ(dlg.IsDlgButtonChecked(1020), 1);
    EXPECT_FALSE(dlg.GetDlgItem(1103)->IsWindowEnabled()) << "an empty cache";
    EXPECT_TRUE(PressOk(dlg, {}));
    // OK with nothing changed fills the empty array with all twelve months.
    EXPECT_EQ(months.Values().size(), 12u);
    dlg.DestroyWindow();
}

}  // namespace
