// The template dialogs in the window model: the editor commits only an OK whose checks all pass (a
// refused field then Cancel leaves the template as it was), refuses a taken code or shortcut and a
// blocked debit account; the list filters, adds, copies, deletes and chooses, and says when an added
// template cannot go in; the compact choice filters and searches without regard to case and accents;
// Ctrl+M switches between the two and applies the template chosen.
#include <gtest/gtest.h>

#include <cstdlib>

#include <deque>
#include <memory>

#include "libquessa/tests/temp_dir.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/template_choice.h"
#include "vizadu/view/entry_line/template_commands.h"
#include "vizadu/view/entry_line/template_editor.h"
#include "vizadu/view/entry_line/template_list_dialog.h"

namespace entrytest {
namespace {

using namespace ventry;

// The user replaces a field's text.
void Tape(ui::Dialog& d, int id, const std::string& text)
{
    // ASSERT in a void function only returns from Tape, so a missing field ends the fill without a
    // crash.
    ui::Edit* edit = d.GetEdit(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->SetFocus();
    // Selecting everything first makes the typed text replace the field; empty text goes through
    // UserEdit, because typing nothing would leave the old text in place.
    edit->SetSel(0, -1);
    if (text.empty())
        edit->UserEdit("", 0);
    else
        edit->UserType(text);
}
void Click(ui::Dialog& d, int id) { d.GetButton(id)->UserClick(); }
std::vector<std::string> Lines(ui::Dialog& d)
{
    std::vector<std::string> out;
    const ui::ListBox& list = *d.GetListBox(117);
    // Each line is cut at its first tab or blank, so "LOY\tTexte LOY" gives "LOY".
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i).substr(0, list.GetText(i).find_first_of("\t ")));
    return out;
}

class TemplateDialogs : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        ui::SetServices(&services);
        // The registry directory points to a temporary directory, replacing any value already set,
        // so dialog places are written there.
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);  // dialogs keep their place there
        doc.SetAnalytique(true);
    }
    void TearDown() override
    {
        // The variable is removed so that later tests do not use a directory that no longer
        // exists.
        unsetenv("CORVANT_REGISTRY_DIR");
        EXPECT_EQ(services.PendingAnswers(), 0u);
        // Every queued script must have been run by a dialog the test opened.
        EXPECT_EQ(driver.PendingScripts(), 0u);
        ui::SetServices(nullptr);
    }
    CEcritTemplate* AddTemplate(const char* code, std::int16_t shortcut = -1)
    {
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_raccourci = shortcut;
        // The label is "Texte " followed by the code, e.g. "Texte LOY".
        m->m_libelle = std::string("Texte ") + code;
        EXPECT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
        return m.release();
    }
    // The messages shown, in order.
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
};

