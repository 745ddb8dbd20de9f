// The standard-label dialog in the window model: the list shown from the stored labels and written
// back by OK, a duplicate shortcut (41224), the start selection, the type-ahead by label, export then
// import giving the same list, bad import lines (41268), a file that cannot be written, and the chosen
// label placed into the entry line with its caret marker.
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/base/clock.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/label_dialog.h"

namespace entrytest {
namespace {

using namespace ventry;

class LabelDialog : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        ui::SetServices(&services);
        // The overwrite flag of 1 replaces any value already set, so each test points the dialogs'
        // stored places at its own temporary registry.
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);  // dialogs keep their place there
        // The random seed and the test's name make the folder unique to each test; TearDown
        // removes it with all its files.
        folder = std::filesystem::temp_directory_path() /
                 ("vedrin-labels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Stored labels read label, tab, shortcut, tab, code. "Frais" has no tab at all, "Divers"
        // has an empty shortcut and "Salaire" a shortcut without a digit: these are the cases the
        // first test checks after OK.
        labels() = {"Loyer\tCtrl+3\tLOY", "Frais", "Divers\t\tDIV", "Salaire\tCtrl+x\tSAL"};
    }
    // TearDown fails a test that left a queued message-box answer or dialog script unused, so
    // every expected dialog must really appear.
    void TearDown() override
    {
        unsetenv("CORVANT_REGISTRY_DIR");
        std::filesystem::remove_all(folder);
        EXPECT_EQ(services.PendingAnswers(), 0u);
        EXPECT_EQ(driver.PendingScripts(), 0u);
        ui::SetServices(nullptr);
    }
    // Returns a reference into the document, so assigning to it replaces the stored list the
    // dialog reads.
    std::vector<std::string>& labels() { return doc.Blocs().libellesModeles.libelles; }
    // Static so the capture-free driver scripts can call it; it reads the row texts of list 117
    // from top to bottom.
    static std::vector<std::string> Items(ui::Dialog& d)
    {
        std::vector<std::string> out;
        const ui::ListBox& list = *d.GetListBox(117);
        for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i));
        return out;
    }
    // Only message-box calls are kept, in the order the services recorded them.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& call : services.Calls())
            if (call.kind == ui::ServiceCall::Kind::MessageBox) out.push_back(call.messageBox.text);
        return out;
    }

    quessa::test::TempDir registry;
    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    std::filesystem::path folder;
};

TEST_F(LabelDialog, ListShownFromTheStoredLabelsAndWrittenBackByOk)
{
    // A queued script runs on the dialog once it is modal. Rows show code, shortcut, label, the
    // reverse of the stored order, and "Frais" comes first because its row text starts with a tab.
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Items(d), (std::vector<std::string>{"\t\tFrais", "DIV\t\tDivers", "LOY\tCtrl+3\tLoyer",
                                                      "SAL\tCtrl+x\tSalaire"}));
        d.GetButton(ui::IDOK)->UserClick();
    });
    CLibelleDlg dialog(doc, "");
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    // A label without a tab gets one; a shortcut without a digit is dropped.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Frais\t", "Divers\t\tDIV", "Loyer\tCtrl+3\tLOY", "Salaire\t\tSAL"}));
}

TEST_F(LabelDialog, DuplicateShortcutKeepsTheDialogOpenOnTheSecondItem)
{
    const std::vector<std::string> before = labels();
    driver.Expect([](ui::Dialog& d) {
        d.GetListBox(117)->UserSelect(1);  // Divers
        // Choosing an item in combo 120 changes the selected row at once, before OK is pressed.
        d.GetComboBox(120)->UserSelect(4);  // Ctrl+3, like Loyer: the item is rewritten at once
        d.GetButton(ui::IDOK)->UserClick();
        // OK with a shortcut used twice must not end the dialog.
        EXPECT_FALSE(d.IsEnded());
        const ui::ListBox& list = *d.GetListBox(117);
        EXPECT_EQ(list.GetText(list.GetCurSel()), "LOY\tCtrl+3\tLoyer");
        EXPECT_EQ(d.GetDlgItemText(101), "Loyer");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    // This is the single answer to the duplicate-shortcut warning; Cancel then leaves the stored
    // list exactly as it was.
    services.AnswerMessageBox(ui::IDOK);
    CLibelleDlg dialog(doc, "");
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Un raccourci clavier a \xE9t\xE9 utilis\xE9 plus\nd'une fois pour "
                                                   "diff\xE9rents libell\xE9s."});
    EXPECT_EQ(labels(), before);
}

