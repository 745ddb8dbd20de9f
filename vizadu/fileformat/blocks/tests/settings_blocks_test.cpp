// The settings blocks 37 to 45: every value written and read back for the format versions around
// each threshold, a second write giving the same bytes, the digest of the books in block 43, the
// reader's repairs and markers, and files too old to carry the blocks.
#include "vizadu/fileformat/blocks/settings_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"
#include "vizadu/params/program_mode.h"

namespace {

using fileformat::ReadSettingsBlock;
using fileformat::WriteSettingsBlock;

// The blocks in the order they stand in a file; 44 is not in the list, and Ecrit and Lit use the
// whole list whenever no blocks are given.
constexpr int kBlocs[] = {37, 38, 39, 40, 41, 42, 43, 45};
constexpr std::int32_t kDebutAnnee = 43100;  // 1.1.2018
constexpr std::int32_t kFinAnnee = 43464;    // 31.12.2018

// Writes the blocks one after another into memory and returns the bytes; every write in this file
// passes false as the last argument of WriteSettingsBlock.
std::vector<std::uint8_t> Ecrit(CVedrinDoc& doc, std::uint16_t version, std::vector<int> blocs = {})
{
    if (blocs.empty()) blocs.assign(std::begin(kBlocs), std::end(kBlocs));
    return writertest::WriteToMemory([&](plat::Archive& ar) {
        for (int bloc : blocs) WriteSettingsBlock(ar, bloc, doc, version, false);
    });
}

// Reads the blocks and checks that they took every byte written, no more and no less.
void Lit(const std::vector<std::uint8_t>& bytes, CVedrinDoc& doc, std::uint16_t version, bool municipal = false,
         std::vector<int> blocs = {})
{
    if (blocs.empty()) blocs.assign(std::begin(kBlocs), std::end(kBlocs));
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    // The state carries what the reader knows before these blocks: the format version, and the
    // municipal mode that the marker and switch tests below vary.
    fileformat::ReadState state;
    state.version = version;
    state.municipal = municipal;
    for (int bloc : blocs) ReadSettingsBlock(ar, bloc, doc, state);
    // A reader that takes too few bytes for a block at this version leaves bytes here, while one
    // that takes too many throws inside the blocks.
    EXPECT_THROW(ar.ReadByte(), plat::ArchiveException) << "bytes left after the blocks";
}

// The accounting year the reader knows from block 2.
void Annee(CVedrinDoc& doc)
{
    // The reader sets VAT period days outside dateMin to dateMax to 0, so a reading document
    // without this year would lose the period written.
    doc.Options().dateMin = kDebutAnnee;
    doc.Options().dateMax = kFinAnnee;
}

template <std::size_t N>
void Numerote(std::array<std::int32_t, N>& values, int& seed)
{
    // With seed 3 the first values are 4, 5, 6 and so on; after 250 the count starts again at 1.
    for (std::int32_t& v : values) v = (seed++ % 250) + 1;  // fits a BYTE, never 0
}

// Every value of the runs at a value of its own that its width holds; switches 0 or 1.
void Remplit(CVedrinDoc& doc)
{
    Annee(doc);
    DocReglagesFichier& r = doc.Reglages();
    // One seed runs on through every array, so neighbouring values differ and a value read into
    // the wrong place does not compare equal.
    int seed = 3;
    Numerote(r.pres.v, seed);
    Numerote(r.pres.sousTitres, seed);
    Numerote(r.defGen.v, seed);
    Numerote(r.nmc.taches, seed);
    Numerote(r.nmc.bilan, seed);
    Numerote(r.tva.v, seed);
    Numerote(r.imports.v, seed);
    Numerote(r.imports.perso, seed);
    Numerote(r.analytique.v, seed);
    Numerote(r.budget.v, seed);
    Numerote(r.nouvelleAnnee.v, seed);
    Numerote(r.commandes.v, seed);
    Numerote(r.fichier.v, seed);
    r.fichier.v[10] = 0;  // the nature depth's former place: the depth has its own member
    r.fichier.profondeurNatures = 4;
    Numerote(r.conserves.v, seed);
    Numerote(r.conserves.anciennes, seed);
    // These places hold switches, so each gets i % 2: place 5 gets 1, place 6 gets 0.
    for (std::size_t i : {5, 6, 9, 10, 11, 20, 21, 36, 38, 42}) r.pres.v[i] = static_cast<std::int32_t>(i % 2);
    for (std::size_t i : {3, 10, 12, 14}) r.tva.v[i] = static_cast<std::int32_t>(i % 2);
    for (std::size_t i : {4, 26}) r.defGen.v[i] = static_cast<std::int32_t>(i % 2);
    for (std::size_t i : {9, 10}) r.imports.v[i] = static_cast<std::int32_t>(i % 2);
    for (std::size_t i : {4, 5, 6, 7}) r.commandes.v[i] = static_cast<std::int32_t>(i % 2);
    r.analytique.v[10] = 1;
    r.conserves.anciennes[1] = 1;
    r.defGen.v[10] = 0;  // the reader clears it

    // A negative value and the largest 32-bit value check that the list keeps its full width and
    // its sign.
    r.pres.listeEntiers = {1, -2, 0x7FFFFFFF};
    r.pres.titre = "Titre";
    // Each column table runs from 0 to 1000; the rule cases below show the reader keeping its own
    // table when a written one ends at 999 or is all zero.
    r.pres.colonnes = {{{0, 200, 500, 800, 1000}, {0, 100, 200, 300, 400, 500, 1000}, {0, 250, 500, 750, 1000}}};
    r.pres.nombreVue = 9;
    r.defGen.contrepartieMultiple = 2;
    r.defGen.optionExtraColumns = 0x1234;
    r.defGen.avertitSansPeriode = 1;
    r.defGen.optionTextFields = 0x3FF;
    r.defGen.garderDateTravail = 1;
    r.defGen.niveaux = 4;
    r.defGen.interrupteur = 1;
    r.defGen.valeurInterrupteur = 77;
    r.nmc.niveauxTaches = 5;
    r.nmc.niveauxBilan = 3;
    r.tva.controleTaux = 2.5f;
    r.tva.anneeDefinition = 2018;
    r.tva.nombreDefinitions = 4;
    r.tva.definitionCourante = 2;
    r.tva.marqueFormCodes = 1;
    r.tva.marqueTVACodes = 1;
    r.tva.jeuTaux = 3;
    r.tva.interrupteurTaux2011 = 1;
    r.tva.dateChangement = 40544;
    r.tva.periodeDebut = kDebutAnnee + 90;
    r.tva.periodeFin = kDebutAnnee + 180;
    r.tva.decompteActif = 1;
    r.tva.methodeForfait = 1;
    r.tva.periodeDeclaration = 2;
    r.tva.avertitTauxFacture = 1;
    // A rate of 4.5 and 365 days differ from the 1.0 and 360 the reader puts in for zeros, so a
    // repair would show as a mismatch.
    r.interets = {4.5, 2.25, 365, kDebutAnnee, kFinAnnee};
    r.fiduciaire = {kDebutAnnee + 10, kDebutAnnee + 20};
    r.analytique.choix = 7;
    r.budget.type = 5;
    r.budget.nombre = 6;
    r.nouvelleAnnee.texteSoldeOuverture = "Solde \xE0 nouveau";
    // A nonzero value of the document's own is written and read as it is; the identifier test
    // below covers a document without one.
    r.fichier.guid = {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
    r.fichier.interrupteurNMC = 1;
    r.fichier.compteurPiecesJointes = 77;
    r.fichier.idFusionNouvelles = 12;
    r.compteurs.enregistrements = 11;
    r.compteurs.enregistrementsSous = 12;
    r.compteurs.enregistrementsJournal = 13;
    r.compteurs.declarationsTVA = 9;
    r.conserves.flottant = 0.75f;
    // i % 251 repeats only every 251 places, so a table shifted by any smaller number of bytes
    // would not compare equal.
    for (std::size_t i = 0; i < r.conserves.table.size(); ++i) r.conserves.table[i] = static_cast<std::uint8_t>(i % 251);

    // Every slot the blocks carry gets a nonzero colour, since the reader replaces zero colours by
    // defaults.
    for (int slot : {4, 5, 6, 8, 9, 10}) doc.Couleurs().slots[static_cast<std::size_t>(slot)] = 0x102030u + slot;
    doc.Etat().intelliSense[0] = 0;
    doc.Etat().intelliSense[1] = 1;
    doc.Etat().dateGel = kDebutAnnee + 30;
    doc.Options().dateSaisie = kDebutAnnee + 40;
    doc.Pellon().frontiere = kDebutAnnee + 50;
    doc.ChartState().fiduciaire.etat = 2;
    doc.ChartState().fiduciaire.identifiant = 123456;
    // A filled quantity format, because the reader resets an empty one to 3 decimals and '.'.
    doc.Formats().quantite = MontantFormat{2, ',', ' ', '-', '-', '+', 0, '-', 0};
    // Every rate is at least 0.25 and differs by slot, well above the limit of a cent below which
    // the reader sets net tax rates to 0.
    for (std::size_t s = 0; s < TauxTVASlots::kSlots; ++s) {
        doc.TauxTVA().ancienNormal[s] = 1.5f + static_cast<float>(s);
        doc.TauxTVA().nouveauNormal[s] = 2.5f + static_cast<float>(s);
        doc.TauxTVA().ancienForfait[s] = 0.5f + static_cast<float>(s);
        doc.TauxTVA().nouveauForfait[s] = 0.25f + static_cast<float>(s);
    }
    doc.SetPresentationKind(23);
    // Neighbouring layouts get different switch patterns, so reading one layout's bytes into
    // another would show.
    for (std::size_t i = 0; i < 20; ++i) {
        PresentationLayout& layout = doc.Blocs().fichier.misesEnPage[i];
        layout.sameWidths = static_cast<std::uint8_t>(i % 2);
        layout.colours = static_cast<std::uint8_t>((i + 1) % 2);
        layout.lineSwitches = {static_cast<std::uint8_t>(i % 2), 1, 0, static_cast<std::uint8_t>(i % 3 != 0)};
    }
    // The balance journal's column, text and byte travel through the blocks as well.
    doc.Params().balanceJournal.m_Colonnes.AddUnique(5);
    doc.Params().balanceJournal.m_strTextes[0] = "Colonne";
    doc.Params().balanceJournal.m_Octets[3] = 7;
}

// The members of the document that the runs share with its other parts.
void ExpectMembresPartages(CVedrinDoc& attendu, CVedrinDoc& lu, bool tail77)
{
    for (int slot : {4, 5, 6, 8, 9, 10}) {
        const auto s = static_cast<std::size_t>(slot);
        EXPECT_EQ(lu.Couleurs().slots[s], attendu.Couleurs().slots[s]) << "colour " << slot;
    }
    EXPECT_EQ(lu.Etat().intelliSense, attendu.Etat().intelliSense);
    EXPECT_EQ(lu.Etat().dateGel, attendu.Etat().dateGel);
    // A fresh reading document takes the written frozen day and leaves the frozen period off; the
    // rule cases below cover a reading document whose block 7 already left a day.
    EXPECT_EQ(lu.Etat().periodeGelee, 0);
    EXPECT_EQ(lu.Options().dateSaisie, attendu.Options().dateSaisie);
    EXPECT_EQ(lu.Pellon().frontiere, attendu.Pellon().frontiere);
    CVedrinDoc& a = attendu;
    EXPECT_EQ(lu.ChartState().fiduciaire.etat, a.ChartState().fiduciaire.etat);
    EXPECT_EQ(lu.ChartState().fiduciaire.identifiant, a.ChartState().fiduciaire.identifiant);
    EXPECT_EQ(lu.Formats().quantite.decimalChar, attendu.Formats().quantite.decimalChar);
    EXPECT_EQ(lu.Formats().quantite.zeroIntegerChar, attendu.Formats().quantite.zeroIntegerChar);
    EXPECT_EQ(lu.Formats().quantite.decimals, attendu.Formats().quantite.decimals);
    // A new document supplies the values for the rate slots the version does not carry.
    CVedrinDoc neuf;
    for (std::size_t s = 0; s < TauxTVASlots::kSlots; ++s) {
        // Normal rates below slot 9 come from the file only when the version carries block 45's
        // tail, net tax rates below slot 9 never; slots 9 and above always come from the file.
        const CVedrinDoc& source = s >= 9 || tail77 ? attendu : neuf;
        EXPECT_EQ(lu.TauxTVA().ancienNormal[s], source.TauxTVA().ancienNormal[s]) << "slot " << s;
        EXPECT_EQ(lu.TauxTVA().nouveauNormal[s], source.TauxTVA().nouveauNormal[s]) << "slot " << s;
        const CVedrinDoc& forfait = s >= 9 ? attendu : neuf;
        EXPECT_EQ(lu.TauxTVA().ancienForfait[s], forfait.TauxTVA().ancienForfait[s]) << "slot " << s;
        EXPECT_EQ(lu.TauxTVA().nouveauForfait[s], forfait.TauxTVA().nouveauForfait[s]) << "slot " << s;
    }
    EXPECT_EQ(lu.GetPresentationKind(), attendu.GetPresentationKind());
    for (std::size_t i = 0; i < 20; ++i) {
        const PresentationLayout& l = lu.Blocs().fichier.misesEnPage[i];
        const PresentationLayout& e = a.Blocs().fichier.misesEnPage[i];
        EXPECT_EQ(l.sameWidths, e.sameWidths) << "layout " << i;
        EXPECT_EQ(l.colours, e.colours) << "layout " << i;
        EXPECT_EQ(l.lineSwitches, e.lineSwitches) << "layout " << i;
    }
    EXPECT_EQ(lu.Params().balanceJournal.m_Colonnes.Words(), a.Params().balanceJournal.m_Colonnes.Words());
    EXPECT_EQ(lu.Params().balanceJournal.m_strTextes, a.Params().balanceJournal.m_strTextes);
    EXPECT_EQ(lu.Params().balanceJournal.m_Octets, a.Params().balanceJournal.m_Octets);
}

void ExpectReglagesEgaux(const DocReglagesFichier& lu, const DocReglagesFichier& attendu)
{
    // Each settings group is compared by its own operator==, so a failure names the group instead
    // of one long mismatch.
    EXPECT_TRUE(lu.pres == attendu.pres) << "presentations";
    EXPECT_TRUE(lu.defGen == attendu.defGen) << "general definitions";
    EXPECT_TRUE(lu.nmc == attendu.nmc) << "municipal options";
    EXPECT_TRUE(lu.tva == attendu.tva) << "VAT";
    EXPECT_TRUE(lu.imports == attendu.imports) << "imports";
    EXPECT_TRUE(lu.interets == attendu.interets) << "interest calculator";
    EXPECT_TRUE(lu.fiduciaire == attendu.fiduciaire) << "fiduciary dates";
    EXPECT_TRUE(lu.analytique == attendu.analytique) << "cost centres";
    EXPECT_TRUE(lu.budget == attendu.budget) << "budgets";
    EXPECT_TRUE(lu.nouvelleAnnee == attendu.nouvelleAnnee) << "new year";
    EXPECT_TRUE(lu.commandes == attendu.commandes) << "commands";
    EXPECT_TRUE(lu.fichier == attendu.fichier) << "file";
    EXPECT_TRUE(lu.compteurs == attendu.compteurs) << "counters";
    EXPECT_TRUE(lu.conserves == attendu.conserves) << "kept values";
}

// What a format version carries; where a flag is false the test expects the default in place of
// the written value.
struct VersionCase {
    const char* name;
    std::uint16_t version;
    bool tail77;       // the last five values of block 45
    bool fusion90;     // the merge id of block 45
    bool choix91;      // the budget and cost-centre choices above the old ranges
    bool pieces94;     // the attachment-set counter
    bool recent97;     // block 43 marks a format above 96
};

class SettingsBlocksVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(SettingsBlocksVersion, WrittenAndReadBackEqualThenWrittenAgainToTheSameBytes)
{
    const VersionCase& c = GetParam();
    CVedrinDoc source;
    Remplit(source);
    // Every block is written at the case's version, so values the version lacks are left out of
    // the bytes.
    const std::vector<std::uint8_t> bytes = Ecrit(source, c.version);

    CVedrinDoc lu;
    Annee(lu);
    Lit(bytes, lu, c.version);

    // The expectation is the source with each value the version does not carry reset, to a new
    // document's default or to 0.
    const DocReglagesFichier neuf;
    DocReglagesFichier attendu = source.Reglages();
    if (!c.tail77) {
        attendu.tva.v[21] = neuf.tva.v[21];
        attendu.tva.interrupteurTaux2011 = neuf.tva.interrupteurTaux2011;
        attendu.tva.dateChangement = neuf.tva.dateChangement;
        attendu.conserves.v[12] = neuf.conserves.v[12];
    }
    if (!c.fusion90) attendu.fichier.idFusionNouvelles = 0;
    // Remplit's cost-centre choice 7 and budget type 5 lie above what formats before 91 carry, so
    // both read 0 there.
    if (!c.choix91) attendu.budget.type = attendu.analytique.choix = 0;
    if (!c.pieces94) attendu.fichier.compteurPiecesJointes = 0;
    // The source never sets ecritApres96; the reader sets it from block 43's marker, so it is
    // checked first and then copied into the expectation.
    EXPECT_EQ(lu.Reglages().fichier.ecritApres96, c.recent97 ? 1 : 0);
    attendu.fichier.ecritApres96 = c.recent97 ? 1 : 0;
    ExpectReglagesEgaux(lu.Reglages(), attendu);
    ExpectMembresPartages(source, lu, c.tail77);

    // Writing the read document again must give the very bytes read, which shows that nothing was
    // lost or changed on the way through.
    EXPECT_EQ(Ecrit(lu, c.version), bytes);
}

// The versions stand on both sides of each threshold: 75 first with the blocks, 77 adds block 45's
// tail, 90 the merge id, 91 the wider choices, 94 the attachment counter and 97 the marker of
// block 43.
INSTANTIATE_TEST_SUITE_P(Versions, SettingsBlocksVersion,
                         testing::Values(VersionCase{"v75_first_with_settings", 75, false, false, false, false, false},
                                         VersionCase{"v76_no_block45_tail", 76, false, false, false, false, false},
                                         VersionCase{"v77_block45_tail", 77, true, false, false, false, false},
                                         VersionCase{"v86_oldest_written", 86, true, false, false, false, false},
                                         VersionCase{"v89_before_merge_id", 89, true, false, false, false, false},
                                         VersionCase{"v90_merge_id", 90, true, true, false, false, false},
                                         VersionCase{"v91_wide_choices", 91, true, true, true, false, false},
                                         VersionCase{"v93_before_attachments", 93, true, true, true, false, false},
                                         VersionCase{"v94_attachment_counter", 94, true, true, true, true, false},
                                         VersionCase{"v96_last_unmarked", 96, true, true, true, true, false},
                                         VersionCase{"v97_marked", 97, true, true, true, true, true},
                                         VersionCase{"v102_newest", 102, true, true, true, true, true}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST(SettingsBlocks, FilesWithoutSettingsBlocksReadNothingAndKeepTheDefaults)
{
    CVedrinDoc source;
    Remplit(source);
    // The bytes hold a full version 102 write, so anything read from them would change the
    // document.
    const std::vector<std::uint8_t> bytes = Ecrit(source, 102);
    for (std::uint16_t version : {33, 74}) {
        CVedrinDoc lu;
        plat::MemFile file(bytes);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        fileformat::ReadState state;
        state.version = version;
        for (int bloc : kBlocs) ReadSettingsBlock(ar, bloc, lu, state);
        // Below version 75 the reader takes no byte at all, leaving the position at 0 and every
        // setting at its default.
        EXPECT_EQ(ar.GetPosition(), 0u) << version;
        ExpectReglagesEgaux(lu.Reglages(), DocReglagesFichier{});
    }
}

TEST(SettingsBlocks, NewDocumentBlock40IsPinned)
{
    CVedrinDoc doc;
    // Eight WORDs; the inverted cost-centre switch; the text-fields option; BYTE; WORD; two inverted
    // BYTEs; five BYTEs; the inverted wizard switch; BYTE; the marker 1.
    const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                                                0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1};
    // Pins a new document's block 40 byte for byte, so a change in its defaults, its order or its
    // widths shows here.
    EXPECT_EQ(Ecrit(doc, 102, {40}), expected);
}

// Byte offsets of the values of a run from their widths: B 1, W 2, L and F 4, D 8, G 16 (a GUID).
std::vector<std::size_t> Positions(const std::string& widths)
{
    // For "LW" the result is {0, 4, 6}: value 1 at 0, value 2 at 4, and a run of 6 bytes.
    std::vector<std::size_t> at{0};
    for (char w : widths) at.push_back(at.back() + (w == 'B' ? 1 : w == 'W' ? 2 : w == 'D' ? 8 : w == 'G' ? 16 : 4));
    return at;  // at[n - 1] is where value n starts, at.back() the length of the run
}

std::uint64_t Valeur(const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    // Takes size bytes starting at at and returns them as one unsigned number.
    writertest::ByteReader reader(bytes, at);
    return reader.Take(size);
}

TEST(SettingsBlocks, Block38ValuesStandInTheirPlaces)
{
    // The widths of block 38's values at version 102, in order; the size check next stops the test
    // if the run has grown or shrunk.
    const std::string widths = std::string("LLLFFWWWW") + "LLLLLL" + "WW" + "LWW" + std::string(10, 'L') + "D" +
                               std::string(11, 'L') + "W" + std::string(19, 'L') + "D" + std::string(8, 'L') + "G" +
                               std::string(7, 'L') + "W" + std::string(18, 'L');
    ASSERT_EQ(widths.size(), 98u);
    const std::vector<std::size_t> at = Positions(widths);
    CVedrinDoc doc;
    Remplit(doc);
    const DocReglagesFichier& r = doc.Reglages();
    const std::vector<std::uint8_t> bytes = Ecrit(doc, 102, {38});
    // The block must be exactly as long as the run, so each offset below is where the writer put
    // that value.
    ASSERT_EQ(bytes.size(), at.back());
    auto value = [&](int n, int size) { return Valeur(bytes, at[static_cast<std::size_t>(n - 1)], size); };
    // Value 10 is the VAT definition year Remplit set, 2018.
    EXPECT_EQ(value(10, 4), 2018u);
    EXPECT_EQ(value(11, 4), doc.Couleurs().slots[5]);
    // Level counts are written one below the count held: 5 task levels are written as 4.
    EXPECT_EQ(value(16, 2), static_cast<std::uint64_t>(r.nmc.niveauxTaches - 1));
    EXPECT_EQ(value(19, 2), static_cast<std::uint64_t>(r.budget.nombre - 1));
    EXPECT_EQ(value(21, 4), 0u);
    // Value 27 is defGen place 4 inverted: Remplit set that place to 0 (4 % 2), so 1 is written.
    EXPECT_EQ(value(27, 4), r.defGen.v[4] == 0 ? 1u : 0u);
    double taux = 0;
    // The rate is an 8-byte double; its bits are copied into a double to compare it with the rate
    // held.
    const std::uint64_t bits = value(31, 8);
    std::memcpy(&taux, &bits, sizeof taux);
    EXPECT_EQ(taux, r.interets.taux);
    EXPECT_EQ(value(32, 4), 365u);
    EXPECT_EQ(value(35, 4), static_cast<std::uint64_t>(doc.Pellon().frontiere));
    // Values 36 and 37 are the fiduciary state 2 and identifier 123456 Remplit put into the chart
    // state.
    EXPECT_EQ(value(36, 4), 2u);
    EXPECT_EQ(value(37, 4), 123456u);
    EXPECT_EQ(value(57, 4), 5u);
    EXPECT_EQ(value(61, 4), 7u);
    // Value 72 is the 16-byte file identifier, whose first four bytes are its first word.
    EXPECT_EQ(value(72, 4), r.fichier.guid[0]);
    EXPECT_EQ(value(73, 4), 0u);
    EXPECT_EQ(value(80, 2), 1u);
    EXPECT_EQ(value(98, 4), doc.Couleurs().slots[10]);
}

TEST(SettingsBlocks, Block45TailStartsWithVersion77)
{
    // Block 45's run at version 76, which ends before the tail that version 77 adds.
    const std::string widths = std::string(19, 'L') + "W" + std::string(22, 'L') + "WBBBBBBBB" + "LL";
    const std::vector<std::size_t> at = Positions(widths);
    CVedrinDoc doc;
    Remplit(doc);
    const std::vector<std::uint8_t> old = Ecrit(doc, 76, {45});
    ASSERT_EQ(old.size(), at.back());
    // Before version 90 the merge id's place holds 0 even though Remplit set 12.
    EXPECT_EQ(Valeur(old, at[0], 4), 0u) << "no merge id before 90";
    EXPECT_EQ(Valeur(old, at[19], 2), static_cast<std::uint64_t>(doc.Reglages().defGen.niveaux - 1));
    // Values 43 and 44 are the quantity format's decimals and decimal character from Remplit: 2
    // and ','.
    EXPECT_EQ(Valeur(old, at[42], 2), 2u);
    EXPECT_EQ(Valeur(old, at[43], 1), static_cast<std::uint64_t>(','));
    const std::vector<std::uint8_t> recent = Ecrit(doc, 102, {45});
    // From version 77 on the tail adds 4 + 4 + 9 × 8 + 4 + 4 = 88 bytes, and the change day stands
    // 8 bytes before the end.
    ASSERT_EQ(recent.size(), old.size() + 4 + 4 + 9 * 8 + 4 + 4);
    EXPECT_EQ(Valeur(recent, at[0], 4), 12u);
    EXPECT_EQ(Valeur(recent, recent.size() - 8, 4), static_cast<std::uint64_t>(doc.Reglages().tva.dateChangement));
}

TEST(SettingsBlocks, Block43ValuesStandInTheirPlaces)
{
    // After the 2 × 16 rate pairs: values 3 to 38, then the digest, the kept table and value 41.
    const std::string widths = std::string("LLBBBBBBBBBBBBBBBL") + "BBBBBL" + "BBBBBW" + "BBLLBL";
    const std::vector<std::size_t> at = Positions(widths);
    // Each of the 2 × 16 rate pairs takes 8 bytes, so value 3 starts at byte 256.
    const std::size_t rates = 2 * 16 * 8;
    // start(3) is 256 + 0, start(4) is 256 + 4, following the widths string.
    auto start = [&](int n) { return rates + at[static_cast<std::size_t>(n - 3)]; };
    CVedrinDoc doc;
    Remplit(doc);
    const DocReglagesFichier& r = doc.Reglages();
    for (std::uint16_t version : {93, 94, 96, 97}) {
        SCOPED_TRACE(version);
        const std::vector<std::uint8_t> bytes = Ecrit(doc, version, {43});
        // Value 5's byte is the marker of a format above 96: 1 for version 97, 0 for 93 to 96.
        EXPECT_EQ(Valeur(bytes, start(5), 1), version > 96 ? 1u : 0u);
        EXPECT_EQ(Valeur(bytes, start(26), 4), static_cast<std::uint64_t>(doc.Etat().dateGel));
        EXPECT_EQ(Valeur(bytes, start(30), 1), 2u);
        EXPECT_EQ(Valeur(bytes, start(32), 2), 9u);
        EXPECT_EQ(Valeur(bytes, start(35), 4), 11u);
        EXPECT_EQ(Valeur(bytes, start(36), 4), 12u);
        EXPECT_EQ(Valeur(bytes, start(38), 4), 13u);
        // The 16-byte digest follows value 38 and is followed by the kept table.
        const std::size_t digest = rates + at.back();
        EXPECT_TRUE(std::equal(r.compteurs.digest.begin(), r.compteurs.digest.end(), bytes.begin() + digest));
        EXPECT_TRUE(std::equal(r.conserves.table.begin(), r.conserves.table.end(), bytes.begin() + digest + 16));
        // From version 94 on, the attachment counter 77 stands 647 bytes after the table's start;
        // before that its place holds 0.
        EXPECT_EQ(Valeur(bytes, digest + 16 + 647, 4), version >= 94 ? 77u : 0u);
        EXPECT_EQ(Valeur(bytes, bytes.size() - 4, 4), 0u);
        EXPECT_EQ(Valeur(bytes, bytes.size() - 8, 4), static_cast<std::uint64_t>(doc.Options().dateSaisie));
    }
}

// Books of two accounts and one entry, handed to the document.
Vizadu* Livres(CVedrinDoc& doc)
{
    // The core is handed to the document before the null check, so the document holds null when
    // the core cannot be made; callers assert on the result.
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    doc.SetVizadu(core);
    if (!core) return nullptr;
    writertest::AddAccount(core, "1000", "Caisse", kCatActif);
    writertest::AddAccount(core, "3000", "Ventes", kCatProduit);
    writertest::Post(core, writertest::MakeEntry(43200, "Vente", 12345));
    return core;
}

TEST(SettingsBlocks, Block43CarriesTheDigestOfTheBooksWritten)
{
    CVedrinDoc doc;
    Vizadu* core = Livres(doc);
    ASSERT_NE(core, nullptr);
    // A second entry, so the books differ from those of the other tests using Livres.
    writertest::Post(core, writertest::MakeEntry(43201, "Vente", 500));

    const auto digest = ComputeVizaduDigest(core);
    const std::vector<std::uint8_t> avant = Ecrit(doc, 102, {43});
    // The digest bytes must appear somewhere in the written block, and reading the block must give
    // them back.
    EXPECT_NE(std::search(avant.begin(), avant.end(), digest.begin(), digest.end()), avant.end());
    CVedrinDoc lu;
    Lit(avant, lu, 102, false, {43});
    EXPECT_EQ(lu.Reglages().compteurs.digest, digest);

    Ecriture* first = nullptr;
    ASSERT_EQ(vedrin_liste_element(core, &core->ecritures, 0, reinterpret_cast<void**>(&first)), 0);
    // Changing one entry's amount in place must change the written digest, which shows the writer
    // takes the digest from the books at each write.
    first->amount += 1;
    const std::vector<std::uint8_t> apres = Ecrit(doc, 102, {43});
    EXPECT_NE(apres, avant);
    CVedrinDoc relu;
    Lit(apres, relu, 102, false, {43});
    EXPECT_NE(relu.Reglages().compteurs.digest, digest);
    EXPECT_EQ(relu.Reglages().compteurs.digest, ComputeVizaduDigest(core));
}

TEST(SettingsBlocks, AccountAndEntryCountsComeFromTheBooks)
{
    CVedrinDoc doc;
    Vizadu* core = Livres(doc);
    ASSERT_NE(core, nullptr);
    writertest::AddAccount(core, "4000", "Achats", kCatCharge);
    CVedrinDoc lu;
    Lit(Ecrit(doc, 102), lu, 102);
    // Livres adds two accounts and one entry and this test one more account, so 3 and 1 read back:
    // the counts come from the books.
    EXPECT_EQ(lu.Reglages().compteurs.nombreComptes, 3);
    EXPECT_EQ(lu.Reglages().compteurs.nombreEcritures, 1);
}

TEST(SettingsBlocks, FileEndingInsideABlockRaisesEndOfFile)
{
    CVedrinDoc source;
    std::vector<std::uint8_t> bytes = Ecrit(source, 102, {43});
    // Cutting the bytes in half ends the file inside block 43.
    bytes.resize(bytes.size() / 2);
    CVedrinDoc lu;
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    fileformat::ReadState state;
    state.version = 102;
    try {
        ReadSettingsBlock(ar, 43, lu, state);
        FAIL() << "no exception";
    } catch (const plat::ArchiveException& e) {
        // The end of the file must surface as the archive's end-of-file cause, not as another
        // error or as silently read defaults.
        EXPECT_EQ(e.Cause(), plat::ArchiveException::kEndOfFile);
    }
}

// One reader rule: the writing document's values, the reading document as earlier blocks left it,
// and what the reading document holds afterwards.
struct ReadRuleCase {
    const char* name;
    std::uint16_t version;
    std::function<void(CVedrinDoc&)> ecrit;
    std::function<void(CVedrinDoc&)> avant;
    std::function<void(CVedrinDoc&)> verifie;
};

// Leaves the reading document new, for rules that need nothing from earlier blocks.
void PasDeLecteur(CVedrinDoc&) {}

// Among the rules: a definition year of 0 reads 2000, 2500 reads 2001 while 2200 stays; a VAT
// definition count of 0 or 0x10000 reads 1; a declaration period of 0, 1 or 2 stays and any other
// reads 1; kind 13 reads 0 before version 101 or when the reading document has new statements off;
// conversionDepart always reads 0, whatever either document held.
const ReadRuleCase kReadRules[] = {
    {"definition_year_0_reads_2000", 102, [](CVedrinDoc& d) { d.Reglages().tva.anneeDefinition = 0; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.anneeDefinition, 2000); }},
    {"definition_year_2500_reads_2001", 102, [](CVedrinDoc& d) { d.Reglages().tva.anneeDefinition = 2500; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.anneeDefinition, 2001); }},
    {"definition_year_2200_kept", 102, [](CVedrinDoc& d) { d.Reglages().tva.anneeDefinition = 2200; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.anneeDefinition, 2200); }},
    {"level_counts_9_read_6", 102,
     [](CVedrinDoc& d) { d.Reglages().nmc.niveauxTaches = d.Reglages().nmc.niveauxBilan = d.Reglages().defGen.niveaux = 9; },
     PasDeLecteur,
     [](CVedrinDoc& d) {
         // All three level counts written as 9 come back as 6.
         EXPECT_EQ(d.Reglages().nmc.niveauxTaches, 6);
         EXPECT_EQ(d.Reglages().nmc.niveauxBilan, 6);
         EXPECT_EQ(d.Reglages().defGen.niveaux, 6);
     }},
    {"interest_zero_rate_and_days_read_defaults", 102,
     [](CVedrinDoc& d) {
         d.Reglages().interets.taux = 0.0;
         d.Reglages().interets.jours = 0;
     },
     PasDeLecteur,
     [](CVedrinDoc& d) {
         // Both zeros are replaced, the rate by 1.0 and the days by 360.
         EXPECT_EQ(d.Reglages().interets.taux, 1.0);
         EXPECT_EQ(d.Reglages().interets.jours, 360);
     }},
    {"cost_centre_choice_8_reads_0", 102, [](CVedrinDoc& d) { d.Reglages().analytique.choix = 8; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().analytique.choix, 0); }},
    {"cost_centre_choice_negative_reads_0", 102, [](CVedrinDoc& d) { d.Reglages().analytique.choix = -1; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().analytique.choix, 0); }},
    {"cost_centre_choice_6_written_0_before_91", 90, [](CVedrinDoc& d) { d.Reglages().analytique.choix = 6; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().analytique.choix, 0); }},
    {"cost_centre_choice_5_kept_before_91", 90, [](CVedrinDoc& d) { d.Reglages().analytique.choix = 5; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().analytique.choix, 5); }},
    {"budget_type_3_kept_before_91", 90, [](CVedrinDoc& d) { d.Reglages().budget.type = 3; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().budget.type, 3); }},
    {"zero_colours_read_the_default_colours", 102,
     [](CVedrinDoc& d) {
         // Slots 5, 8, 9 and 10 are written as 0, slot 6 as a nonzero colour.
         for (int slot : {5, 8, 9, 10}) d.Couleurs().slots[static_cast<std::size_t>(slot)] = 0;
         d.Couleurs().slots[6] = 0x111111;
     },
     PasDeLecteur,
     [](CVedrinDoc& d) {
         // Slot 5 gets the default of slot 6 and slot 6, though written nonzero, the default of
         // slot 5; slots 8 to 10 get their own defaults.
         EXPECT_EQ(d.Couleurs().slots[5], CVedrinDoc::GetCouleurDefaut(6));
         EXPECT_EQ(d.Couleurs().slots[6], CVedrinDoc::GetCouleurDefaut(5));
         for (int slot : {8, 9, 10})
             EXPECT_EQ(d.Couleurs().slots[static_cast<std::size_t>(slot)], CVedrinDoc::GetCouleurDefaut(slot));
     }},
    {"exchange_posting_setting_cleared_after_reading", 102, [](CVedrinDoc& d) { d.Reglages().defGen.v[10] = 5; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().defGen.v[10], 0); }},
    {"net_tax_rate_below_a_cent_reads_0_normal_rate_kept", 102,
     [](CVedrinDoc& d) {
         // Net tax rates of 0.005 and -1 read 0, while a normal rate of 0.005 keeps its value.
         d.TauxTVA().ancienForfait[9] = 0.005f;
         d.TauxTVA().nouveauForfait[24] = -1.0f;
         d.TauxTVA().ancienNormal[9] = 0.005f;
     },
     PasDeLecteur,
     [](CVedrinDoc& d) {
         EXPECT_EQ(d.TauxTVA().ancienForfait[9], 0.0f);
         EXPECT_EQ(d.TauxTVA().nouveauForfait[24], 0.0f);
         EXPECT_EQ(d.TauxTVA().ancienNormal[9], 0.005f);
     }},
    {"vat_period_before_the_year_starts_at_0", 102,
     [](CVedrinDoc& d) {
         // A start one day before dateMin is set to 0 while an end equal to dateMax stays, which
         // is why the reading document gets the year from Annee.
         d.Reglages().tva.periodeDebut = kDebutAnnee - 1;
         d.Reglages().tva.periodeFin = kFinAnnee;
     },
     Annee,
     [](CVedrinDoc& d) {
         EXPECT_EQ(d.Reglages().tva.periodeDebut, 0);
         EXPECT_EQ(d.Reglages().tva.periodeFin, kFinAnnee);
     }},
    {"vat_period_after_the_year_ends_at_0", 102, [](CVedrinDoc& d) { d.Reglages().tva.periodeFin = kFinAnnee + 1; },
     Annee, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.periodeFin, 0); }},
    {"zero_vat_setting_keeps_the_document_value", 102, [](CVedrinDoc& d) { d.Reglages().tva.v[7] = 0; },
     [](CVedrinDoc& d) { d.Reglages().tva.v[7] = 9; }, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.v[7], 9); }},
    {"no_vat_definition_reads_one", 102, [](CVedrinDoc& d) { d.Reglages().tva.nombreDefinitions = 0; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.nombreDefinitions, 1); }},
    {"vat_definition_count_ffff_counts_as_0", 102,
     [](CVedrinDoc& d) { d.Reglages().tva.nombreDefinitions = 0x10000; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.nombreDefinitions, 1); }},
    {"kind_223_replaces_the_header_kind", 102, [](CVedrinDoc& d) { d.SetPresentationKind(23); },
     [](CVedrinDoc& d) { d.SetPresentationKind(0); }, [](CVedrinDoc& d) { EXPECT_EQ(d.GetPresentationKind(), 23); }},
    {"kind_0_keeps_the_header_kind", 102, [](CVedrinDoc& d) { d.SetPresentationKind(-200); },
     [](CVedrinDoc& d) { d.SetPresentationKind(4); }, [](CVedrinDoc& d) { EXPECT_EQ(d.GetPresentationKind(), 4); }},
    {"vat_statement_kind_before_101_reads_journal", 100, [](CVedrinDoc& d) { d.SetPresentationKind(13); },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.GetPresentationKind(), 0); }},
    {"vat_statement_kind_from_101_kept", 101, [](CVedrinDoc& d) { d.SetPresentationKind(13); }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.GetPresentationKind(), 13); }},
    {"vat_statement_kind_new_statements_off_reads_journal", 102, [](CVedrinDoc& d) { d.SetPresentationKind(13); },
     [](CVedrinDoc& d) { d.Reglages().tva.decomptesNouveaux = 0; },
     [](CVedrinDoc& d) { EXPECT_EQ(d.GetPresentationKind(), 0); }},
    {"frozen_day_of_block_7_switches_the_frozen_period_on", 102, [](CVedrinDoc& d) { d.Etat().dateGel = 200; },
     [](CVedrinDoc& d) { d.Etat().dateGel = 100; },
     [](CVedrinDoc& d) {
         // With block 7 having left day 100 and the file holding 200, the reader keeps 100 and
         // switches the frozen period on.
         EXPECT_EQ(d.Etat().periodeGelee, 1);
         EXPECT_EQ(d.Etat().dateGel, 100);
     }},
    {"frozen_period_off_keeps_its_day", 102, [](CVedrinDoc& d) { d.Etat().dateGel = 200; },
     [](CVedrinDoc& d) { d.Etat().periodeGelee = 1; },
     [](CVedrinDoc& d) {
         // With the reading document's day untouched, the written 200 is taken and the period
         // switched on earlier goes off.
         EXPECT_EQ(d.Etat().periodeGelee, 0);
         EXPECT_EQ(d.Etat().dateGel, 200);
     }},
    {"working_date_kept_when_the_option_is_on", 102,
     [](CVedrinDoc& d) {
         // The working date is taken only with garderDateTravail on; with it off the reading
         // document's 1 stays.
         d.Reglages().defGen.garderDateTravail = 1;
         d.Options().dateSaisie = 43000;
     },
     [](CVedrinDoc& d) { d.Options().dateSaisie = 1; }, [](CVedrinDoc& d) { EXPECT_EQ(d.Options().dateSaisie, 43000); }},
    {"working_date_ignored_when_the_option_is_off", 102, [](CVedrinDoc& d) { d.Options().dateSaisie = 43000; },
     [](CVedrinDoc& d) { d.Options().dateSaisie = 1; }, [](CVedrinDoc& d) { EXPECT_EQ(d.Options().dateSaisie, 1); }},
    {"working_date_0_ignored", 102,
     [](CVedrinDoc& d) {
         // A zero working date is ignored even with the option on.
         d.Reglages().defGen.garderDateTravail = 1;
         d.Options().dateSaisie = 0;
     },
     [](CVedrinDoc& d) { d.Options().dateSaisie = 1; }, [](CVedrinDoc& d) { EXPECT_EQ(d.Options().dateSaisie, 1); }},
    {"empty_quantity_format_reset", 102, [](CVedrinDoc& d) { d.Formats().quantite = MontantFormat{}; },
     PasDeLecteur,
     [](CVedrinDoc& d) {
         // An empty quantity format is replaced by 3 decimals and '.'.
         EXPECT_EQ(d.Formats().quantite.decimals, 3);
         EXPECT_EQ(d.Formats().quantite.decimalChar, '.');
     }},
    {"switched_setting_taken_when_its_switch_is_on", 102,
     [](CVedrinDoc& d) {
         // The switched value is taken only when its switch is on; with the switch off the reading
         // document's 3 stays.
         d.Reglages().defGen.interrupteur = 1;
         d.Reglages().defGen.valeurInterrupteur = 5;
     },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().defGen.valeurInterrupteur, 5); }},
    {"switched_setting_dropped_when_its_switch_is_off", 102,
     [](CVedrinDoc& d) { d.Reglages().defGen.valeurInterrupteur = 5; },
     [](CVedrinDoc& d) { d.Reglages().defGen.valeurInterrupteur = 3; },
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().defGen.valeurInterrupteur, 3); }},
    {"declaration_period_0_read_back", 102, [](CVedrinDoc& d) { d.Reglages().tva.periodeDeclaration = 0; },
     [](CVedrinDoc& d) { d.Reglages().tva.periodeDeclaration = 2; },
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.periodeDeclaration, 0); }},
    {"declaration_period_1_read_back", 102, [](CVedrinDoc& d) { d.Reglages().tva.periodeDeclaration = 1; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.periodeDeclaration, 1); }},
    {"declaration_period_other_than_0_1_2_reads_1", 102, [](CVedrinDoc& d) { d.Reglages().tva.periodeDeclaration = 5; },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.periodeDeclaration, 1); }},
    {"vat_conversion_setting_starts_at_0", 102, [](CVedrinDoc& d) { d.Reglages().tva.conversionDepart = 4; },
     [](CVedrinDoc& d) { d.Reglages().tva.conversionDepart = 4; },
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().tva.conversionDepart, 0); }},
    {"extract_mode_nature_read_back", 102,
     [](CVedrinDoc& d) {
         // Extract mode 2 on an account presentation reads back as the nature extract.
         d.SetPresentationKind(kind::kCompte);
         d.SetExtraitMode(2);
     },
     PasDeLecteur, [](CVedrinDoc& d) { EXPECT_TRUE(d.IsExtraitNature()); }},
    {"column_table_without_right_edge_keeps_the_document_table", 102,
     [](CVedrinDoc& d) { d.Reglages().pres.colonnes[1] = {0, 100, 200, 300, 400, 500, 999}; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().pres.colonnes[1], ReglagesPresentations{}.colonnes[1]); }},
    {"column_table_all_zero_keeps_the_document_table", 102,
     [](CVedrinDoc& d) { d.Reglages().pres.colonnes[0] = {}; }, PasDeLecteur,
     [](CVedrinDoc& d) { EXPECT_EQ(d.Reglages().pres.colonnes[0], ReglagesPresentations{}.colonnes[0]); }},
};

