/*
 * Checks moving entries and accounts one place up or down in a list. Entries are posted through
 * SmallChart's Post and moved with vedrin_ecriture_deplace, whose return is the signed number of
 * places moved, and their order is read back through their texts. The tests cover multiple entries
 * moving as one unit, the last-line flag, dates that are not crossed, VAT-linked entries moving as
 * a block in a journal list and the master list, recomputed multiple totals, and account moves
 * refused in a protected file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;

// One date for every entry, so only the rules of moving decide the order.
constexpr std::int32_t kMovesDay = 45600;

class Moves : public SmallChart {
protected:
    // Posts a multiple entry of the given line amounts and a last line carrying `total`.
    void PostMultiple(std::int32_t date, int number, std::vector<Montant> lines, Montant total,
                      const char* name, std::vector<std::uint16_t> currencies = {})
    {
        // Each line debits 1000 against the multiple marker and the last line credits 3000 with
        // the total and the last-line flag; texts are the name plus the line index, and the name
        // plus "T" for the last line.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Ecriture e = MakeEntry(date, "1000", "", lines[i], (name + std::to_string(i)).c_str());
            e.SetCreditSpecial(kCompteMultiple);
            e.multiple = number;
            e.flags |= kEcrMultiple;
            // Line i gets currencies[i] with a currency amount equal to its amount; lines past the
            // end of the vector get no currency.
            if (i < currencies.size()) {
                e.currency = currencies[i];
                e.currencyAmount = lines[i];
            }
            ASSERT_EQ(Post(e), 0);
        }
        Ecriture last = MakeEntry(date, "", "3000", total, (name + std::string("T")).c_str());
        last.SetDebitSpecial(kCompteMultiple);
        last.multiple = number;
        last.flags |= kEcrMultiple | kEcrDerniereLigne;
        ASSERT_EQ(Post(last), 0);
    }
    // Collects the texts in list order; the callback returns true for each entry.
    std::vector<std::string> Texts(const PtrList* list)
    {
        std::vector<std::string> texts;
        PtrListWalk<Ecriture>(list, 0, [&](Ecriture* e, int) {
            texts.push_back(e->text.c_str());
            return true;
        });
        return texts;
    }
};

// The multiple entry fills places 0 to 2: its bounds lookup returns 0 with first 0 and last 2,
// while the single entry at 3 returns 1 with first 3. Moving the single entry up one place returns
// -3, the whole multiple entry being passed at once.
TEST_F(Moves, SingleLinePassesAWholeMultipleEntry)
{
    PostMultiple(kMovesDay, 1, {100, 200}, 300, "m");
    ASSERT_EQ(Post(MakeEntry(kMovesDay, "1020", "3000", 5, "single")), 0);
    int first = -1, last = -1;
    ASSERT_EQ(vedrin_multiple_bornes(core, nullptr, 1, &first, &last), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(vedrin_multiple_bornes(core, nullptr, 3, &first, &last), 1);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 3, -1, false), -3);
    EXPECT_EQ(Texts(&core->ecritures), (std::vector<std::string>{"single", "m0", "m1", "mT"}));
    // Nothing above: nothing moves.
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 0, -1, false), 0);
}

// The first line cannot leave the top of its entry (0); the last line moves up one (-1) and the
// last-line flag stays with place 2, now m1, not with mT. Moving the entry at the end of the list
// down returns 0.
TEST_F(Moves, LinesStayInsideTheirMultipleEntryAndTheLastLineFlagFollows)
{
    PostMultiple(kMovesDay, 1, {100, 200}, 300, "m");
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 0, -1, false), 0);
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 2, -1, false), -1);
    EXPECT_EQ(Texts(&core->ecritures), (std::vector<std::string>{"m0", "mT", "m1"}));
    EXPECT_TRUE(EntryAt(2)->IsDerniereLigne());
    EXPECT_FALSE(EntryAt(1)->IsDerniereLigne());
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 2, 1, false), 0);
}

// Neither entry can cross to the other date, so both moves return 0 and the order stays.
TEST_F(Moves, DifferentDatesAreNeverExchanged)
{
    ASSERT_EQ(Post(MakeEntry(kMovesDay, "1020", "3000", 5, "a")), 0);
    ASSERT_EQ(Post(MakeEntry(kMovesDay + 1, "1020", "3000", 5, "b")), 0);
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 1, -1, false), 0);
    EXPECT_EQ(vedrin_ecriture_deplace(core, &core->ecritures, 0, 1, false), 0);
    EXPECT_EQ(Texts(&core->ecritures), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Moves, VatRunMovesAsOneBlockAndTheMasterListFollows)
{
    ASSERT_EQ(Post(MakeEntry(kMovesDay, "1020", "3000", 5, "x")), 0);
    ASSERT_EQ(Post(MakeEntry(kMovesDay, "4000", "2000", 5, "other")), 0);
    Ecriture amount = MakeEntry(kMovesDay, "1020", "3000", 100, "net");
    // net and vat share vatLink 9; x and other carry none.
    amount.vatLink = 9;
    Ecriture vat = MakeEntry(kMovesDay, "1020", "2000", 8, "vat");
    vat.vatLink = 9;
    ASSERT_EQ(Post(amount), 0);
    ASSERT_EQ(Post(vat), 0);
    // The user's journal: the entries on 1020 only.
    PtrList* journal = nullptr;
    ASSERT_EQ(BuildEcritureList(core, &journal, 0, 0, "1020", nullptr, kJournalDefaut, false, false), 0);
    ASSERT_EQ(Texts(journal), (std::vector<std::string>{"x", "net", "vat"}));
    // Moving vat up one place in the journal list returns -1 and takes net with it above x; in the
    // master list the pair also lands above x, leaving other last.
    EXPECT_EQ(vedrin_ecriture_deplace(core, journal, 2, -1, false), -1);
    EXPECT_EQ(Texts(journal), (std::vector<std::string>{"net", "vat", "x"}));
    EXPECT_EQ(Texts(&core->ecritures), (std::vector<std::string>{"net", "vat", "x", "other"}));
    FreeEcritureList(&journal);
}

TEST_F(Moves, MultipleTotalsAreRecomputed)
{
    // The lines of each multiple entry add to 15000 against a posted total of 12000, so each last
    // line, at index 2 and 5, becomes 15000 and 3000 ends with 2 × 15000 credit. Index 5 is given
    // currency amount 777 first so the recomputation can be seen to keep it.
    PostMultiple(kMovesDay, 1, {10000, 5000}, 12000, "m");
    PostMultiple(kMovesDay, 2, {10000, 5000}, 12000, "c", {1, 2});
    EntryAt(5)->currencyAmount = 777;
    ASSERT_EQ(vedrin_multiples_recalcule(core), 0);
    EXPECT_EQ(EntryAt(2)->amount, 15000);
    EXPECT_EQ(EntryAt(5)->amount, 15000);
    EXPECT_EQ(EntryAt(5)->currencyAmount, 777);  // two currencies: left as it was
    ExpectTotals("3000", 0, 30000);              // the totals follow the recomputed lines
}

TEST_F(Moves, AccountMovesFollowInTheChartAndNotInAProtectedFile)
{
    PtrList* list = nullptr;
    // Moving 1020 up one place in the account list returns -1 and puts it before 1000 both there
    // and in core->comptes; with accessMode 1 the move back returns 0 and changes nothing.
    ASSERT_EQ(vedrin_comptes_liste(core, &list, nullptr, true, true, false, false, false), 0);
    int at = vedrin_liste_index(list, Account("1020"));
    EXPECT_EQ(vedrin_compte_deplace(core, list, at, -1), -1);
    EXPECT_EQ(PtrListAt(list, at - 1), Account("1020"));
    EXPECT_EQ(vedrin_liste_index(&core->comptes, Account("1020")) + 1, vedrin_liste_index(&core->comptes, Account("1000")));
    core->accessMode = 1;
    EXPECT_EQ(vedrin_compte_deplace(core, list, at - 1, 1), 0);
    EXPECT_EQ(PtrListAt(list, at - 1), Account("1020"));
    FreeEcritureList(&list);
}

}  // namespace