TEST_F(TemplateDialogs, ARefusedFieldThenCancelLeavesTheTemplateAsItWas)
{
    CEcritTemplate* loyer = AddTemplate("LOY", 3);
    loyer->m_debit = "4000";
    loyer->m_centre = "";
    driver.Expect([](ui::Dialog& d) {
        Tape(d, 105, "Nouveau texte");
        Tape(d, 101, "4200");
        Tape(d, 110, "XYZ");      // no such cost centre
        Click(d, ui::IDOK);       // refused: the dialog stays
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(ui::GetFocus(), d.GetDlgItem(110));
        Click(d, ui::IDCANCEL);
    });
    // One answer for the single cost-centre message.
    services.AnswerMessageBox(ui::IDOK);
    CEcritModelModDlg editor(doc, *loyer, CEcritModelModDlg::kModification);
    EXPECT_EQ(editor.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le code analytique n'existe pas."});
    // The new text and the debit typed before the refused OK are not kept, so the editor writes to
    // the template only when an OK is accepted.
    EXPECT_EQ(loyer->m_libelle, "Texte LOY");
    EXPECT_EQ(loyer->m_debit, "4000");
    EXPECT_EQ(loyer->m_raccourci, 3);
}

TEST_F(TemplateDialogs, EditorChecksCodeAccountsShortcutAndPeriod)
{
    // SAL holds Ctrl+5, which LOY's editor must refuse.
    AddTemplate("SAL", 5);
    CEcritTemplate* loyer = AddTemplate("LOY", 3);
    loyer->m_periode = 4;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(133), "4");
        Tape(d, 104, "SAL");                 // another template's code
        Click(d, ui::IDOK);
        // " LOY " is accepted as the template's own code once its blanks are dropped.
        Tape(d, 104, " LOY ");               // its own code, blanks dropped
        Tape(d, 101, "1090");                // a blocked account as debit
        Click(d, ui::IDOK);
        Tape(d, 101, "");
        Tape(d, 102, "1090");                // accepted as credit
        ui::ComboBox& shortcut = *d.GetComboBox(132);
        // Going by the test's comments, index n + 1 stands for Ctrl+n: 4 is Ctrl+3, 6 is Ctrl+5
        // and 7 is Ctrl+6.
        shortcut.UserSelect(6);              // Ctrl+5 belongs to SAL
        EXPECT_EQ(shortcut.GetCurSel(), 4);  // back to Ctrl+3
        shortcut.UserSelect(7);              // Ctrl+6
        shortcut.UserSelect(4);              // Ctrl+3 again: its own
        // An empty period field gives m_periode 0, replacing 4.
        Tape(d, 133, "");
        Click(d, ui::IDOK);
    });
    // Three answers, one for each refusal: the taken code, the blocked debit and the taken
    // shortcut.
    for (int i = 0; i < 3; ++i) services.AnswerMessageBox(ui::IDOK);
    CEcritModelModDlg editor(doc, *loyer, CEcritModelModDlg::kModification);
    ASSERT_EQ(editor.DoModal(), ui::IDOK);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Il existe d\xE9j\xE0 une \xE9" "criture mod\xE8le\navec le code SAL.");
    EXPECT_EQ(messages[1].rfind("Le compte au d\xE9" "bit ne peut pas", 0), 0u);
    EXPECT_EQ(messages[2], "Ce raccourci Ctrl-n est d\xE9j\xE0\nutilis\xE9 par une autre \xE9" "criture\nmod\xE8le.");
    EXPECT_EQ(loyer->GetName(), "LOY");
    EXPECT_EQ(loyer->m_credit, "1090");
    EXPECT_EQ(loyer->m_raccourci, 3);
    EXPECT_EQ(loyer->m_periode, 0);
}

TEST_F(TemplateDialogs, ListAddsCopiesAndDeletesTemplates)
{
    // LOY has shortcut 3 and the cost centre ADM, which a copy must not keep.
    AddTemplate("LOY", 3)->m_centre = "ADM";
    // Add: a new template starts with "^" as its VAT code.
    driver.Expect([](ui::Dialog& list) {
        // Button 161 adds a template through the editor of the second script; the new line NEW is
        // then selected at index 1.
        Click(list, 161);
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"LOY", "NEW"}));
        EXPECT_EQ(list.GetListBox(117)->GetCurSel(), 1);
        // Copy of LOY: no shortcut, no centre; keeping the code is refused.
        list.GetListBox(117)->UserSelect(0);
        // Button 169 copies the selected LOY through the editor of the third script.
        Click(list, 169);
        // Delete NEW after the question.
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"LOY", "LOY2", "NEW"}));
        list.GetListBox(117)->UserSelect(2);
        // Button 167 asks before deleting the selected NEW; the answer IDYES deletes it.
        Click(list, 167);
        Click(list, ui::IDOK);
    });
    // Scripts run in the order queued: the list first, then each editor it opens while it is still
    // open.
    driver.Expect([](ui::Dialog& editor) {
        Tape(editor, 104, "NEW");
        Click(editor, ui::IDOK);
    });
    driver.Expect([](ui::Dialog& editor) {
        // Index 0 of the shortcut box means no shortcut, so the copy starts without one and with
        // no cost centre.
        EXPECT_EQ(editor.GetComboBox(132)->GetCurSel(), 0);
        EXPECT_EQ(editor.GetDlgItemText(110), "");
        Click(editor, ui::IDOK);  // the copied code is taken
        Tape(editor, 104, "LOY2");
        Click(editor, ui::IDOK);
    });
    // IDOK answers the taken-code message of the copy, IDYES answers the delete question.
    services.AnswerMessageBox(ui::IDOK);
    services.AnswerMessageBox(ui::IDYES);
    CEcrModListDlg list(doc);
    list.m_bDefinition = true;
    EXPECT_EQ(list.DoModal(), ui::IDOK);
    // Only LOY and LOY2 are left, since NEW was added and then deleted.
    ASSERT_EQ(doc.Listes().modeles.GetCount(), 2u);
    const CEcritTemplate* copy = FindTemplateByCode(doc.Listes().modeles, "LOY2");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_raccourci, -1);
    EXPECT_EQ(copy->m_centre, "");
    EXPECT_EQ(FindTemplateByCode(doc.Listes().modeles, "NEW"), nullptr);
    EXPECT_TRUE(doc.IsModified());
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Voulez-vous supprimer\nl'\xE9" "criture mod\xE8le NEW ?");
    // The delete question has its second button as the default.
    EXPECT_EQ(services.Calls()[1].messageBox.type & ui::MB_DEFMASK, ui::MB_DEFBUTTON2);
}

