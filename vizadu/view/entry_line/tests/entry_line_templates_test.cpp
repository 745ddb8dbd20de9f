// Templates and standard labels in the journal's entry line (the window model): a template code typed
// as the label is expanded when the user leaves the label, with the caret at the marker; Ctrl+digit
// applies the template with that shortcut, in the label field gives the standard label and in the
// amount field a calculator memory; the VAT code of the line is kept by "^"; nothing is expanded while
// an existing line is modified.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/text/date_text.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace entrytest {
namespace {

using namespace ventry;

class EntryLineTemplates : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        frame.MoveWindow({0, 0, 900, 500});
        doc.SetReferenceDate(kJanvier1 + 74);  // 15.03.2024
        line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CVedrinWdoDown>(kTemplateJournal, doc, false));
        ASSERT_NE(line, nullptr);
        line->Commit().showError = [this](int error) { shown.push_back(error); };
        loyer = AddTemplate("LOY", 3);
        loyer->m_debit = "4000";
        loyer->m_credit = "1020";
        loyer->m_libelle = "Loyer @ mars";
        loyer->m_montant = 125000;
        loyer->m_focus = 3;
        loyer->m_codetva = "^";
    }
    CEcritTemplate* AddTemplate(const char* code, std::int16_t shortcut)
    {
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_raccourci = shortcut;
        EXPECT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
        return m.release();
    }
    ui::Edit* Field(int id) { return line->GetEdit(id); }
    void TypeInto(int id, const char* text)
    {
        Field(id)->SetFocus();
        Field(id)->SetSel(0, -1);
        Field(id)->UserType(text);
    }
    // The user presses Tab: the focus moves on, then the posted expansion runs.
    void Tab()
    {
        line->UserKey(ui::VK_TAB);
        ui::PumpMessages();
    }

    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
    CVedrinWdoDown* line = nullptr;
    CEcritTemplate* loyer = nullptr;
};

TEST_F(EntryLineTemplates, TemplateCodeTypedAsLabelIsExpandedWithTheCaretAtTheMarker)
{
    TypeInto(105, "loy");
    Tab();
    EXPECT_EQ(line->GetFieldText(101), "15.03.24");  // date mode 0: the date stays
    EXPECT_EQ(line->GetFieldText(102), "4000");
    EXPECT_EQ(line->GetFieldText(103), "1020");
    EXPECT_EQ(line->GetFieldText(105), "Loyer  mars");
    EXPECT_EQ(line->GetFieldText(106), "1'250.00");
    ASSERT_EQ(line->GetFocusedFieldId(), 105);
    EXPECT_EQ(Field(105)->GetSelStart(), 6);
    EXPECT_EQ(Field(105)->GetSelEnd(), 6);
    // The user types at the caret and stores the entry.
    Field(105)->UserType("02");
    EXPECT_EQ(line->GetFieldText(105), "Loyer 02 mars");
    EXPECT_EQ(line->OnEnter(), entryline::kStocke);
    ASSERT_EQ(Count(), 1);
    EXPECT_STREQ(At(0)->text, "Loyer 02 mars");
    EXPECT_EQ(At(0)->amount, 125000);
    EXPECT_STREQ(At(0)->debitAccount, "4000");
}

TEST_F(EntryLineTemplates, OtherLabelsAndTheOldLabelListsExpandNothing)
{
    TypeInto(105, "Loyer");
    Tab();
    EXPECT_EQ(line->GetFieldText(102), "");
    doc.Etat().optionsSaisie |= entryline::kSaisieLibellesStandards;
    TypeInto(105, "LOY");
    Tab();
    EXPECT_EQ(line->GetFieldText(105), "LOY");
}

