/*
 * Exercises the favourite collections and the document's parameter set through an owner that
 * counts modified calls. CFavoriCollection is checked for unique names, renaming, lookup, the
 * modified flag and sorted listing; DocParamSet for the block each kind maps to, the favourites
 * text with its truncated and unreadable cases, the current-blocks text and its entry count, and
 * the spread of account, centre and year changes. The municipal test switches the global mode and
 * resets it at its end, since the other tests run with the default.
 */
#include <gtest/gtest.h>

#include "params_fixture.h"
#include "vizadu/params/doc_param_set.h"
#include "vizadu/params/program_mode.h"

namespace {

struct Owner : FavoriOwner {
    // Counts only calls that set the flag; calls that clear it are ignored.
    int modified = 0;
    void SetModifiedFlag(bool on) override { modified += on ? 1 : 0; }
};

template <typename T>
int Add(DocParamSet& set, int kind, const char* name, std::function<void(T&)> change = nullptr)
{
    // Newfavori answers 1 when the block is added and 0 when refused; the caller's pointer keeps a
    // refused block.
    std::unique_ptr<CDocFavori> block = std::make_unique<T>();
    if (change) change(static_cast<T&>(*block));
    return set.GetCollection(kind)->Newfavori(name, block);
}

std::vector<std::string> Names(CFavoriCollection& c, bool sorted)
{
    std::vector<std::string> names;
    // BuildList must run before Next walks the blocks in the chosen order.
    c.BuildList(sorted);
    CDocFavori* f = nullptr;
    while (c.Next(f)) names.push_back(f->GetNom());
    return names;
}

TEST(Favoris, CollectionNamesAndModifiedFlag)
{
    Owner owner;
    CFavoriCollection c(&owner);
    std::unique_ptr<CDocFavori> first = std::make_unique<CParamBalance>();
    std::unique_ptr<CDocFavori> second = std::make_unique<CParamBalance>();
    CDocFavori* kept = first.get();
    EXPECT_EQ(c.Newfavori("A", first), 1);
    // A second block under an existing name is refused.
    EXPECT_EQ(c.Newfavori("A", second), 0);
    EXPECT_TRUE(second);  // refused block stays the caller's
    EXPECT_EQ(c.FindByName("A"), kept);
    EXPECT_EQ(owner.modified, 1);

    // Renaming a missing name fails without touching the modified flag.
    EXPECT_EQ(c.Rename("X", "Y"), 0);
    EXPECT_EQ(owner.modified, 1);
    c.RemoveByName("nothing");
    // Removing a missing name still raises the modified flag.
    EXPECT_EQ(owner.modified, 2);
    EXPECT_EQ(c.Rename("A", "B"), 1);
    EXPECT_EQ(c.FindByName("B"), kept);
    EXPECT_EQ(kept->GetNom(), "B");
    EXPECT_EQ(c.FindByIdentifier(kept->GetId()), kept);

    // The last two names differ only in non-ASCII bytes, so the sort check below accepts them in
    // either order.
    for (const char* name : {"\xE9t\xE9", "Zebre", "alpha", "Ete"}) {
        std::unique_ptr<CDocFavori> b = std::make_unique<CParamBalance>();
        c.Newfavori(name, b);
    }
    const auto sorted = Names(c, true);
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted[0], "alpha");
    EXPECT_EQ(sorted[1], "B");
    // "alpha" before "B" before "Zebre" shows the sort ignores case.
    EXPECT_TRUE((sorted[2] == "Ete" && sorted[3] == "\xE9t\xE9") || (sorted[3] == "Ete" && sorted[2] == "\xE9t\xE9"));
    EXPECT_EQ(sorted[4], "Zebre");
}

