// The entry line in the window model: the program's writes (set-up, the commit's own) never make the
// line dirty, the user's typing does; Tab walks the field order, Enter stores and empties the line or
// puts the focus on the faulty field; the multiple entry's buttons; the eraser with its four choices;
// the search bar; the go-to-date dialog.
#include <gtest/gtest.h>

#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/goto_date.h"
#include "vizadu/view/entry_line/row_operations.h"
#include "vizadu/presentations/entry/quick_search.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/search_bar.h"
#include "vizadu/view/view_ids.h"

namespace entrytest {
namespace {

using namespace ventry;

class EntryLineWindow : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        frame.MoveWindow({0, 0, 900, 500});
        doc.SetReferenceDate(kJanvier1 + 74);  // 15.03.2024
        line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CVedrinWdoDown>(kTemplateJournal, doc, false));
        ASSERT_NE(line, nullptr);
        line->Commit().showError = [this](int error) { shown.push_back(error); };
    }
    ui::Edit* Field(int id) { return line->GetEdit(id); }
    // The user moves into a field and types.
    void TypeInto(int id, const char* text)
    {
        Field(id)->SetFocus();
        Field(id)->SetSel(0, -1);
        Field(id)->UserType(text);
    }

    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
    CVedrinWdoDown* line = nullptr;
};

TEST_F(EntryLineWindow, WritesOfTheProgramAreNotTyping)
{
    // Set-up wrote the date through the data exchange: the line is clean.
    EXPECT_EQ(line->GetFieldText(101), "15.03.24");
    EXPECT_FALSE(line->Commit().IsEntryDirty());
    // A write of the program (the commit's or the completion's) is announced and stays clean.
    line->SetFieldText(105, "Loyer");
    EXPECT_FALSE(line->Commit().IsEntryDirty());
    // The user's keystroke is typing.
    TypeInto(105, "x");
    EXPECT_TRUE(line->Commit().IsEntryDirty());
    // A mark is taken once: marked twice and notified once leaves the field unmarked.
    EXPECT_TRUE(line->MarkFieldTyped(104));
    EXPECT_TRUE(line->MarkFieldTyped(104));
    EXPECT_TRUE(line->UnmarkFieldTyped(104));
    EXPECT_FALSE(line->UnmarkFieldTyped(104));
    EXPECT_FALSE(line->MarkFieldTyped(108));  // hidden in the journal's line
    line->UnmarkFieldTyped(108);
}

TEST_F(EntryLineWindow, UnmarkedProgramWriteWouldMakeTheLineDirty)
{
    // What the marks keep away: a write left unannounced reports a change that counts as typing.
    line->GetDlgItem(105)->SetWindowText("Loyer");
    EXPECT_TRUE(line->Commit().IsEntryDirty());
}

TEST_F(EntryLineWindow, TabFollowsTheFieldOrderAndEnterStoresTheEntry)
{
    // The text fields show with their option; the line lays itself out anew when the view redraws.
    doc.Reglages().defGen.optionTextFields = 1;
    frame.SendMessageToDescendants(vview::kMsgRedrawOn);
    Field(101)->SetFocus();
    std::vector<int> walked;
    for (int i = 0; i < 6; ++i) {
        line->UserKey(ui::VK_TAB);
        walked.push_back(line->GetFocusedFieldId());
    }
    // 112 is hidden without a foreign currency: the amount follows the text; the hidden fields of
    // the VAT panel and cost accounting are passed over up to the group.
    EXPECT_EQ(walked, (std::vector<int>{102, 103, 104, 105, 106, 132}));

    TypeInto(102, "1000");
    TypeInto(103, "3000");
    TypeInto(105, "Vente comptant");
    TypeInto(106, "1250.00");
    line->UserKey(ui::VK_RETURN);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->amount, 125000);
    EXPECT_STREQ(At(0)->text, "Vente comptant");
    EXPECT_EQ(line->GetFieldText(102), "");
    EXPECT_EQ(line->GetFieldText(101), "15.03.24");
    EXPECT_FALSE(line->Commit().IsEntryDirty());
    EXPECT_EQ(line->GetFocusedFieldId(), 101);
}

