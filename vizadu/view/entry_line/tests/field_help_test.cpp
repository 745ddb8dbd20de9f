// F2 on the journal's entry line through the dialogs' headless driver: the calculator on the amount
// fields writes its result back and moves on, the piece numbering and the entry state write the
// document and the field; "Dernière écriture" from the window on a balanced and an unbalanced
// multiple entry; the line a date leads to.
#include <gtest/gtest.h>

#include "platform/ui/lists.h"

#include "vizadu/presentations/entry/date_navigation.h"
#include "vizadu/document/core/blocks.h"
#include "vizadu/view/entry_line/discount_texts_dlg.h"
#include "vizadu/view/entry_line/field_dialogs.h"
#include "vizadu/view/entry_line/field_help.h"
#include "vizadu/view/entry_line/label_dialog.h"
#include "vizadu/view/entry_line/template_choice.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

class FieldHelp : public EntryLineFrame {
protected:
    void SetUp() override
    {
        EntryLineFrame::SetUp();
        CreateLine(kTemplateJournal, 1000);
    }
};

TEST_F(FieldHelp, CalculatorOnTheAmountWritesTheResultBack)
{
    TypeInto(106, "12.00");
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "12.00");
        Compute(d, "200+5%");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(106), "210.00");
    EXPECT_NE(line->GetFocusedFieldId(), 106) << "the focus moved on";
    // Cancel leaves the field and comes back to it.
    driver.Expect([](ui::Dialog& d) { d.GetButton(ui::IDCANCEL)->UserClick(); });
    line->FocusField(106);
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(106), "210.00");
    EXPECT_EQ(line->GetFocusedFieldId(), 106);
    // A field without picker: nothing.
    line->FocusField(133);
    EXPECT_FALSE(HelpField(*line, doc));
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST_F(FieldHelp, CalculatorCommandUsesTheRememberedFields)
{
    TypeInto(106, "40");
    doc.Etat().calculatrice.reprise = 0;
    doc.Etat().calculatrice.copie = 0;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "40.00");
        d.GetComboBox(kCalculCopie)->UserSelect(2);  // "pas de copie" from now on
        Compute(d, "40/3");
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(RunCalculatorCommand(line, doc), ui::IDOK);
    EXPECT_EQ(doc.Etat().calculatrice.copie, 2);
    EXPECT_EQ(line->GetFieldText(106), "40") << "no copy";
    // Outside the journal the calculator stands alone.
    doc.SetPresentationKind(presentation::kPlan);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(ui::IDCANCEL), "Fermer");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(RunCalculatorCommand(line, doc), ui::IDCANCEL);
}

TEST_F(FieldHelp, PieceNumberingAndEntryState)
{
    doc.EntryRoad().SetPieceAutoValeur(17, 1);
    line->FocusField(104);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kPieceNumero), "17");
        d.GetButton(kPieceProposer)->UserClick();  // off: the numbering greys
        EXPECT_FALSE(d.GetEdit(kPieceNumero)->IsWindowEnabled());
        EXPECT_FALSE(d.GetButton(kPieceToujours)->IsWindowEnabled());
        d.GetButton(kPieceProposer)->UserClick();
        d.SetDlgItemText(kPieceNumero, "500");
        d.SetDlgItemText(kPieceIncrement, "10");
        d.GetButton(kPieceToujours)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(104), "500");
    EXPECT_EQ(doc.EntryRoad().GetPieceAutoValeur(), 500u);
    EXPECT_EQ(doc.EntryRoad().GetPieceAutoPas(), 10u);
    EXPECT_NE(doc.Etat().optionsSaisie & kSaisieToujoursIncrementer, 0u);
    EXPECT_EQ(doc.Options().options & kOptionSansPieceAuto, 0u);

    // "Ecriture de bouclement" after "Ecriture d'ouverture" leaves only the second.
    line->FocusField(107);
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(kEtatOuverture)->UserClick();
        d.GetButton(kEtatBouclement)->UserClick();
        EXPECT_EQ(d.IsDlgButtonChecked(kEtatOuverture), 0);
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(HelpField(*line, doc));
    EXPECT_EQ(line->GetFieldText(107), "B");
    EXPECT_EQ(doc.EntryRoad().Saisie().ecriture.flags & (kEcrOuverture | kEcrBouclement), kEcrBouclement);
}