class SettingsBlocksReadRule : public testing::TestWithParam<ReadRuleCase> {};

TEST_P(SettingsBlocksReadRule, ReaderRepairsTheValue)
{
    const ReadRuleCase& c = GetParam();
    CVedrinDoc source;
    // The writing document gets the year as well, so its VAT period values are written against the
    // same year as in Remplit.
    Annee(source);
    c.ecrit(source);
    CVedrinDoc lu;
    c.avant(lu);
    // All blocks are written and read, so a rule that depends on a value from another block runs
    // in file order.
    Lit(Ecrit(source, c.version), lu, c.version);
    c.verifie(lu);
}

INSTANTIATE_TEST_SUITE_P(Rules, SettingsBlocksReadRule, testing::ValuesIn(kReadRules),
                         [](const testing::TestParamInfo<ReadRuleCase>& info) { return info.param.name; });

// Markers: block 40's last byte announces block 41's first two values; block 42 starts with the
// marker of the VAT statement switch and has the marker of the budget carry-over before its last six.
struct MarkerCase {
    const char* name;
    bool municipal;
    std::uint8_t marqueur40, marqueur42, marqueurReport;
    bool tete41, decompte, report;  // taken by the reader
};

class SettingsBlocksMarker : public testing::TestWithParam<MarkerCase> {};