TEST_F(EntryLineWindow, EnterOnAFaultPutsTheFocusOnTheFaultyField)
{
    TypeInto(102, "1000");
    TypeInto(103, "1234");
    TypeInto(105, "Loyer");
    TypeInto(106, "100");
    line->UserKey(ui::VK_RETURN);
    EXPECT_EQ(shown, (std::vector<int>{engine::ERR_CREDIT_INEXISTANT}));
    EXPECT_EQ(line->GetFocusedFieldId(), 103);
    EXPECT_EQ(Field(103)->GetSelStart(), 0);
    EXPECT_EQ(Field(103)->GetSelEnd(), 4);
    EXPECT_EQ(Count(), 0);
    // Escape drops the typed values.
    line->UserKey(ui::VK_ESCAPE);
    EXPECT_EQ(line->GetFieldText(103), "");
    EXPECT_FALSE(line->Commit().IsEntryDirty());
}

TEST_F(EntryLineWindow, MultipleEntryButtonsShowWhileItIsOpen)
{
    EXPECT_FALSE(line->GetDlgItem(kLastEntryButton)->IsWindowVisible());
    TypeInto(102, "4000");
    TypeInto(103, "...");
    TypeInto(105, "Achat");
    TypeInto(106, "80");
    line->UserKey(ui::VK_RETURN);
    ASSERT_EQ(line->Commit().MultiState(), entryline::kMultiOuverte);
    EXPECT_TRUE(line->GetDlgItem(kLastEntryButton)->IsWindowVisible());
    EXPECT_TRUE(line->GetDlgItem(kCancelAllButton)->IsWindowVisible());
    line->GetButton(kLastEntryButton)->UserClick();
    EXPECT_EQ(line->Commit().MultiState(), entryline::kMultiDerniere);
    EXPECT_EQ(line->GetFieldText(102), "...");
    EXPECT_EQ(line->GetFieldText(106), "80.00");
    EXPECT_EQ(line->GetFocusedFieldId(), 103);
    TypeInto(103, "1020");
    TypeInto(105, "Paiement");
    line->UserKey(ui::VK_RETURN);
    EXPECT_EQ(line->Commit().MultiState(), entryline::kMultiAucune);
    EXPECT_EQ(Count(), 2);
    EXPECT_FALSE(line->GetDlgItem(kLastEntryButton)->IsWindowVisible());
}

// The eraser: each choice deletes what it says, marks the document modified and redraws the views;
// "Non" changes nothing.
class Eraser : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        Store(enginetest::MakeEntry(45300, "1000", "3000", 100));
        for (int i = 0; i < 3; ++i) {
            Ecriture e = enginetest::MakeEntry(45310, i < 2 ? "4000" : "", i < 2 ? "" : "1020", i < 2 ? 50 : 100);
            if (i < 2) e.SetCreditSpecial(kCompteMultiple);
            else e.SetDebitSpecial(kCompteMultiple);
            e.flags |= kEcrMultiple;
            e.multiple = 9;
            Store(e);
        }
        Store(enginetest::MakeEntry(45320, "1000", "3000", 200));
        Ecriture closing = enginetest::MakeEntry(45330, "2200", "1000", 7);
        closing.flags |= kEcrClotureTVA;
        Add(enginetest::MakeAccount("2200", "TVA due", kCatPassif));
        Store(closing);
        closing.amount = 8;
        Store(closing);
        doc.SetModifiedFlag(false);
        host.askDelete = [this](int, int inactive, int& choice) {
            offered = inactive;
            choice = chosen;
            return answer;
        };
        host.ask = [this](const std::string&) { return answer; };
        host.showError = [this](int error) { shown.push_back(error); };
        host.redrawAll = [this] { ++redraws; };
    }
    RowOperationHost host;
    int chosen = kSeulementCliquee;
    int answer = 6;
    int offered = -1;
    int redraws = 0;
};

struct EraserCase {
    const char* name;
    int line;
    int choice;
    int options;
    std::array<int, 2> range;  // the lines the choice shows selected
    int left;
};

const EraserCase kEraserCases[] = {
    {"clicked_entry_alone", 0, kSeulementCliquee, kSansGroupe | kSansClotureTVA, {0, 0}, 6},
    {"whole_multiple_entry", 2, kGroupeMultiple, kSansClotureTVA, {1, 3}, 4},
    {"every_later_entry_too", 4, kPosterieures, kSansGroupe | kSansClotureTVA, {4, 6}, 4},
    {"adjacent_vat_closing_entries", 5, kClotureTVA, kSansGroupe, {5, 6}, 5},
};