TEST_F(FieldHelp, EntryStateOfAnOpeningAndClosingEntryShowsClosingAlone)
{
    CEcrStDlg dialog;
    dialog.flags = kEcrOuverture | kEcrBouclement | kEcrBloquee;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(kEtatOuverture), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(kEtatBouclement), 1);
        d.GetButton(kEtatBouclement)->UserClick();  // unchecked: a plain entry
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.flags, kEcrBloquee) << "the blocked bit is left alone";
}

TEST_F(FieldHelp, LastLineOnAnUnbalancedAndOnABalancedMultipleEntry)
{
    auto typeLine = [&](const char* debit, const char* credit, const char* amount) {
        TypeInto(101, "15.03.24");
        TypeInto(102, debit);
        TypeInto(103, credit);
        TypeInto(105, "Achat");
        TypeInto(106, amount);
        return line->OnEnter();
    };
    ASSERT_EQ(typeLine("4000", "...", "100.00"), entryline::kStocke);
    ASSERT_EQ(typeLine("4200", "...", "50.00"), entryline::kStocke);
    ASSERT_EQ(line->Commit().MultiState(), entryline::kMultiOuverte);
    line->GetEdit(102)->SetFocus();
    line->GetEdit(102)->SetSel(0, -1);
    line->GetEdit(102)->UserType("");
    line->StopMultiple();
    EXPECT_EQ(line->Commit().MultiState(), entryline::kMultiDerniere);
    EXPECT_EQ(line->GetFieldText(102), "...") << "the placeholder goes opposite the balance";
    EXPECT_EQ(line->GetFieldText(106), "150.00");
    EXPECT_EQ(line->GetFocusedFieldId(), 103);
    TypeInto(103, "1020");
    TypeInto(105, "Paiement");
    ASSERT_EQ(line->OnEnter(), entryline::kStocke);
    EXPECT_EQ(line->Commit().MultiState(), entryline::kMultiAucune);
    ASSERT_EQ(Count(), 3);

    // Balanced: the line typed balances the entry; "Dernière écriture" stores it and closes at once.
    ASSERT_EQ(typeLine("4000", "...", "80.00"), entryline::kStocke);
    ASSERT_EQ(line->Commit().MultiState(), entryline::kMultiOuverte);
    TypeInto(102, "...");
    TypeInto(103, "1020");
    TypeInto(105, "Paiement");
    TypeInto(106, "80.00");
    line->StopMultiple();
    EXPECT_EQ(line->Commit().MultiState(), entryline::kMultiAucune);
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(line->GetFocusedFieldId(), 101) << "a new entry starts";
}

TEST_F(FieldHelp, DateLeadsToItsLineAndOneFurtherInAnExtractWithItsOpeningLine)
{
    for (int d : {10, 20, 30}) Store(enginetest::MakeEntry(kJanvier1 + d, "1000", "3000", 100));
    EXPECT_EQ(entryline::LigneAllerADate(doc, kJanvier1 + 15), 1);
    EXPECT_EQ(entryline::LigneAllerADate(doc, kJanvier1 + 31), 2) << "past the end: the last line";
    doc.SetPresentationKind(presentation::kExtrait);
    doc.Params().compte.o.m_bEnteteSolde = 1;
    EXPECT_EQ(entryline::LigneAllerADate(doc, kJanvier1 + 15), 2);
    doc.Params().compte.o.m_bEnteteSolde = 0;
    EXPECT_EQ(entryline::LigneAllerADate(doc, kJanvier1 + 15), 1);
    doc.SetPresentationKind(presentation::kPlan);
    EXPECT_EQ(entryline::LigneAllerADate(doc, kJanvier1 + 15), -1);
    // The date field's day: -1 for a text that is no date.
    doc.SetPresentationKind(presentation::kJournal);
    TypeInto(101, "31.01.24");
    EXPECT_EQ(line->GetDateFieldDay(), kJanvier1 + 30);
    TypeInto(101, "xx");
    EXPECT_EQ(line->GetDateFieldDay(), -1);
}

}  // namespace
}  // namespace entrytest

