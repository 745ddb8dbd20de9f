/*
 * Checks the rules that allow or refuse changing an entry, together with the frozen-date test. It
 * checks the bounds and refusal given by the delete and move checks, and it checks the editing
 * state and the one-counterpart rule. It also checks how new lines are stored through the entry
 * road, including rebalancing an open multiple entry. Groups are stored whole or not at all.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"

namespace entrytest {
namespace {

using LineStateTest = EntryRoadTest;

struct RuleCase {
    const char* name;
    std::uint32_t flags;
    std::int32_t date;
    bool otherPrograms;
    int message;
    bool merged = false;   // taken over from another accounting by a merge
};

TEST_F(LineStateTest, FirstRuleThatRefusesTheChangeWins)
{
    // The dates run from 100 to 465 and are frozen up to 200.
    doc.Options().dateMin = 100;
    doc.Options().dateMax = 465;
    doc.SetDateGel(200);
    doc.SetPeriodeGelee(1);
    constexpr std::uint32_t kProtected = 0x400000;
    // The origin refusals apply only when the 0x400000 bit is also set. Payroll is refused ahead
    // of blocked unless changes by other programs are allowed. A frozen date comes before blocked.
    // A merge is refused by its own rule only when the line is neither blocked nor frozen.
    const RuleCase cases[] = {
        {"free", 0, 300, false, 0},
        {"payroll and blocked", kProtected | kEcrSalaires | kEcrBloquee, 300, false, engine::ERR_ORIGINE_SALAIRES},
        {"payroll allowed, blocked", kProtected | kEcrSalaires | kEcrBloquee, 300, true, engine::ERR_ECRITURE_BLOQUEE},
        {"invoicing", kProtected | kEcrFacturation, 300, false, engine::ERR_ORIGINE_FACTURATION},
        {"banking", kProtected | kEcrBanque, 300, false, engine::ERR_ORIGINE_BANKING},
        {"invoicing without protected origin", kEcrFacturation, 300, false, 0},
        {"frozen and blocked", kEcrBloquee, 150, false, engine::ERR_DATE_GELEE},
        {"merged", 0, 300, false, engine::ERR_ORIGINE_FUSION, true},
        {"merged and blocked", kEcrBloquee, 300, false, engine::ERR_ECRITURE_BLOQUEE, true},
        {"merged and frozen", 0, 150, false, engine::ERR_DATE_GELEE, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        road.SetModifAutresProgrammes(c.otherPrograms);
        Ecriture e = Line("1000", "3000", 100, c.date);
        e.flags = c.flags;
        // Byte 15 of the origin, set to 0x5A, is what marks the line as merged in these cases.
        e.origin.SetAt(15, c.merged ? 0x5A : 0);
        EXPECT_EQ(road.CanModifyEcriture(e), c.message);
        EXPECT_EQ(road.IsEcritureGelee(e), c.date <= 200);
    }
    // With freezing turned off, no date counts as frozen.
    doc.SetPeriodeGelee(0);
    EXPECT_FALSE(road.IsEcritureGelee(Line("1000", "3000", 100, 150)));
}

TEST_F(LineStateTest, LineChecksGiveTheMultipleEntryAndTheRefusal)
{
    Store(Line("1000", "3000", 100));
    StoreThreeLineMultiple(6);
    At(2)->flags |= kEcrBloquee;
    int first = -1, last = -1;
    // A plain line gives itself as both bounds. A line inside the multiple entry gives 1 to 3, and
    // the blocked line refuses the delete.
    EXPECT_EQ(road.CheckSuppressionLigne(0, &first, &last), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(road.CheckSuppressionLigne(2, &first, &last), engine::ERR_ECRITURE_BLOQUEE);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(road.CheckDeplacementLigne(2, &first, &last, false), engine::ERR_ECRITURE_BLOQUEE);
    // With the last argument true, the blocked line does not stop the move. In the accounts
    // presentation the check returns 1 instead.
    EXPECT_EQ(road.CheckDeplacementLigne(2, &first, &last, true), 0);
    EXPECT_EQ(last, 3);
    doc.SetPresentationKind(1);
    EXPECT_EQ(road.CheckDeplacementLigne(2, &first, &last, true), 1);
    doc.SetPresentationKind(0);

    // A refused rule also stops the replacement of the line.
    const auto before = Books();
    int index = 2;
    // The replacement is refused before anything changes, so the books stay equal to the snapshot.
    EXPECT_EQ(road.ModifieEcritureSaisie(&index, {MultiLine(6, "4200", nullptr, 700)}, nullptr),
              engine::ERR_ECRITURE_BLOQUEE);
    EXPECT_EQ(Books(), before);
}

TEST_F(LineStateTest, OneCounterpartPerMultipleEntryAndEditingState)
{
    Store(MultiLine(2, "4000", nullptr, 100, true));
    Store(MultiLine(2, "4200", nullptr, 100, true));
    Store(MultiLine(2, nullptr, "1020", 200, true));
    // Every line of entry 2 has the counterpart flag. The call keeps it only on the last line.
    road.SetContrepartieUnique(2);
    EXPECT_FALSE(At(0)->flags & kEcrContrepartie);
    EXPECT_FALSE(At(1)->flags & kEcrContrepartie);
    EXPECT_TRUE(At(2)->flags & kEcrContrepartie);

    // The editing state is 0 when idle, 3 while a multiple entry is typed, and 1 once a line is
    // being modified. The presentation of kind 3 reports 0 and resets the multiple state.
    EXPECT_EQ(road.GetEtatEdition(), 0);
    road.SetStateMulti(1, 1, 0);
    EXPECT_EQ(road.GetEtatEdition(), 3);
    road.SetModifyingLine(1);
    EXPECT_EQ(road.GetEtatEdition(), 1);
    doc.SetPresentationKind(3);
    EXPECT_EQ(road.GetEtatEdition(), 0);
    EXPECT_EQ(road.GetStateMulti(), 0);
}

using NewEntryTest = EntryRoadTest;

TEST_F(NewEntryTest, LineTypedIntoAnOpenMultipleEntryRebalancesItsCounterpart)
{
    StoreThreeLineMultiple(6);
    // Entry 6 is opened with 1020 credited 1500, from 1000 + 500.
    road.SetNumeroMultiEnCours(6);
    road.SetStateMulti(1, 1, 0);
    // The entry line's counterpart at the end of the prepared lines is not stored again.
    std::vector<Ecriture> prepared = {MultiLine(6, "4200", nullptr, 250), MultiLine(6, nullptr, "1020", 250, true)};
    int index = -1;
    // Only the 4200 line is added. The counterpart is rebalanced, so 1020 reaches 1500 + 250 =
    // 1750 and 4200 reaches 500 + 250 = 750. The open entry then balances to 0.
    ASSERT_EQ(road.StockeNouvelleEcriture(&index, prepared), 0);
    ASSERT_EQ(Count(), 4);
    EXPECT_EQ(Account("1020")->credit, 1750);
    EXPECT_EQ(Account("4200")->debit, 750);
    EXPECT_EQ(road.GetSoldeMultiple(), 0);
    EXPECT_EQ(road.Completion().Textes(), std::vector<std::string>{"Entry"});
}

TEST_F(NewEntryTest, GroupOfLinesIsStoredWholeOrNotAtAll)
{
    Store(Line("1000", "3000", 100));
    const auto before = Books();
    int index = -1;
    // The second line credits blocked 1090. The whole group is refused, the books are unchanged,
    // and the zero-amount option is left off.
    std::vector<Ecriture> refused = {Line("4000", "1020", 1000), Line("4200", "1090", 80)};
    EXPECT_EQ(road.StockeNouvelleEcriture(&index, refused), engine::ERR_CREDIT_BLOQUE);
    EXPECT_EQ(Books(), before);
    EXPECT_FALSE(vedrin_option_teste(doc.GetVizadu(), kOptionMontantNul));

    // With this option the new simple lines are stored as blocked.
    doc.Options().options |= CEntryRoad::kSimplesBloquees;
    std::vector<Ecriture> vat = {Line("4000", "1020", 1000), Line("4200", "1020", 0), Line("4200", "1020", 80)};
    // The zero-amount middle line is not stored. The count becomes 1 + 2 = 3, and 1020 is credited
    // 1000 + 80 = 1080.
    ASSERT_EQ(road.StockeNouvelleEcriture(&index, vat), 0);
    ASSERT_EQ(Count(), 3);
    EXPECT_TRUE(At(1)->IsBloquee());
    EXPECT_EQ(Account("1020")->credit, 1080);
}

}  // namespace
}  // namespace entrytest