TEST_F(LabelDialog, StartSelectionTypeAheadAndPlacedLabel)
{
    plat::ScopedFixedClock clock(1'700'000'000, 1000);
    driver.Expect([&](ui::Dialog& d) {
        const ui::ListBox& list = *d.GetListBox(117);
        EXPECT_EQ(list.GetText(list.GetCurSel()), "LOY\tCtrl+3\tLoyer");  // the text is a code
        auto& dialog = static_cast<CLibelleDlg&>(d);
        EXPECT_TRUE(dialog.TypeAhead('S'));
        EXPECT_EQ(list.GetText(list.GetCurSel()), "SAL\tCtrl+x\tSalaire");
        clock.Advance(2400);  // a pause: a new prefix
        EXPECT_TRUE(dialog.TypeAhead('D'));
        EXPECT_TRUE(dialog.TypeAhead('I'));
        EXPECT_EQ(list.GetText(list.GetCurSel()), "DIV\t\tDivers");
        EXPECT_TRUE(dialog.TypeAhead('Z'));  // nothing starts with "DIZ": the key is taken, the selection stays
        EXPECT_EQ(list.GetText(list.GetCurSel()), "DIV\t\tDivers");
        // The "@" marks where the caret goes. In "Facture @ du" it sits at index 8, so the placed
        // text is "Facture  du", with the marker dropped and both spaces kept, and the caret ends
        // at 8.
        d.SetDlgItemText(101, "Facture @ du");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ui::FrameWnd frame;
    frame.MoveWindow({0, 0, 900, 500});
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CVedrinWdoDown>(kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    // The field holds "LOY", the code of Loyer, so the dialog opens on Loyer's row.
    line->SetFieldText(kChampLibelle, "LOY");
    ChoisitLibelleStandard(doc, *line);
    EXPECT_EQ(line->GetFieldText(kChampLibelle), "Facture  du");
    EXPECT_EQ(line->GetFocusedFieldId(), kChampLibelle);
    EXPECT_EQ(line->GetEdit(kChampLibelle)->GetSelStart(), 8);
    // The chosen row, DIV at index 1, is remembered in the document.
    EXPECT_EQ(doc.Blocs().libellesModeles.libelleSel, 1);
}

TEST_F(LabelDialog, ExportThenImportGivesTheSameListAndBadLinesAreCounted)
{
    const std::string exported = (folder / "libelles.txt").string();
    const std::string bad = (folder / "mauvais.txt").string();
    {
        std::ofstream out(bad, std::ios::binary);
        // Only the first line, with its CRLF ending, survives import. The blank line, the
        // two-digit shortcut, the fourth field and the empty label are all dropped.
        out << "C1\tCtrl+5\tText\r\n\nC2\tCtrl+12\tTrop\nC3\tCtrl+1\tA\tB\nC4\t\t\n";
    }
    driver.Expect([&](ui::Dialog& d) {
        auto& dialog = static_cast<CLibelleDlg&>(d);
        const std::vector<std::string> shown = Items(d);
        ASSERT_TRUE(dialog.ExportTo(exported));
        // Importing a freshly exported file must rebuild the same rows.
        ASSERT_TRUE(dialog.ImportFrom(exported, true));
        EXPECT_EQ(Items(d), shown);
        ASSERT_TRUE(dialog.ImportFrom(bad, true));
        EXPECT_EQ(Items(d), std::vector<std::string>{"C1\tCtrl+5\tText"});
        // The "missing" folder does not exist, so the write fails, and the error message names the
        // path.
        EXPECT_FALSE(dialog.ExportTo((folder / "missing" / "x.txt").string()));
        d.GetButton(ui::IDOK)->UserClick();
    });
    // There are two answers: the first for the report of dropped import lines, the second for the
    // file that cannot be written.
    services.AnswerMessageBox(ui::IDOK);
    services.AnswerMessageBox(ui::IDOK);
    CLibelleDlg dialog(doc, "");
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    // After the bad import only one row is left, and OK writes it back in stored order: label,
    // shortcut, code.
    EXPECT_EQ(labels(), std::vector<std::string>{"Text\tCtrl+5\tC1"});
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("Une ou plusieurs lignes du fichier", 0), 0u);
    EXPECT_EQ(messages[1].rfind("Le fichier ne peut pas \xEAtre ouvert.", 0), 0u);
    EXPECT_NE(messages[1].find("missing"), std::string::npos);
}

TEST_F(LabelDialog, ImportIntoAFullListAsksWhetherToMergeOrReplace)
{
    const std::string file = (folder / "un.txt").string();
    {
        std::ofstream out(file, std::ios::binary);
        out << "NEU\t\tNeu\n";
    }
    driver.Expect([](ui::Dialog& d) {
        // Button 7 first asks the services for a file, then opens a question dialog. The second
        // queued script answers that question with OK, which merges the file's one label into the
        // four already there.
        d.GetButton(7)->UserClick();
        EXPECT_EQ(Items(d).size(), 5u);  // merged
        d.GetButton(ui::IDOK)->UserClick();
    });
    driver.Expect([](ui::Dialog& question) { question.GetButton(ui::IDOK)->UserClick(); });
    // The scripted file choice returns the one-line file written above.
    services.AnswerFile(ui::FileDialogResult{{file}, 0, false});
    CLibelleDlg dialog(doc, "");
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(labels().size(), 5u);
}

}  // namespace
}  // namespace entrytest
