/*
 * Tests period sets (CPeriode) kept in a CIDObList and the free functions that build, store and
 * edit them. The functions covered create the standard monthly, quarterly and bimonthly sets and
 * the set of imputation periods, store and load the list with SerializePeriodes at several file
 * versions, read the old block, purge invalid user sets, carry account lists as one text, and
 * shift dates by a year. PeriodeImputation's own archive form is tested last. The Text, Day,
 * UserSet and Store helpers supply labels, day numbers, user sets and stored bytes.
 */
#include "vizadu/engine/records/periode.h"

#include "platform/base/archive.h"
#include "vizadu/engine/records/langue_texte.h"
#include "vizadu/engine/records/tests/archive_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Unlike a table that throws, this lookup returns "#<id>" for ids it does not list, so building a
// set never fails for want of a label.
std::string Text(int id)
{
    static const std::map<int, std::string> texts = {
        {44027, "Mensuel"}, {44028, "Bimestriel"}, {44029, "Trimestriel"}, {40146, "Par p\xE9riodes d'imputation"},
        {44004, "Premier trimestre"}, {44015, "Jan."}, {44026, "Dec."}, {44009, "Janv.-F\xE9v."}};
    auto it = texts.find(id);
    return it == texts.end() ? "#" + std::to_string(id) : it->second;
}

// Returns the day number that DateToDay writes to its out-parameter, so dates can be written
// inline in expectations.
vizui::DayNumber Day(int y, int m, int d)
{
    vizui::DayNumber day = 0;
    vizui::DateToDay(y, m, d, day);
    return day;
}

vizui::DateHeader Year2026() { return {Day(2026, 1, 1), Day(2026, 12, 31), true}; }

// Builds a user set whose count periods have count+1 bounds, 1000 + i; for example, count 3 gives
// bounds 1000 to 1003. The loop stops at kPeriodes entries, and insertion is expected to succeed.
CPeriode* UserSet(CIDObList& list, const char* name, uint16_t count, int32_t sequence = 0)
{
    auto* set = new CPeriode;
    set->SetName(name);
    set->count = count;
    set->sequence = sequence;
    for (int i = 0; i <= count && i < CPeriode::kPeriodes; ++i) set->bounds[static_cast<std::size_t>(i)] = 1000 + i;
    EXPECT_EQ(set->InsertInList(list, false), CIDObject::kInserted);
    return set;
}

TEST(PeriodeSets, StandardSetsOfANewFile)
{
    CIDObList list;
    const int slot = 1;
    AddStandardPeriodeSets(list, Year2026(), Text, &slot);
    ASSERT_EQ(list.GetCount(), 3u);
    struct Row { const char* name; uint16_t count; vizui::DayNumber second; const char* firstName; };
    // Expected rows in list order, monthly, quarterly, bimonthly, all starting on 1 January with
    // the second bound one period later.
    const Row rows[] = {{"Mensuel", 12, Day(2026, 2, 1), "Jan."},
                        {"Trimestriel", 4, Day(2026, 4, 1), "Premier trimestre"},
                        {"Bimestriel", 6, Day(2026, 3, 1), "Janv.-F\xE9v."}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* set = static_cast<const CPeriode*>(list.GetAt(i));
        EXPECT_EQ(set->GetName(), rows[i].name);
        EXPECT_EQ(set->count, rows[i].count) << rows[i].name;
        EXPECT_EQ(set->bounds[0], Day(2026, 1, 1)) << rows[i].name;
        EXPECT_EQ(set->bounds[1], rows[i].second) << rows[i].name;
        EXPECT_EQ(set->GetFin(), Day(2026, 12, 31)) << rows[i].name;
        EXPECT_EQ(set->GetNomPeriodeLangue(0, slot), rows[i].firstName) << rows[i].name;
        EXPECT_EQ(set->GetNomPeriodeLangue(0, 0), "") << rows[i].name;
        EXPECT_EQ(set->categories, 0x18);
        EXPECT_EQ(set->standard, 1);
    }
    EXPECT_EQ(static_cast<const CPeriode*>(list.GetAt(0))->GetNomPeriode(11), "Dec.");
    // No standard set is written.
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    // Standard sets are not written: the whole output of a list holding only standard sets is two
    // zero bytes.
    SerializePeriodes(ar, list, 102, 3, 1, false, nullptr);
    ar.Close();
    EXPECT_EQ(file.Bytes(), (Bytes{0, 0}));
}

TEST(PeriodeSets, ImputationPeriodSetNeedsAtMostThirteenPeriods)
{
    // Fourteen starts are refused and AddImputationPeriodeSet returns nullptr. Thirteen starts
    // give 12 periods: the thirteenth start, 112, becomes the closing bound.
    for (std::size_t n : {std::size_t{14}, std::size_t{13}}) {
        CIDObList list;
        std::vector<PeriodeImputation> periods(n);
        for (std::size_t i = 0; i < n; ++i) {
            periods[i].start = static_cast<int32_t>(100 + i);
            periods[i].name.SetTextCurrent("P" + std::to_string(i));
        }
        CPeriode* set = AddImputationPeriodeSet(list, true, periods, Text, nullptr);
        if (n == 14) {
            EXPECT_EQ(set, nullptr);
            continue;
        }
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->count, 12);
        EXPECT_EQ(set->bounds[12], 112);
        EXPECT_EQ(set->GetNomPeriode(11), "P11");
        EXPECT_EQ(set->GetName(), "Par p\xE9riodes d'imputation");
        EXPECT_EQ(AddImputationPeriodeSet(list, true, periods, Text, nullptr), nullptr) << "built only once";
    }
}

