// An entry template copied into the entry line: which fields it writes and which it leaves, the date
// modes, the caret marker, the VAT code rules ("^" keeps the line's code, an unknown code keeps it and
// the net or gross choice), the old VAT modes, the payment modes, and when a shortcut digit or the
// label's text asks for a template.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "vizadu/document/templates/entry_template.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/presentations/entry/template_apply.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/text/date_text.h"

namespace entrytest {
namespace {

using namespace entryline;

class Ligne : public LigneModele {
public:
    Champs champs;
    std::set<int> locked;
    int focus = 0;
    std::size_t caret = 0;
    std::uint16_t code = 3;  // the line's VAT code before the template
    int brut = -1;           // -1 untouched
    // Each SetEntryType call in order, so a test can see how many modes were set.
    std::vector<int> modes;

    bool HasField(int id) const override { return champs.HasField(id); }
    std::string GetFieldText(int id) const override { return champs.GetFieldText(id); }
    void SetFieldText(int id, const std::string& text) override { champs.SetFieldText(id, text); }
    bool IsFieldReadOnly(int id) const override { return locked.count(id) != 0; }
    void SetFieldReadOnly(int id, bool readOnly) override { champs.SetFieldReadOnly(id, readOnly); }
    bool IsFieldOpen(int id) const override { return locked.count(id) == 0; }
    int GetFocusedFieldId() const override { return focus; }
    // Placing the caret also moves the focus to that field.
    void PlaceCaret(int id, std::size_t at) override
    {
        focus = id;
        caret = at;
    }
    std::uint16_t GetTVACode() const override { return code; }
    void SetTVACode(std::uint16_t id) override { code = id; }
    void SetBrut(bool gross) override { brut = gross ? 1 : 0; }
    void SetEntryType(int mode) override { modes.push_back(mode); }
};

// Each test starts with V77 in the VAT-code list and a line holding a date, debit 1000, piece P7
// and amount 10.00, with the focus on the label 105.
class TemplateApply : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        auto code = std::make_unique<CTVACode>();
        code->SetName("V77");
        ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
        // The object is released only after its insertion is asserted, so the unique_ptr no longer
        // deletes it.
        v77 = code.release()->GetId();
        line.champs.texts = {{101, "15.03.24"}, {102, "1000"}, {104, "P7"}, {106, "10.00"}};
        line.focus = 105;
    }
    ModeleApplique Apply(int fallback = 101) { return ApplyEntryTemplate(doc, modele, line, fallback); }
    std::string Text(int id) { return line.GetFieldText(id); }

    CEcritTemplate modele;
    Ligne line;
    std::uint16_t v77 = 0;
};

TEST_F(TemplateApply, TextsAmountsAndTheCaretMarker)
{
    modele.m_debit = "4000";
    modele.m_credit = "1020";
    // The '@' sits at index 6. It is removed from the text and the caret is placed where it stood.
    modele.m_libelle = "Loyer @ mars";
    modele.m_montant = 125000;
    // Focus 3 leads the caret to the label field 105 here.
    modele.m_focus = 3;
    const ModeleApplique r = Apply();
    EXPECT_TRUE(r.applique);
    EXPECT_EQ(Text(101), "15.03.24");  // date mode 0 keeps the date
    EXPECT_EQ(Text(102), "4000");
    EXPECT_EQ(Text(103), "1020");
    EXPECT_EQ(Text(104), "P7");        // an empty text leaves its field
    EXPECT_EQ(Text(105), "Loyer  mars");
    EXPECT_EQ(Text(106), "1'250.00");  // the document's amount format
    EXPECT_EQ(Text(131), "0");         // the period is always written
    // The accounts also reach the entry road's current entry, not only the fields.
    EXPECT_STREQ(doc.EntryRoad().Saisie().ecriture.debitAccount, "4000");
    EXPECT_STREQ(doc.EntryRoad().Saisie().ecriture.creditAccount, "1020");
    EXPECT_EQ(r.champ, 105);
    EXPECT_TRUE(r.caret);
    EXPECT_EQ(line.focus, 105);
    EXPECT_EQ(line.caret, 6u);          // after the first blank
}

TEST_F(TemplateApply, ZeroAmountLockedFieldsAndNoMarker)
{
    modele.m_debit = "4000";
    modele.m_libelle = "Frais";
    // A focus of -1 names no cursor field, and the caret stays at npos.
    modele.m_focus = -1;
    line.locked = {102};
    const ModeleApplique r = Apply();
    EXPECT_EQ(Text(102), "1000");   // locked: not filled
    EXPECT_EQ(Text(106), "10.00");  // amount 0 leaves the amount
    EXPECT_FALSE(r.caret);
    EXPECT_EQ(line.focus, 105);     // no cursor field: the field that had the focus
    EXPECT_EQ(line.caret, std::string::npos);
}

TEST_F(TemplateApply, DateModes)
{
    struct Case {
        const char* name;
        std::uint16_t mode;
        std::string expected;
    } cases[] = {{"keep_the_last_date", CEcritTemplate::kDateGarde, "15.03.24"},
                 {"today", CEcritTemplate::kDateDuJour, doc.FormatDate(vizui::GetToday())},
                 {"no_date", CEcritTemplate::kSansDate, ""}};
    for (const Case& c : cases) {
        // Each case restores the date, because the previous case may have cleared it.
        line.champs.texts[101] = "15.03.24";
        modele.m_date = c.mode;
        Apply();
        EXPECT_EQ(Text(101), c.expected) << c.name;
    }
    line.champs.texts[101] = "15.03.24";
    line.locked = {101};
    modele.m_date = CEcritTemplate::kSansDate;
    Apply();
    EXPECT_EQ(Text(101), "15.03.24");  // a locked date stays
}

