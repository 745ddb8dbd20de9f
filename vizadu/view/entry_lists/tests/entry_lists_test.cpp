// The report list of entries and the refused-entry list, headless: the column sets of the masks, the
// texts computed for each row, the check given to a whole selection, the notification to the owner,
// the filter of the refused entries by their error and its export byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "libquessa/tests/temp_dir.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_lists/entry_list_dialogs.h"
#include "vizadu/view/entry_lists/entry_problem_details.h"
#include "vizadu/view/entry_line/templates.h"

namespace entrylisttest {
namespace {

using ventries::CEcritureErr;
using ventries::CEcritureListCtrl;

// A plain dialog holding one list control 117, counting the row-change messages it receives.
class Owner : public ui::Dialog {
public:
    // Built from the heading-list template, which holds list 117.
    Owner() : ui::Dialog(ventry::TemplateOf(ventries::kTemplateListeEcritures)) {}
    int changes = 0;

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override
    {
        // Counts only row-change messages that carry the bound list's id 117 as wParam, then lets
        // the base handle them.
        if (message == ventries::kMsgLigneChangee && wParam == 117) ++changes;
        return ui::Dialog::WindowProc(message, wParam, lParam);
    }
};

class EntryLists : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        // Services are installed before the owner is created, and the list is bound to control 117
        // of the created owner.
        EntryDoc::SetUp();
        setenv("CORVANT_REGISTRY_DIR", registry.path().c_str(), 1);
        ui::SetServices(&services);
        ASSERT_TRUE(owner.Create());
        list.Bind(owner, 117);
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        ui::SetServices(nullptr);
        unsetenv("CORVANT_REGISTRY_DIR");
        // Every scripted answer must have been consumed by the test.
        EXPECT_EQ(services.PendingAnswers(), 0u);
        EntryDoc::TearDown();
    }
    // The texts of all current column headings, in display order.
    std::vector<std::string> Headings()
    {
        std::vector<std::string> headings;
        for (int i = 0; i < list.List()->GetColumnCount(); ++i) headings.push_back(list.List()->GetColumn(i).text);
        return headings;
    }
    static CEcritureErr Refusee(int error, const char* date, const char* text)
    {
        CEcritureErr record;
        record.textes[0] = date;
        record.textes[1] = "1000";
        record.textes[2] = "3000";
        record.textes[3] = "7";
        record.textes[4] = text;
        record.textes[5] = "10.00";
        record.fichier = "import.txt";
        record.ligne = error == 41016 ? 3 : 9;
        record.erreur = error;
        return record;
    }

    quessa::test::TempDir registry;
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
    Owner owner;
    CEcritureListCtrl list;
};

TEST_F(EntryLists, MaskOf0x3FGivesSixColumnsWithTheAmountRightAligned)
{
    // 0x3F sets the six bits from Date to Somme.
    list.Init(doc, 0x3F, false);
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Date", "D\xE9" "bit", "Cr\xE9" "dit", "Pi\xE8" "ce", "Libell\xE9", "Somme"}));
    EXPECT_EQ(list.List()->GetColumn(5).format, 1);
    const Ecriture entry = enginetest::MakeEntry(kJanvier1 + 9, "1000", "3000", 1250, "Vente");
    const int row = list.AddEntry(entry, 4);
    EXPECT_EQ(list.List()->GetItemText(row, 0), "10.01.24");
    // The account is padded with a blank to its column's minimum length.
    EXPECT_EQ(list.List()->GetItemText(row, 1), "1000 ");
    // 1250 in hundredths shows as 12.50, right-aligned in ten characters.
    EXPECT_EQ(list.List()->GetItemText(row, 5), "     12.50");
    EXPECT_EQ(list.GetItemRecord(row)->m_index, 4);
    EXPECT_EQ(list.GetItemRecord(row)->m_pEcriture, &entry);
}