TEST_P(SettingsBlocksMarker, MarkersDecideWhatIsTaken)
{
    const MarkerCase& c = GetParam();
    CVedrinDoc source;
    source.Reglages().defGen.v[12] = 7;
    source.Reglages().defGen.v[13] = 8;
    source.Reglages().tva.decompteActif = 1;
    source.Reglages().nmc.reportBudget = {1, 2, 300, 400, 5, 6};
    std::vector<std::uint8_t> b40 = Ecrit(source, 102, {40});
    const std::vector<std::uint8_t> b41 = Ecrit(source, 102, {41});
    std::vector<std::uint8_t> b42 = Ecrit(source, 102, {42});
    // The blocks are written normally and then the three marker bytes overwritten: block 40's
    // last, block 42's first, and the ninth byte from block 42's end.
    b40.back() = c.marqueur40;
    b42.front() = c.marqueur42;
    b42[b42.size() - 9] = c.marqueurReport;
    std::vector<std::uint8_t> bytes = b40;
    bytes.insert(bytes.end(), b41.begin(), b41.end());
    bytes.insert(bytes.end(), b42.begin(), b42.end());

    CVedrinDoc lu;
    Lit(bytes, lu, 102, c.municipal, {40, 41, 42});
    const DocReglagesFichier neuf;
    // A value not taken keeps a new document's default.
    EXPECT_EQ(lu.Reglages().defGen.v[12], c.tete41 ? 7 : neuf.defGen.v[12]);
    EXPECT_EQ(lu.Reglages().defGen.v[13], c.tete41 ? 8 : neuf.defGen.v[13]);
    EXPECT_EQ(lu.Reglages().tva.decompteActif, c.decompte ? 1 : neuf.tva.decompteActif);
    EXPECT_EQ(lu.Reglages().nmc.reportBudget, c.report ? source.Reglages().nmc.reportBudget : neuf.nmc.reportBudget);
}

