/*
 * Tests of the body blocks: each helper writes one block of a document into an in-memory archive
 * at a chosen format version, and reads bytes back into a fresh document through one shared
 * ReadState, expecting every byte to be taken. Round trips at several versions compare the members
 * read with those written and then write the read document again, block by block, byte for byte.
 * Table-driven cases check block sizes at version thresholds, anonymised output, bodies kept as
 * raw text and written back unchanged, repairs made by the reader, and block 1 fix-ups. The
 * fixture installs the program resources once and turns municipal and QM modes off before each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/archive.h"
#include "platform/rc/module.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/body_blocks.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"
#include "vizadu/fileformat/writer/file_statistics.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/language_blocks.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fileformat::ReadBodyBlock;
using fileformat::ReadState;
using fileformat::WriteBodyBlock;

// The blocks go in this order because CheckRoundTrip writes and reads them in it. The settings
// blocks 37 to 45 are left out of the list.
std::vector<int> OwnBlocks()
{
    std::vector<int> blocks;
    for (int b = 1; b <= 36; ++b) blocks.push_back(b);
    for (int b = 46; b <= 49; ++b) blocks.push_back(b);
    return blocks;
}

// Runs a writer on a store-mode archive over a memory file and returns what the file holds. The
// bytes are taken only after Close.
Bytes Archived(const std::function<void(plat::Archive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    write(ar);
    ar.Close();
    return file.Bytes();
}

// anonymise defaults to false, so most tests compare plain output. The anonymised cases pass true
// for the same document.
Bytes WriteBlock(CVedrinDoc& doc, int block, std::uint16_t version, bool anonymise = false)
{
    return Archived([&](plat::Archive& ar) { WriteBodyBlock(ar, block, doc, version, anonymise); });
}

// Major 8 and minor 18 are fixed for every test; Block1FixUps overrides major afterwards. A
// version of 0 is used where the blocks themselves must fill it in: CheckRoundTrip starts from
// StateOf(0) and expects state.version to equal the written version once all the blocks are read.
ReadState StateOf(std::uint16_t version)
{
    ReadState s;
    s.major = 8;
    s.minor = 18;
    s.version = version;
    return s;
}

// Reads the blocks from the bytes and expects every byte to be taken.
void ReadBlocks(CVedrinDoc& doc, const Bytes& bytes, ReadState& state, const std::vector<int>& blocks)
{
    // Every block reads from the same archive and with the same state, in list order. The position
    // check catches a reader that takes fewer bytes than its writer wrote. A reader that takes
    // more hits the end of the bytes and throws instead, as
    // UnreadableOrShortBodiesRaiseTheArchiveException shows.
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    for (int block : blocks) ReadBodyBlock(ar, block, doc, state);
    EXPECT_EQ(ar.GetPosition(), bytes.size()) << "bytes left after the blocks";
}

// Builds a payload through a dual archive in text mode and returns its text rather than any
// archive bytes. Callers then store that text as one string, as the new-statements place of block
// 33 and kStatementText do.
std::string Text(const std::function<void(CDualArchive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    CDualArchive d;
    d.Init(ar, CDualArchive::kText);
    write(d);
    return d.GetText();
}

// A byte-for-byte subsequence search of the raw output. It tells whether a text was written
// anywhere in a block, whatever length prefix comes before it.
bool Contains(const Bytes& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class BodyBlocksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        // Some tests switch municipal mode on and do not switch it back
        // (BlocksAppearFromTheirVersions leaves it at its last case's value). Resetting here keeps
        // every test starting from the non-municipal layout.
        vizadu::SetNMC(false);
        vizadu::SetQMMode(false);
    }
};

// Values spread over the blocks that every written version carries, and from their versions on the
// merged files, the net-tax-rate rates and the plan languages.
void Populate(CVedrinDoc& doc, std::uint16_t version)
{
    // Each version gate here matches the version from which the member is written: 86 periods, 87
    // the end day of filter slot 8, 90 merged files, 91 cost centres, 93 the VAT mode and
    // net-tax-rate rates, 95 plan languages. A member set below its version would not come back,
    // and ExpectSameMembers would then report a difference.
    auto& b = doc.Blocs();
    doc.Options().titre = "Muster AG";
    doc.Options().dateMin = 45292;
    doc.Options().dateMax = 45657;
    doc.Options().optionsImpression = 0x8087F;
    doc.MotsDePasse().textes[1] = "geheim";
    doc.MotsDePasse().droits[1] = 0x123;
    b.recherche.options.searchText = "loyer";
    b.recherche.options.switches[vizui::CRapidSearchOptions::kWholeWords] = 1;
    b.recherche.options.switches[vizui::CRapidSearchOptions::kAmounts] = 0;
    b.recherche.recentes = {"loyer", "1'250.00", "Banque"};
    doc.MonnaieBase() = "EUR";
    doc.EntryRoad().SetNumeroMulti(41);
    doc.EntryRoad().SetNumeroTransaction(1234);
    b.programme.marges = {1.5f, 2.0f, 0.5f, 1.0f, 1.25f};
    doc.Options().policesImpression[2].face = "Tahoma";
    doc.Options().policesImpression[2].height = -120;
    doc.Options().policesImpression[3].italic = 1;
    doc.PoliceAffichage().face = "Verdana";
    b.fichier.misesEnPage[4].carriedForward = 1;
    b.fichier.misesEnPage[33].columnTexts[2] = "Solde";
    b.fichier.proprietesTextes[0] = "Auteur";
    doc.Fichier().modifEcritures = 1700000000;
    doc.Ged().nomMenu = "Ouvrir";
    doc.EntryRoad().SetPieceAutoValeur(12, 7);
    b.fichier.change[3] = 9;
    auto* eur = new CMonnaie;
    eur->SetName("EUR");
    eur->unite = 1;
    eur->cours = 1'050'000;
    eur->libelles[0] = "Euro";
    eur->InsertInListWithId(1, doc.Listes().monnaies);
    b.vues.imprimerPremier = "1000";
    b.vues.colonnes[14] = 1000;
    b.reglages.textes2 = {"un", "deux"};
    b.reglages.graphes[19] = 5;
    b.colonnes.tables[40][0] = 0;
    b.colonnes.tables[40][3] = 1000;
    b.textes.textes9[14] = "posting";
    b.textes.importPerso[4] = "import";
    b.textes.description[9] = "description";
    b.textes.reference = "{ABC}";
    b.textes.textes33 = {"a", "b"};
    b.societe.name = "Muster AG";
    b.societe.uid = "CHE-123.456.789";
    b.historique.programme = {"VDQ", "13.2.004", "FRA"};
    b.analytique.reglages = {1, 2, 3, 4, 5, 6};
    b.analytique.periodesBudget = {1, 3};
    // comptes[1] is the second of the two account maps of each period, which ExpectSameMembers
    // compares map by map.
    vizui::CBudget& budget = doc.ChartState().budgets.periodes[2].comptes[1]["4000"];
    budget.amounts[0] = 150000;
    budget.amounts[1] = -2500;
    if (version >= 86) doc.Fichier().nbPeriodes = 3;
    doc.GetFiltreSlot(2).m_DateDebut = 45300;
    if (version >= 87) doc.GetFiltreSlot(8).m_DateFin = 45400;
    doc.SetAnalytique(true);
    if (version >= 90) {
        auto* member = new CFichierFusion;
        member->SetName("membre.vdq");
        member->guid = {1, 2, 3, 4};
        member->InsertInListWithId(3, doc.Listes().fusions);
    }
    if (version >= 91) {
        auto* centre = new CCentreCharge;
        centre->SetName("ATELIER");
        // The insertion must succeed before the centre's budgets are keyed by its code. Otherwise
        // the budgets set below would not match any centre in the list.
        ASSERT_EQ(centre->InsertInListWithId(2, doc.Listes().centres), CIDObject::kInserted);
        // Both halves of the amount carry bits.
        doc.ChartState().budgets.centresParCompte["4000"]["ATELIER"].amounts[0] = -123'456'789'012;
        vizui::CBudget& centreBudget = doc.ChartState().budgets.periodes[1].centres["ATELIER"]["4000"];
        // 4'000'000'000 is above the largest int32 (2'147'483'647) but fits in 32 bits without
        // sign, so it checks that the low half is widened without sign. -1 sets every bit of both
        // halves.
        centreBudget.amounts[0] = 4'000'000'000;
        centreBudget.amounts[1] = -1;
    }
    if (version >= 93) {
        b.modeTVA = 2;
        doc.TauxTVA().ancienForfait[1] = 6.1f;
        doc.TauxTVA().nouveauForfait[8] = 6.2f;
    }
    if (version >= 95) {
        b.langues.nombre = 2;
        b.langues.entrees[1] = {"Deutsch", 1, 1};
    }
}

// Every budget of a map as account and its two stored amounts.
std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> BudgetAmounts(const BudgetsComptes& map)
{
    // Flattens a map into (account, first amount, second amount) in the map's own iteration order.
    // Two maps therefore compare equal only with the same accounts, in the same order, with the
    // same two amounts.
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> out;
    for (const auto& [account, budget] : map) out.emplace_back(account, budget.amounts[0], budget.amounts[1]);
    return out;
}

void ExpectSameMembers(CVedrinDoc& a, CVedrinDoc& b)
{
    // The rights are compared through GetDroitsMotDePasse rather than as the raw array, which the
    // reader may rewrite for an empty password (see kRepairs). Members that the round trip does
    // not carry exactly have no check here. The byte comparison in CheckRoundTrip covers what this
    // list leaves out.
    const auto& x = a.Blocs();
    const auto& y = b.Blocs();
    EXPECT_EQ(a.Options().titre, b.Options().titre);
    EXPECT_EQ(a.Options().dateMin, b.Options().dateMin);
    EXPECT_EQ(a.Options().dateMax, b.Options().dateMax);
    EXPECT_EQ(a.Options().options, b.Options().options);
    EXPECT_EQ(a.Options().optionsImpression, b.Options().optionsImpression);
    EXPECT_EQ(a.MotsDePasse().textes, b.MotsDePasse().textes);
    for (int i = 0; i < MotsDePasseFichier::kCount; ++i)
        EXPECT_EQ(GetDroitsMotDePasse(a.MotsDePasse(), i), GetDroitsMotDePasse(b.MotsDePasse(), i)) << i;
    EXPECT_EQ(a.MonnaieBase(), b.MonnaieBase());
    EXPECT_EQ(a.Etat().optionsSaisie, b.Etat().optionsSaisie);
    EXPECT_EQ(a.Etat().prefixesClasses, b.Etat().prefixesClasses);
    EXPECT_EQ(a.IsAnalytique(), b.IsAnalytique());
    EXPECT_TRUE(a.GetFiltreSlot(2) == b.GetFiltreSlot(2));
    EXPECT_TRUE(a.GetFiltreSlot(8) == b.GetFiltreSlot(8));
    EXPECT_EQ(a.Listes().fusions.GetCount(), b.Listes().fusions.GetCount());
    // Keeps only the first amount of each centre budget per account. The budgets per period and
    // per centre are compared with both amounts below.
    const auto centreBudgets = [](CVedrinDoc& d) {
        std::vector<std::tuple<std::string, std::string, std::int64_t>> out;
        for (const auto& [account, centres] : d.ChartState().budgets.centresParCompte)
            for (const auto& [code, budget] : centres) out.emplace_back(account, code, budget.amounts[0]);
        return out;
    };
    EXPECT_EQ(centreBudgets(a), centreBudgets(b));
    EXPECT_EQ(a.Fichier().nbPeriodes, b.Fichier().nbPeriodes);
    // The size check comes before any lookup, and count() before at(), so that a missing centre
    // fails the assertion instead of throwing out of at().
    for (std::size_t i = 0; i < DocBudgets::kPeriodes; ++i) {
        const auto& written = a.ChartState().budgets.periodes[i].centres;
        const auto& read = b.ChartState().budgets.periodes[i].centres;
        ASSERT_EQ(written.size(), read.size()) << "period " << i;
        for (const auto& [code, map] : written) {
            ASSERT_EQ(read.count(code), 1u) << code;
            EXPECT_EQ(BudgetAmounts(map), BudgetAmounts(read.at(code))) << "period " << i << " centre " << code;
        }
    }
    EXPECT_EQ(a.EntryRoad().GetNumeroMulti(), b.EntryRoad().GetNumeroMulti());
    EXPECT_EQ(a.EntryRoad().GetNumeroTransaction(), b.EntryRoad().GetNumeroTransaction());
    EXPECT_EQ(x.programme.marges, y.programme.marges);
    EXPECT_EQ(a.Options().policesImpression, b.Options().policesImpression);
    EXPECT_EQ(a.PoliceAffichage(), b.PoliceAffichage());
    EXPECT_TRUE(x.fichier.misesEnPage == y.fichier.misesEnPage);
    EXPECT_EQ(x.fichier.proprietesTextes, y.fichier.proprietesTextes);
    EXPECT_EQ(a.Fichier().modifEcritures, b.Fichier().modifEcritures);
    EXPECT_EQ(a.Fichier().modifPlan, b.Fichier().modifPlan);
    EXPECT_TRUE(a.Ged() == b.Ged());
    EXPECT_EQ(a.EntryRoad().GetPieceAutoValeur(), b.EntryRoad().GetPieceAutoValeur());
    EXPECT_EQ(a.EntryRoad().GetPieceAutoPas(), b.EntryRoad().GetPieceAutoPas());
    EXPECT_EQ(x.fichier.change, y.fichier.change);
    ASSERT_EQ(a.Listes().monnaies.GetCount(), b.Listes().monnaies.GetCount());
    for (std::size_t i = 0; i < a.Listes().monnaies.GetCount(); ++i) {
        // The currency list holds base objects. A failed cast is caught by the assertion that
        // follows rather than being dereferenced.
        const auto* m = dynamic_cast<const CMonnaie*>(a.Listes().monnaies.GetAt(i));
        const auto* n = dynamic_cast<const CMonnaie*>(b.Listes().monnaies.GetAt(i));
        ASSERT_TRUE(m != nullptr && n != nullptr) << i;
        EXPECT_TRUE(*m == *n) << m->GetName();
    }
    EXPECT_EQ(x.vues.imprimerPremier, y.vues.imprimerPremier);
    EXPECT_EQ(x.vues.colonnes, y.vues.colonnes);
    EXPECT_EQ(x.reglages.textes2, y.reglages.textes2);
    EXPECT_EQ(x.reglages.graphes, y.reglages.graphes);
    EXPECT_EQ(x.colonnes.tables, y.colonnes.tables);
    EXPECT_EQ(x.textes.guid, y.textes.guid);
    EXPECT_EQ(x.textes.usages, y.textes.usages);
    EXPECT_EQ(x.textes.textes9, y.textes.textes9);
    EXPECT_EQ(x.textes.importPerso, y.textes.importPerso);
    EXPECT_EQ(x.textes.description, y.textes.description);
    EXPECT_EQ(x.textes.textes33, y.textes.textes33);
    EXPECT_EQ(x.societe.name, y.societe.name);
    EXPECT_EQ(x.societe.uid, y.societe.uid);
    EXPECT_EQ(x.historique.programmes, y.historique.programmes);
    EXPECT_EQ(x.analytique.reglages, y.analytique.reglages);
    EXPECT_EQ(x.analytique.periodesBudget, y.analytique.periodesBudget);
    // Each period has two account maps, and both are compared with both amounts of every budget.
    for (std::size_t i = 0; i < DocBudgets::kPeriodes; ++i)
        for (int map = 0; map < 2; ++map)
            EXPECT_EQ(BudgetAmounts(a.ChartState().budgets.periodes[i].comptes[map]),
                      BudgetAmounts(b.ChartState().budgets.periodes[i].comptes[map]))
                << "period " << i << " map " << map;
    EXPECT_EQ(x.modeTVA, y.modeTVA);
    EXPECT_EQ(a.TauxTVA().ancienForfait, b.TauxTVA().ancienForfait);
    EXPECT_EQ(a.TauxTVA().nouveauForfait, b.TauxTVA().nouveauForfait);
    EXPECT_EQ(x.langues.nombre, y.langues.nombre);
    EXPECT_EQ(x.langues.entrees, y.langues.entrees);
    EXPECT_EQ(x.corps.textes, y.corps.textes);
    EXPECT_EQ(x.corps.binaires, y.corps.binaires);
    EXPECT_EQ(x.recherche.options.searchText, y.recherche.options.searchText);
    EXPECT_EQ(x.recherche.options.switches, y.recherche.options.switches);
    EXPECT_EQ(x.recherche.recentes, y.recherche.recentes);
}

// Writes every block of a document, reads them into a fresh one, and writes that one again: each block
// comes back byte for byte and the members read equal those written.
void CheckRoundTrip(CVedrinDoc& doc, std::uint16_t version)
{
    // Each block is written alone so that its bytes can be compared with its second writing. The
    // concatenation is what the reader sees, as in a file.
    std::vector<Bytes> first;
    Bytes all;
    for (int block : OwnBlocks()) {
        first.push_back(WriteBlock(doc, block, version));
        all.insert(all.end(), first.back().begin(), first.back().end());
    }
    CVedrinDoc read;
    read.Blocs().historique.programme = doc.Blocs().historique.programme;  // the same program saves again
    // The version comes back from the blocks themselves, as checked just after reading.
    ReadState state = StateOf(0);
    ReadBlocks(read, all, state, OwnBlocks());
    EXPECT_EQ(state.version, version);
    ExpectSameMembers(doc, read);
    const auto blocks = OwnBlocks();
    // Writing the read document again must give the first bytes for every block. This covers
    // members that ExpectSameMembers does not name.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(WriteBlock(read, blocks[i], version), first[i]) << "block " << blocks[i];
}

// The parameter is the format version written and read.
class RoundTripTest : public BodyBlocksTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(RoundTripTest, NewDocumentComesBackBlockByBlock)
{
    CVedrinDoc doc;
    CheckRoundTrip(doc, GetParam());
}

TEST_P(RoundTripTest, PopulatedDocumentComesBackBlockByBlock)
{
    CVedrinDoc doc;
    Populate(doc, GetParam());
    CheckRoundTrip(doc, GetParam());
}

// 86 is the lowest version whose blocks 46 to 48 all exist. 93, 101 and 102 are thresholds used
// further down (net-tax-rate rates, the new statements of block 33, statements left out below
// 102). Test names read "v86" and so on.
INSTANTIATE_TEST_SUITE_P(Versions, RoundTripTest, ::testing::Values(86, 93, 100, 101, 102),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

// The attachment sets are written from the document's map and read back into it: identifiers, the
// counter, GUIDs, reserved fields, comments and names survive; a deleted set's id is not given again;
// a GUID in another form is dropped so that the open gives a new one.
TEST_F(BodyBlocksTest, AttachmentSetsComeBackThroughBlock49)
{
    // Three sets are created and the middle one removed. The expectations below show the ids as 1,
    // 2 and 3 with the next id 4, and that the removed id is not reused.
    CVedrinDoc doc;
    auto& sets = doc.TVAPieces().piecesJointes;
    const std::uint32_t first = sets.NewSet();
    const std::uint32_t gone = sets.NewSet();
    const std::uint32_t old = sets.NewSet();
    sets.Remove(gone);
    CAttachmentSet* a = sets.Find(first);
    a->commentaire = "Bail\r\nsigné";
    a->fichiers = {"Devis.pdf", "Devis.pdf", "../x"};
    a->reserves[9] = "kept";
    a->octets[63] = 7;
    CAttachmentSet* b = sets.Find(old);
    // With flags 0 the set is written without its GUID part, so it reads back with an empty GUID
    // and flags 0.
    b->flags = 0;  // an old set: no GUID written
    b->fichiers = {"Contrat.pdf"};
    const Bytes written = WriteBlock(doc, 49, 102);

    CVedrinDoc read;
    ReadState state = StateOf(102);
    ReadBlocks(read, written, state, {49});
    auto& back = read.TVAPieces().piecesJointes;
    // Count 2 (the removed set is gone) while the next id stays 4. The NewSet at the end confirms
    // the removed id 2 is not handed out again.
    EXPECT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetNextId(), 4u);
    EXPECT_TRUE(read.TVAPieces().piecesModifiables);  // 102 keeps sub-folders
    ASSERT_NE(back.Find(first), nullptr);
    EXPECT_EQ(back.Find(first)->guid, a->guid);
    EXPECT_TRUE(IsAttachmentGuidText(back.Find(first)->guid));
    EXPECT_EQ(back.Find(first)->fichiers, a->fichiers);
    EXPECT_EQ(back.Find(first)->commentaire, a->commentaire);
    EXPECT_EQ(back.Find(first)->reserves[9], "kept");
    EXPECT_EQ(back.Find(first)->octets[63], 7);
    ASSERT_NE(back.Find(old), nullptr);
    EXPECT_EQ(back.Find(old)->guid, "");
    EXPECT_EQ(back.Find(old)->flags, 0u);
    // Writing the read collection again gives the same bytes, so identifiers, counter and all the
    // kept fields survive one more cycle.
    EXPECT_EQ(WriteBlock(read, 49, 102), written);
    EXPECT_EQ(back.NewSet(), 4u);

    // A GUID text with braces or a path in it is not taken.
    for (const char* guid : {"{01234567-89AB-CDEF-0123-456789ABCDEF}", "../../../../etc/passwd-0000-000000000000"}) {
        CVedrinDoc bad;
        auto& badSets = bad.TVAPieces().piecesJointes;
        badSets.Find(badSets.NewSet())->guid = guid;
        CVedrinDoc again;
        ReadState s2 = StateOf(96);
        ReadBlocks(again, WriteBlock(bad, 49, 96), s2, {49});
        // Find(1) relies on the first set of a new document taking id 1, as the numbering above
        // shows.
        EXPECT_EQ(again.TVAPieces().piecesJointes.Find(1)->guid, "") << guid;
        EXPECT_FALSE(again.TVAPieces().piecesModifiables);
    }
}

// One row per block and version: size is the exact byte count the writer gives for a new document,
// and 0 means the block is absent at that version.
struct ThresholdCase {
    const char* name;
    int block;
    std::uint16_t version;
    bool municipal;
    std::size_t size;  // bytes of the block of a new document
};

// Sizes from the block forms: block 5 holds four empty lists (WORD 0 each) and two WORDs; block 6 the
// DWORD entry options, the zero area, the new-settings byte and from 71 the WORD 1, an empty string
// list, two FLOATs, four DWORDs and the 16-byte currency.
const ThresholdCase kThresholds[] = {
    {"vat_block_absent_before_72", 5, 71, false, 0},
    {"vat_block_from_72", 5, 72, false, 12},
    {"municipal_vat_block_absent_at_73", 5, 73, true, 0},
    {"municipal_vat_block_from_74", 5, 74, true, 12},
    {"settings_of_version_70", 6, 70, false, 1387 + 1},
    {"settings_before_entry_options", 6, 71, false, 1345 + 1 + 2 + 2 + 8 + 16 + 16},
    {"settings_with_entry_options", 6, 72, false, 4 + 1345 + 1 + 2 + 2 + 8 + 16 + 16},
    {"cost_centres_absent_before_85", 46, 84, false, 0},
    {"periods_absent_before_86", 47, 85, false, 0},
    {"late_settings_absent_before_87", 48, 86, false, 0},
    {"block_49_absent_before_91", 49, 90, false, 0},
    {"centre_budgets_from_91", 49, 91, false, 4},
    {"net_tax_rates_absent_before_93", 49, 92, false, 4},
    {"net_tax_rates_from_93", 49, 93, false, 4 + 4 + 9 * 8},
    {"attachment_sets_from_94", 49, 94, false, 4 + 4 + 9 * 8 + 8},
};

// Each case writes a new document's block, checks the size from the table, and reads the bytes
// back at the same version and municipal setting. ReadBlocks then also checks that an absent block
// reads nothing. Examples from the table: block 5 at 72 is four WORD 0 lists (8) plus two WORDs
// (4) = 12. Block 6 at 71 is 1345 + 1 + 2 + 2 + 8 + 16 + 16 = 1390, and 1394 at 72. Block 49 at 93
// is 4 + 4 + 9 × 8 = 80.
TEST_F(BodyBlocksTest, BlocksAppearFromTheirVersions)
{
    for (const auto& c : kThresholds) {
        SCOPED_TRACE(c.name);
        vizadu::SetNMC(c.municipal);
        CVedrinDoc doc;
        const Bytes bytes = WriteBlock(doc, c.block, c.version);
        EXPECT_EQ(bytes.size(), c.size);
        CVedrinDoc read;
        ReadState state = StateOf(c.version);
        state.municipal = c.municipal;
        ReadBlocks(read, bytes, state, {c.block});
    }
}

// Block sizes of a new document are compared between versions, so only the bytes added by each
// version step are counted.
TEST_F(BodyBlocksTest, LateBlocksGrowByTheirVersionSteps)
{
    CVedrinDoc doc;
    const auto size = [&](int block, std::uint16_t v) { return WriteBlock(doc, block, v).size(); };
    EXPECT_GT(size(46, 85), 0u);
    EXPECT_GT(size(47, 86), 0u);
    EXPECT_GT(size(48, 87), 0u);
    EXPECT_EQ(size(48, 88), size(48, 87));
    // From 89 block 48 adds four empty bit sets of two bytes each, 8 bytes.
    EXPECT_EQ(size(48, 89), size(48, 88) + 4 * 2);                          // four empty bit sets
    // The serialized size of filter slot 8 alone. It changes with the version too, so it is
    // subtracted from both sides of the version 90 comparison.
    const auto filter = [&](std::uint16_t v) {
        return Archived([&](plat::Archive& ar) {
                   CDualArchive d;
                   d.Init(ar, CDualArchive::kBinary);
                   doc.GetFiltreSlot(8).Serialize(d, v);
               }).size();
    };
    // Settings, the empty change-record list, the empty list member and no merged file.
    EXPECT_EQ(size(48, 90) - filter(90), size(48, 89) - filter(89) + 30 * 4 + 4 + 4 + 2 + 2);
    // Five language entries at least take a length byte and two LONGs each, and three LONGs
    // follow: 5 × 9 + 12 = 57. The check is only greater-than, since the entry names and the texts
    // after them need not be empty.
    EXPECT_GT(size(49, 95), size(49, 94) + 5 * (1 + 8) + 12);               // languages and their texts
    // Every version the readers know reads back exactly what its writer wrote.
    for (std::uint16_t v = 72; v <= 102; ++v) {
        SCOPED_TRACE(v);
        Bytes bytes;
        for (int block : {5, 6, 46, 47, 48, 49}) {
            const Bytes b = WriteBlock(doc, block, v);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        CVedrinDoc read;
        ReadState state = StateOf(v);
        ReadBlocks(read, bytes, state, {5, 6, 46, 47, 48, 49});
    }
}

// Below 101 block 33 is six empty strings, one length byte each, hence six zero bytes. From 101
// the new-statements text carries its tag.
TEST_F(BodyBlocksTest, NewStatementsFollowTheCompanyIdentityFrom101Only)
{
    CVedrinDoc doc;
    const Bytes b33old = WriteBlock(doc, 33, 100);
    const Bytes b33new = WriteBlock(doc, 33, 101);
    const Bytes b34 = WriteBlock(doc, 34, 100);
    // Two texts and the three identity texts, all empty, then the empty place of the new statements.
    EXPECT_EQ(b33old, Bytes(6, 0));
    EXPECT_TRUE(Contains(b33new, "DecomptesTVANew"));
    EXPECT_EQ(WriteBlock(doc, 34, 101), b34);  // block 34 itself is the same in both versions

    // Below 101 the place of the new statements is read and dropped.
    Bytes old = Archived([](plat::Archive& ar) {
        for (int i = 0; i < 5; ++i) ar.WriteString("");
        ar.WriteString(Text([](CDualArchive& d) { d.WriteString("DecomptesTVANew").WriteWord(1); }));
    });
    old.insert(old.end(), b34.begin(), b34.end());
    CVedrinDoc read;
    ReadState state = StateOf(100);
    ReadBlocks(read, old, state, {33, 34});
    EXPECT_EQ(WriteBlock(read, 33, 101), b33new);
}

// The statement sequence of block 33 is the document's own: its statements with their code lines,
// texts and state keys, the business-reference counters and the current index come back into the
// document and are written again as they were read; a concordance statement is left out below 102.
TEST_F(BodyBlocksTest, SavedStatementsComeBackIntoTheDocument)
{
    // Two business references, each a string and its DWORD counter, come after the counting DWORD.
    // The last two DWORDs read back as the current index 1 and the new mode switched on, as the
    // expectations show.
    const Bytes handMade = Archived([](plat::Archive& ar) {
        for (int i = 0; i < 5; ++i) ar.WriteString("");
        ar.WriteString(Text([](CDualArchive& d) { d.WriteString("DecomptesTVANew").WriteWord(0); }));
        ar.WriteDword(2);
        ar.WriteString("2024-01");
        ar.WriteDword(3);
        ar.WriteString("2024-02");
        ar.WriteDword(1);
        ar.WriteDword(1);
    });
    CVedrinDoc read;
    ReadState state = StateOf(101);
    ReadBlocks(read, handMade, state, {33});
    EXPECT_EQ(read.DecomptesEnreg().referencesAffaires, (std::map<std::string, std::uint32_t>{{"2024-01", 3}, {"2024-02", 1}}));
    EXPECT_EQ(read.DecomptesEnreg().indexCourant, 1u);
    EXPECT_TRUE(read.DecomptesEnreg().modeNouveau);
    EXPECT_EQ(WriteBlock(read, 33, 101), handMade);

    CVedrinDoc doc;
    DocDecomptesEnreg& decomptes = doc.DecomptesEnreg();
    decomptes.modeNouveau = true;
    CDecEnreg quarter;
    quarter.codes.push_back({{100000, 8100, -5, 0, 250, 20}, 3});
    // -7'700'000'000 does not fit in 32 bits, so the code-line amount has to travel whole for the
    // statements to compare equal.
    quarter.codes.push_back({{-7700000000LL, 0, 0, 0, 0, 0}, 9});
    quarter.debut = 45292;
    quarter.fin = 45382;
    quarter.nom = "T1";
    quarter.contact = "Jean Dupont";
    quarter.prefixeDate = "au";
    quarter.telephone = "021 555 55 55";
    quarter.dateEnregistre = "31.03.2024";
    quarter.finalise = 1;
    quarter.dateFinalisation = "02.04.2024";
    quarter.referenceAffaire = "2024-01-003";
    quarter.modeAffichage = 4;
    quarter.imprime = 1;
    quarter.dateImpression = "03.04.2024";
    quarter.texteSupp = "x";
    // A copy of the quarter whose start day equals its end day and which is not finalised. At 101
    // only the quarter comes back, and at 102 both statements do.
    CDecEnreg year = quarter;
    year.debut = year.fin = 45657;
    year.finalise = 0;
    decomptes.nouveaux = {quarter, year};
    decomptes.referencesAffaires["2024-01"] = 4;
    decomptes.indexCourant = 1;
    for (const std::uint16_t version : {101, 102}) {
        SCOPED_TRACE(version);
        const Bytes written = WriteBlock(doc, 33, version);
        CVedrinDoc again;
        ReadState s = StateOf(version);
        ReadBlocks(again, written, s, {33});
        const std::vector<CDecEnreg> want = version == 102 ? decomptes.nouveaux : std::vector<CDecEnreg>{quarter};
        EXPECT_EQ(again.DecomptesEnreg().nouveaux, want);
        EXPECT_EQ(again.DecomptesEnreg().referencesAffaires, decomptes.referencesAffaires);
        // Writing the read document again must give the written bytes at each version, so dropping
        // the second statement at 101 is stable too.
        EXPECT_EQ(WriteBlock(again, 33, version), written);
    }
    // An anonymised copy replaces the contact texts and keeps the rest.
    const Bytes anonymised = WriteBlock(doc, 33, 102, true);
    EXPECT_FALSE(Contains(anonymised, "Jean Dupont"));
    EXPECT_TRUE(Contains(anonymised, "31.03.2024"));
}

struct AnonymisedCase {
    const char* name;
    int block;
    std::function<void(CVedrinDoc&)> fill;
    std::function<bool(const Bytes& plain, const Bytes& anonymised)> holds;
};

// A saved statement in text form: a WORD, a DWORD, start and end days, a name, contact texts and
// dates. The saved-statements anonymisation case and the kept-body case of block 13 both use it.
const std::string kStatementText = Text([](CDualArchive& d) {
    d.WriteWord(1).WriteDword(0).WriteDword(45292).WriteDword(45382).WriteString("T1");
    d.WriteString("Jean Dupont").WriteString("au").WriteString("021 555 55 55");
    d.WriteString("31.03.2024").WriteString("").WriteString("");
});

// Each case fills one member, writes its block at 102 plain and anonymised, and checks a condition
// on both outputs. The definitions case expects the anonymised block to be exactly its four
// characters shorter, with its length prefix still in place. The entry-texts case expects one zero
// byte. The last case checks only the plain output: that reference text is not written even
// without anonymising.
const AnonymisedCase kAnonymised[] = {
    {"title_emptied", 1, [](CVedrinDoc& d) { d.Options().titre = "Muster AG"; },
     [](const Bytes& p, const Bytes& a) { return Contains(p, "Muster AG") && !Contains(a, "Muster AG") && a.back() == 0; }},
    {"definitions_text_emptied", 3, [](CVedrinDoc& d) { d.Blocs().fichier.definitions = "DEFS"; },
     [](const Bytes& p, const Bytes& a) { return Contains(p, "DEFS") && !Contains(a, "DEFS") && p.size() == a.size() + 4; }},
    {"vat_definitions_unchanged", 12,
     [](CVedrinDoc& d) { d.Blocs().corps.textes[fileformat::kCorpsDefinitionsTVA] = "0000000454657374"; },
     [](const Bytes& p, const Bytes& a) { return p == a; }},
    {"saved_statements_contact_replaced", 13,
     [](CVedrinDoc& d) { d.Blocs().corps.textes[fileformat::kCorpsDecomptesTexte] = kStatementText; },
     [](const Bytes& p, const Bytes& a) {
         // The contact text is replaced with a marker text rather than emptied, and the date text
         // is kept.
         return Contains(p, "Jean Dupont") && !Contains(a, "Jean Dupont") && Contains(a, "Anonymized") &&
                Contains(a, "31.03.2024");
     }},
    {"entry_texts_emptied", 16,
     [](CVedrinDoc& d) { d.EntryRoad().Completion().TextesGardes().insert("Loyer Dupont"); },
     [](const Bytes& p, const Bytes& a) { return p.size() > 1 && a == Bytes{0}; }},
    {"company_reference_emptied", 35, [](CVedrinDoc& d) { d.Blocs().textes.reference = "{REF-1}"; },
     [](const Bytes& p, const Bytes& a) { return Contains(p, "{REF-1}") && !Contains(a, "{REF-1}"); }},
    {"document_link_texts_replaced", 32,
     [](CVedrinDoc& d) {
         d.Ged().actif = 1;
         d.Ged().nomMenu = "Dossier";
         d.Ged().shellCible = "/srv/ged/%1";
     },
     [](const Bytes& p, const Bytes& a) {
         // Both the target and the menu name must be missing from the anonymised output.
         return Contains(p, "/srv/ged/%1") && !Contains(a, "/srv/ged/%1") && !Contains(a, "Dossier");
     }},
    {"merged_file_names_replaced", 48,
     [](CVedrinDoc& d) {
         auto* member = new CFichierFusion;
         member->SetName("/home/fidu/client.vdq");
         member->InsertInListWithId(2, d.Listes().fusions);
     },
     [](const Bytes& p, const Bytes& a) { return Contains(p, "client.vdq") && !Contains(a, "client.vdq"); }},
    {"attachment_comments_and_names_replaced", 49,
     [](CVedrinDoc& d) {
         auto& sets = d.TVAPieces().piecesJointes;
         CAttachmentSet* set = sets.Find(sets.NewSet());
         set->commentaire = "loyer payé";
         set->fichiers.push_back("bail.pdf");
     },
     [](const Bytes& p, const Bytes& a) {
         // The sizes must differ, so the names and comments are replaced by texts of another
         // length, not merely blanked.
         return Contains(p, "bail.pdf") && !Contains(a, "bail.pdf") && !Contains(a, "loyer") && p.size() != a.size();
     }},
    {"description_texts_replaced", 29, [](CVedrinDoc& d) { d.Blocs().textes.description[3] = "Fiduciaire Dupont"; },
     [](const Bytes& p, const Bytes& a) { return Contains(p, "Dupont") && !Contains(a, "Dupont"); }},
    {"long_reference_never_written", 35, [](CVedrinDoc& d) { d.Blocs().textes.reference = "Muster AG"; },
     [](const Bytes& p, const Bytes&) { return !Contains(p, "Muster AG"); }},
};

// The same document is written twice, so any difference between the two outputs comes from the
// anonymise flag alone.
TEST_F(BodyBlocksTest, AnonymisedCopyChangesOnlyWhatItMust)
{
    for (const auto& c : kAnonymised) {
        SCOPED_TRACE(c.name);
        CVedrinDoc doc;
        c.fill(doc);
        const Bytes plain = WriteBlock(doc, c.block, 102);
        const Bytes anonymised = WriteBlock(doc, c.block, 102, true);
        EXPECT_TRUE(c.holds(plain, anonymised));
    }
}

// A hand-made block at a given version. Reading it and writing it again must give the same bytes.
struct KeptCase {
    const char* name;
    int block;
    std::uint16_t version;
    std::function<void(plat::Archive&)> write;
};

// A template record in the form block 5 reads it, appended to the block 5 kept case after its one
// saved statement. Its values are whatever the form expects, written so that they come back
// unchanged.
void WriteTemplate(plat::Archive& ar)
{
    ar.WriteWord(4);
    for (const char* t : {"LOY", "", "6000", "1020", "", "Loyer"}) ar.WriteString(t);
    for (std::uint32_t d : {0u, 120000u, 0u, 0u}) ar.WriteDword(d);
    for (const char* t : {"", "", "V80"}) ar.WriteString(t);
    ar.WriteWord(2);
    ar.WriteWord(0);
    for (int i = 0; i < 6; ++i) ar.WriteString(i == 0 ? "C1" : "");
    ar.WriteWord(0);
    ar.WriteDword(0xF73903FF);  // the no-quantity marker, as the template holds it when none was given
    ar.WriteDword(0xFFFFFFFF);
    ar.WriteWord(0);
    ar.WriteWord(0);
    ar.WriteDword(0);
    ar.WriteDword(0);
    for (std::uint16_t w : {0, 1, 0, 0, 0xFFFE}) ar.WriteWord(w);
}

// Bodies the document keeps as raw texts or binaries rather than as members. The test checks that
// something was kept and that writing gives back the hand-made bytes. The block 49 case is
// different: its sets become the document's own, and its comparison stops before the trailing
// language texts.
const KeptCase kKept[] = {
    {"vat_bodies_and_templates", 5, 100,
     [](plat::Archive& ar) {
         ar.WriteWord(1);  // one VAT code
         ar.WriteWord(7);
         ar.WriteString("V80");
         ar.WriteFloat(8.0f);
         ar.WriteWord(0x11);
         ar.WriteString("2200");
         ar.WriteDword(0x110);
         ar.WriteFloat(100.0f);
         for (int i = 0; i < 8; ++i) ar.WriteString(i == 2 ? "TVA %1" : "");
         for (int i = 0; i < 3; ++i) ar.WriteDword(static_cast<std::uint32_t>(i));
         ar.WriteFloat(0.0f);
         ar.WriteWord(0xFFFF);
         ar.WriteByte(1);
         ar.WriteByte(0);
         ar.WriteDword(0);
         ar.WriteString("TVA due");
         ar.WriteString("2201");
         ar.WriteDword(0);
         ar.WriteWord(1);  // one formula line: an extended and an old column
         ar.WriteWord(200);
         ar.WriteString("Chiffre");
         ar.WriteCount(2);
         ar.WriteWord(7);
         ar.WriteWord(0x4008);
         ar.WriteString("++KOFRMTVA**");
         ar.WriteString("C1");
         for (int i = 0; i < 4; ++i) ar.WriteWord(static_cast<std::uint16_t>(i));
         ar.WriteString("");
         ar.WriteFloat(1.5f);
         ar.WriteFloat(2.5f);
         for (int i = 0; i < 4; ++i) ar.WriteWord(1);
         ar.WriteDword(3);
         ar.WriteWord(5);
         ar.WriteWord(6);
         ar.WriteCount(0);
         ar.WriteString("C2");
         for (int i = 0; i < 4; ++i) ar.WriteWord(0);
         ar.WriteString("+");
         ar.WriteWord(3);  // VAT summary settings
         ar.WriteWord(4);
         ar.WriteWord(1);  // one saved statement with one code line
         ar.WriteDword(1);
         for (std::uint32_t d : {1000u, 0u, 80u, 0u}) ar.WriteDword(d);
         ar.WriteWord(7);
         ar.WriteDword(45292);
         ar.WriteDword(45382);
         for (const char* t : {"T1", "Jean", "au", "021", "31.03.2024", "finalized:1\n", ""}) ar.WriteString(t);
         ar.WriteWord(1);
         WriteTemplate(ar);
     }},
    {"saved_statements_text", 13, 100, [](plat::Archive& ar) { ar.WriteString(kStatementText); }},
    {"municipal_statistics_record", 11, 100,
     [](plat::Archive& ar) {
         // The budget text (fifth) is rebuilt from the accounts, which this document has none of.
         for (const char* t : {"ouverture", "titre", "garde", "", "", "def"}) ar.WriteString(t);
         ar.WriteString("m_noofs\t5586\nm_modelecomptable\t20\n");
         ar.WriteString("3100\n");
         ar.WriteString("");
         ar.WriteString("tva");
     }},
    {"column_lists", 36, 100,
     [](plat::Archive& ar) {
         ar.WriteString("TVA");
         ar.WriteString("0000000a000003e8");
         ar.WriteString("00000001");
         ar.WriteString("00000002");
     }},
    {"attachment_sets", 49, 95,
     [](plat::Archive& ar) {
         // At 95 block 49 is two DWORDs, 18 FLOATs of net-tax-rate rates (9 slots, old and new, as
         // in the threshold table), then the attachment sets, the language entries, three LONGs
         // and four WORDs.
         ar.WriteDword(0);  // no cost-centre budgets
         ar.WriteDword(0);
         for (int i = 0; i < 18; ++i) ar.WriteFloat(0.0f);
         ar.WriteLong(5);  // next id, two sets, the first with its GUID part
         ar.WriteLong(2);
         ar.WriteLong(3);
         ar.WriteLong(1);
         ar.WriteString("note");
         for (int i = 0; i < 11; ++i) ar.WriteString(i == 0 ? "0123ABCD-4567-89EF-0123-456789ABCDEF" : "");
         ar.WriteZeros(64);
         ar.WriteLong(1);
         ar.WriteString("facture.pdf");
         ar.WriteLong(4);
         ar.WriteLong(0);
         ar.WriteString("");
         ar.WriteLong(0);
         // The language entries come from a new DocLangues, so they match what a new document
         // writes back.
         DocLangues langues;
         for (const auto& e : langues.entrees) {
             ar.WriteString(e.nom);
             ar.WriteLong(e.active);
             ar.WriteLong(e.standard);
         }
         for (int x : {1, 0, 0}) ar.WriteLong(x);
         // These four WORDs are the last 8 bytes, which the block 49 comparison leaves out.
         for (int l = 1; l < 5; ++l) ar.WriteWord(0);
     }},
};

TEST_F(BodyBlocksTest, KeptBodiesAreWrittenBackByteForByte)
{
    for (const auto& c : kKept) {
        SCOPED_TRACE(c.name);
        const Bytes handMade = Archived(c.write);
        CVedrinDoc doc;
        ReadState state = StateOf(c.version);
        ReadBlocks(doc, handMade, state, {c.block});
        if (c.block == 49) {
            EXPECT_EQ(doc.TVAPieces().piecesJointes.GetCount(), 2);  // the sets are the document's own
            // The texts of the plan languages come back in full; compare up to them.
            const Bytes written = WriteBlock(doc, c.block, c.version);
            // Every byte but the last 8, the four WORDs that the writer fills with the full
            // language texts.
            const std::size_t head = handMade.size() - 8;
            ASSERT_GE(written.size(), head);
            EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(head)),
                      Bytes(handMade.begin(), handMade.begin() + static_cast<std::ptrdiff_t>(head)));
        } else {
            // A kept body must land in corps; an empty corps would mean the block was read and
            // dropped.
            EXPECT_FALSE(doc.Blocs().corps.textes.empty() && doc.Blocs().corps.binaires.empty());
            EXPECT_EQ(WriteBlock(doc, c.block, c.version), handMade);
        }
    }
}

// Every save describes the file behind the statistics tag, gives it a history id when it has none and
// names the saving program with its version and interface language.
TEST_F(BodyBlocksTest, Block29CarriesStatisticsHistoryIdAndTheSavingProgram)
{
    // Block 29 is written and read at 102. The statistics text starts with the 34-character tag
    // and has more after it, and the history id is 38 characters and the same in both documents.
    // There is exactly one program entry: a non-empty name, the program's version string and the
    // interface language "fr".
    CVedrinDoc doc;
    const Bytes bytes = WriteBlock(doc, 29, 102);
    CVedrinDoc read;
    ReadState state = StateOf(102);
    ReadBlocks(read, bytes, state, {29});
    const std::string tag = fileformat::kStatisticsTag;
    ASSERT_EQ(tag.size(), 34u);
    EXPECT_EQ(read.Blocs().textes.statistiques.substr(0, tag.size()), tag);
    EXPECT_GT(read.Blocs().textes.statistiques.size(), tag.size());
    EXPECT_EQ(read.Blocs().textes.historiqueId.size(), 38u);
    EXPECT_EQ(read.Blocs().textes.historiqueId, doc.Blocs().textes.historiqueId);
    ASSERT_EQ(read.Blocs().historique.programmes.size(), 1u);
    const auto& program = read.Blocs().historique.programmes[0];
    EXPECT_FALSE(program[0].empty());
    EXPECT_EQ(program[1], vizui::GetVersionString());
    EXPECT_EQ(program[2], "fr");
    // A second save keeps the id and the one element of this program.
    EXPECT_EQ(WriteBlock(read, 29, 102), bytes);
}

// The block is written once with municipal mode on and once with it off; the difference is the
// commune fields. 16 + 8 + 12 + 8 + 4 + 1 + 4 + 2 = 55 bytes, where 16 is eight length bytes plus
// the eight characters of the one filled text. The reader follows state.municipal, not the program
// mode, which is off again when reading.
TEST_F(BodyBlocksTest, MunicipalFileCarriesTheCommuneFields)
{
    vizadu::SetNMC(true);
    CVedrinDoc doc;
    doc.Blocs().commune.textes[7] = "Gemeinde";
    doc.Blocs().commune.mots[5] = 9;
    doc.Blocs().commune.octets[3] = 1;
    Bytes bytes = WriteBlock(doc, 2, 102);
    vizadu::SetNMC(false);
    // Eight texts (one of eight characters), eight empty texts, six WORDs, eight empty texts, two WORDs,
    // a text, four BYTEs and the empty list.
    constexpr std::size_t kTextes = 8 + 8, kVides = 8, kMots = 12, kGroupes = 8, kMots2 = 4, kTexte = 1, kOctets = 4;
    EXPECT_EQ(bytes.size(), WriteBlock(doc, 2, 102).size() + kTextes + kVides + kMots + kGroupes + kMots2 + kTexte +
                                kOctets + 2);
    CVedrinDoc read;
    ReadState state = StateOf(102);
    state.municipal = true;
    ReadBlocks(read, bytes, state, {2});
    EXPECT_EQ(read.Blocs().commune.textes, doc.Blocs().commune.textes);
    EXPECT_EQ(read.Blocs().commune.mots, doc.Blocs().commune.mots);
    EXPECT_EQ(read.Blocs().commune.octets, doc.Blocs().commune.octets);

    // A commune list with records is not read as if it were empty.
    const std::size_t list = 4 + 4 + 2 + 2 + kTextes + kVides + kMots + kGroupes + kMots2 + kTexte + kOctets;
    ASSERT_EQ(bytes[list], 0);
    bytes[list] = 1;
    CVedrinDoc damaged;
    // With the count set to 1, the reader finds records whose form it does not take and throws the
    // archive exception instead of treating the list as empty.
    EXPECT_THROW(ReadBlocks(damaged, bytes, state, {2}), plat::ArchiveException);
}

// One byte short of block 5 must raise end-of-file, not return a partial document.
TEST_F(BodyBlocksTest, UnreadableOrShortBodiesRaiseTheArchiveException)
{
    CVedrinDoc doc;
    Bytes b5 = WriteBlock(doc, 5, 100);
    b5.pop_back();
    CVedrinDoc read;
    ReadState state = StateOf(100);
    try {
        ReadBlocks(read, b5, state, {5});
        ADD_FAILURE() << "a short block was read";
    } catch (const plat::ArchiveException& e) {
        EXPECT_EQ(e.Cause(), plat::ArchiveException::kEndOfFile);
    }

    // A list member with records: their form is not this program's, so the reading stops.
    Bytes b48 = WriteBlock(doc, 48, 100);
    // The list member's count sits 4 bytes before the end, ahead of the two bytes of empty files;
    // setting it to 1 gives the member a record.
    const std::size_t member = b48.size() - 2 - 2;  // the list member's count, then the empty files
    ASSERT_EQ(b48[member], 0);
    b48[member] = 1;
    try {
        ReadBlocks(read, b48, state, {48});
        ADD_FAILURE() << "a list member with records was read";
    } catch (const plat::ArchiveException& e) {
        // A record in another form raises the generic cause, unlike the end-of-file cause of the
        // short block.
        EXPECT_EQ(e.Cause(), plat::ArchiveException::kGeneric);
    }
}

// fill changes a document before its blocks are written at 102; holds checks the document read
// back.
struct RepairCase {
    const char* name;
    std::vector<int> blocks;
    std::function<void(CVedrinDoc&)> fill;   // on the written document
    std::function<bool(CVedrinDoc&)> holds;  // on the read one
};

// Worked values: a fifth class prefix left empty reads as "9", and a fourth prefix equal to the
// third ("5") reads as "6". A net-tax-rate rate of 0.005 reads as 0 while 6.1 is kept. An empty
// password's rights 0x7 read as 0xFFFFFBFF, every bit but 0x400. The empty reference case needs
// block 1 before block 35, since the title comes from block 1.
const RepairCase kRepairs[] = {
    {"empty_carry_over_text_takes_its_default", {10},
     [](CVedrinDoc& d) { d.Blocs().textes.usages[5].clear(); },
     [](CVedrinDoc& d) { return d.Blocs().textes.usages[5] == rc::LoadString(IDS_CARRY_FORWARD_TEXT); }},
    {"empty_fifth_digit_becomes_9_and_55_becomes_56", {10, 35},
     [](CVedrinDoc& d) { d.Etat().prefixesClasses = {"3", "4", "5", "5", ""}; },
     [](CVedrinDoc& d) { return d.Etat().prefixesClasses[4] == "9" && d.Etat().prefixesClasses[3] == "6"; }},
    {"empty_reference_takes_the_title", {1, 35},
     [](CVedrinDoc& d) { d.Options().titre = "Muster AG"; },
     [](CVedrinDoc& d) { return d.Blocs().textes.reference == "Muster AG"; }},
    {"tiny_net_tax_rate_reads_as_zero", {49},
     [](CVedrinDoc& d) {
         d.TauxTVA().ancienForfait[0] = 0.005f;
         d.TauxTVA().nouveauForfait[0] = 6.1f;
     },
     [](CVedrinDoc& d) { return d.TauxTVA().ancienForfait[0] == 0.0f && d.TauxTVA().nouveauForfait[0] == 6.1f; }},
    {"unnamed_first_vat_definition_takes_its_default", {12},
     [](CVedrinDoc& d) { d.Blocs().corps.textes[fileformat::kCorpsNomDefTVA] = ""; },
     [](CVedrinDoc& d) { return d.Blocs().corps.textes.count(fileformat::kCorpsNomDefTVA) == 0; }},
    {"empty_password_gets_every_right_but_0x400", {7},
     [](CVedrinDoc& d) { d.MotsDePasse().droits[0] = 0x7; },
     [](CVedrinDoc& d) { return d.MotsDePasse().droits[0] == 0xFFFFFBFF; }},
};

// The blocks of a case are written and read in the listed order, so a repair that depends on an
// earlier block has it already read.
TEST_F(BodyBlocksTest, ReaderRepairsWhatOlderWritersLeft)
{
    for (const auto& c : kRepairs) {
        SCOPED_TRACE(c.name);
        CVedrinDoc doc;
        c.fill(doc);
        Bytes bytes;
        for (int block : c.blocks) {
            const Bytes b = WriteBlock(doc, block, 102);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        CVedrinDoc read;
        ReadState state = StateOf(102);
        ReadBlocks(read, bytes, state, c.blocks);
        EXPECT_TRUE(c.holds(read));
    }
}

// major is put into ReadState.major before reading, and the reader's fix-ups depend on it. holds
// also gets the state, for the engine settings that the reader fills in.
struct Block1Case {
    const char* name;
    std::uint16_t major;
    std::function<void(CVedrinDoc&)> fill;
    std::function<bool(CVedrinDoc&, const ReadState&)> holds;
};

// With major 2 the 0x20000000 option is cleared. With major 8 the low two bits of 0x1F are cleared
// (0x1C) unless a legacy text is present. The options 0x4000 | 0x20 come out as the engine's
// zero-amount and keep-comments switches, with the version and the creator major copied into the
// state. From 93, 0x20080000 with a VAT mode word is kept whole.
const Block1Case kBlock1[] = {
    {"vat_codes_mode_dropped_for_revision_2", 2,
     [](CVedrinDoc& d) { d.Options().options |= 0x20000000; },
     [](CVedrinDoc& d, const ReadState&) { return (d.Options().options & 0x20000000) == 0; }},
    {"legacy_flags_cleared_without_legacy_data", 8,
     [](CVedrinDoc& d) { d.Blocs().programme.anciensFlags = 0x1F; },
     [](CVedrinDoc& d, const ReadState&) { return d.Blocs().programme.anciensFlags == 0x1C; }},
    {"legacy_flags_kept_with_a_legacy_text", 8,
     [](CVedrinDoc& d) {
         d.Blocs().programme.anciensFlags = 0x1F;
         d.Blocs().programme.anciensTextes[1] = "x";
     },
     [](CVedrinDoc& d, const ReadState&) { return d.Blocs().programme.anciensFlags == 0x1F; }},
    {"engine_options_follow_the_file_options", 8,
     [](CVedrinDoc& d) { d.Options().options = 0x4000 | 0x20; },
     [](CVedrinDoc&, const ReadState& s) {
         return s.engine.version == 102 && s.engine.zeroAmounts && s.engine.keepComments && s.engine.creatorMajor == 8;
     }},
    {"net_tax_rate_vat_codes_mode_kept_from_93", 8,
     [](CVedrinDoc& d) {
         d.Options().options = 0x20080000;
         d.Blocs().modeTVA = 1;
     },
     [](CVedrinDoc& d, const ReadState&) { return d.Options().options == 0x20080000; }},
};

TEST_F(BodyBlocksTest, Block1FixUps)
{
    for (const auto& c : kBlock1) {
        SCOPED_TRACE(c.name);
        CVedrinDoc doc;
        c.fill(doc);
        const Bytes bytes = WriteBlock(doc, 1, 102);
        CVedrinDoc read;
        ReadState state = StateOf(0);
        state.major = c.major;
        ReadBlocks(read, bytes, state, {1});
        EXPECT_TRUE(c.holds(read, state));
    }
    // Below 93 the net-tax-rate method with a VAT mode word leaves the VAT-codes mode out of the file.
    CVedrinDoc doc;
    doc.Options().options = 0x20080000;
    doc.Blocs().modeTVA = 1;
    const Bytes bytes = WriteBlock(doc, 1, 92);
    // The offset 2 + 2 + 8 + 2 + 4 + 3 is the highest byte of the little-endian options DWORD,
    // where 0x20000000 would put 0x20. At 92 that byte is zero.
    EXPECT_EQ(bytes[2 + 2 + 8 + 2 + 4 + 3], 0x00) << "bit 0x20000000 written";
}

}  // namespace