TEST(Favoris, CurrentBlocksByKind)
{
    Owner owner;
    DocParamSet set(&owner);
    // Kinds 18, 24 and 14 all lead to the one budget block, and kind 16 to the trial balance.
    EXPECT_EQ(set.GetCurrentParam(18), &set.budget);
    EXPECT_EQ(set.GetCurrentParam(24), &set.budget);
    EXPECT_EQ(set.GetCurrentParam(14), &set.budget);
    EXPECT_EQ(set.GetCurrentParam(16), &set.balance);
    EXPECT_EQ(set.GetCurrentParam(3), &set.compte);
    // Kinds 6 and 21 have no current block outside municipal mode.
    EXPECT_EQ(set.GetCurrentParam(6), nullptr);
    EXPECT_EQ(set.GetCurrentParam(21), nullptr);

    Add<CParamCompte>(set, 3, "Caisse", [](CParamCompte& b) { b.SetTitre("Ma caisse"); b.SetTitreActif(1); });
    CDocFavori* fav = set.GetCollection(3)->FindByName("Caisse");
    // A current block names a favourite through its source id, and the name and title are taken
    // from that favourite.
    set.compte.SetSourceId(fav->GetId());
    EXPECT_EQ(set.GetCurrentFavoriNom(3), "Caisse");
    EXPECT_EQ(set.GetCurrentFavoriTitre(3), "Ma caisse");
    EXPECT_EQ(set.GetCurrentFavoriNom(2), "");
}

TEST(Favoris, FavouritesTextRoundTripsAndStopsAtAKindWithoutClass)
{
    Owner owner;
    DocParamSet set(&owner);
    Add<CParamBalance>(set, 2, "A", [](CParamBalance& b) { b.o.m_nGras = 4; });
    Add<CParamCompte>(set, 3, "X", [](CParamCompte& b) { b.SetCompte("1000"); });
    Add<CParamDecTVA>(set, 13, "D");
    Add<CParamResumePer>(set, 10, "P");  // stored, but no class can read it back
    Add<CParamBudget>(set, 14, "B");
    set.GetCollection(17)->SetDeplie(1);

    params_test::TextOut out;
    ASSERT_TRUE(set.SerializeFavoris(out.dual, 104));
    const std::string text = out.dual.GetText();

    Owner readOwner;
    DocParamSet read(&readOwner);
    params_test::TextIn in(text);
    // Loading answers false because kind 10's favourite has no readable class, yet the collections
    // checked below still come back.
    EXPECT_FALSE(read.SerializeFavoris(in.dual, 104));
    EXPECT_EQ(read.GetCollection(2)->GetCount(), 1);
    EXPECT_EQ(read.GetCollection(2)->FindByName("A")->IsEqual(set.GetCollection(2)->FindByName("A")), 1);
    EXPECT_EQ(read.GetCollection(3)->FindByName("X")->GetCompte(), "1000");
    EXPECT_EQ(read.GetCollection(14)->GetCount(), 1);
    EXPECT_EQ(read.GetCollection(17)->IsDeplie(), 1);
    EXPECT_EQ(read.GetCollection(13)->GetCount(), 1);
    EXPECT_EQ(read.GetCollection(10)->GetCount(), 0);
    EXPECT_EQ(read.GetCollection(19)->GetCount(), 0);

    // Truncated anywhere, the text loads what it holds and never throws.
    for (std::size_t cut = 0; cut < text.size(); cut += 97) {
        // Cuts every 97 characters test prefixes of the text, including the empty one.
        DocParamSet part(&readOwner);
        params_test::TextIn partIn(text.substr(0, cut));
        EXPECT_NO_THROW(part.SerializeFavoris(partIn.dual, 104)) << cut;
    }
}

TEST(Favoris, EmptyDocumentWritesSixteenEmptyCollections)
{
    Owner owner;
    DocParamSet set(&owner);
    params_test::TextOut out;
    set.SerializeFavoris(out.dual, 104);
    // An empty collection takes 216 zero characters of text, and sixteen collections are written.
    const std::string one = "00000000" + std::string(120, '0') + std::string(80, '0') + "00000000";
    std::string all;
    for (int i = 0; i < 16; ++i) all += one;
    EXPECT_EQ(out.dual.GetText(), all);
}

