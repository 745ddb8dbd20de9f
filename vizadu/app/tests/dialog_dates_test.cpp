/*
 * Tests how dialogs read dates from their edit fields against a document's accounting year, frozen
 * period and payroll boundary. A plain dialog window gets two edit controls, kFrom and kTo, on top
 * of a document fixture whose reference date is 3 April 2026. Message boxes go to
 * ScriptedServices, which records each text and uses up one queued answer per box. The tests queue
 * ui::IDOK exactly when a refusal is expected, and an empty queue at the end shows that each
 * refusal showed one box. Shown items are tracked in a process-wide set.
 */
#include "vizadu/app/dialog_dates.h"

#include <gtest/gtest.h>

#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/res/res.h"

namespace {

using docfiletest::Day;

// kMissing has no control in the dialog.
enum { kFrom = 10, kTo = 11, kMissing = 99 };

class DialogDates : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        // Installed before the fixture so message texts load by their ids.
        vizadu::res::InstallProgramResources();
        DocBooks::SetUp();
        // Fills a lone day, so "15" becomes 15 April 2026, and is the default for an allowed empty
        // field.
        doc.SetReferenceDate(Day(2026, 4, 3));
        for (int id : {kFrom, kTo}) {
            auto edit = std::make_unique<ui::Edit>();
            edit->SetDlgCtrlID(id);
            dialog.AddChild(std::move(edit));
        }
        // The previous services are put back in TearDown, so later tests do not use this fixture's
        // script.
        previous_ = &ui::CurrentServices();
        ui::SetServices(&services);
    }
    void TearDown() override { ui::SetServices(previous_); }

    // The cast holds because SetUp put an Edit at kFrom and kTo; it is not for kMissing.
    ui::Edit& Field(int id) { return *static_cast<ui::Edit*>(dialog.GetDlgItem(id)); }
    // Texts of the message boxes shown so far.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const ui::ServiceCall& call : services.Calls()) texts.push_back(call.messageBox.text);
        return texts;
    }

    ui::Window dialog{ui::WindowKind::Dialog};
    ui::ScriptedServices services;
    ui::Services* previous_ = nullptr;
};

// The results of the checked read: accepted, not a date, outside the year, frozen, after and before
// the payroll boundary; each refusal shows its message and answers 1.
TEST_F(DialogDates, CheckedReadGivesEachResult)
{
    struct Row {
        const char* name;
        const char* text;
        int freezeUpTo;     // frozen period up to that day of March, 0 none
        int pellonMode;     // payroll link mode, 0 no link
        int expectedMessage;  // 0 accepted
        std::int32_t expectedDay;
    };
    // The frozen period reaches the given day of March. The payroll boundary is 31 May 2026: mode
    // 2 refuses 20 June, after it, and mode 1 refuses 20 February, before it. A refused date that
    // parses is still written out; -7 means the output was left alone.
    const Row rows[] = {
        {"day_alone_completes", "15", 0, 0, 0, Day(2026, 4, 15)},
        {"not_a_date", "32.13", 0, 0, 41001, -7},
        {"outside_the_year", "15.4.2027", 0, 0, 41016, Day(2027, 4, 15)},
        {"frozen", "2.3.2026", 10, 0, 41153, Day(2026, 3, 2)},
        {"frozen_wins_over_pellon", "2.3.2026", 10, 1, 41153, Day(2026, 3, 2)},
        {"after_pellon_boundary", "20.6.2026", 0, 2, 41154, Day(2026, 6, 20)},
        {"before_pellon_boundary", "20.2.2026", 0, 1, 41155, Day(2026, 2, 20)},
    };
    for (const Row& row : rows) {
        doc.SetPeriodeGelee(row.freezeUpTo != 0);
        doc.SetDateGel(row.freezeUpTo != 0 ? Day(2026, 3, row.freezeUpTo) : 0);
        // Reset on every row so an earlier row's payroll mode does not carry over.
        doc.Pellon() = {};
        if (row.pellonMode != 0) doc.Pellon() = {Day(2026, 5, 31), 0, row.pellonMode};
        Field(kFrom).SetWindowText(row.text);
        if (row.expectedMessage != 0) services.AnswerMessageBox(ui::IDOK);
        std::int32_t day = -7;
        const std::size_t before = services.Calls().size();
        const int answer = vapp::GetDlgItemDateChecked(doc, dialog, kFrom, {}, &day);
        EXPECT_EQ(answer, row.expectedMessage != 0 ? 1 : 0) << row.name;
        EXPECT_EQ(day, row.expectedDay) << row.name;
        if (row.expectedMessage != 0) {
            ASSERT_EQ(services.Calls().size(), before + 1) << row.name;
            EXPECT_EQ(Shown().back(), rc::LoadString(row.expectedMessage)) << row.name;
        } else {
            EXPECT_EQ(services.Calls().size(), before) << row.name;
        }
    }
    // Each queued answer was used, so each refusal showed exactly one box.
    EXPECT_EQ(services.PendingAnswers(), 0u);
}

