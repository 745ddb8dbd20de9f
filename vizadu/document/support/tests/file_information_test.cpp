/*
 * Tests the journal filter's round trip through the file header, the exchange of the VAT-code
 * selector, and the version stamp for each program mode. The program-mode switches are global, so
 * TearDown turns them off after every test.
 */
#include <gtest/gtest.h>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/res.h"

namespace {

class DocEntete : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    // Without this reset, a mode set in one case would reach the next test's documents.
    void TearDown() override
    {
        vizadu::SetNMC(false);
        vizadu::SetQMMode(false);
    }
};

TEST_F(DocEntete, JournalFilterComesBackFromTheHeader)
{
    CVedrinDoc doc;
    CFiltreEcritures& f = *doc.GetFiltreModifiable(kind::kJournal);
    f.m_DateDebut = 46023;
    f.m_DateFin = 46387;
    f.m_bIndirect = 1;
    f.m_bLibelleExact = 1;
    f.m_bPieceExacte = 0;
    f.m_bMontantReparti = 1;
    f.m_bJokers = 1;
    f.m_strLibelle = "Loyer";
    f.m_strPiece = "F-12";
    f.m_strCentre = "Atelier";
    f.m_nPeriodeDebut = 2;
    f.m_nPeriodeFin = 5;
    f.m_nModeDates = 1;
    f.m_bSerie = 1;
    f.m_nSerieDe = 3;
    f.m_nSerieA = 9;
    f.m_bNonMarquees = 1;
    f.m_MontantMin = -5000000000;   // needs the high word
    f.m_MontantMax = 123456;
    doc.PlanReglages().categories = 0x0018;
    doc.Blocs().fichier.optionsPresentation[0] = 0xABCD1234;
    const CFiltreEcritures before = f;

    doc.EnteteFichier().filtreJournal.flags = 0x8020;   // bits above the filter's five stay
    doc.CopieFiltreJournalVersEntete();
    const EnteteFiltreJournal& e = doc.EnteteFichier().filtreJournal;
    // Bit 0x8020 was set before the copy and stays; the filter's own bits are added next to it.
    EXPECT_EQ(e.flags, 0x8020 | EnteteFiltreJournal::kCentre1 | EnteteFiltreJournal::kTexteExact |
                           EnteteFiltreJournal::kRestriction);
    EXPECT_EQ(e.modeMarquees, 2);
    EXPECT_EQ(e.selecteur, 0);   // no VAT code
    EXPECT_EQ(e.montantMin[0], static_cast<std::int32_t>(0xD5FA0E00u));
    // -5000000000 lies between -2^33 and -2^32, so the high word is -2.
    EXPECT_EQ(e.montantMin[1], -2);
    // The categories 0x0018 fill the high half, and the low 16 bits of the presentation word fill
    // the low half.
    EXPECT_EQ(e.options, 0x00181234u);

    // The filter, the categories and the presentation word are all changed here, so everything
    // restored must come from the header. The high half 0xABCD of the presentation word must
    // survive.
    f = CFiltreEcritures{};
    doc.PlanReglages().categories = 0xFFFF;
    doc.Blocs().fichier.optionsPresentation[0] = 0xABCD0000;
    doc.CopieEnteteVersFiltreJournal();
    EXPECT_TRUE(f == before);
    EXPECT_EQ(doc.PlanReglages().categories, 0x0018);
    EXPECT_EQ(doc.Blocs().fichier.optionsPresentation[0], 0xABCD1234u);
}

TEST_F(DocEntete, SelectorExchangesZeroAndMinusOne)
{
    const struct {
        const char* name;
        std::int16_t header;
        std::uint16_t filter;
    } cases[] = {
        {"header_zero_is_no_code", 0, CFiltreEcritures::kAucunCodeTVA},
        {"header_minus_one_is_code_zero", -1, 0},
        {"other_codes_unchanged", 12, 12},
    };
    for (const auto& c : cases) {
        CVedrinDoc doc;
        doc.EnteteFichier().filtreJournal.selecteur = c.header;
        doc.CopieEnteteVersFiltreJournal();
        EXPECT_EQ(doc.GetFiltre(kind::kJournal).m_nCodeTVA, c.filter) << c.name;
        // Writing 77 first shows that the copy back really writes the selector.
        doc.EnteteFichier().filtreJournal.selecteur = 77;
        doc.CopieFiltreJournalVersEntete();
        EXPECT_EQ(doc.EnteteFichier().filtreJournal.selecteur, c.header) << c.name;
    }
}

TEST_F(DocEntete, StampVersionNamesTheProgramMode)
{
    const struct {
        const char* name;
        bool municipal, qm;
        std::uint16_t mode;
    } cases[] = {
        {"normal", false, false, 0},
        {"integrated_suite", false, true, 1},
        {"municipal", true, false, 2},
        {"municipal_wins", true, true, 2},
    };
    for (const auto& c : cases) {
        vizadu::SetNMC(c.municipal);
        vizadu::SetQMMode(c.qm);
        CVedrinDoc doc;
        // A fresh document carries version 0 until it is stamped.
        EXPECT_EQ(doc.EnteteFichier().info.version, 0u) << c.name;
        doc.StampVersion();
        EXPECT_EQ(doc.EnteteFichier().info.version, 0x80012u) << c.name;
        EXPECT_EQ(doc.EnteteFichier().info.mode, c.mode) << c.name;
    }
}

}  // namespace