TEST_F(TemplateDialogs, ListFiltersOrSearchesAndChoosesOnlyWithALine)
{
    AddTemplate("Divers");
    AddTemplate("abris");
    AddTemplate("ABC");
    driver.Expect([](ui::Dialog& list) {
        // OK with no line selected keeps the list open.
        Click(list, ui::IDOK);              // no line: stays open
        EXPECT_FALSE(list.IsEnded());
        Tape(list, 101, "AB");
        // Typing AB searches without filtering: all three lines stay and the selection moves to
        // ABC.
        EXPECT_EQ(Lines(list).size(), 3u);  // searched, not filtered
        EXPECT_EQ(Lines(list)[static_cast<std::size_t>(list.GetListBox(117)->GetCurSel())], "ABC");
        // Button 116 turns filtering on: only ABC and abris hold AB without regard to case, so
        // Divers drops out.
        Click(list, 116);
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"ABC", "abris"}));
        // Down in the field moves the selection from ABC to abris, which OK then chooses.
        list.GetEdit(101)->SendMessage(ui::WM_KEYDOWN, ui::VK_DOWN);
        Click(list, ui::IDOK);
    });
    CEcrModListDlg list(doc);
    ASSERT_EQ(list.DoModal(), ui::IDOK);
    ASSERT_NE(list.m_pModele, nullptr);
    EXPECT_EQ(list.m_pModele->GetName(), "abris");
    EXPECT_EQ(list.m_bFiltrer, 1);
}

TEST_F(TemplateDialogs, TakeOverOfTheStandardLabelsOnlyWhileThereIsNoTemplate)
{
    doc.Blocs().libellesModeles.libelles = {"Loyer\tCtrl+3\tLOY", "Divers\t"};
    driver.Expect([](ui::Dialog& list) {
        EXPECT_TRUE(list.GetDlgItem(197)->IsWindowVisible());
        // Button 197 takes over the standard labels while there is no template, then hides itself.
        Click(list, 197);
        // The label with no code comes in as AA1, and Loyer comes in under its code LOY.
        EXPECT_EQ(Lines(list), (std::vector<std::string>{"AA1", "LOY"}));
        EXPECT_FALSE(list.GetDlgItem(197)->IsWindowVisible());
        Click(list, ui::IDOK);
    });
    CEcrModListDlg list(doc);
    list.m_bDefinition = true;
    list.DoModal();
    // The Ctrl+3 part of the standard label becomes shortcut 3.
    EXPECT_EQ(FindTemplateByCode(doc.Listes().modeles, "LOY")->m_raccourci, 3);
}