class EraserChoices : public Eraser, public ::testing::WithParamInterface<EraserCase> {};

TEST_P(EraserChoices, DeleteWhatTheySayMarkTheDocumentAndRedraw)
{
    const EraserCase& c = GetParam();
    chosen = c.choice;
    int first = -1, last = -1;
    PlageSuppression(doc, c.line, c.choice, Count() - 1, first, last);
    EXPECT_EQ((std::array<int, 2>{first, last}), c.range);
    EXPECT_EQ(DeleteEntryLine(doc, c.line, host), 0);
    EXPECT_EQ(offered, c.options);
    EXPECT_EQ(Count(), c.left);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(doc.GetModifEcritures(), 0);
    EXPECT_EQ(redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, EraserChoices, ::testing::ValuesIn(kEraserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Eraser, NoChangesNothing)
{
    answer = 7;
    EXPECT_EQ(DeleteEntryLine(doc, 0, host), 1);
    EXPECT_EQ(Count(), 7);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(redraws, 0);
}

TEST_F(Eraser, DialogShowsTheRangeOfEachChoiceAndWarnsOfAttachments)
{
    // Two lines of the multiple entry carry attachments, the entry after it one.
    const_cast<Ecriture*>(At(1))->attachmentSet = 11;
    const_cast<Ecriture*>(At(3))->attachmentSet = 12;
    const_cast<Ecriture*>(At(4))->attachmentSet = 13;
    ui::HeadlessDriver driver;
    std::vector<std::array<int, 2>> ranges;
    std::vector<std::string> warnings;
    bool laterEnabled = true, vatEnabled = true, warningShown = true;
    int shortHeight = 0, tallHeight = 0;
    driver.Expect([&](ui::Dialog& d) {
        // Option 0 inactive: the multiple entry is chosen at start, its two attachments counted.
        EXPECT_EQ(d.IsDlgButtonChecked(112), ui::BST_CHECKED);
        EXPECT_FALSE(d.GetButton(111)->IsWindowEnabled());
        laterEnabled = d.GetButton(113)->IsWindowEnabled();
        vatEnabled = d.GetButton(114)->IsWindowEnabled();
        warnings.push_back(d.GetDlgItemText(158));
        tallHeight = d.GetRect().Height();
        d.GetButton(113)->UserClick();
        warnings.push_back(d.GetDlgItemText(158));
        d.GetButton(6)->UserClick();
    });
    CDelEcritDlg dlg(doc, 2, kSansCliquee | kSansClotureTVA, [&](int f, int l) { ranges.push_back({f, l}); });
    EXPECT_EQ(dlg.DoModal(), 6);
    EXPECT_EQ(dlg.choice, kPosterieures);
    EXPECT_TRUE(laterEnabled);
    EXPECT_FALSE(vatEnabled);
    EXPECT_EQ(ranges, (std::vector<std::array<int, 2>>{{1, 3}, {1, 6}}));
    EXPECT_EQ(warnings[0], "Attention, 2 des \xE9" "critures \xE0 supprimer ont des pi\xE8" "ces jointes.");
    EXPECT_EQ(warnings[1], "Attention, 3 des \xE9" "critures \xE0 supprimer ont des pi\xE8" "ces jointes.");

    // One attachment: the one-entry text; none: no warning and a shorter dialog.
    driver.Expect([&](ui::Dialog& d) {
        warnings.push_back(d.GetDlgItemText(158));
        warningShown = d.GetDlgItem(158)->IsWindowVisible();
        d.GetButton(7)->UserClick();
    });
    CDelEcritDlg one(doc, 4, kSansGroupe | kSansClotureTVA, {});
    EXPECT_EQ(one.DoModal(), 7);
    EXPECT_EQ(warnings.back(), "Attention, une des \xE9" "critures \xE0 supprimer a des pi\xE8" "ces jointes.");
    EXPECT_TRUE(warningShown);
    driver.Expect([&](ui::Dialog& d) {
        warningShown = d.GetDlgItem(158)->IsWindowVisible();
        shortHeight = d.GetRect().Height();
        d.GetButton(7)->UserClick();
    });
    CDelEcritDlg none(doc, 0, kSansGroupe | kSansClotureTVA, {});
    EXPECT_EQ(none.DoModal(), 7);
    EXPECT_FALSE(warningShown);
    EXPECT_LT(shortHeight, tallHeight);
}

class SearchBar : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        Store(enginetest::MakeEntry(45300, "4000", "1020", 125000, "Loyer mars"));
        Store(enginetest::MakeEntry(45320, "1000", "3000", 4550, "Vente"));
        Store(enginetest::MakeEntry(45340, "4000", "1020", 125000, "Loyer avril"));
        frame.MoveWindow({0, 0, 1200, 500});
        bar = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CRechercheBarDlg>(doc));
        ASSERT_NE(bar, nullptr);
        bar->selectedLine = [this] { return selected; };
        bar->selectLine = [this](int l) { selected = l; };
        bar->showError = [this](int error) { shown.push_back(error); };
    }
    void Type(const char* text) { bar->GetComboBox(kSearchBox)->UserEditText(text); }
    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
    CRechercheBarDlg* bar = nullptr;
    int selected = -1;
};