TEST_F(TemplateApply, VatCodesModeKeepsOrSetsTheLinesCode)
{
    // With VAT codes on: an empty code clears the line's code to 0, "^" keeps 3, and V99 is not in
    // the list so it keeps 3. V77 sets its id and applies m_brut, unless a payment mode is set.
    doc.Options().options |= kOptionCodesTVA;
    struct Case {
        const char* name;
        const char* code;
        std::uint16_t paiement;
        std::uint16_t expectedCode;
        int expectedBrut;
    } cases[] = {{"empty_clears", "", 0, 0, -1},
                 {"caret_keeps", "^", 0, 3, -1},
                 {"unknown_keeps_and_leaves_net_gross", "V99", 0, 3, -1},
                 {"known_sets_and_chooses_gross", "V77", 0, v77, 1},
                 {"known_with_payment_leaves_net_gross", "V77", 1, v77, -1}};
    for (const Case& c : cases) {
        // The fake line keeps its state between applications, so the code and brut are reset.
        line.code = 3;
        line.brut = -1;
        modele.m_codetva = c.code;
        modele.m_brut = 1;
        modele.m_paiement = c.paiement;
        Apply();
        EXPECT_EQ(line.code, c.expectedCode) << c.name;
        EXPECT_EQ(line.brut, c.expectedBrut) << c.name;
    }
}

TEST_F(TemplateApply, OldVatModesAndPaymentModes)
{
    // Old VAT type 0..4 maps to mode 0, 1, 3, 2, 5. For example, type 2 sets mode 3.
    const int expected[] = {0, 1, 3, 2, 5};
    for (int type = 0; type < 5; ++type) {
        line.modes.clear();
        modele.m_typetva = static_cast<std::uint16_t>(type);
        Apply();
        ASSERT_EQ(line.modes.size(), 1u) << type;
        EXPECT_EQ(line.modes[0], expected[type]) << type;
    }
    // With this option types 3 and 4 set no mode at all.
    doc.Options().options |= kOptionSansTypes25;
    for (int type : {3, 4}) {
        line.modes.clear();
        modele.m_typetva = static_cast<std::uint16_t>(type);
        Apply();
        EXPECT_TRUE(line.modes.empty()) << type;
    }
    line.modes.clear();
    // The options add up, so only the payment mode is set. Payment 2 also writes the discount
    // account and text into 108 and 109.
    doc.Options().options |= kOptionCodesTVA;  // no old mode in the VAT-codes mode
    modele.m_paiement = 2;
    modele.m_compterabais = "4200";
    modele.m_texterabais = "Escompte";
    Apply();
    EXPECT_EQ(line.modes, std::vector<int>{kModeAchatPaiement});
    EXPECT_EQ(Text(108), "4200");
    EXPECT_EQ(Text(109), "Escompte");
}

TEST_F(TemplateApply, NothingWhileALineIsModified)
{
    // Stores a line and reopens it for editing. While it is modified, Apply refuses and writes no
    // field.
    Type("15.03.24", "1000", "3000", "Vente", "20.00");
    ASSERT_EQ(commit.CommitEntryLine(true), kStocke);
    commit.EditLine(0);
    ASSERT_NE(doc.EntryRoad().IsModifyingLine(), 0);
    modele.m_libelle = "Autre";
    EXPECT_FALSE(Apply().applique);
    EXPECT_TRUE(line.champs.writes.empty());
}

TEST_F(TemplateApply, ShortcutAndLabelAskForATemplate)
{
    // The ASSERT inside the lambda leaves only the lambda. The release follows a successful
    // insertion.
    auto add = [&](const char* code, std::int16_t digit) {
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_raccourci = digit;
        ASSERT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
        m.release();
    };
    add("LOY", 3);
    add("SAL", 4);
    auto& flags = doc.Etat().optionsSaisie;
    // Only shortcuts to templates: digit 3 finds LOY and 4 finds SAL, while digit 5 has no
    // template.
    flags = kSaisieModeleParRaccourci;
    EXPECT_EQ(TemplateForShortcut(doc, 102, 3)->GetName(), "LOY");
    EXPECT_EQ(TemplateForShortcut(doc, 106, 4)->GetName(), "SAL");
    EXPECT_EQ(TemplateForShortcut(doc, 102, 5), nullptr);
    // Calculator memories by shortcut take the amount field 106.
    flags |= kSaisieMemoireParRaccourci;
    EXPECT_EQ(TemplateForShortcut(doc, 106, 4), nullptr);  // a calculator memory there
    // Standard labels by shortcut take the label 105. The debit field still reads LOY.
    flags |= kSaisieLibellesStandards | kSaisieLibelleParRaccourci;
    EXPECT_EQ(TemplateForShortcut(doc, 105, 3), nullptr);  // a standard label there
    EXPECT_EQ(TemplateForShortcut(doc, 102, 3)->GetName(), "LOY");
    flags &= ~kSaisieModeleParRaccourci;
    EXPECT_EQ(TemplateForShortcut(doc, 102, 3), nullptr);

    flags = 0;
    // A label matches a template's code without case but whole, so "Loyer" finds nothing. With
    // standard labels on, no template comes from the label.
    EXPECT_EQ(TemplateForLabel(doc, "loy")->GetName(), "LOY");
    EXPECT_EQ(TemplateForLabel(doc, "Loyer"), nullptr);
    flags = kSaisieLibellesStandards;
    EXPECT_EQ(TemplateForLabel(doc, "loy"), nullptr);
}

}  // namespace
}  // namespace entrytest
