// The flagged statement's tool pane, headless: the counts and labels of a typed group, the marked
// entries' totals and their warning, the list of the other accounts, the columns that decide which
// tools show, and the search label that follows the command states the window gives the buttons.
#include <gtest/gtest.h>

#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/presentations/account_extract.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/ui/parsed_edit.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/marking_tools.h"

namespace markingtest {
namespace {

class MarkingTools : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        // The statement of 1000: three entries, two of group "Loyers" and one of "Autre"; other
        // accounts carry "Loyers" twice and "Multi" on many accounts.
        Poste("1000", "3000", 500, "Loyers", "R1");
        Poste("1000", "3000", 700, "Autre", "R1");
        Poste("3000", "1000", 200, "Loyers", "");
        Poste("1020", "4000", 100, "Loyers", "");
        Poste("1020", "4200", 100, "Loyers", "");
        Poste("1020", "3000", 100, "Multi", "");
        Poste("1030", "4000", 100, "Multi", "");
        Poste("1040", "4200", 100, "Multi", "");
        Poste("4210", "3000", 100, "Multi", "");
        doc.Params().compte.o.m_bPointage = 1;
        doc.Params().compte.o.m_bColRef = 1;
        doc.SetCompteExtrait("1000");
        Montre();
    }
    void Poste(const char* debit, const char* credit, Montant amount, const char* group, const char* reference)
    {
        Ecriture e = enginetest::MakeEntry(kJanvier1 + posted++, debit, credit, amount);
        e.group.Set(group);
        e.reference.Set(reference);
        Post(e);
    }
    // The statement built and its pane made, as the window does at each switch.
    void Montre()
    {
        doc.SetPresentationKind(presentation::kExtrait);
        ASSERT_EQ(pres::BuildExtrait(doc), 0);
        // Every switch makes the pane anew from its template.
        if (pane != nullptr) {
            ASSERT_TRUE(pane->Recreate(*rc::FindDialog(ventry::kTemplateOutilsMarquage)));
            return;
        }
        auto made = std::make_unique<ventry::CMarkingTools>(doc, false);
        made->updateCommands = [this, made = made.get()] {
            ++passes;
            for (int id : {33020, 33021, 33023, 33034, 33035}) made->EnableDlgItem(id, id == enabledByWindow);
        };
        pane = vizui::CMyDialogBar::AddTo(frame, std::move(made));
        ASSERT_NE(pane, nullptr);
    }
    void Type(int id, const std::string& text)
    {
        ui::Edit* field = pane->GetEdit(id);
        field->SetFocus();
        field->SetSel(0, -1);
        field->UserType(text);
    }
    bool Shown(int id) { return pane->GetDlgItem(id)->IsWindowVisible(); }
    std::string Text(int id) { return pane->GetDlgItemText(id); }
    void Mark(int index)
    {
        CMarkerTool(doc, doc.EntryRoad()).ToggleMarkExtrait(static_cast<Ecriture*>(PtrListAt(doc.Selection(), index)), false, false);
    }

    ui::FrameWnd frame;
    ventry::CMarkingTools* pane = nullptr;
    int passes = 0;
    int enabledByWindow = 0;
    int posted = 0;
};

TEST_F(MarkingTools, ATypedGroupShowsWhereItOccursAndBecomesTheDocumentsGroup)
{
    EXPECT_FALSE(Shown(169)) << "no group typed yet";
    Type(103, "Loyers");
    EXPECT_EQ(doc.Etat().groupeRecherche, "Loyers");
    EXPECT_EQ(Text(169), "Groupe \"Loyers\"");
    EXPECT_EQ(Text(176), "- pr\xE9sent dans ce compte : 2 fois");
    EXPECT_TRUE(Shown(177));
    EXPECT_EQ(Text(177), "- pr\xE9sent dans d'autres comptes : 2 fois");
    EXPECT_FALSE(Shown(187));
    EXPECT_EQ(pane->BuildOtherAccountsList(true), "1020, 4000, 4200");

    // A group no entry of the statement carries: absent here and elsewhere.
    Type(103, "Inconnu");
    EXPECT_EQ(Text(176), "- absent de ce compte");
    EXPECT_FALSE(Shown(177));
    EXPECT_TRUE(Shown(187));
    EXPECT_EQ(Text(187), "- absent d'autres comptes");

    // A pane made again (every switch makes it) shows the group typed before.
    Type(103, "Autre");
    Montre();
    EXPECT_EQ(Text(103), "Autre");
    EXPECT_EQ(Text(176), "- pr\xE9sent dans ce compte : 1 fois");
}