namespace entrytest {
namespace {

// F2 on the discount text edits the texts kept with the books; the chosen one goes into the field.
TEST_F(FieldHelp, DiscountTextsAreKeptWithTheBooks)
{
    doc.Blocs().reglages.textes2 = {"Escompte", "Rabais"};
    doc.SetModifiedFlag(false);
    line->GetDlgItem(ventry::kChampTexteRabais)->ShowWindow(true);
    line->FocusField(ventry::kChampTexteRabais);
    driver.Expect([](ui::Dialog& d) {
        d.SetDlgItemText(ventry::kRabaisTexte, "Bonification");
        d.GetButton(ventry::kRabaisAjouter)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_TRUE(ventry::HelpField(*line, doc));
    EXPECT_EQ(doc.Blocs().reglages.textes2, (std::vector<std::string>{"Bonification", "Escompte", "Rabais"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(line->GetFieldText(ventry::kChampTexteRabais), "Bonification");
    // Cancel keeps the list as it was.
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(ventry::kRabaisSupprimer)->UserClick();
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_TRUE(ventry::HelpField(*line, doc));
    EXPECT_EQ(doc.Blocs().reglages.textes2.size(), 3u);
    EXPECT_EQ(line->GetFocusedFieldId(), ventry::kChampTexteRabais);
}

}  // namespace
}  // namespace entrytest

namespace entrytest {
namespace {

// The keypad's "*" and "/": typed at the caret, or with the entry option the next and previous field.
TEST_F(FieldHelp, KeypadKeysTypeOrMoveBetweenFields)
{
    TypeInto(106, "12");
    line->KeypadKey(true);
    line->KeypadKey(false);
    EXPECT_EQ(line->GetFieldText(106), "12*/");
    EXPECT_TRUE(line->Commit().IsEntryDirty());
    doc.Etat().optionsSaisie |= entryline::kSaisieClavierChamps;
    line->FocusField(104);
    line->KeypadKey(true);
    EXPECT_EQ(line->GetFocusedFieldId(), 105);
    line->KeypadKey(false);
    line->KeypadKey(false);
    EXPECT_EQ(line->GetFocusedFieldId(), 103);
    EXPECT_EQ(line->GetFieldText(104), "") << "nothing typed";
}

}  // namespace
}  // namespace entrytest

namespace entrytest {
namespace {

// F2 on the date opens the template choice; on the label the template choice, or the standard labels
// when the entry options keep the old label lists.
TEST_F(FieldHelp, DateAndLabelOpenTheTemplatesOrTheLabels)
{
    std::vector<std::string> opened;
    const auto cancel = [&opened](ui::Dialog& d) {
        opened.push_back(dynamic_cast<ventry::CEcrModChoixDlg*>(&d) != nullptr ? "templates"
                         : dynamic_cast<ventry::CLibelleDlg*>(&d) != nullptr ? "labels"
                                                                              : "other");
        d.GetButton(ui::IDCANCEL)->UserClick();
    };
    line->FocusField(101);
    driver.Expect(cancel);
    EXPECT_TRUE(ventry::HelpField(*line, doc));
    line->FocusField(105);
    driver.Expect(cancel);
    EXPECT_TRUE(ventry::HelpField(*line, doc));
    doc.Etat().optionsSaisie |= entryline::kSaisieLibellesStandards;
    line->FocusField(105);
    driver.Expect(cancel);
    EXPECT_TRUE(ventry::HelpField(*line, doc));
    EXPECT_EQ(opened, (std::vector<std::string>{"templates", "templates", "labels"}));
    EXPECT_EQ(line->GetFocusedFieldId(), 105) << "the label keeps the focus after Cancel";
}

}  // namespace
}  // namespace entrytest