TEST_F(DialogDates, CheckedReadOptions)
{
    // Outside the year but not an error: delivered silently; the text is rewritten in full.
    Field(kFrom).SetWindowText("15.4.2027");
    std::int32_t day = 0;
    vapp::DateCheckOptions options;
    options.outsideIsError = false;
    // With rewriteText, "15" is replaced by the document's own format of 15 April 2026.
    options.rewriteText = true;
    EXPECT_EQ(vapp::GetDlgItemDateChecked(doc, dialog, kFrom, options, &day), 0);
    EXPECT_EQ(day, Day(2027, 4, 15));
    Field(kFrom).SetWindowText("15");
    EXPECT_EQ(vapp::GetDlgItemDateChecked(doc, dialog, kFrom, options, &day), 0);
    EXPECT_EQ(Field(kFrom).GetWindowText(), doc.FormatDate(Day(2026, 4, 15)));
    EXPECT_NE(Field(kFrom).GetWindowText(), "15");

    // An empty field: 41327 unless empty is allowed, then the default date.
    Field(kFrom).SetWindowText("");
    services.AnswerMessageBox(ui::IDOK);
    // Without allowEmpty an empty field is refused with message 41327 and the answer 1.
    EXPECT_EQ(vapp::GetDlgItemDateChecked(doc, dialog, kFrom, {}, &day), 1);
    EXPECT_EQ(Shown().back(), rc::LoadString(41327));
    vapp::DateCheckOptions empty;
    empty.allowEmpty = true;
    EXPECT_EQ(vapp::GetDlgItemDateChecked(doc, dialog, kFrom, empty, &day), 0);
    EXPECT_EQ(day, Day(2026, 4, 3));

    // Without the lock check a frozen day is accepted; a missing control leaves the output alone.
    doc.SetPeriodeGelee(1);
    doc.SetDateGel(Day(2026, 3, 31));
    Field(kFrom).SetWindowText("2.3.2026");
    vapp::DateCheckOptions noLock;
    noLock.checkLock = false;
    // The 2 March date falls in the frozen period up to 31 March, yet is accepted because the lock
    // is not checked.
    EXPECT_EQ(vapp::GetDlgItemDateChecked(doc, dialog, kFrom, noLock, &day), 0);
    EXPECT_EQ(day, Day(2026, 3, 2));
    day = 5;
    // A missing control answers 0 and leaves the output untouched at 5.
    EXPECT_EQ(vapp::GetDlgItemDateChecked(doc, dialog, kMissing, {}, &day), 0);
    EXPECT_EQ(day, 5);
    EXPECT_EQ(services.PendingAnswers(), 0u);
}

TEST_F(DialogDates, TextReadGivesZeroForAnEmptyField)
{
    std::int32_t day = -1;
    vapp::DateTextOptions options;
    options.allowEmpty = true;
    // The text read gives day 0 for an allowed empty field, where the checked read gives the
    // reference date. On refusal it returns the message id itself, 41001, not 1.
    EXPECT_EQ(vapp::GetDlgItemDateText(doc, dialog, kFrom, day, options), 0);
    EXPECT_EQ(day, 0);
    Field(kFrom).SetWindowText("x");
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_EQ(vapp::GetDlgItemDateText(doc, dialog, kFrom, day, {}), 41001);
}

TEST_F(DialogDates, PeriodOrYearAndEntriesOutsideTheNewYear)
{
    std::int32_t from = -1, to = -1;
    Field(kTo).SetWindowText("30.6.2026");
    // An empty start becomes 1 January 2026, the start of the year.
    EXPECT_EQ(vapp::GetDlgPeriodOrYear(doc, dialog, kFrom, kTo, from, to), 1);
    EXPECT_EQ(from, Day(2026, 1, 1));
    EXPECT_EQ(to, Day(2026, 6, 30));

    Add("1000", kCatActif);
    Add("3000", kCatProduit);
    // The pre-entry journal is not counted, so this 10 January entry outside 1.2 to 31.12 does not
    // matter.
    Post(Day(2026, 1, 10), "1000", "3000", 100, 0, kJournalPresaisie);  // pre-entered: not counted
    Post(Day(2026, 2, 10), "1000", "3000");
    Post(Day(2026, 11, 10), "1000", "3000");
    Field(kFrom).SetWindowText("1.2.2026");
    Field(kTo).SetWindowText("31.12.2026");
    EXPECT_EQ(vapp::CheckEcrituresInPeriod(doc, dialog, kFrom, kTo), 0);
    Field(kFrom).SetWindowText("15.2.2026");
    services.AnswerMessageBox(ui::IDOK);
    // A start of 15 February leaves the 10 February entry out, which gives message 41019.
    EXPECT_EQ(vapp::CheckEcrituresInPeriod(doc, dialog, kFrom, kTo), 1);
    EXPECT_EQ(Shown().back(), rc::LoadString(41019));
    Field(kFrom).SetWindowText("1.1.2026");
    Field(kTo).SetWindowText("31.10.2026");
    services.AnswerMessageBox(ui::IDOK);
    // An end of 31 October leaves the 10 November entry out, which gives message 41020.
    EXPECT_EQ(vapp::CheckEcrituresInPeriod(doc, dialog, kFrom, kTo), 1);
    EXPECT_EQ(Shown().back(), rc::LoadString(41020));
}

TEST_F(DialogDates, ShownItemsAreTracked)
{
    // The set lives across tests, so it is cleared first.
    vapp::ShownDialogItems().clear();
    const int ids[] = {kFrom, kTo, 0};
    // The id list ends at 0; show command 5 adds each id to the set.
    vapp::ShowDlgItemsTracked(dialog, ids, 5);
    EXPECT_EQ(vapp::ShownDialogItems(), (std::set<int>{kFrom, kTo}));
    // Command 0 hides kFrom and takes it out of the set.
    vapp::ShowDlgItemTracked(dialog, kFrom, 0);
    EXPECT_FALSE(Field(kFrom).IsWindowVisible());
    vapp::ShowDlgItemTracked(dialog, kTo, 8);  // another show command leaves the set alone
    EXPECT_EQ(vapp::ShownDialogItems(), (std::set<int>{kTo}));
}

}  // namespace