TEST_F(MarkingTools, ALongGroupKeepsTwentyFourCharactersAndItsTitleTwelve)
{
    Type(103, std::string(30, 'G'));
    EXPECT_EQ(pane->GetGroupText(), std::string(24, 'G'));
    EXPECT_EQ(doc.Etat().groupeRecherche, std::string(24, 'G'));
    EXPECT_EQ(Text(169), "Groupe \"" + std::string(12, 'G') + "...\"");
    // Thirteen characters are cut too, twelve are not.
    Type(103, std::string(13, 'H'));
    EXPECT_EQ(Text(169), "Groupe \"" + std::string(12, 'H') + "...\"");
    Type(103, std::string(12, 'K'));
    EXPECT_EQ(Text(169), "Groupe \"" + std::string(12, 'K') + "\"");
}

TEST_F(MarkingTools, TheOtherAccountsListStopsPastTwentyFiveCharacters)
{
    Type(103, "Multi");
    EXPECT_EQ(pane->BuildOtherAccountsList(true), "1020, 1030, 1040, 3000, 4000, ...");
    EXPECT_EQ(Text(177), "- pr\xE9sent dans d'autres comptes : 4 fois");
}

TEST_F(MarkingTools, MarkedEntriesWithDifferentGroupsShowTheWarningAndTheirTotals)
{
    Mark(0);
    pane->ShowEntryInfo();
    EXPECT_FALSE(Shown(ventry::kMessageMarquees)) << "one marked entry agrees with itself";
    EXPECT_EQ(Text(106), "5.00");
    EXPECT_EQ(Text(102), "5.00");

    Mark(2);  // "Loyers" on the credit side
    Mark(1);  // "Autre"
    pane->ShowEntryInfo();
    EXPECT_TRUE(Shown(ventry::kMessageMarquees));
    EXPECT_TRUE(Shown(ventry::kIconeMarquees));
    EXPECT_EQ(Text(ventry::kMessageMarquees).rfind("Les 3 \xE9" "critures marqu\xE9" "es appartiennent \xE0 des groupes diff\xE9rents\r\n", 0), 0u)
        << Text(ventry::kMessageMarquees);
    EXPECT_EQ(Text(106), "12.00");
    EXPECT_EQ(Text(105), "2.00");
    EXPECT_EQ(Text(102), "10.00");

    // The marked entries agree on "Loyers" but the typed group is another: the third text.
    Mark(1);
    Type(103, "Neuf");
    EXPECT_EQ(Text(ventry::kMessageMarquees),
              "Le groupe des \xE9" "critures marqu\xE9" "es est diff\xE9rent du groupe saisi \"Neuf\"");
    Type(103, "Loyers");
    EXPECT_FALSE(Shown(ventry::kMessageMarquees));
    EXPECT_FALSE(Shown(33078)) << "the account is kept in the base currency";
}

TEST_F(MarkingTools, TheStatementsColumnsDecideWhichToolsShow)
{
    EXPECT_TRUE(Shown(103));
    EXPECT_TRUE(Shown(104));
    doc.Params().compte.o.m_bColRef = 0;
    Montre();
    EXPECT_TRUE(Shown(33018));
    EXPECT_FALSE(Shown(104));
    EXPECT_FALSE(Shown(33032));
    EXPECT_TRUE(Shown(ventry::kLabelRecherche));

    doc.Params().compte.o.m_bColGroupe = 0;
    Montre();
    for (int id : {103, 33018, 33020, ventry::kLabelRecherche, 159, 33023, 33039}) EXPECT_FALSE(Shown(id)) << id;

    // A column list decides alone: the reference column of a personalised statement.
    auto& o = doc.Params().compte.o;
    o.m_bPersonnalise = 1;
    o.m_nColonnes = 3;
    o.m_Colonnes = {0, 1, 18};
    Montre();
    EXPECT_FALSE(Shown(103));
    EXPECT_TRUE(Shown(104));
    EXPECT_FALSE(Shown(102)) << "no balance column";
}

