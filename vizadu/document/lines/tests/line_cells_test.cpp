// Line records of the document: clearing them and the texts of a statement line's amount columns.
#include <gtest/gtest.h>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace {

// Each test gets its own fixture and so a fresh CVedrinDoc. Only the resources are set up once per
// suite, ahead of the first test, since the percentage-of-base case expects the joining word that
// GetCellMontantTexte loads from them.
class LignesCellules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    // Puts one column into pane 1 and answers its cell text under the flags.
    std::string Cellule(std::uint32_t flags, Montant valeur, Montant base, int affiche, int niveau)
    {
        // Every case writes the same cell, column 2 of pane 1, and sets all four of its parts and
        // the flags, so nothing one case leaves behind reaches the next.
        LigneColonnes& ligne = doc.GetLigneBuffer(1).m_colonnes;
        ligne.m_montants[2] = {valeur, base};
        ligne.m_affiche[2] = affiche;
        ligne.m_niveaux[2] = niveau;
        // The flags go into these settings, where the cell's GetPresentationFlags is expected to
        // find them.
        doc.SousTitreReglages().optionsPresentation = flags;
        // A non-empty start shows that the method clears its output; otherwise every empty
        // expectation below would pass on the old text.
        std::string text = "stale";
        doc.GetCellMontantTexte(text, 1, 2);
        return text;
    }
    CVedrinDoc doc;
};

