/*
 * Checks the lists that the entry road offers while typing. Texts, groups and references are
 * gathered from the stored entries, and the accounts list is built from the chart. Entries typed
 * later are added to these lists, and typed texts are kept only when the keep flag is on.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"

namespace entrytest {
namespace {

using CompletionTest = EntryRoadTest;

TEST_F(CompletionTest, ListsHoldEachTextOnceAndLeaveOutGeneratedEntries)
{
    Ecriture loyer = Line("4000", "1020", 100);
    loyer.SetLibelle("Loyer");
    loyer.SetGroupe("G1");
    Ecriture vatBase = Line("4000", "1020", 100);
    vatBase.SetLibelle("Achat");
    vatBase.vatLink = 4;
    Ecriture vatLine = vatBase;
    vatLine.SetLibelle("TVA sur achat");
    Ecriture closing = Line("1000", "3000", 100);
    closing.SetLibelle("Bouclement");
    closing.flags |= kEcrBouclement;
    closing.SetReference("R9");
    Ecriture second = Line("1000", "3000", 100);
    second.SetCommentaire("Second texte");
    // Loyer is stored twice to show that a text appears only once. The closing line's reference
    // still reaches the references list.
    for (const Ecriture& e : {loyer, loyer, vatBase, vatLine, closing, second})
        Store(e);

    CEntryCompletion& lists = road.Completion();
    lists.CollectGroupesReferences();
    // The expected list is in alphabetical order. A comment counts as a text. Only the first of
    // the two lines linked by vatLink 4 gives its text, and the closing line's text is left out.
    EXPECT_EQ(lists.Textes(), (std::vector<std::string>{"Achat", "Loyer", "Second texte"}));
    EXPECT_EQ(lists.Groupes(), std::vector<std::string>{"G1"});
    EXPECT_EQ(lists.References(), std::vector<std::string>{"R9"});

    Ecriture typed = Line("1000", "3000", 100);
    typed.SetLibelle("Nouveau");
    typed.SetGroupe("G2");
    // The same line is added twice to show that the lists stay free of duplicates. New texts are
    // appended at the end, not sorted in.
    lists.AddEcritureToLists(typed, false);
    lists.AddEcritureToLists(typed, false);
    EXPECT_EQ(lists.Textes().back(), "Nouveau");
    EXPECT_EQ(lists.Textes().size(), 4u);
    EXPECT_EQ(lists.Groupes(), (std::vector<std::string>{"G1", "G2"}));

    // Kept texts survive a new year's file only when the flag says so.
    lists.SetGarderTextes(true);
    lists.KeepTypedTexts();
    EXPECT_EQ(lists.TextesGardes().count("Nouveau"), 1u);
    lists.SetGarderTextes(false);
    lists.KeepTypedTexts();
    EXPECT_TRUE(lists.TextesGardes().empty());
}

TEST_F(CompletionTest, AccountsListOffersOnlyAccountsThatTakeEntries)
{
    // The chart has six accounts and blocked 1090 is dropped, leaving five. With the placeholder
    // for a multiple entry placed first, that makes six items.
    road.Completion().BuildCompteCompletion(1);
    const auto& accounts = road.Completion().Comptes();
    ASSERT_EQ(accounts.size(), 6u);
    EXPECT_EQ(accounts[0], "... <écriture multiple>");
    EXPECT_EQ(accounts[1], "1000 Caisse");
    for (const std::string& a : accounts)
        EXPECT_EQ(a.find("1090"), std::string::npos);
}

}  // namespace
}  // namespace entrytest