TEST_F(EntryLists, MaskOf0x7F03FWithCheckBoxesPutsTheCurrencyColumnsBeforeTheNewRate)
{
    // 0x7F03F is 0x3F plus the seven currency and blocking bits from 0x1000 to 0x40000, giving
    // thirteen data columns after the check-box column.
    list.Init(doc, 0x7F03F, true);
    const std::vector<std::string> headings = Headings();
    ASSERT_EQ(headings.size(), 14u);
    EXPECT_EQ(headings[0], "");
    // Montant ME (0x4000) comes before Cours (0x2000), because the columns follow the table's
    // order and not the bit order.
    EXPECT_EQ(std::vector<std::string>(headings.begin() + 7, headings.end()),
              (std::vector<std::string>{"Monnaie", "Montant ME", "Cours", "Nouveau cours", "Nouveau montant",
                                        "Diff\xE9rence", "Bloqu\xE9"}));
    // Without currency: no currency name, 0.00 as new amount and as difference.
    Ecriture plain = enginetest::MakeEntry(kJanvier1 + 40, "1000", "3000", 500);
    // Blocked, or dated in the frozen period: "  X" under "Bloqué".
    Ecriture blocked = plain;
    blocked.flags |= kEcrBloquee;
    Ecriture frozen = plain;
    // Dated five days after kJanvier1, before the freezing date ten days after it.
    frozen.date = kJanvier1 + 5;
    doc.SetDateGel(kJanvier1 + 10);
    doc.SetPeriodeGelee(1);
    const int a = list.AddEntry(plain, 0), b = list.AddEntry(blocked, 1), c = list.AddEntry(frozen, 2);
    // Columns are indexed with the check-box column as 0, so 7 is Monnaie and 13 is Bloqué.
    EXPECT_EQ(list.List()->GetItemText(a, 7), "       ");
    EXPECT_EQ(list.List()->GetItemText(a, 11), "      0.00");
    EXPECT_EQ(list.List()->GetItemText(a, 12), "      0.00");
    EXPECT_EQ(list.List()->GetItemText(a, 13), "          ");
    EXPECT_EQ(list.List()->GetItemText(b, 13), "  X       ");
    EXPECT_EQ(list.List()->GetItemText(c, 13), "  X       ");
}

TEST_F(EntryLists, CheckingOneSelectedRowChecksTheWholeSelectionAndTellsTheOwner)
{
    list.Init(doc, 0x3F, true);
    std::vector<Ecriture> entries;
    for (int i = 0; i < 4; ++i) entries.push_back(enginetest::MakeEntry(kJanvier1 + i, "1000", "3000", 100 * (i + 1)));
    for (int i = 0; i < 4; ++i) list.AddEntry(entries[static_cast<std::size_t>(i)], i);
    list.EnableNotifications();
    ui::ListView& view = *list.List();
    // Clicks row 0, then rows 1 and 2 with the extending flag, leaving rows 0 to 2 selected and
    // row 3 not.
    view.UserClick(0);
    view.UserClick(1, true);
    view.UserClick(2, true);
    // Only the messages caused by the check below are counted.
    owner.changes = 0;
    view.UserToggleCheck(1);
    EXPECT_TRUE(view.GetCheck(0));
    EXPECT_TRUE(view.GetCheck(1));
    EXPECT_TRUE(view.GetCheck(2));
    EXPECT_FALSE(view.GetCheck(3)) << "not selected";
    // At least one message per row that became checked.
    EXPECT_GE(owner.changes, 3);
    // CountChecked also stores each row's state in its record.
    EXPECT_EQ(list.CountChecked(), 3);
    EXPECT_EQ(list.GetItemRecord(2)->m_bCoche, 1);
    EXPECT_EQ(list.GetItemRecord(3)->m_bCoche, 0);
    // Unchecking one selected row unchecks the whole selection.
    view.UserToggleCheck(2);
    EXPECT_EQ(list.CountChecked(), 0);
}