// Stores the list at the given version with header revision 8.18 and returns the bytes.
Bytes Store(CIDObList& list, int version, bool municipal)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    SerializePeriodes(ar, list, version, 8, 18, municipal, nullptr);
    ar.Close();
    return file.Bytes();
}

// Around the thresholds 72 (period names), 85 (options) and 94 (names of slots 1 to 4), and in the
// municipal mode: written, read back, written again byte for byte. Files below 85 carry the header
// revision 3.1, later ones 8.18.
TEST(PeriodeSets, ArchiveFormAroundItsVersions)
{
    CIDObList list;
    // Sequence 7 lets the test see whether the sequence travelled: a set read without it gets 1
    // instead.
    CPeriode* set = UserSet(list, "Saison", 3, 7);
    set->SetNomPeriodeLangue(0, "Hiver", 0);
    set->SetNomPeriodeLangue(0, "Winter", 2);
    set->categories = 0x0A;
    set->cumulative = 1;
    set->byImputation = 1;
    set->resultTotal = 0;
    set->bytes = {1, 2, 3, 4};
    set->values = {-1, 5, 6};
    set->accountChoice = 1;
    struct Case {
        const char* name; int version; int revMinor; bool municipal; bool names; bool options; bool otherSlots;
    };
    // Period names are stored from version 73, options from 86 and the names of slots 1 to 4 from
    // 95. The municipal mode drops names and options even at 86.
    const Case cases[] = {
        {"v72", 72, 1, false, false, false, false},         {"v73", 73, 1, false, true, false, false},
        {"v85", 85, 1, false, true, false, false},          {"v86", 86, 18, false, true, true, false},
        {"v86_municipal", 86, 18, true, false, false, false}, {"v94", 94, 18, false, true, true, false},
        {"v95", 95, 18, false, true, true, true},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Store(list, c.version, c.municipal);
        CIDObList back;
        // The target list already holds one set, so the loaded set is appended as the second entry
        // and receives identifier 2.
        UserSet(back, "already", 1);
        {
            plat::MemFile file(bytes);
            plat::Archive ar(file, plat::Archive::Mode::kLoad);
            // Loading uses header revision 3.1 for the cases below 86 and 8.18 for the rest.
            SerializePeriodes(ar, back, c.version, c.revMinor == 1 ? 3 : 8, c.revMinor, c.municipal, nullptr);
        }
        ASSERT_EQ(back.GetCount(), 2u) << c.name;
        const auto* r = static_cast<const CPeriode*>(back.GetAt(1));
        EXPECT_EQ(r->GetId(), 2) << c.name;  // identifiers are not archived
        EXPECT_EQ(r->GetName(), "Saison") << c.name;
        EXPECT_EQ(r->bounds, set->bounds) << c.name;
        EXPECT_EQ(r->categories, 0x0A) << c.name;
        EXPECT_EQ(r->cumulative, 1) << c.name << ": in the options or in bit 0x8000";
        EXPECT_EQ(r->GetNomPeriodeLangue(0, 0), c.names ? "Hiver" : "") << c.name;
        EXPECT_EQ(r->GetNomPeriodeLangue(0, 2), c.otherSlots ? "Winter" : "") << c.name;
        EXPECT_EQ(r->byImputation, c.options ? 1 : 0) << c.name;
        EXPECT_EQ(r->values[0], c.options ? -1 : 0) << c.name;
        EXPECT_EQ(r->sequence, c.options ? 7 : 1) << c.name << ": a set read without one gets the next";
        CIDObList again;
        {
            plat::MemFile file(bytes);
            plat::Archive ar(file, plat::Archive::Mode::kLoad);
            SerializePeriodes(ar, again, c.version, c.revMinor == 1 ? 3 : 8, c.revMinor, c.municipal, nullptr);
        }
        // Storing what was loaded must reproduce the original bytes exactly.
        EXPECT_EQ(Store(again, c.version, c.municipal), bytes) << c.name;
    }
    // The cumulative flag travels in the flags word only where the options are not written.
    const Bytes municipal = Store(list, 86, true);
    // The stored block ends with the flags word 0x800A, low byte first: categories 0x0A plus the
    // cumulative bit 0x8000.
    EXPECT_EQ(municipal.at(municipal.size() - 1), 0x80);
    EXPECT_EQ(municipal.at(municipal.size() - 2), 0x0A);
}

