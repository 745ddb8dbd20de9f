/*
 * Checks balance accumulation on the SmallChart fixture: entries go in through Post, then group
 * totals, mirror accounts, the FiltreSoldes filters of ComputeSoldesComptes, the category sign
 * rule and the tab-list search are checked against worked amounts. ExpectTotals compares an
 * account's debit and credit with the expected pair. The last test posts and deletes many entries
 * and checks that recomputing from the master list, and from a list built over it, gives back the
 * totals kept by posting.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;

// Base day number; tests add small offsets to get distinct dates for the date and period filters.
constexpr std::int32_t kBalancesDay = 45500;

class Balances : public SmallChart {
protected:
    // Sum of the detail accounts below a group, each counted once, as the group totals must show.
    std::pair<Montant, Montant> DetailSums(const Compte* group)
    {
        // Groups and mirrors are skipped so each detail amount is counted once;
        // vedrin_compte_sous_groupe decides membership at any depth below the group.
        Montant debit = 0, credit = 0;
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
            if (!c->IsGroupe() && !c->IsMiroir() && vedrin_compte_sous_groupe(core, c->number, group)) {
                debit += c->debit;
                credit += c->credit;
            }
            return true;
        });
        return {debit, credit};
    }
};

TEST_F(Balances, GroupTotalsOfAThreeLevelChartEqualTheirDetails)
{
    ASSERT_EQ(Post(MakeEntry(kBalancesDay, "1000", "3000", 10000)), 0);
    ASSERT_EQ(Post(MakeEntry(kBalancesDay, "1020", "1000", 2500)), 0);
    ASSERT_EQ(Post(MakeEntry(kBalancesDay + 1, "1100", "3000", 4000)), 0);
    ASSERT_EQ(Post(MakeEntry(kBalancesDay + 2, "4000", "2000", 700)), 0);
    ASSERT_EQ(Post(MakeEntry(kBalancesDay + 3, "2000", "1020", 300)), 0);
    // Levels and then group totals are computed before any group total is read.
    ASSERT_EQ(vedrin_niveaux_calcule(core), 0);
    ASSERT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), 0);
    for (const char* g : {"1", "10", "11", "2", "3", "4"}) {
        const Compte* group = Account(g);
        const auto [debit, credit] = DetailSums(group);
        EXPECT_EQ(group->debit, debit) << g;
        EXPECT_EQ(group->credit, credit) << g;
    }
    // Worked: group 10 holds 1000 and 1020, so its debit is 10000 + 2500 = 12500 and its credit
    // 2500 + 300 = 2800; group 1 adds 1100's 4000, giving 16500.
    ExpectTotals("1", 16500, 2800);
    ExpectTotals("10", 12500, 2800);
    // Recomputing from the entries gives the totals kept by posting.
    std::map<std::string, std::pair<Montant, Montant>> kept;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (!c->IsGroupe())
            kept[c->number] = {c->debit, c->credit};
        return true;
    });
    ASSERT_EQ(vedrin_soldes_recalcule(core, &core->ecritures), 0);
    for (const auto& [number, totals] : kept)
        ExpectTotals(number.c_str(), totals.first, totals.second);
}

TEST_F(Balances, MirrorShowsAPartnerWithNegativeBalance)
{
    // 2000 (liability) ends with a debit balance: its mirror 1050 brings it to group 11 instead.
    ASSERT_EQ(Post(MakeEntry(kBalancesDay, "2000", "1000", 900)), 0);
    ASSERT_EQ(Post(MakeEntry(kBalancesDay, "1000", "2800", 5000)), 0);
    ASSERT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), 0);
    // 2000 was debited 900 with no credit, so its debit balance appears in group 11 through mirror
    // 1050, and group 2 only shows 2800's 5000 credit.
    ExpectTotals("11", 900, 0);
    ExpectTotals("2", 0, 5000);
    EXPECT_EQ(Account("1050")->partner, Account("2000"));
    Compte copy;
    copy.Assign(*Account("1050"));
    // On a copy of the mirror the call returns 0 and turns the copy into its partner, number 2000
    // with the asset category; on the partner itself it returns 2.
    EXPECT_EQ(vedrin_miroir_etat(core, &copy, true), 0);
    EXPECT_STREQ(copy.number, "2000");
    EXPECT_EQ(copy.category, kCatActif);
    copy.Assign(*Account("2000"));
    EXPECT_EQ(vedrin_miroir_etat(core, &copy, true), 2);

    // Once the partner is positive again it stays in its own group and the mirror adds nothing.
    ASSERT_EQ(Post(MakeEntry(kBalancesDay, "1000", "2000", 1500)), 0);
    ASSERT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), 0);
    ExpectTotals("11", 0, 0);
    // 2000 now has 900 debit against 1500 credit, so it is back in group 2: 900 debit and 5000 +
    // 1500 = 6500 credit.
    ExpectTotals("2", 900, 6500);
    // With the mirror switch off a negative partner stays in its own group.
    ASSERT_EQ(Post(MakeEntry(kBalancesDay, "2000", "1000", 2000)), 0);
    vedrin_miroirs_fixe(core, 0);
    ASSERT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), 0);
    ExpectTotals("11", 0, 0);
    // 2000 now stands at 2900 debit against 1500 credit; with mirrors off that debit balance is
    // counted in group 2.
    ExpectTotals("2", 2900, 6500);
}

TEST_F(Balances, FiltersOfTheAccumulation)
{
    Ecriture pre = MakeEntry(kBalancesDay, "1000", "3000", 111);
    // The pre-entered journal is excluded from every accumulation below.
    pre.journal = kJournalPresaisie;
    ASSERT_EQ(Post(pre), 0);
    Ecriture q = MakeEntry(kBalancesDay + 1, "1000", "3000", 1000);
    q.quantity = 2500;
    q.period = 3;
    ASSERT_EQ(Post(q), 0);
    Ecriture noQuantity = MakeEntry(kBalancesDay + 5, "1000", "3000", 200);
    noQuantity.period = 4;
    ASSERT_EQ(Post(noQuantity), 0);
    // 4900 gets plain flags and an operating category so it can take the closing entry flagged
    // kEcrBouclement.
    Account("4900")->flags = 0;
    Account("4900")->category = kCatExploitation | kCatExploitationPP;
    Ecriture closing = MakeEntry(kBalancesDay + 9, "4900", "4000", 50);
    closing.flags |= kEcrBouclement;
    ASSERT_EQ(Post(closing), 0);

    FiltreSoldes all;
    ASSERT_EQ(ComputeSoldesComptes(core, all), 0);
    // 1200 = 1000 + 200; the 111 of the pre-entered entry is left out.
    ExpectTotals("1000", 1200, 0);  // the pre-entered entry never counts
    EXPECT_EQ(Account("1000")->quantityDebit, 2500);

    FiltreSoldes periodHalfOpen;
    periodHalfOpen.fromPeriod = 3;
    // toDate keeps only the entry of day + 1, so 1000 shows 1000.
    periodHalfOpen.toDate = kBalancesDay + 2;  // period filter off: the dates apply
    ComputeSoldesComptes(core, periodHalfOpen);
    ExpectTotals("1000", 1000, 0);

    FiltreSoldes period;
    period.fromPeriod = 4;
    period.toPeriod = 4;
    ComputeSoldesComptes(core, period);
    // Period 4 keeps only the 200 entry.
    ExpectTotals("1000", 200, 0);

    FiltreSoldes rule;
    rule.closingRule = true;
    ComputeSoldesComptes(core, rule);
    ExpectTotals("4900", 50, 0);
    ExpectTotals("4000", 0, 0);  // the expense keeps its balance before the closing

    FiltreSoldes none;
    // A negative origin count lets no entry through, so every total is zero.
    none.originCount = -1;
    ComputeSoldesComptes(core, none);
    ExpectTotals("1000", 0, 0);
}

TEST_F(Balances, SignRuleAndTabLists)
{
    const struct {
        const char* name;
        std::uint16_t member, group;
        int result;
    } cases[] = {
        {"liability_into_liability", kCatPassif, kCatPassif, 1},
        {"liability_into_asset", kCatPassif, kCatActif, 0},
        {"revenue_into_plain", kCatProduit, 0, 1},
        {"expense_into_revenue", kCatCharge, kCatProduit, 0},
        {"asset_anywhere", kCatActif, kCatCharge, 1},
        {"none_into_asset", 0, kCatActif, 1},
        {"none_into_liability", 0, kCatPassif, 0},
    };
    for (const auto& c : cases) {
        Compte m = MakeAccount("1", "m", c.member);
        Compte g = MakeAccount("2", "g", c.group);
        EXPECT_EQ(vedrin_categorie_compatible(&m, &g), c.result) << c.name;
    }
    // 0 means the item is found as a whole tab-separated item; "200" is only a prefix of "2000",
    // and an empty list holds nothing.
    EXPECT_EQ(vedrin_liste_tab_cherche("1000\t2000\t3000", "2000"), 0);
    EXPECT_EQ(vedrin_liste_tab_cherche("1000\t2000", "200"), 1);
    EXPECT_EQ(vedrin_liste_tab_cherche("", "1000"), 1);
}

}  // namespace

namespace {

using namespace enginetest;

class RecomputeOrder : public SmallChart {};

// The master list is summed in memory order over the entry slabs; after deletions and reused slots it
// must still agree with the totals kept by posting and with a walk in list order.
TEST_F(RecomputeOrder, MemoryOrderAgreesWithListOrderAfterDeletes)
{
    const char* accounts[] = {"1000", "1020", "1100", "2000", "2800", "3000", "4000"};
    // Fixed seed: the pseudo-random sequence, and so the test, is the same on every run; next
    // yields 16 bits of the state.
    std::uint32_t seed = 99;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const int d = static_cast<int>(next() % 7);
            // Adding 1 to 6 modulo 7 never gives back d, so debit and credit accounts always
            // differ; for example d = 6 with 0 drawn gives c = 0.
            const int c = (d + 1 + static_cast<int>(next() % 6)) % 7;
            Ecriture e = MakeEntry(kBalancesDay + static_cast<int>(next() % 300), accounts[d], accounts[c], 1 + next() % 5000);
            // About one entry in three carries a quantity, so quantity totals are checked too.
            if (next() % 3 == 0)
                e.quantity = next() % 100;
            ASSERT_EQ(Post(e), 0);
        }
        // After each round 1000 entries are removed; with 3000 posted per round the list never
        // empties, and the freed slots are filled by the next round.
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(DeleteEcritureAt(core, &core->ecritures, static_cast<int>(next() % core->ecritures.count), nullptr), 0);
    }
    std::map<std::string, std::pair<Montant, Montant>> kept;
    for (const char* n : accounts)
        kept[n] = {Account(n)->debit, Account(n)->credit};
    ASSERT_EQ(vedrin_soldes_recalcule(core, &core->ecritures), 0);
    std::map<std::string, Montant> quantities;
    for (const char* n : accounts) {
        ExpectTotals(n, kept[n].first, kept[n].second);
        // Quantities after the master-list recompute are kept to compare with the list-order
        // recompute.
        quantities[n] = Account(n)->quantityDebit;
    }
    PtrList* all = nullptr;
    // A borrowed list of all entries with no date, account or text bound, summed in list order
    // instead of memory order.
    ASSERT_EQ(BuildEcritureList(core, &all, 0, 0, nullptr, nullptr, kJournalTout, false, false), 0);
    ASSERT_EQ(vedrin_soldes_recalcule(core, all), 0);
    for (const char* n : accounts) {
        ExpectTotals(n, kept[n].first, kept[n].second);
        EXPECT_EQ(Account(n)->quantityDebit, quantities[n]) << n;
    }
    FreeEcritureList(&all);
}

}  // namespace
