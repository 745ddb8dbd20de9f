/*
 * Tests the per-account balance map: movements added by account and day, sums over a date range,
 * renaming and removal, cached group lists, and storage through the dual archive in both modes.
 * Each test builds its own map. The Dates helper lists the record dates of one account in stored
 * order and expects that account to exist.
 */
#include "vizadu/engine/records/soldes_map.h"

#include "vizadu/engine/records/tests/archive_test_util.h"

#include <gtest/gtest.h>

namespace {

using namespace records_test;

constexpr int32_t kMar1 = 100;  // day numbers of the test year
constexpr int32_t kMar5 = 104;

std::vector<int32_t> Dates(const CSoldesMap& map, const std::string& compte)
{
    std::vector<int32_t> dates;
    for (const CSoldeCompte& r : map.Find(compte)->records) dates.push_back(r.date);
    return dates;
}

TEST(SoldesMap, MovementsGroupByConsecutiveDates)
{
    CSoldesMap map;
    // Both movements fall on kMar1, so they merge into one record. The false flag adds 10000 to
    // the debit and the true flag adds 4000 to the credit. The fourth argument goes to the
    // currency side the same way, giving 9000 - 3600 = 5400.
    map.AddMovement("1000", kMar1, 10000, 9000, false);
    map.AddMovement("1000", kMar1, 4000, 3600, true);
    ASSERT_EQ(map.Find("1000")->records.size(), 1u);
    const CSoldeCompte r = map.Find("1000")->GetAt(0);
    EXPECT_EQ(r.debit, 10000);
    EXPECT_EQ(r.credit, 4000);
    Montant balance = 0, currency = 0;
    r.GetSoldes(balance, currency);
    EXPECT_EQ(balance, 6000);
    EXPECT_EQ(currency, 5400);
    // A movement merges only with the last record when it falls on the same day; going back to
    // kMar1 after kMar5 starts a third record instead of joining the first.
    map.AddMovement("1000", kMar5, 1, 1, false);
    map.AddMovement("1000", kMar1, 1, 1, false);
    EXPECT_EQ(Dates(map, "1000"), (std::vector<int32_t>{kMar1, kMar5, kMar1}));
}

TEST(SoldesMap, BalanceBetweenDatesIncludesBothBounds)
{
    CSoldesMap map;
    map.AddMovement("1000", kMar1, 500, 0, false);
    map.AddMovement("1000", kMar5, 200, 0, true);
    struct Case { const char* name; int32_t from, to; Montant debit, credit; };
    const Case cases[] = {{"single_day", kMar1, kMar1, 500, 0}, {"whole_range", kMar1, kMar5, 500, 200},
                          {"from_after_to", kMar5, kMar1, 0, 0}, {"before_all", 0, kMar1 - 1, 0, 0}};
    // Both bounds count, so kMar1..kMar5 sums 500 debit and 200 credit. A reversed range, or one
    // that ends before the first movement, sums nothing, and the result always carries date 0.
    for (const Case& c : cases) {
        const CSoldeCompte s = map.GetSoldeEntre("1000", c.from, c.to);
        EXPECT_EQ(s.date, 0) << c.name;
        EXPECT_EQ(s.debit, c.debit) << c.name;
        EXPECT_EQ(s.credit, c.credit) << c.name;
    }
    // An unknown account yields a default record rather than failing.
    EXPECT_EQ(map.GetSoldeEntre("9999", 0, 1000), CSoldeCompte{});
}

TEST(SoldesMap, RenameRemoveAndCacheLists)
{
    CSoldesMap map;
    map.AddMovement("1000", kMar1, 1, 0, false);
    // Renaming an account to its own name keeps the list.
    map.RenameCompte("1000", "1000");
    EXPECT_NE(map.Find("1000"), nullptr);
    map.RenameCompte("1000", "1010");
    EXPECT_EQ(map.Find("1000"), nullptr);
    EXPECT_EQ(map.Find("1010")->compte, "1010");
    CSoldeCompte sum;
    sum.Init(kMar1);
    sum.debit = 7;
    // Two cache records on the same day add up into one record (7 + 7 = 14) and mark the list as
    // cache.
    map.AddCacheRecord("G1", sum);
    map.AddCacheRecord("G1", sum);
    EXPECT_EQ(map.Find("G1")->records.at(0).debit, 14);
    EXPECT_EQ(map.Find("G1")->cache, 1);
    // Only the cache list is removed here; removing an absent account later changes nothing.
    map.RemoveFlagged();
    EXPECT_EQ(map.Find("G1"), nullptr);
    map.RemoveCompte("1010");
    map.RemoveCompte("absent");
    EXPECT_EQ(map.GetCount(), 0u);
}

TEST(SoldesMap, ArchiveKeepsOnlyKeptListsInBothModes)
{
    CSoldesMap map;
    map.AddMovement("1000", kMar1, 10000, -1, false);
    map.AddMovement("1000", kMar5, 0x123456789LL, 0, true);
    CSoldeCompte cached;
    cached.debit = 5;
    map.AddCacheRecord("G", cached);
    // The cache list "G" is not written, so exactly one list comes back in each mode. The -1
    // currency amount and the amount above 32 bits must survive, and storing the loaded map again
    // must give the same bytes.
    for (int mode : {CDualArchive::kBinary, CDualArchive::kText}) {
        const Bytes bytes = StoreDual(mode, [&](CDualArchive& d) { map.Serialize(d); });
        if (mode == CDualArchive::kText) {
            // The text starts with the list count, one; the 8 + 4 characters that follow match the
            // hex length and the four characters of "1000".
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "00000001");
            EXPECT_EQ(bytes.size(), 8 + 8 + 4 + 8 + 2 * 9 * 8u);
        } else {
            EXPECT_EQ(bytes.size(), 4 + 1 + 4 + 4 + 2 * 36u);
        }
        CSoldesMap back;
        LoadDual(mode, bytes, [&](CDualArchive& d) { back.Serialize(d); });
        EXPECT_EQ(back.GetCount(), 1u) << mode;
        const CSoldesCompteList* list = back.Find("1000");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->records, map.Find("1000")->records) << mode;
        // The cache mark and the last position come back as 0 and -1 instead of the stored values.
        EXPECT_EQ(list->cache, 0);
        EXPECT_EQ(list->lastPosition, -1);
        EXPECT_EQ(StoreDual(mode, [&](CDualArchive& d) { back.Serialize(d); }), bytes) << mode;
    }
}

TEST(SoldesMap, DamagedTextCountsStopAtTheEnd)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    CDualArchive d;
    d.Init(ar, CDualArchive::kText);
    // The counts around the account name "1000" are all f digits. Loading stops at the end of the
    // text and leaves one account with no records.
    d.SetInputText("ffffffff000000041000ffffffff");
    CSoldesMap map;
    map.Serialize(d);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_TRUE(map.Find("1000")->records.empty());
}

}  // namespace
