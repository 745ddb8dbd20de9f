/*
 * Tests the currency part of the entry line. CalculCroise recomputes the partner among base
 * amount, foreign amount and rate after a change, and reports which field it wrote. PasCote and
 * CoteApresModeCours move the side that is computed, while ModeInitialDevise and
 * EtatsControlesDevise give the rate mode and which controls open. The rate texts are checked
 * against integers scaled by 1,000,000 (0.95 is 950000).
 */
#include "vizadu/presentations/entry/currency_entry.h"

#include <gtest/gtest.h>

#include "vizadu/presentations/entry/tests/entry_fixture.h"

namespace {

using namespace entryline;

class CurrencyEntry : public entrytest::EntryDoc {
protected:
    // The texts are, in order, base amount, foreign amount, rate.
    ChampsDevise Fields(const char* base, const char* foreign, const char* rate) { return {base, foreign, rate}; }
};

TEST_F(CurrencyEntry, EachChangeComputesItsPartnerByTheExactConversion)
{
    struct Case {
        const char* name;
        int field;
        int side;
        ChampsDevise in;
        int written;
        ChampsDevise out;
    };
    // The rate is base units per foreign unit. Base 100 at 0.95 gives 100 / 0.95 = 105.26, and
    // 105.26 back gives 99.997, shown as 100.00. On side 3 both amounts give the rate: 190 / 200 =
    // 0.95. A zero rate gives a zero foreign amount rather than a failure. Texts that are not
    // written stay as typed, and written ones get two decimals.
    const Case cases[] = {
        {"base_typed_fills_foreign", kChampBase, kCoteBase, {"100", "", "0.95"}, kEcritDevise, {"100", "105.26", "0.95"}},
        {"foreign_typed_fills_base", kChampDevise, kCoteDevise, {"", "105.26", "0.95"}, kEcritBase, {"100.00", "105.26", "0.95"}},
        {"foreign_on_side_1_fills_base", kChampDevise, kCoteBase, {"1", "200", "0.95"}, kEcritBase, {"190.00", "200", "0.95"}},
        {"both_typed_give_the_rate", kChampDevise, kCoteDeux, {"190", "200", "1"}, kEcritCours, {"190", "200", "0.95"}},
        {"rate_on_side_2_recomputes_base", kChampCours, kCoteDevise, {"", "200", "1.1"}, kEcritBase, {"220.00", "200", "1.1"}},
        {"rate_on_side_1_recomputes_foreign", kChampCours, kCoteBase, {"110", "", "1.1"}, kEcritDevise, {"110", "100.00", "1.1"}},
        {"rate_on_side_3_does_nothing", kChampCours, kCoteDeux, {"110", "5", "1.1"}, 0, {"110", "5", "1.1"}},
        {"zero_rate_gives_zero_foreign", kChampBase, kCoteBase, {"100", "", "0"}, kEcritDevise, {"100", "0.00", "0"}},
        {"zero_foreign_empties_the_rate", kChampDevise, kCoteDeux, {"100", "0", "1.2"}, kEcritCours, {"100", "0", ""}},
        {"other_field_nothing", 105, kCoteBase, {"100", "", "0.95"}, 0, {"100", "", "0.95"}},
    };
    for (const Case& c : cases) {
        ChampsDevise io = c.in;
        ContexteDevise context;
        context.side = c.side;
        // The changed field and the field the conversion starts from are the same here. The date
        // case further on passes them apart.
        EXPECT_EQ(CalculCroise(doc, c.field, c.field, context, io), c.written) << c.name;
        EXPECT_EQ(io.base, c.out.base) << c.name;
        EXPECT_EQ(io.devise, c.out.devise) << c.name;
        EXPECT_EQ(io.cours, c.out.cours) << c.name;
    }
}

TEST_F(CurrencyEntry, UnitAndMultipleEntryAndIgnoredForeignAmount)
{
    // With a unit of 100, base 100 at rate 80 gives 100 * 100 / 80 = 125 foreign units.
    ChampsDevise io = Fields("100", "", "80");  // 80 base units for 100 yen
    ContexteDevise context;
    context.unit = 100;
    CalculCroise(doc, kChampBase, kChampBase, context, io);
    EXPECT_EQ(io.devise, "125.00");
    // The balancing line of a multiple entry takes its open balance in the currency.
    context.derniereLigne = true;
    // The balancing line takes the open foreign balance, 4321 read as 43.21, whatever the base
    // amount.
    context.soldeMultipleDevise = 4321;
    CalculCroise(doc, kChampBase, kChampBase, context, io);
    EXPECT_EQ(io.devise, "43.21");
    context.ignoreDevise = true;
    // With ignoreDevise set, a foreign change writes nothing.
    EXPECT_EQ(CalculCroise(doc, kChampDevise, kChampDevise, context, io), 0);
    // A changed date converts again from the base amount.
    context = {};
    io = Fields("95", "1", "0.95");
    // The stale foreign "1" is replaced by 95 / 0.95 = 100.00.
    EXPECT_EQ(CalculCroise(doc, kChampDate, kChampBase, context, io), kEcritDevise);
    EXPECT_EQ(io.devise, "100.00");
}

TEST_F(CurrencyEntry, SidesAndRateModesAsAStateTable)
{
    struct Step {
        int side;
        bool up;
        bool manual;
        int next;
    };
    // With a manual rate, going up cycles base, side 3, foreign, and going down cycles base,
    // foreign, side 3. With an automatic rate, side 3 is skipped.
    for (const Step& s : {Step{kCoteBase, true, true, kCoteDeux}, Step{kCoteBase, true, false, kCoteDevise},
                          Step{kCoteDevise, true, true, kCoteBase}, Step{kCoteDeux, true, true, kCoteDevise},
                          Step{kCoteBase, false, true, kCoteDevise}, Step{kCoteDevise, false, true, kCoteDeux},
                          Step{kCoteDevise, false, false, kCoteBase}, Step{kCoteDeux, false, true, kCoteBase}})
        EXPECT_EQ(PasCote(s.side, s.up, s.manual), s.next) << s.side << (s.up ? " up" : " down");
    // Only side 3 moves when the rate turns automatic, since that side needs a typed rate.
    EXPECT_EQ(CoteApresModeCours(kCoteDeux, kCoursAuto), kCoteDevise);
    EXPECT_EQ(CoteApresModeCours(kCoteDeux, kCoursManuel), kCoteDeux);
    EXPECT_EQ(CoteApresModeCours(kCoteBase, kCoursAuto), kCoteBase);

    int mode = 0, side = 0;
    // The first argument chooses the automatic mode. In both calls shown, the side ends on the
    // foreign side.
    ModeInitialDevise(true, kCoteDeux, mode, side);
    EXPECT_EQ(mode, kCoursAuto);
    EXPECT_EQ(side, kCoteDevise);
    ModeInitialDevise(false, kCoteBase, mode, side);
    EXPECT_EQ(mode, kCoursManuel);
    EXPECT_EQ(side, kCoteDevise);

    struct Row {
        const char* name;
        int side, mode;
        bool monthly, totalAuto;
        bool rate, three, autoOk, foreignRO, baseRO;
    };
    // In these rows, autoOk follows the monthly flag. The rate is editable only on sides 1 and 2
    // in manual mode. totalAuto locks both amounts even on side 3.
    const Row rows[] = {
        {"manual_side_1", kCoteBase, kCoursManuel, false, false, true, true, false, true, false},
        {"manual_side_2", kCoteDevise, kCoursManuel, false, false, true, true, false, false, true},
        {"manual_side_3", kCoteDeux, kCoursManuel, true, false, false, true, true, false, false},
        {"auto_side_1", kCoteBase, kCoursAuto, true, false, false, false, true, true, false},
        {"total_auto_locks_both", kCoteDeux, kCoursManuel, false, true, false, true, false, true, true},
    };
    for (const Row& r : rows) {
        const EtatsDevise s = EtatsControlesDevise(r.side, r.mode, r.monthly, r.totalAuto);
        EXPECT_EQ(s.coursEditable, r.rate) << r.name;
        EXPECT_EQ(s.coteDeuxActif, r.three) << r.name;
        EXPECT_EQ(s.autoActif, r.autoOk) << r.name;
        EXPECT_EQ(s.deviseLectureSeule, r.foreignRO) << r.name;
        EXPECT_EQ(s.baseLectureSeule, r.baseRO) << r.name;
    }
}

TEST_F(CurrencyEntry, RateTexts)
{
    // At least one decimal is kept, and trailing zeros are dropped: 2000000 gives "2.0".
    EXPECT_EQ(TexteCours(doc, 1500000), "1.5");
    EXPECT_EQ(TexteCours(doc, 2000000), "2.0");
    EXPECT_EQ(TexteCours(doc, 1234567), "1.234567");
    EXPECT_EQ(LitCours(doc, "0.95"), 950000);
}

}  // namespace