TEST_F(LignesCellules, AmountColumnTexts)
{
    constexpr Montant V = kMontantVide;
    struct Case {
        const char* name;
        std::uint32_t flags;
        Montant valeur, base;
        int affiche, niveau;
        const char* text;
    };
    // Amounts are hundredths, so 123450 reads "1'234.50". A difference writes base minus value:
    // 1000 - 300 = 700 gives "7.00". A percentage rounds to the nearest whole: 1 of 3 gives 33%
    // and 2 of 3 gives 67%. With both flags, the percentage overwrites the difference. A level of
    // 2 appends four blanks and a level of 1 two.
    const Case cases[] = {
        {"base_written", 0, 100, 123450, 0, 0, "1'234.50"},
        {"negative_base", 0, 100, -5000, 0, 0, "-50.00"},
        {"zero_base_switch_off", 0, 100, 0, 0, 0, ""},
        {"zero_base_switch_on", 0, 100, 0, 1, 0, "0.00"},
        {"value_marker_switch_off", 0, V, 500, 0, 0, ""},
        {"value_marker_switch_on", 0, V, 500, 1, 0, "5.00"},
        {"base_marker", 0, 100, V, 1, 0, ""},
        {"base_marker_difference", 0x800, 100, V, 1, 0, ""},
        {"base_marker_percentage", 0x1000, 100, V, 1, 0, ""},
        {"difference", 0x800, 300, 1000, 0, 0, "7.00"},
        {"difference_negative", 0x800, 1500, 1000, 0, 0, "-5.00"},
        {"difference_without_value_is_base", 0x800, V, 1000, 1, 0, "10.00"},
        {"percentage", 0x1000, 2500, 10000, 0, 0, "25%"},
        {"percentage_rounds_down", 0x1000, 1, 3, 0, 0, "33%"},
        {"percentage_rounds_up", 0x1000, 2, 3, 0, 0, "67%"},
        {"percentage_negative", 0x1000, -2500, 10000, 0, 0, "-25%"},
        {"percentage_replaces_difference", 0x1800, 2500, 10000, 0, 0, "25%"},
        {"percentage_of_base", 0x1080, 2500, 10000, 0, 0, "25% de 100.00"},
        {"base_after_without_percentage", 0x80, 2500, 10000, 0, 0, "100.00"},
        {"percentage_of_zero_base_is_base", 0x1000, 100, 0, 1, 0, "0.00"},
        {"indented_by_level", 0x100, 100, 1000, 0, 2, "10.00    "},
        {"indented_percentage", 0x1100, 2500, 10000, 0, 1, "25%  "},
        {"level_zero_not_indented", 0x100, 100, 1000, 0, 0, "10.00"},
        {"level_without_flag", 0, 100, 1000, 0, 2, "10.00"},
        {"nothing_shown_not_indented", 0x100, 100, 0, 0, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cellule(c.flags, c.valeur, c.base, c.affiche, c.niveau), c.text) << c.name;
}

TEST_F(LignesCellules, PanesAndColumnsAreKeptApart)
{
    // Value and base differ, so each method shows which one it writes: the simple text writes the
    // value and the statement text the base.
    doc.GetLigneBuffer(1).m_colonnes.m_montants[0] = {123450, 1000};
    std::string text = "stale";
    doc.GetCellMontantSimple(text, 1, 0);
    EXPECT_EQ(text, "1'234.50");
    doc.GetCellMontantSimple(text, 0, 0);
    EXPECT_EQ(text, "0.00");                     // the edited line's pane holds its own zero
    doc.GetCellMontantTexte(text, 1, 0);
    EXPECT_EQ(text, "10.00");

    doc.GetLigneBuffer(1).m_colonnes.m_montants[0].valeur = kMontantVide;
    text = "stale";
    doc.GetCellMontantSimple(text, 1, 0);
    // The marker in the value leaves the simple text empty rather than writing it as a number.
    EXPECT_EQ(text, "");

    // Each bound is tried just outside: the pane at -1 and at kPanes, the column at -1 and at
    // kColonnes. Each one must empty the text without reaching any line record.
    for (auto [pane, column] : {std::pair{-1, 0}, {3, 0}, {1, -1}, {1, LigneColonnes::kColonnes}}) {
        text = "stale";
        doc.GetCellMontantTexte(text, pane, column);
        EXPECT_EQ(text, "") << pane << "," << column;
        text = "stale";
        doc.GetCellMontantSimple(text, pane, column);
        EXPECT_EQ(text, "") << pane << "," << column;
    }
}

TEST_F(LignesCellules, ClearingEmptiesEveryPart)
{
    LigneBuffer& ligne = doc.GetLigneBuffer(2);
    ligne.m_ecriture.amount = 500;
    ligne.m_ecriture.SetLibelle("Loyer");
    ligne.m_compte.SetNumero("1000");
    ligne.m_compte.debit = 700;
    for (int i = 0; i < LigneColonnes::kTextes; ++i) ligne.m_colonnes.m_textes[static_cast<std::size_t>(i)] = "x";
    for (int i = 0; i < LigneColonnes::kColonnes; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // The value gets the marker and the base 9, so a reset to zero shows on both halves of
        // each pair.
        ligne.m_colonnes.m_montants[c] = {kMontantVide, 9};
        ligne.m_colonnes.m_niveaux[c] = 3;
        ligne.m_colonnes.m_affiche[c] = 1;
    }
    // The copy is taken before the record is cleared, so the overload for a bare set of columns
    // starts from the same filled state.
    LigneColonnes etat = ligne.m_colonnes;  // a statement line with the same texts and columns

    CVedrinDoc::ClearLigne(ligne);
    EXPECT_EQ(ligne.m_ecriture.amount, 0);
    EXPECT_STREQ(ligne.m_ecriture.text, "");
    EXPECT_STREQ(ligne.m_compte.number, "");
    EXPECT_EQ(ligne.m_compte.debit, 0);

    CVedrinDoc::ClearLigne(etat);
    for (const LigneColonnes* l : {&ligne.m_colonnes, &etat}) {
        for (const std::string& t : l->m_textes) EXPECT_EQ(t, "");
        for (int i = 0; i < LigneColonnes::kColonnes; ++i) {
            const auto c = static_cast<std::size_t>(i);
            EXPECT_EQ(l->m_montants[c].valeur, 0) << i;
            EXPECT_EQ(l->m_montants[c].base, 0) << i;
            EXPECT_EQ(l->m_niveaux[c], 0) << i;
            EXPECT_EQ(l->m_affiche[c], 0) << i;
        }
    }
}

}  // namespace
