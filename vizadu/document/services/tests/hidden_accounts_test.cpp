/*
 * Tests how UpdateGroupeFlags derives the hidden flag of groups and titles from the accounts under
 * them, and how a used account is made visible again. It also tests the codes CanHideCompte gives
 * when it refuses to hide an account. The chart is added to the books account by account through
 * the engine.
 */
#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/services/hidden_accounts.h"

namespace {

using docsvctest::Books;
using enginetest::MakeAccount;

// Group 5 > (50 > 5000, 5010) and 59 without members; title 8 over 8000 and 8010; an empty title
// 8500 and account 8600 under the same title.
class DocSvcCaches : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        Vizadu* core = doc.GetVizadu();
        for (const Compte& a : {MakeAccount("5", "Groupe", kCatActif, kCompteGroupeFlag),
                                MakeAccount("50", "Sous-groupe", kCatActif, kCompteGroupeFlag, "5"),
                                MakeAccount("5000", "A", kCatActif, 0, "50"), MakeAccount("5010", "B", kCatActif, 0, "50"),
                                MakeAccount("59", "Vide", kCatActif, kCompteGroupeFlag, "5"),
                                MakeAccount("8", "Titre", 0, kCompteTitreFlag), MakeAccount("8000", "C", kCatCharge),
                                MakeAccount("8010", "D", kCatCharge), MakeAccount("8500", " ", 0, kCompteTitreFlag),
                                MakeAccount("8600", "E", kCatCharge)}) {
            int position = -1;
            // Every account must be accepted. A nonzero return stops the fixture at that account.
            ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << a.number;
        }
    }
    void Cache(std::initializer_list<const char*> numbers)
    {
        for (const char* n : numbers)
            Account(n).SetCache(true);
    }
};

TEST_F(DocSvcCaches, GroupsAndTitlesFollowWhatIsUnderThem)
{
    // Group 50 becomes hidden only when both of its members are hidden. Group 5 also needs 59,
    // which has no members and so keeps the flag it was given. Title 8 needs 8000, 8010 and 8600
    // hidden, while the empty title 8500 does not keep it visible.
    const struct {
        const char* name;
        std::vector<const char*> hidden;
        bool g50, g5, g59, t8;
    } cases[] = {
        {"nothing hidden", {}, false, false, false, false},
        {"one member hidden", {"5000"}, false, false, false, false},
        {"all members of 50", {"5000", "5010"}, true, false, false, false},
        {"group without members keeps its flag", {"5000", "5010", "59"}, true, true, true, false},
        {"title over hidden accounts and an empty title", {"8000", "8010", "8600"}, false, false, false, true},
        {"one account under the title visible", {"8000", "8010"}, false, false, false, false},
    };
    for (const auto& c : cases) {
        // All flags are cleared before each case, so no case inherits hidden accounts from the one
        // before.
        for (const char* n : {"5", "50", "59", "5000", "5010", "8", "8000", "8010", "8600"})
            Account(n).SetCache(false);
        for (const char* n : c.hidden)
            Account(n).SetCache(true);
        UpdateGroupeFlags(doc);
        EXPECT_EQ(Account("50").IsCache(), c.g50) << c.name;
        EXPECT_EQ(Account("5").IsCache(), c.g5) << c.name;
        EXPECT_EQ(Account("59").IsCache(), c.g59) << c.name;
        EXPECT_EQ(Account("8").IsCache(), c.t8) << c.name;
    }
}

TEST_F(DocSvcCaches, UsedAccountsBecomeVisibleAndCannotBeHidden)
{
    // 5010 becomes used as the account named by 8000's SetBoucle, and 5000 through an entry. Both
    // become visible again, and so their group 50 does too, while 8000 itself stays hidden.
    Cache({"5000", "5010", "8000", "8010", "8600"});
    Account("8000").SetBoucle("5010");
    Post("5000", "1000", 100);
    UpdateGroupeFlags(doc);
    EXPECT_FALSE(Account("5000").IsCache());
    EXPECT_FALSE(Account("5010").IsCache());
    EXPECT_FALSE(Account("50").IsCache());
    EXPECT_TRUE(Account("8010").IsCache());
    EXPECT_TRUE(Account("8").IsCache());    // 8000, 8010 and 8600 stay hidden, 8500 is an empty title

    UsageComptes usage;
    // CanHideCompte gives a separate nonzero code for an account posted in an entry and for one
    // named by another account's SetBoucle, and 0 for an unused account.
    FillCompteUsageMaps(doc, usage, false);
    EXPECT_EQ(CanHideCompte(usage, Account("5000")), 43051);
    EXPECT_EQ(CanHideCompte(usage, Account("5010")), 43052);
    EXPECT_EQ(CanHideCompte(usage, Account("8600")), 0);
}

}  // namespace
