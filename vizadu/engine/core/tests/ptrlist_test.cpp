/*
 * Exercises the engine's pointer list and the account lookups built on it. Each PtrListTest case
 * gets a fresh account-kind list from SetUp, which TearDown frees, so the cases share no state.
 * The cases check growth and shrink in capacity steps, inserts and removals compared against a
 * std::vector model, the secondary list that follows appends, and which entries an entry-kind list
 * deletes when freed. AccountLookup cases use the SmallChart fixture's core instead, with its
 * comptes list and number index. Random cases use fixed mt19937 seeds, so a failure replays the
 * same way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;

// Turns an integer into a distinct pointer value. Callers pass i + 1, so no item is null and lists
// can be compared item by item.
void* Item(std::intptr_t n) { return reinterpret_cast<void*>(n); }

class PtrListTest : public ::testing::Test {
protected:
    // Account kind: the items below are stand-in pointers that freeing never reads.
    void SetUp() override { ASSERT_EQ(PtrListCreate(&list, kListeComptes, true), 0); }
    void TearDown() override { PtrListFree(&list); }
    // Value-initialised, so every field is zero before PtrListCreate fills it in SetUp.
    PtrList list{};
};

TEST_F(PtrListTest, CapacityGrowsAndShrinksInStepsWithHysteresis)
{
    // A fresh list starts with one step of 10,000 slots. The 10,001st append grows it by exactly
    // one step, and reaching 20,001 items gives 30,000.
    EXPECT_EQ(list.capacity, 10000u);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(PtrListAppend(&list, Item(i + 1)), 0);
    EXPECT_EQ(list.capacity, 10000u);
    PtrListAppend(&list, Item(10001));
    EXPECT_EQ(list.capacity, 20000u);
    while (list.count < 20001)
        PtrListAppend(&list, Item(list.count + 1));
    EXPECT_EQ(list.capacity, 30000u);
    // Hovering around a step boundary changes nothing.
    for (int i = 0; i < 50; ++i) {
        // Removing and re-adding the last item keeps the count at 20,000 or 20,001. That leaves
        // 9,999 or 10,000 free slots, far below the point where the list shrinks.
        PtrListRemoveAt(&list, list.count - 1);
        EXPECT_EQ(list.capacity, 30000u);
        PtrListAppend(&list, Item(7));
    }
    // Removing from the front down to 10,000 items leaves exactly two steps, 20,000 slots, free,
    // which does not shrink the list. One more removal does.
    while (list.count > 10000)
        PtrListRemoveAt(&list, 0);
    EXPECT_EQ(list.capacity, 30000u);  // 20,000 free: not yet
    PtrListRemoveAt(&list, 0);
    EXPECT_EQ(list.capacity, 20000u);  // 20,001 free: one step down
    while (list.count > 0)
        PtrListRemoveAt(&list, 0);
    EXPECT_EQ(list.capacity, 20000u);  // 20,000 free slots stay until the next step
    // Removing from an empty list fails with -1.
    EXPECT_EQ(PtrListRemoveAt(&list, 0), -1);
}

TEST_F(PtrListTest, InsertAtCountAppendsToTheSecondaryListToo)
{
    PtrListAppend(&list, Item(1));
    // Inserting at an index equal to count (1 here) acts as an append and reaches the secondary
    // list, whose count becomes 2.
    ASSERT_EQ(PtrListInsert(&list, Item(2), 1), 0);
    EXPECT_EQ(list.secondary->count, 2);
    // An insert at the front is not mirrored, so the secondary count stays 2. The list now reads
    // 3, 1, 2.
    ASSERT_EQ(PtrListInsert(&list, Item(3), 0), 0);
    EXPECT_EQ(list.secondary->count, 2);
    EXPECT_EQ(PtrListAt(&list, 0), Item(3));
    EXPECT_EQ(PtrListAt(&list, 2), Item(2));
    void* now = nullptr;
    // Swapping positions 0 and 2 exchanges items 3 and 2. The out-parameter gets the item now at
    // the first index given, Item(2).
    ASSERT_EQ(PtrListSwap(&list, 0, 2, &now), 0);
    EXPECT_EQ(now, Item(2));
    // Both indices are in range here, so the -1 comes from the first index being larger than the
    // second.
    EXPECT_EQ(PtrListSwap(&list, 2, 1, &now), -1);
}

TEST_F(PtrListTest, MatchesAFlatArrayUnderRandomEdits)
{
    std::vector<void*> model;
    std::mt19937 random(12345);
    for (int step = 0; step < 60000; ++step) {
        const int op = static_cast<int>(random() % 10);
        // About six steps in ten insert, and every step inserts while the model is empty, so a
        // removal never draws from an empty range. Insert positions run from 0 to size inclusive,
        // so the end is reached too.
        if (op < 6 || model.empty()) {
            const int at = static_cast<int>(random() % (model.size() + 1));
            ASSERT_EQ(PtrListInsert(&list, Item(step + 1), at), 0);
            model.insert(model.begin() + at, Item(step + 1));
        } else {
            const int at = static_cast<int>(random() % model.size());
            ASSERT_EQ(PtrListRemoveAt(&list, at), 0);
            model.erase(model.begin() + at);
        }
        // The list is compared at step 0, every 5,000 steps after that, and on each of the last
        // nine steps.
        if (step % 5000 == 0 || step > 59990) {
            ASSERT_EQ(list.count, static_cast<int>(model.size()));
            std::vector<void*> walked;
            // Walking from index 0 collects the items in order. The callback returns true each
            // time so the walk covers the whole list.
            PtrListWalk<void>(&list, 0, [&](void* p, int) {
                walked.push_back(p);
                return true;
            });
            ASSERT_EQ(walked, model) << "step " << step;
            // Every 97th position is also read directly, which checks random access apart from the
            // sequential walk.
            for (std::size_t i = 0; i < model.size(); i += 97)
                ASSERT_EQ(PtrListAt(&list, static_cast<int>(i)), model[i]);
        }
    }
}

// Appends fill the last leaf before starting a new one; inserts and removals anywhere afterwards, and
// appends again, still keep the order.
TEST_F(PtrListTest, AListBuiltByAppendsKeepsItsOrderUnderLaterEdits)
{
    std::vector<void*> model;
    for (int i = 1; i <= 5000; ++i) {
        ASSERT_EQ(PtrListAppend(&list, Item(i)), 0);
        model.push_back(Item(i));
    }
    std::mt19937 random(777);
    for (int step = 0; step < 3000; ++step) {
        const int value = 5001 + step;
        // Op 0 appends, op 1 removes at a random index, op 2 inserts just before the last item,
        // and op 3 inserts at a random index.
        const int op = static_cast<int>(random() % 4);
        if (op == 0) {
            ASSERT_EQ(PtrListAppend(&list, Item(value)), 0);
            model.push_back(Item(value));
        } else if (op == 1) {
            const int at = static_cast<int>(random() % model.size());
            ASSERT_EQ(PtrListRemoveAt(&list, at), 0);
            model.erase(model.begin() + at);
        } else {
            // Inserting at size - 1 puts the new item in front of the current last one, so it
            // lands in the last leaf without being an append.
            const int at = op == 2 ? static_cast<int>(model.size()) - 1 : static_cast<int>(random() % model.size());
            ASSERT_EQ(PtrListInsert(&list, Item(value), at), 0);
            model.insert(model.begin() + at, Item(value));
        }
    }
    ASSERT_EQ(list.count, static_cast<int>(model.size()));
    std::vector<void*> walked;
    PtrListWalk<void>(&list, 0, [&](void* p, int) {
        walked.push_back(p);
        return true;
    });
    ASSERT_EQ(walked, model);
    for (std::size_t i = 0; i < model.size(); i += 31)
        ASSERT_EQ(PtrListAt(&list, static_cast<int>(i)), model[i]) << i;
}

TEST_F(PtrListTest, FreeDeletesOnlyOwnedCopies)
{
    // Swaps the account-kind list from SetUp for an entry-kind list, whose free step looks at the
    // kEcrCopiePossedee flag.
    PtrListFree(&list);
    ASSERT_EQ(PtrListCreate(&list, kListeEcritures, true), 0);
    Ecriture borrowed = MakeEntry(1, "1000", "3000", 100);
    Ecriture* copy = new Ecriture(borrowed);
    copy->flags |= kEcrCopiePossedee;
    // The stack entry has no owned-copy flag and must outlive the free; its untouched amount is
    // checked after the list is gone.
    PtrListAppend(&list, &borrowed);
    PtrListAppend(&list, copy);  // freed with the list (a leak checker would report it otherwise)
    EXPECT_EQ(list.secondary->count, 2);
    PtrListFree(&list);
    // Freeing clears the secondary pointer as well as the items.
    EXPECT_EQ(list.secondary, nullptr);
    EXPECT_EQ(borrowed.amount, 100);
    // Recreates a list so that TearDown's PtrListFree has one to release.
    ASSERT_EQ(PtrListCreate(&list, kListeEcritures, false), 0);
}

class AccountLookup : public SmallChart {};

TEST_F(AccountLookup, FindCompteIndexScansForPlaceOrMatch)
{
    PtrList accounts{};
    ASSERT_EQ(PtrListCreate(&accounts, kListeComptes, false), 0);
    int index = -1;
    // On an empty list, an absent number returns 1 with index 0, the place it would take. A null
    // found pointer is accepted.
    EXPECT_EQ(FindCompteIndex("1020", nullptr, &accounts, &index), 1);
    EXPECT_EQ(index, 0);
    Compte a1000 = MakeAccount("1000", "x", 0);
    Compte a1010 = MakeAccount("1010", "x", 0);
    Compte a1030 = MakeAccount("1030", "x", 0);
    for (Compte* a : {&a1000, &a1010, &a1030})
        PtrListAppend(&accounts, a);
    Compte* found = nullptr;
    // 1020 is absent and falls between 1010 and 1030, so index 2 is its insertion place.
    EXPECT_EQ(FindCompteIndex("1020", &found, &accounts, &index), 1);
    EXPECT_EQ(index, 2);
    // A match returns 0 and sets found to that account.
    EXPECT_EQ(FindCompteIndex("1030", &found, &accounts, &index), 0);
    EXPECT_EQ(found, &a1030);
    // A number made only of the kCompteMultiple character is reported absent, with place 0, ahead
    // of 1000.
    const char placeholder[2] = {static_cast<char>(kCompteMultiple), 0};
    EXPECT_EQ(FindCompteIndex(placeholder, &found, &accounts, &index), 1);
    EXPECT_EQ(index, 0);
    PtrListFree(&accounts);
}

TEST_F(AccountLookup, IndexFollowsAddsRenamesAndDeletes)
{
    // The number index holds exactly one key per account in the chart.
    EXPECT_EQ(core->index.size(), static_cast<std::size_t>(core->comptes.count));
    Compte* found = nullptr;
    // The chart moved out of number order: the index still finds every account.
    PtrListSwap(&core->comptes, 0, core->comptes.count - 1, nullptr);
    EXPECT_EQ(CompteMapFind(core, "1", &found, false), 0);
    EXPECT_STREQ(found->number, "1");
    EXPECT_EQ(AreComptesSortedByNumber(core), 0);
    vedrin_comptes_trie(core, nullptr);
    EXPECT_EQ(AreComptesSortedByNumber(core), 1);

    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("1020", &found, core, &position), 0);
    Compte changed;
    changed.Assign(*found);
    changed.SetNumero("1025");
    // Renaming 1020 to 1025 moves its index key: the old number is no longer found, the new one
    // reaches the same account (title Banque), and the chart stays sorted.
    ASSERT_EQ(vedrin_compte_modifie(core, &core->comptes, &position, &changed, true, "1020"), 0);
    EXPECT_EQ(CompteMapFind(core, "1020", &found, false), 1);
    ASSERT_EQ(CompteMapFind(core, "1025", &found, false), 0);
    EXPECT_STREQ(found->titles[0], "Banque");
    EXPECT_EQ(AreComptesSortedByNumber(core), 1);

    // Once the account's cache flag is set, a lookup or copy with a last argument of true reports
    // 1 and leaves the copy empty. The same copy with false still finds the account.
    found->SetCache(true);
    EXPECT_EQ(CompteMapFind(core, "1025", nullptr, true), 1);
    Compte copy;
    EXPECT_EQ(vedrin_compte_copie(core, "1025", &copy, nullptr, true), 1);
    EXPECT_TRUE(copy.IsVide());
    EXPECT_EQ(vedrin_compte_copie(core, "1025", &copy, &position, false), 0);
    EXPECT_STREQ(copy.number, "1025");

    // Deleting removes the number from the index and keeps the index size equal to the account
    // count.
    ASSERT_EQ(vedrin_compte_supprime(core, &core->comptes, position), 0);
    EXPECT_EQ(CompteMapFind(core, "1025", &found, false), 1);
    EXPECT_EQ(core->index.size(), static_cast<std::size_t>(core->comptes.count));
}

TEST_F(AccountLookup, SearchWithoutTrailingBlanks)
{
    char text[32];
    std::strcpy(text, "1000   ");
    Compte* found = nullptr;
    int index = 0;
    // With false the text keeps its blanks and "1000   " is not found. With true the trailing
    // blanks are cut in place and the lookup succeeds.
    EXPECT_EQ(vedrin_compte_cherche_sans_blancs(text, &found, core, &index, false), 1);
    EXPECT_STREQ(text, "1000   ");
    EXPECT_EQ(vedrin_compte_cherche_sans_blancs(text, &found, core, &index, true), 0);
    EXPECT_STREQ(text, "1000");
    EXPECT_STREQ(found->number, "1000");
}

}  // namespace
