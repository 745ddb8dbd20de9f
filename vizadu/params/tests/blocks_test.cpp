/*
 * Checks that parameter blocks survive being stored and read back, in text and binary archives,
 * with each block recreated by ReadFavoriHeader from its header. The kBlocks table drives the main
 * loop: each kind is created, given base settings and its own changes, stored with format 94, read
 * back, compared with IsEqual and the base getters, and stored again to the same bytes. Further
 * tests build class parts by hand for marker headers, version-1, damaged and plain base parts, and
 * check settings held only in memory, kinds without a readable class and account and centre
 * changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "params_fixture.h"
#include "vizadu/params/param_classes.h"
#include "vizadu/res/res.h"

using params_test::Load;
using params_test::Store;

namespace {

// One row per kind: name only labels the trace, kind goes to CreateParamByKind, and a null change
// leaves the defaults.
struct BlockCase {
    const char* name;
    int kind;
    std::function<void(CDocFavori&)> change;  // settings away from the defaults
};

// Adapts a typed lambda to any block; the reference dynamic_cast throws std::bad_cast if the kind
// creates another class, which fails the test.
template <typename T>
std::function<void(CDocFavori&)> With(std::function<void(T&)> f)
{
    return [f](CDocFavori& b) { f(dynamic_cast<T&>(b)); };
}

const BlockCase kBlocks[] = {
    {"journal", 0, nullptr},
    {"plan", 1, nullptr},
    {"balance", 2, With<CParamBalance>([](CParamBalance& b) {
         b.o.m_nFlags = 0x41; b.o.m_nGras = 3; b.o.m_nProfondeurDe = 2; b.o.m_bMiroirs = 0; })},
    {"compte", 3, With<CParamCompte>([](CParamCompte& b) {
         b.o.m_strCompte = "1020"; b.o.m_nCompteMode = 1; b.o.m_nColonnes = 4;
         b.o.m_Colonnes = {0, 1, 2, 17}; b.o.m_bPersonnalise = 1; b.o.m_nGroupes = 5; })},
    {"bilan", 4, With<CParamBilan>([](CParamBilan& b) {
         b.o.m_nFlags = 0x8204; b.o.m_strBouclement = "9100\t9200"; b.o.m_nMonnaie = 7; b.o.m_nProfondeurDe = 1; })},
    {"pp", 5, With<CParamPP>([](CParamPP& b) {
         // A value with the top bit set is negative as int32, so this checks the sign survives
         // both archive forms.
         b.o.m_nFlags = static_cast<std::int32_t>(0x80000004u); b.o.m_nComparaison = 9; b.o.m_nGras = 2;
         b.o.m_strBouclement = "9000"; b.o.m_nReserve = 5; })},
    {"bilan_nmc", 6, nullptr},
    {"taches_nmc", 7, nullptr},
    {"apercu_nmc", 8, nullptr},
    {"comp_change", 9, With<CParamCompChange>([](CParamCompChange& b) { b.m_bTotaux = 1; b.m_bSansCloture = 1; })},
    {"resume_tva", 12, With<CParamResumeTVA>([](CParamResumeTVA& b) {
         b.o.m_fSeuil = 0.05f; b.o.m_DateDebut = 45000; b.o.m_bSansCode = 1; b.o.m_bSansDetail = 1; })},
    {"dec_tva", 13, With<CParamDecTVA>([](CParamDecTVA& b) {
         // Index 4 is the statement date: IsEqual ignores it, but the byte-exact rewrite still
         // covers it.
         b.o.m_nDefinition = 2; b.o.m_strTextes[1] = "Mme Roux"; b.o.m_strTextes[4] = "31.03.2026"; })},
    {"budget", 14, With<CParamBudget>([](CParamBudget& b) {
         // Mode 4 and m_bCode on make IsEqual compare the centres and the code, and m_bTotaux 0
         // exercises the inverted totals byte.
         b.o.m_nMode = 4; b.m_Centres.Add("A"); b.m_Centres.Add("B"); b.o.m_nDepuis = 3; b.o.m_bTotaux = 0;
         b.o.m_bCode = 1; b.m_nCode = 12; })},
    {"balance_journal", 16, nullptr},
    {"analyt", 17, With<CParamAnalyt>([](CParamAnalyt& b) {
         // m_bFiltreNeutres and m_nCodes travel in the base callback, so they only come back
         // because the stored present flag is 1.
         b.o.m_nTri = 2; b.o.m_nGroupement = 1; b.o.m_bFiltreNeutres = 0; b.o.m_nCodes = 1; b.m_Choix.Add("X"); })},
    {"compte_resultat", 23, With<CParamCompteResultat>([](CParamCompteResultat& b) {
         // Format 94 is before 102, so content 10 goes out as 0 in the 32-bit copy and comes back
         // through the byte copy.
         b.o.m_nColonnes = 3; b.o.m_Contenu[1] = 10; b.o.m_Affichage[2] = 3; b.o.m_strCompteFin = "8999";
         // Titles and disposition are not compared by IsEqual; only the rewrite check at the end
         // of the loop covers them.
         b.m_strTitres[9] = "fin"; b.m_Disposition[70] = 9; })},
};

class BlockRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
};

TEST_F(BlockRoundTrip, EveryClassReadsBackEqualAndRewritesTheSameBytes)
{
    for (const BlockCase& c : kBlocks) {
        for (bool binary : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (binary ? " binary" : " text"));
            std::unique_ptr<CDocFavori> block = CreateParamByKind(c.kind);
            ASSERT_TRUE(block);
            block->SetNom("Mon favori");
            block->SetTitre("Titre");
            block->SetTitreActif(1);
            block->SetFiltreActif(1);
            block->GetFiltre().m_DateDebut = 44927;
            block->GetFiltre().m_strLibelle = "loyer";
            if (c.change) c.change(*block);

            // Format 94 is passed down to every Serialize; only the income statement's layout uses
            // it.
            const auto bytes = Store([&](CDualArchive& ar) { block->Serialize(ar, 94); }, binary);
            std::unique_ptr<CDocFavori> read;
            // ReadFavoriHeader creates the block from the kind in the header and reads the rest of
            // it.
            Load(bytes, [&](CDualArchive& ar) { read = ReadFavoriHeader(ar); }, binary);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->GetKind(), block->GetKind());
            // IsEqual compares class options only, so the base fields are checked one by one
            // below.
            EXPECT_EQ(read->IsEqual(block.get()), 1);
            EXPECT_EQ(read->GetNom(), "Mon favori");
            EXPECT_EQ(read->GetId(), block->GetId());
            EXPECT_EQ(read->GetTitre(), "Titre");
            EXPECT_EQ(read->GetFiltre().IsEqual(block->GetFiltre()), 1);
            // Storing the read block again must give the same bytes, which catches fields IsEqual
            // skips.
            EXPECT_EQ(Store([&](CDualArchive& ar) { read->Serialize(ar, 94); }, binary), bytes);
        }
    }
}

TEST_F(BlockRoundTrip, KindsWithoutReadableClassGiveNoBlock)
{
    // Each of these kinds has no class that can read it back, so no block is created.
    for (int k : {10, 11, 15, 18, 19, 20, 21, 22, 25, -1}) EXPECT_EQ(CreateParamByKind(k), nullptr) << k;
    // Outside municipal mode, kind 24 creates a budget that reports kind 14.
    EXPECT_EQ(CreateParamByKind(24)->GetKind(), 14);
}

TEST_F(BlockRoundTrip, MarkerHeaderDropsItsTrailerAndTheNextFavouriteFollows)
{
    CParamBalance first, second;
    first.o.m_nGras = 5;
    second.o.m_nGras = 6;
    first.SetNom("un");
    second.SetNom("deux");
    params_test::TextOut out;
    // The marker comes first, so the reader expects the trailer after the title.
    out.dual.WriteLong(CDocFavori::kFavoriKindMarker);
    std::string plain;
    {
        params_test::TextOut body;
        first.Serialize(body.dual, 94);
        plain = body.dual.GetText();
    }
    // The marker's favourite: marker, kind, the header up to the title, trailer, then the class part.
    const std::size_t headerEnd = plain.size() - (2 * 4 + 6 * 8);  // class part: two words, six longs
    out.dual.AppendText(plain.substr(0, headerEnd));
    // Trailer of a long and a string between header and class part; the reader must drop both.
    out.dual.WriteLong(77);
    out.dual.WriteString("ignored");
    out.dual.AppendText(plain.substr(headerEnd));
    // The second favourite follows directly, so it reads back only if the first one's read ends at
    // the right place.
    second.Serialize(out.dual, 94);

    params_test::TextIn in(out.dual.GetText());
    auto a = ReadFavoriHeader(in.dual);
    auto b = ReadFavoriHeader(in.dual);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetNom(), "un");
    EXPECT_EQ(dynamic_cast<CParamBalance&>(*a).o.m_nGras, 5);
    EXPECT_EQ(b->GetNom(), "deux");
    EXPECT_EQ(dynamic_cast<CParamBalance&>(*b).o.m_nGras, 6);
}

// Class parts as older or damaged files hold them.
TEST_F(BlockRoundTrip, StoredFormsOfOlderAndDamagedFiles)
{
    {  // trial balance version 1 ends before the depth-from
        // Version word 1, then the six version-1 fields with m_nGras as a word; the trailing 4
        // stays unread, so depth-from keeps 3.
        params_test::TextOut out;
        out.dual.WriteWord(1);
        for (int v : {1}) out.dual.WriteLong(v);
        out.dual.WriteWord(2);
        for (int v : {5, 1, 0, 1}) out.dual.WriteLong(v);
        out.dual.WriteLong(4);  // would be the depth-from in version 2
        CParamBalance b;
        b.o.m_nProfondeurDe = 3;
        params_test::TextIn in(out.dual.GetText());
        b.Serialize(in.dual, 94);
        EXPECT_EQ(b.o.m_nProfondeurDe, 3);
        EXPECT_EQ(b.o.m_nProfondeurA, 5);
        EXPECT_EQ(b.o.m_bAvantBouclement, 1);
    }
    // extract column tables: zero, more than the dialog allows, unknown column type
    for (auto [count, type] : {std::pair{0, 1}, std::pair{11, 1}, std::pair{2, 19}}) {
        CParamCompte b;
        b.o.m_nColonnes = count;
        b.o.m_Colonnes = {0, static_cast<std::uint8_t>(type)};
        b.o.m_bPersonnalise = 1;
        // Each damaged table is stored as it stands, since CheckColonnes runs only on load.
        const auto bytes = Store([&](CDualArchive& ar) { b.Serialize(ar, 94); });
        std::unique_ptr<CDocFavori> read;
        Load(bytes, [&](CDualArchive& ar) { read = ReadFavoriHeader(ar); });
        const auto& r = dynamic_cast<CParamCompte&>(*read);
        EXPECT_EQ(r.o.m_nColonnes, 3) << count << "/" << type;
        // All three cases fall back to columns 0, 1, 2 with the remaining 21 entries zero.
        EXPECT_EQ(r.o.m_Colonnes, (std::array<std::uint8_t, 24>{0, 1, 2}));
        EXPECT_EQ(r.o.m_bPersonnalise, 0);
    }
    {  // income statement written for format 101: 32-bit copy 0, byte copy 10, read back as 10
        CParamCompteResultat b;
        b.o.m_nColonnes = 2;
        b.o.m_Contenu[1] = 10;
        params_test::TextOut out;
        b.SerializeLayout(out.dual, 101);
        const std::string text = out.dual.GetText();
        const std::size_t contents = 4 + 2 * 8 + 8 + 7 * 8 + 8;  // version word .. closing-accounts text
        // 4 + 16 + 8 + 56 + 8 = 92 characters cover the version word and the eleven fields before
        // the contents, each text taking 8 here; skipping Contenu[0] leaves the 32-bit copy of
        // Contenu[1], written as 0.
        EXPECT_EQ(text.substr(contents + 8, 8), "00000000");
        CParamCompteResultat r;
        params_test::TextIn in(text);
        r.SerializeLayout(in.dual, 101);
        EXPECT_EQ(r.o.m_Contenu[1], 10);
        // The default -1 passes through the byte copy as 0xFF and is sign-extended back.
        EXPECT_EQ(r.o.m_Contenu[0], -1);
    }
    {  // income statement with five columns reads back as the default layout
        CParamCompteResultat b;
        b.o.m_nColonnes = 5;
        params_test::TextOut out;
        b.SerializeLayout(out.dual, 102);
        CParamCompteResultat r;
        params_test::TextIn in(out.dual.GetText());
        r.SerializeLayout(in.dual, 102);
        // A count of 5 fails CheckLayout, so the layout takes the defaults, whose count is 1.
        EXPECT_EQ(r.o.m_nColonnes, 1);
    }
}

TEST_F(BlockRoundTrip, PlainBasePartLeavesClassSettingsToTheirRules)
{
    // The balance's base part serves as the plain one read into classes whose callbacks expect
    // extra bytes.
    CParamBalance plain;  // its base part has zero bytes where budgets and analysis keep settings
    params_test::TextOut out;
    plain.SerializeBase(out.dual);

    CParamBudget budget;
    budget.o.m_bAnnee = 0;
    budget.o.m_nJusqua = 5;
    params_test::TextIn in1(out.dual.GetText());
    budget.SerializeBase(in1.dual);
    // All three column flags read as zero, so the budget takes its default columns, and m_nJusqua
    // goes from 5 to 1.
    EXPECT_EQ(budget.o.m_bAnnee, 1);
    EXPECT_EQ(budget.o.m_bDepuis, 1);
    EXPECT_EQ(budget.o.m_bJusqua, 1);
    EXPECT_EQ(budget.o.m_nJusqua, 1);
    EXPECT_EQ(budget.GetId(), plain.GetId());

    CParamAnalyt analyt;
    analyt.o.m_bFiltreCharges = 0;
    analyt.o.m_nCodes = 1;
    params_test::TextIn in2(out.dual.GetText());
    analyt.SerializeBase(in2.dual);
    // The present flag reads 0, so the list settings already in the block stay.
    EXPECT_EQ(analyt.o.m_bFiltreCharges, 0);
    EXPECT_EQ(analyt.o.m_nCodes, 1);
}

TEST_F(BlockRoundTrip, SettingsKeptInMemoryOnlyAndTitleSuffix)
{
    CParamPP pp;
    pp.o.m_bBudgetRevise = 1;
    CParamResumeTVA tva;
    tva.o.m_bArrondi5 = 1;
    for (CDocFavori* b : std::initializer_list<CDocFavori*>{&pp, &tva}) {
        // m_bBudgetRevise and m_bArrondi5 are not stored, so the read block differs and IsEqual
        // gives 0.
        const auto bytes = Store([&](CDualArchive& ar) { b->Serialize(ar, 94); });
        std::unique_ptr<CDocFavori> read;
        Load(bytes, [&](CDualArchive& ar) { read = ReadFavoriHeader(ar); });
        EXPECT_EQ(read->IsEqual(b), 0) << b->GetKind();
    }
    pp.SetNom("Q1");
    // The title suffix is the favourite's name in parentheses after a space.
    EXPECT_EQ(pp.GetTitleSuffix(), " (Q1)");
}

TEST_F(BlockRoundTrip, AccountAndCostCentreChanges)
{
    CParamCompte extract;
    extract.SetCompte("1000");
    extract.SetCompteMode(1);
    extract.OnCompteChanged(CDocFavori::kCompteRenumerote, "1000", "1001");
    EXPECT_EQ(extract.GetCompte(), "1001");
    // "100" is not exactly the stored "1001", so the account stays.
    extract.OnCompteChanged(CDocFavori::kCompteSupprime, "100", "");
    EXPECT_EQ(extract.GetCompte(), "1001");
    extract.OnCompteChanged(CDocFavori::kCompteSupprime, "1001", "");
    EXPECT_EQ(extract.GetCompte(), "");
    EXPECT_EQ(extract.GetCompteMode(), 0);

    CParamBudget budget;
    budget.m_Centres.Add("A");
    budget.OnCompteChanged(CDocFavori::kCentreRecode, "A", "B");
    // C is not in the list, so D is not added.
    budget.OnCompteChanged(CDocFavori::kCentreRecode, "C", "D");
    EXPECT_TRUE(budget.m_Centres.Contains("B"));
    EXPECT_FALSE(budget.m_Centres.Contains("A"));
    EXPECT_FALSE(budget.m_Centres.Contains("D"));
    budget.OnCompteChanged(CDocFavori::kCentreSupprime, "B", "");
    EXPECT_EQ(budget.m_Centres.GetCount(), 0);
}

}  // namespace