// Markers 1 and 2 both let the carry-over in, but the VAT switch is taken only with marker 1; the
// carry-over also needs the municipal mode.
INSTANTIATE_TEST_SUITE_P(
    Markers, SettingsBlocksMarker,
    testing::Values(MarkerCase{"all_set_municipal", true, 1, 1, 1, true, true, true},
                    MarkerCase{"carry_over_dropped_outside_municipal_mode", false, 1, 1, 1, true, true, false},
                    MarkerCase{"carry_over_marker_0_dropped", true, 1, 1, 0, true, true, false},
                    MarkerCase{"carry_over_marker_2_taken", true, 1, 1, 2, true, true, true},
                    MarkerCase{"block41_head_marker_0_dropped", true, 0, 1, 1, false, true, true},
                    MarkerCase{"vat_switch_marker_0_dropped", true, 1, 0, 1, true, false, true},
                    MarkerCase{"vat_switch_marker_2_dropped", true, 1, 2, 1, true, false, true}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST(SettingsBlocks, FileIdentifierValueFollowsItsTextWhenTheDocumentHasNone)
{
    GuidValue made;
    std::string text;
    // Makes a fresh identifier both as text and as value; its value must not be null for the cases
    // to tell it apart from none.
    NewGuidValue(text, made);
    ASSERT_FALSE(made.IsNull());
    struct Case {
        const char* name;
        std::string text;
        std::array<std::uint32_t, 4> held;
        std::array<std::uint32_t, 4> expected;
    };
    const std::array<std::uint32_t, 4> own{1, 2, 3, 4};
    // A document without a value of its own gets the one parsed from its text, with or without
    // braces; damaged or empty text leaves all four words 0.
    const Case cases[] = {
        {"new_file_takes_the_text", text, {}, made.words},
        {"own_value_kept", text, own, own},
        {"text_without_braces", text.substr(1, 36), {}, made.words},
        {"damaged_text_leaves_none", "{not-a-guid}", {}, {}},
        {"no_text_leaves_none", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVedrinDoc doc;
        doc.Blocs().textes.guid = c.text;
        doc.Reglages().fichier.guid = c.held;
        CVedrinDoc lu;
        // The reading document is fresh and has no text, so the value read can only come from what
        // the writer put in block 38.
        Lit(Ecrit(doc, 102, {38}), lu, 102, false, {38});
        EXPECT_EQ(lu.Reglages().fichier.guid, c.expected);
    }
}

TEST(SettingsBlocks, MunicipalSwitchTravelsInvertedOnlyInTheMunicipalMode)
{
    for (bool municipal : {false, true}) {
        // The global municipal mode is set only for the write and switched off right after, so
        // only state.municipal decides how the bytes are read.
        vizadu::SetNMC(municipal);
        CVedrinDoc source;
        source.Reglages().fichier.interrupteurNMC = 1;
        // Written in either mode, the switch reads back as 1 when the reader's mode matches the
        // writer's.
        const std::vector<std::uint8_t> normal = Ecrit(source, 102, {38});
        vizadu::SetNMC(false);
        CVedrinDoc lu;
        Lit(normal, lu, 102, municipal, {38});
        EXPECT_EQ(lu.Reglages().fichier.interrupteurNMC, 1) << municipal;
        // Read in the other mode, the switch comes back inverted.
        CVedrinDoc autre;
        Lit(normal, autre, 102, !municipal, {38});
        EXPECT_EQ(autre.Reglages().fichier.interrupteurNMC, 0) << municipal;
    }
}

}  // namespace