TEST(Favoris, CurrentBlocksTextHonoursItsCount)
{
    Owner owner;
    DocParamSet set(&owner);
    // Source ids S2, S23 and S9 mark which current blocks a load reaches.
    for (CFavoriCollection* c : {set.GetCollection(2), set.GetCollection(23), set.GetCollection(9)})
        c->GetCurrent()->SetSourceId("S" + std::to_string(c->GetKind()));
    set.resumeTVA.o.m_bSansDetail = 1;
    set.budget.o.m_bTotaux = 0;

    params_test::TextOut out;
    set.SerializeCurrentParams(out.dual);
    DocParamSet full(&owner);
    params_test::TextIn in(out.dual.GetText());
    full.SerializeCurrentParams(in.dual);
    EXPECT_EQ(full.balance.GetSourceId(), "S2");
    EXPECT_EQ(full.compChange.GetSourceId(), "S9");
    EXPECT_EQ(full.resumeTVA.o.m_bSansDetail, 1);
    EXPECT_EQ(full.budget.o.m_bTotaux, 0);
    EXPECT_EQ(full.balance.GetId(), set.balance.GetId());

    // A text that holds five entries updates the blocks of kinds 2, 3, 4, 5 and 23 only.
    std::string five = out.dual.GetText();
    // The leading count is rewritten as 5, so loading stops after five entries.
    five.replace(0, 8, "00000005");
    DocParamSet partial(&owner);
    params_test::TextIn in5(five);
    partial.SerializeCurrentParams(in5.dual);
    EXPECT_EQ(partial.compteResultat.GetSourceId(), "S23");
    // The budget-exchange block is past the five entries: no source id and a fresh block id.
    EXPECT_EQ(partial.compChange.GetSourceId(), "");
    EXPECT_NE(partial.compChange.GetId(), set.compChange.GetId());
}

TEST(Favoris, ChangesReachFavouritesAndCurrentBlocks)
{
    Owner owner;
    DocParamSet set(&owner);
    Add<CParamCompte>(set, 3, "X", [](CParamCompte& b) { b.SetCompte("1000"); b.SetCompteMode(1); });
    Add<CParamAnalyt>(set, 17, "C", [](CParamAnalyt& b) { b.m_Choix.Add("A"); });
    Add<CParamBalance>(set, 2, "Y", [](CParamBalance& b) {
        b.GetFiltre().m_DateDebut = 44927;  // 1.1.2023
        b.GetFiltre().m_DateFin = 45291;    // 31.12.2023
    });
    set.compte.SetCompte("1000");
    set.NotifyCompteChanged(CDocFavori::kCompteSupprime, "1000", "");
    EXPECT_EQ(set.GetCollection(3)->FindByName("X")->GetCompte(), "");
    EXPECT_EQ(set.GetCollection(3)->FindByName("X")->GetCompteMode(), 0);
    EXPECT_EQ(set.compte.GetCompte(), "");
    set.NotifyCompteChanged(CDocFavori::kCentreRecode, "A", "B");
    EXPECT_TRUE(dynamic_cast<CParamAnalyt*>(set.GetCollection(17)->FindByName("C"))->m_Choix.Contains("B"));

    set.balance.GetFiltre().m_DateDebut = 44927;
    set.ShiftFavorisOneYear();
    const CFiltreEcritures& shifted = set.GetCollection(2)->FindByName("Y")->GetFiltre();
    // 1.1.2023 plus 365 days is 1.1.2024.
    EXPECT_EQ(shifted.m_DateDebut, 44927 + 365);
    // 31.12.2023 to 31.12.2024 spans 29 February 2024, hence 366 days.
    EXPECT_EQ(shifted.m_DateFin, 45291 + 366);
    // Only favourites shift; the current block keeps its date.
    EXPECT_EQ(set.balance.GetFiltre().m_DateDebut, 44927);
}

TEST(Favoris, MunicipalModeBindsTheBudgetsToKind24)
{
    vizadu::SetNMC(true);
    {
        Owner owner;
        DocParamSet set(&owner);
        // In municipal mode kind 14 has no collection and the budget is bound to kind 24.
        EXPECT_EQ(set.GetCollection(14), nullptr);
        EXPECT_EQ(set.GetCollection(24)->GetCurrent(), &set.budget);
        EXPECT_EQ(set.GetCurrentParam(6), &set.bilanNMC);
        EXPECT_EQ(set.budget.o.m_nCategories, 0x7008);
    }
    // Reset here so the other tests run with the default mode.
    vizadu::SetNMC(false);
}

}  // namespace