TEST_F(EntryLineTemplates, CtrlDigitAppliesTheTemplateOrGivesTheStandardLabel)
{
    AddTemplate("SAL", 4)->m_libelle = "Salaires";
    Field(102)->SetFocus();
    EXPECT_TRUE(line->ApplyShortcut(4));
    EXPECT_EQ(line->GetFieldText(105), "Salaires");
    EXPECT_FALSE(line->ApplyShortcut(7));  // no template has it

    doc.Etat().optionsSaisie |= entryline::kSaisieLibellesStandards | entryline::kSaisieLibelleParRaccourci;
    doc.Blocs().libellesModeles.libelles = {"Facture @ du\tCtrl+2\tFAC"};
    Field(105)->SetFocus();
    EXPECT_TRUE(line->ApplyShortcut(2));
    EXPECT_EQ(line->GetFieldText(105), "Facture  du");
    EXPECT_EQ(line->GetFocusedFieldId(), 105);
    EXPECT_EQ(Field(105)->GetSelStart(), 8);
    EXPECT_FALSE(line->ApplyShortcut(4));  // in the label field the digit is a label's, and none has it
}

// With the entry option for memories, Ctrl+digit in the amount field gives that calculator memory as
// the amount, and the stored entry has it; elsewhere, or without the option, the digit is a template's.
TEST_F(EntryLineTemplates, CtrlDigitInTheAmountGivesTheCalculatorMemory)
{
    AddTemplate("SAL", 4)->m_libelle = "Salaires";
    doc.Etat().calculatrice.memoires[4] = 123450;
    std::uint32_t& flags = doc.Etat().optionsSaisie;
    flags = (flags | entryline::kSaisieModeleParRaccourci) & ~entryline::kSaisieMemoireParRaccourci;
    Field(106)->SetFocus();
    EXPECT_TRUE(line->ApplyShortcut(4));
    EXPECT_EQ(line->GetFieldText(106), "") << "without the memory option the template applies";
    EXPECT_EQ(line->GetFieldText(105), "Salaires");

    flags |= entryline::kSaisieMemoireParRaccourci;
    TypeInto(102, "4000");
    TypeInto(103, "1020");
    TypeInto(105, "Loyer");
    Field(106)->SetFocus();
    EXPECT_TRUE(line->ApplyShortcut(4));
    EXPECT_EQ(line->GetFieldText(106), "1'234.50");
    EXPECT_EQ(line->GetFocusedFieldId(), 106);
    EXPECT_EQ(Field(106)->GetSelStart(), 0);
    EXPECT_EQ(Field(106)->GetSelEnd(), 8);
    EXPECT_EQ(line->OnEnter(), entryline::kStocke);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->amount, 123450);
}

TEST_F(EntryLineTemplates, CaretKeepsTheLinesVatCodeAnEmptyCodeClearsIt)
{
    doc.Options().options |= entryline::kOptionCodesTVA;
    auto code = std::make_unique<CTVACode>();
    code->SetName("V77");
    ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
    const std::uint16_t v77 = code.release()->GetId();
    line->SetTVACode(v77);
    Field(102)->SetFocus();
    ASSERT_TRUE(line->ApplyTemplate(*loyer));
    EXPECT_EQ(line->GetTVACode(), v77);
    loyer->m_codetva.clear();
    ASSERT_TRUE(line->ApplyTemplate(*loyer));
    EXPECT_EQ(line->GetTVACode(), 0);
}

TEST_F(EntryLineTemplates, DateModesOfTheTemplate)
{
    Field(102)->SetFocus();
    loyer->m_date = CEcritTemplate::kSansDate;
    ASSERT_TRUE(line->ApplyTemplate(*loyer));
    EXPECT_EQ(line->GetFieldText(101), "");
    loyer->m_date = CEcritTemplate::kDateDuJour;
    ASSERT_TRUE(line->ApplyTemplate(*loyer));
    EXPECT_EQ(line->GetFieldText(101), doc.FormatDate(vizui::GetToday()));
    line->SetFieldText(101, "15.03.24");
    loyer->m_date = CEcritTemplate::kDateGarde;
    ASSERT_TRUE(line->ApplyTemplate(*loyer));
    EXPECT_EQ(line->GetFieldText(101), "15.03.24");
}

TEST_F(EntryLineTemplates, NothingIsExpandedWhileALineIsModified)
{
    TypeInto(102, "1000");
    TypeInto(103, "3000");
    TypeInto(105, "Vente");
    TypeInto(106, "20.00");
    ASSERT_EQ(line->OnEnter(), entryline::kStocke);
    line->Commit().EditLine(0);
    TypeInto(105, "LOY");
    Tab();
    EXPECT_EQ(line->GetFieldText(105), "LOY");
}

}  // namespace
}  // namespace entrytest