// Each field stands under its column as the view draws it (margin of the line height, scroll bar on
// the right); the buttons under the group and reference fields take their edges and halves.
TEST_F(MarkingTools, TheFieldsStandUnderTheStatementsColumns)
{
    auto& o = doc.Params().compte.o;
    o.m_bPersonnalise = 1;
    o.m_nColonnes = 5;
    o.m_Colonnes = {17, 0, 1, 2, 18};
    Montre();
    const ui::Rect bar = pane->GetRect();
    pane->MoveWindow({bar.left, bar.top, bar.left + 1200, bar.bottom});
    pane->LayoutMarkingTools();
    const std::vector<std::int32_t> pos = pres::GetColumnPositions(doc);
    const int line = doc.GetHauteurLigne();
    const int width = 1200 - (line - 1) - (vizui::kVerticalScrollBarWidth - 1);
    const auto left = [&](int column) { return pos[static_cast<std::size_t>(column)] * width / 1000 + line + 1; };
    const auto right = [&](int column) { return pos[static_cast<std::size_t>(column) + 1] * width / 1000 + line; };
    const struct {
        int id, column;
    } fields[] = {{103, 4}, {106, 5}, {105, 6}, {102, 7}, {104, 8}};
    for (const auto& f : fields) {
        const ui::Rect at = pane->GetDlgItem(f.id)->GetRect();
        EXPECT_EQ(at.left, left(f.column)) << f.id;
        EXPECT_EQ(at.right, right(f.column)) << f.id;
        EXPECT_TRUE(Shown(f.id)) << f.id;
    }
    const ui::Rect group = pane->GetDlgItem(103)->GetRect();
    const int middle = (group.left + group.right) / 2;
    EXPECT_EQ(pane->GetDlgItem(33027)->GetRect().left, group.left);
    EXPECT_EQ(pane->GetDlgItem(33018)->GetRect().right, group.right);
    EXPECT_LT(pane->GetDlgItem(33027)->GetRect().right, pane->GetDlgItem(33018)->GetRect().left);
    EXPECT_EQ(pane->GetDlgItem(33021)->GetRect().right, middle - 1);
    EXPECT_EQ(pane->GetDlgItem(33020)->GetRect().left, middle + 1);
    EXPECT_EQ(pane->GetDlgItem(33034)->GetRect().right, pane->GetDlgItem(104)->GetRect().right);
}

TEST_F(MarkingTools, TheSearchLabelFollowsTheStatesTheWindowGivesTheButtons)
{
    enabledByWindow = 33034;
    passes = 0;
    Type(104, "R1");
    EXPECT_GE(passes, 1) << "the window's command pass runs after a change of the text";
    EXPECT_TRUE(pane->GetDlgItem(ventry::kLabelRecherche)->IsWindowEnabled());
    enabledByWindow = 0;
    pane->UpdateSearchLabel();
    EXPECT_FALSE(pane->GetDlgItem(ventry::kLabelRecherche)->IsWindowEnabled());
}

TEST_F(MarkingTools, TheGroupFilterShowsTheEntriesItLetsThrough)
{
    struct Row {
        const char* name;
        int filter;
        int lines;  // entries of the statement shown
    };
    // "Loyers" balances on 1000 (5.00 debit against 2.00 credit does not: 3.00); "Autre" does not.
    const Row rows[] = {{"all", 0, 3}, {"grouped", 1, 3}, {"balanced", 2, 0}, {"unbalanced", 3, 3},
                        {"ungrouped", 4, 0}, {"all_but_balanced", 5, 3}};
    for (const Row& row : rows) {
        doc.Params().compte.o.m_nGroupes = row.filter;
        ASSERT_EQ(pres::BuildExtrait(doc), 0);
        EXPECT_EQ(vedrin_liste_nombre(doc.Selection()), row.lines) << row.name;
    }
    // A group whose entries on the account add up to zero balances.
    Poste("3000", "1000", 300, "Loyers", "");
    doc.Params().compte.o.m_nGroupes = 2;
    ASSERT_EQ(pres::BuildExtrait(doc), 0);
    EXPECT_EQ(vedrin_liste_nombre(doc.Selection()), 3);
    doc.Params().compte.o.m_nGroupes = 5;
    ASSERT_EQ(pres::BuildExtrait(doc), 0);
    EXPECT_EQ(vedrin_liste_nombre(doc.Selection()), 1) << "only \"Autre\" is left";
}

}  // namespace
}  // namespace markingtest