TEST_F(TemplateDialogs, CompactChoiceFiltersWithoutCaseAndAccents)
{
    AddTemplate("Loyer");
    AddTemplate("L\xD4T");  // "LÔT"
    AddTemplate("Banque");
    driver.Expect([](ui::Dialog& choice) {
        // Typing only searches, so all three lines remain.
        Tape(choice, 101, "lo");
        EXPECT_EQ(Lines(choice).size(), 3u);
        // Filtering keeps LÔT and Loyer, because "lo" matches them regardless of case and accents.
        Click(choice, 116);
        EXPECT_EQ(Lines(choice), (std::vector<std::string>{"L\xD4T", "Loyer"}));
        EXPECT_EQ(choice.GetListBox(117)->GetCurSel(), 0);
        choice.GetEdit(101)->SetFocus();  // back in the field after the click on the box
        // Down moves the selection from index 0 to 1 while the focus stays in the field.
        choice.GetEdit(101)->SendMessage(ui::WM_KEYDOWN, ui::VK_DOWN);
        EXPECT_EQ(choice.GetListBox(117)->GetCurSel(), 1);
        EXPECT_EQ(ui::GetFocus(), choice.GetDlgItem(101));
        Click(choice, ui::IDOK);
    });
    CEcrModChoixDlg choice(doc);
    ASSERT_EQ(choice.DoModal(), ui::IDOK);
    EXPECT_EQ(choice.choisi->GetName(), "Loyer");
}

TEST_F(TemplateDialogs, CompactChoiceOfAnEmptyListKeepsOkDisabled)
{
    // With no template at all, OK is disabled from the start.
    driver.Expect([](ui::Dialog& choice) {
        EXPECT_FALSE(choice.GetDlgItem(ui::IDOK)->IsWindowEnabled());
        Click(choice, ui::IDCANCEL);
    });
    CEcrModChoixDlg choice(doc);
    EXPECT_EQ(choice.DoModal(), ui::IDCANCEL);
}

TEST_F(TemplateDialogs, CtrlMSwitchesBetweenTheChoicesKeepingTheLineAndApplies)
{
    AddTemplate("A");
    CEcritTemplate* b = AddTemplate("B");
    b->m_debit = "4000";
    ui::FrameWnd frame;
    frame.MoveWindow({0, 0, 900, 500});
    // The entry line of the template journal is added to a frame, so that a chosen template can
    // fill its fields.
    auto* line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CVedrinWdoDown>(kTemplateJournal, doc, false));
    ASSERT_NE(line, nullptr);
    driver.Expect([](ui::Dialog& choice) {
        choice.GetListBox(117)->UserSelect(1);
        Click(choice, 161);  // Agrandir
    });
    driver.Expect([](ui::Dialog& list) {
        EXPECT_EQ(list.GetListBox(117)->GetCurSel(), 1);
        Click(list, 195);  // Réduire
    });
    driver.Expect([](ui::Dialog& choice) {
        EXPECT_EQ(choice.GetListBox(117)->GetCurSel(), 1);
        Click(choice, ui::IDOK);
    });
    const std::uint32_t before = doc.Etat().optionsSaisie;
    EXPECT_TRUE(ChoisitModele(doc, *line));
    // Field 102 of the line receives B's debit account 4000.
    EXPECT_EQ(line->GetFieldText(102), "4000");
    EXPECT_EQ(doc.Etat().optionsSaisie, before);  // flipped twice
}

TEST_F(TemplateDialogs, PrintedListHasTheHeadingThenOneLinePerTemplate)
{
    // The tab in the code and the tab in the label become blanks in the printed line, so they do
    // not shift the columns.
    CEcritTemplate* a = AddTemplate("A\tB", 2);
    a->m_debit = "1000";
    a->m_libelle = "Loyer\tmars";
    const std::deque<std::string> lines = LignesImpressionModeles(doc, "Ecritures mod\xE8les", {a, nullptr});
    // Eight lines with the template's line last: the null entry adds no line.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].rfind("\\b\\+\\+", 0), 0u);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "\\b\\+Ecritures mod\xE8les");
    EXPECT_EQ(lines[5], "\\bCode\tRacc.\tD\xE9" "bit\tCr\xE9" "dit\tLibell\xE9");
    // The empty credit leaves an empty column between two tabs.
    EXPECT_EQ(lines[7], "A B\tCtrl+2\t1000\t\tLoyer mars");
}

}  // namespace
}  // namespace entrytest