TEST_F(SearchBar, TypingEnablesTheStepsAndTheStepsWrapOnceThenTellNothingWasFound)
{
    EXPECT_FALSE(bar->GetDlgItem(kSuivant)->IsWindowEnabled());
    Type("1'250.00");
    EXPECT_TRUE(bar->GetDlgItem(kSuivant)->IsWindowEnabled());
    EXPECT_EQ(doc.Blocs().recherche.options.searchText, "1'250.00");
    EXPECT_STREQ(doc.Blocs().recherche.options.textBuffer.data(), "1250.00");
    bar->GetButton(kSuivant)->UserClick();
    EXPECT_EQ(selected, 0);
    bar->GetButton(kSuivant)->UserClick();
    EXPECT_EQ(selected, 2);
    EXPECT_FALSE(bar->GetDlgItem(kStatus)->IsWindowVisible());
    bar->GetButton(kSuivant)->UserClick();  // past the last line: from the top again, with the note
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(bar->GetDlgItem(kStatus)->IsWindowVisible());
    EXPECT_EQ(bar->GetDlgItemText(kStatus), bar->GetDlgItemText(kStatusFin));
    ui::HeadlessDriver::AdvanceTime(kStatusDelai);
    EXPECT_FALSE(bar->GetDlgItem(kStatus)->IsWindowVisible());

    Type("introuvable");
    bar->GetButton(kPrecedent)->UserClick();
    EXPECT_EQ(shown, (std::vector<int>{IDS_NO_RESULT}));
    EXPECT_EQ(selected, 0);
    // The recent texts: newest first, once each.
    Type("1'250.00");
    bar->GetButton(kSuivant)->UserClick();
    EXPECT_EQ(doc.Blocs().recherche.recentes, (std::vector<std::string>{"1'250.00", "introuvable"}));
    EXPECT_EQ(bar->GetComboBox(kSearchBox)->GetCount(), 2);
    Type("");
    EXPECT_FALSE(bar->GetDlgItem(kPrecedent)->IsWindowEnabled());
}

using GotoDate = EntryDoc;

TEST_F(GotoDate, RefusedDateKeepsTheDialogOpenAndTheDateIsProposedAgain)
{
    Store(enginetest::MakeEntry(45300, "1000", "3000", 100));
    Store(enginetest::MakeEntry(45320, "1000", "3000", 100));
    ui::HeadlessDriver driver;
    std::vector<int> refused;
    bool stillOpen = false;
    driver.Expect([&](ui::Dialog& d) {
        d.GetEdit(kChampDate)->SetFocus();
        d.GetEdit(kChampDate)->UserType("31.12.30");
        d.GetButton(ui::IDOK)->UserClick();
        stillOpen = !d.IsEnded();
        d.SetDlgItemText(kChampDate, "");
        d.GetEdit(kChampDate)->UserType("20.1.24");
        d.GetButton(ui::IDOK)->UserClick();
    });
    CGotoDateDlg dlg(doc);
    dlg.showError = [&](int e) { refused.push_back(e); };
    ASSERT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(ventry::GotoDate(doc, dlg.date), 1);
    // The next time the dialog proposes that date.
    std::string proposed;
    driver.Expect([&](ui::Dialog& d) {
        proposed = d.GetDlgItemText(kChampDate);
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    CGotoDateDlg again(doc);
    EXPECT_EQ(again.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(proposed, "20.01.24");
}

}  // namespace
}  // namespace entrytest