TEST_F(EntryLists, RefusedEntriesFollowTheirBoxesAndExportByteForByte)
{
    const std::vector<CEcritureErr> refusees{Refusee(41016, "05.01.23", "Hors"), Refusee(41155, "05.02.24", "Bloque"),
                                             Refusee(41207, "06.02.24", "Autre")};
    // Blocked-period kind with both flags false: only box 118 starts checked, so only the 41155
    // record is listed, and 41207 never is.
    ventries::CListEcritDlg dialog(ventries::kGenrePeriodeBloquee, false, false, doc, refusees);
    const std::filesystem::path file = registry.path() / "refusees.txt";
    driver.Expect([&](ui::Dialog& d) {
        auto& self = static_cast<ventries::CListEcritDlg&>(d);
        ui::ListView& view = *self.Liste().List();
        ASSERT_EQ(view.GetItemCount(), 1);
        EXPECT_EQ(view.GetItemText(0, 4), "Bloque");
        EXPECT_EQ(d.GetDlgItemText(101), "import.txt");
        EXPECT_EQ(d.GetDlgItemText(102), "9");
        // Unchecking the blocked period checks the other box.
        d.GetButton(118)->UserClick();
        // Turning 118 off leaves 116 as the only filter.
        EXPECT_EQ(d.IsDlgButtonChecked(116), 1);
        ASSERT_EQ(view.GetItemCount(), 1);
        EXPECT_EQ(view.GetItemText(0, 4), "Hors");
        EXPECT_EQ(d.GetDlgItemText(102), "3");
        // The error text's line breaks became \r\n.
        EXPECT_NE(d.GetDlgItemText(103).find("\r\n"), std::string::npos);
        // Both boxes: both refusals, exported one per line.
        d.GetButton(118)->UserClick();
        // With both boxes on, the two matching refusals appear in the vector's order.
        EXPECT_EQ(view.GetItemCount(), 2);
        // The scripted file answer must be queued before the Export click consumes it.
        services.AnswerFile(ui::FileDialogResult{{file.string()}, 0, false});
        d.GetButton(161)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Trailing empty texts leave no tabs, and each line ends with \r\n.
    EXPECT_EQ(bytes.str(), "05.01.23\t1000\t3000\t7\tHors\t10.00\r\n05.02.24\t1000\t3000\t7\tBloque\t10.00\r\n");
    const auto& request = services.Calls().back().file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExtension, "txt");
}

TEST_F(EntryLists, AnExportFileThatCannotBeCreatedIsTold)
{
    const std::vector<CEcritureErr> refusees{Refusee(41016, "05.01.23", "Hors")};
    ventries::CListEcritDlg dialog(ventries::kGenreHorsPeriode, false, false, doc, refusees);
    // A path in a directory that does not exist, so the open fails.
    const std::string missing = (registry.path() / "absent" / "refusees.txt").string();
    driver.Expect([&](ui::Dialog& d) {
        services.AnswerFile(ui::FileDialogResult{{missing}, 0, false});
        // The warning box is answered in advance.
        services.AnswerMessageBox(ui::IDOK);
        d.GetButton(161)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    const auto& box = services.Calls().back().messageBox;
    // The box holds the failure text and the chosen path.
    EXPECT_NE(box.text.find("ne peut pas"), std::string::npos);
    EXPECT_NE(box.text.find("absent/refusees.txt"), std::string::npos);
    // A failed export leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(EntryLists, TheOtherProgramsListShowsReleasedOriginsOnly)
{
    struct Row {
        const char* name;
        std::uint32_t flags;
        bool shown;
    };
    const Row rows[] = {
        {"no_origin", 0, false},
        {"invoicing", 0x4000, true},
        {"banking", 0x80000000u, true},
        {"payroll_protected", 0x8000 | 0x400000, false},
        {"payroll_protected_released", 0x8000 | 0x400000 | 0x40000, true},
    };
    // Montre is static and needs no window.
    for (const Row& row : rows) EXPECT_EQ(ventries::CListEcrSimple::Montre(row.flags), row.shown) << row.name;
}

TEST_F(EntryLists, AWiderRefusedListMovesItsButtonsToTheLowerRight)
{
    const std::vector<CEcritureErr> refusees{Refusee(41016, "05.01.23", "Hors")};
    ventries::CListEcritDlg dialog(ventries::kGenreHorsPeriode, false, false, doc, refusees);
    ASSERT_TRUE(dialog.Create());
    const ui::Rect before = dialog.GetDlgItem(ui::IDOK)->GetRect();
    const ui::Rect exporter = dialog.GetDlgItem(161)->GetRect();
    const ui::Rect list = dialog.GetDlgItem(117)->GetRect();
    const ui::Rect window = dialog.GetRect();
    // The window grows by 100 wide and 40 high.
    dialog.UserResize(window.Width() + 100, window.Height() + 40);
    // OK and Export keep their distance to the right and bottom edges, while the list widens by
    // the same 100.
    EXPECT_EQ(dialog.GetDlgItem(ui::IDOK)->GetRect().left, before.left + 100);
    EXPECT_EQ(dialog.GetDlgItem(ui::IDOK)->GetRect().top, before.top + 40);
    EXPECT_EQ(dialog.GetDlgItem(161)->GetRect().left, exporter.left + 100);
    EXPECT_EQ(dialog.GetDlgItem(117)->GetRect().Width(), list.Width() + 100);
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace entrylisttest


namespace entrylisttest {
namespace {

TEST_F(EntryLists, TheRefusedEntrysDetailsFrameTheFaultyField)
{
    struct Row {
        const char* name;
        int error;
        int label;
    };
    // Each error maps to the label of its row in the table; an id in no row gives -1.
    const Row rows[] = {{"missing_amount", 41013, 184}, {"date_outside", 41016, 179}, {"credit_account", 41056, 181},
                        {"period", 41339, 218}, {"unknown_error", 41207, -1}};
    for (const Row& row : rows) EXPECT_EQ(ventries::LabelOfError(row.error), row.label) << row.name;

    vizui::EntryProblem problem;
    problem.entry[0] = "05.01.24";
    problem.entry[5] = "";
    problem.fileName = (registry.path() / "banque.txt").string();
    problem.lineText = "12";
    problem.error = 41013;
    problem.message = "Il manque le montant de l'\xE9" "criture.";
    std::vector<std::string> shown;
    ventries::CMessEcDlg dialog(problem);
    // The hook records the path instead of opening a file manager.
    dialog.showFile = [&](const std::string& path) {
        shown.push_back(path);
        return true;
    };
    ASSERT_TRUE(dialog.Create());
    // 41013 frames label 184.
    EXPECT_EQ(dialog.FramedLabel(), 184);
    // "Montant :" and its value inside the frame, which is drawn around both.
    const ui::Rect frame = dialog.GetDlgItem(190)->GetRect();
    EXPECT_TRUE(dialog.GetDlgItem(190)->IsWindowVisible());
    // The frame reaches at least 3 pixels past the label on the left and past its value 165 on the
    // right.
    EXPECT_LE(frame.left, dialog.GetDlgItem(184)->GetRect().left - 3);
    EXPECT_GE(frame.right, dialog.GetDlgItem(165)->GetRect().right + 3);
    EXPECT_EQ(dialog.GetDlgItemText(158), "05.01.24");
    EXPECT_EQ(dialog.GetDlgItemText(150), "12");
    // "Montrer" with a file that no longer exists does nothing; once it exists it is shown.
    dialog.GetButton(161)->UserClick();
    // banque.txt does not exist yet, so the hook is not called.
    EXPECT_TRUE(shown.empty());
    // Creating the file lets the next click reach the hook.
    std::ofstream(registry.path() / "banque.txt") << "x";
    dialog.GetButton(161)->UserClick();
    ASSERT_EQ(shown.size(), 1u);
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace entrylisttest