TEST(PeriodeSets, OldFilesReadTheBlockWithoutNamesOrOptions)
{
    CIDObList list;
    UserSet(list, "Alt", 2);
    const Bytes bytes = Store(list, 86, true);
    CIDObList back;
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    // ReadOldPeriodes reads the block that the municipal mode writes at version 86, without names
    // or options, and keeps the set's name.
    ReadOldPeriodes(ar, back, 86, nullptr);
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.GetAt(0)->GetName(), "Alt");
}

TEST(PeriodeSets, PurgeRemovesInvalidUserSets)
{
    CIDObList list;
    AddStandardPeriodeSets(list, Year2026(), Text, nullptr);
    UserSet(list, "ok", 12);
    UserSet(list, "thirteen", 13);
    UserSet(list, "none", 0);
    UserSet(list, "", 2);
    // Only user sets are dropped: one with 13 periods, one with none and one with an empty name.
    // The standard sets and the valid 12-period set stay, in their order.
    PurgePeriodes(list);
    std::vector<std::string> names;
    for (const CIDObject* r : list) names.push_back(r->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Mensuel", "Trimestriel", "Bimestriel", "ok"}));
}

TEST(PeriodeSets, AccountListsTravelAsOneText)
{
    CIDObList list;
    // User sets are identified in the text by their sequence numbers, 1 and 3. The standard set
    // between them contributes no list.
    CPeriode* first = UserSet(list, "a", 2, 1);
    auto* standard = new CPeriode;
    standard->standard = 1;
    standard->SetName("std");
    standard->InsertInList(list, false);
    CPeriode* third = UserSet(list, "b", 2, 3);
    first->accountList = "1000\t1010";
    third->accountList = "2000";
    std::string text;
    WritePeriodeAccountLists(list, text);
    EXPECT_EQ(text, "1\t1000\t1010\t\t\t\t3\t2000");
    first->accountList.clear();
    third->accountList.clear();
    // Reading matches each list to its set by sequence number and restores both lists.
    ReadPeriodeAccountLists(list, text);
    EXPECT_EQ(first->accountList, "1000\t1010");
    EXPECT_EQ(third->accountList, "2000");
    // A number with nothing after its separator ends the walk.
    ReadPeriodeAccountLists(list, "3\t");
    EXPECT_EQ(third->accountList, "2000");
}

TEST(PeriodeSets, AccountListEditsAndYearShift)
{
    CIDObList list;
    CPeriode* chosen = UserSet(list, "a", 1);
    CPeriode* free = UserSet(list, "b", 1);
    chosen->accountChoice = 1;
    chosen->accountList = "1000\t1010\t1000";
    free->accountList = "1000";
    // The rename replaces the account wherever it occurs in the list, keeping duplicates and
    // order.
    RenameInPeriodeAccounts(list, "1010", "1020");
    EXPECT_EQ(chosen->accountList, "1000\t1020\t1000");
    // Removal deletes every occurrence of 1000 from the set with accountChoice 1, but leaves the
    // list of the set whose accountChoice is 0.
    RemoveFromPeriodeAccounts(list, "1000");
    EXPECT_EQ(chosen->accountList, "1020");
    EXPECT_EQ(free->accountList, "1000");
    chosen->bounds[0] = Day(2024, 2, 29);
    // Shifting 29 February 2024 by one year gives 28 February 2025, because 2025 has no 29
    // February.
    ShiftPeriodesOneYear(list);
    EXPECT_EQ(chosen->bounds[0], Day(2025, 2, 28));
}

TEST(ImputationPeriod, ArchiveFormAroundVersion95)
{
    PeriodeImputation p;
    p.start = 12345;
    p.name.SetTextLangue("Janvier", 0);
    p.name.SetTextLangue("Januar", 1);
    for (int version : {94, 95}) {
        const Bytes bytes = records_test::StoreDual(CDualArchive::kBinary, [&](CDualArchive& d) { p.Serialize(d, version); });
        // Version 95 writes extra bytes for the second language text, so only then does "Januar"
        // survive the round trip. In both versions the bytes written again after loading equal the
        // first ones.
        EXPECT_EQ(bytes.size(), version == 94 ? 1 + 7 + 4u : 1 + 7 + 4 + 1 + 6 + 3u) << version;
        PeriodeImputation back;
        records_test::LoadDual(CDualArchive::kBinary, bytes, [&](CDualArchive& d) { back.Serialize(d, version); });
        EXPECT_EQ(back.start, 12345);
        EXPECT_EQ(back.name.GetTextLangue(0), "Janvier");
        EXPECT_EQ(back.name.GetTextLangue(1), version == 95 ? "Januar" : "") << version;
        EXPECT_EQ(records_test::StoreDual(CDualArchive::kBinary, [&](CDualArchive& d) { back.Serialize(d, version); }),
                  bytes) << version;
    }
    PeriodeImputation copy;
    // Assign copies the start and every language slot of the name, including slot 1.
    copy.Assign(p);
    EXPECT_EQ(copy.name.GetTextLangue(1), "Januar");
    EXPECT_EQ(copy.start, 12345);
}

}  // namespace
