/*
 * Tests the journal registry CJournalSet and the document wrapper CDocJournals built on it. For
 * the registry, the tests check how numbers are handed out, reused and compacted, the order of
 * journals, the "number:name" archive lines and how damaged lines are parsed, and the
 * comma-separated text of local journals. For the document, they check the current and last
 * journal, the pseudo-journals with negative numbers, access under password rights, counting of
 * entries, and the sizing of the per-password bit sets. The document tests get their labels from
 * the FrenchText table.
 */
#include "vizadu/engine/records/doc_journals.h"
#include "vizadu/engine/records/journal_set.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Text lookup passed to CDocJournals. map::at throws std::out_of_range for any id outside these
// four, so a lookup of another id ends the test with an exception instead of returning an empty
// label.
std::string FrenchText(int id)
{
    static const std::map<int, std::string> texts = {
        {40700, "principal"},
        {40420, "+ toutes les \xE9" "critures"},
        {40427, "+ \xE9" "critures dans tous les journaux"},
        {40975, "** Ecritures pr\xE9saisies **"},
    };
    return texts.at(id);
}

// Names each journal "J<n>" under exactly the number given, through SetNom. This lets tests build
// sets with gaps such as 40 and 41, which AddJournal would not produce because it returns the next
// free number.
CJournalSet SetOf(std::initializer_list<int16_t> numbers)
{
    CJournalSet set;
    for (int16_t n : numbers) set.SetNom("J" + std::to_string(n), n);
    return set;
}

// AddJournal numbers from 0 upward, but GetOrder does not list journals by number: four journals
// come back as 0, 2, 1, 3.
TEST(JournalSet, OrderFollowsTheHashBucketsAndFreedNumbersAreReused)
{
    CJournalSet set;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set.AddJournal("J" + std::to_string(i), false), i);
    EXPECT_EQ(set.GetOrder(), (std::vector<int16_t>{0, 2, 1, 3}));
    // Slot 3 has no text of its own, so the slot-0 name is returned with " ##" appended.
    EXPECT_EQ(set.GetNomLangue(2, 3), "J2 ##");
    set.RemoveJournal(1);
    EXPECT_EQ(set.GetOrder(), (std::vector<int16_t>{0, 2, 3}));
    EXPECT_EQ(set.AddJournal("again", false), 1);
    EXPECT_EQ(SetOf({0, 1, 2, 40, 41}).GetOrder(), (std::vector<int16_t>{0, 2, 41, 1, 40}));
    // 0 and 17 share bucket 0: the one added last comes first.
    EXPECT_EQ(SetOf({0, 17}).GetOrder(), (std::vector<int16_t>{17, 0}));
}

// Fills the set to kMaxJournals with numbers 0 up to the limit minus one, then asks for one more.
TEST(JournalSet, RefusesTheTwoThousandAndFirstJournal)
{
    CJournalSet set;
    for (int i = 0; i < CJournalSet::kMaxJournals; ++i) ASSERT_EQ(set.AddJournal("j", false), i);
    // The failed add returns -1 and leaves the count at the limit. The local flag it asked for is
    // not recorded anywhere, so -1 does not read as local.
    EXPECT_EQ(set.AddJournal("over", true), -1);
    EXPECT_EQ(set.GetCount(), CJournalSet::kMaxJournals);
    EXPECT_FALSE(set.IsLocalJournal(-1));
}

// WriteToArchive emits one "number:name" line per journal, in GetOrder order rather than numeric
// order.
TEST(JournalSet, ArchiveLinesRoundTripInOrder)
{
    CJournalSet set;
    for (const char* name : {"principal", "Banque", "Caisse", "Divers: autres"}) set.AddJournal(name, false);
    std::vector<std::string> lines;
    set.WriteToArchive(lines);
    // Only the first colon separates the number from the name, so "Divers: autres" keeps its own
    // colon.
    EXPECT_EQ(lines, (std::vector<std::string>{"0:principal", "2:Caisse", "1:Banque", "3:Divers: autres"}));
    CJournalSet back;
    // The journal added before the read does not remain as an extra entry: after ReadFromArchive
    // the order is exactly the source's.
    back.AddJournal("dropped", false);
    back.ReadFromArchive(lines);
    EXPECT_EQ(back.GetOrder(), set.GetOrder());
    EXPECT_EQ(back.GetNomLangue(3, 0), "Divers: autres");
    EXPECT_EQ(back.GetNomLangue(3, 4), "Divers: autres ##");
}

// ParseEntry returns the text after the first colon and writes the leading digits to number. The
// cases show the rules: with no colon the whole line is the text and the number is 0; a non-digit
// first character gives 0; digits followed by junk keep the digits; a value above 16 bits is
// clamped to 0x7FFF.
TEST(JournalSet, ParsesDamagedArchiveLines)
{
    struct Case { const char* name; const char* line; int16_t number; const char* text; };
    const Case cases[] = {
        {"digits_without_colon", "12", 0, "12"},
        {"empty_line", "", 0, ""},
        {"text_before_colon", "x5:Bank", 0, "Bank"},
        {"digits_then_text", "7a:Bank", 7, "Bank"},
        {"colon_in_name", "4:a:b", 4, "a:b"},
        {"beyond_16_bits", "99999:Big", 0x7FFF, "Big"},
    };
    for (const Case& c : cases) {
        // Starting at -9 proves that every case writes the number, including those that yield 0.
        int16_t number = -9;
        EXPECT_EQ(CJournalSet::ParseEntry(c.line, number), c.text) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
    CJournalSet set;
    // "12" has no colon, so it parses as journal 0 with text "12". It replaces "first", and the
    // count stays 1.
    set.ReadFromArchive({"0:first", "12"});
    EXPECT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetNomLangue(0, 0), "12");  // a later line with the same number wins
}

// The second argument of AddJournal marks a journal as local. SerializeLocalSet(true) turns the
// local set into text, and SerializeLocalSet(false) rebuilds the set from text.
TEST(JournalSet, LocalSetTravelsAsText)
{
    CJournalSet set;
    set.AddJournal("a", false);
    set.AddJournal("b", true);
    EXPECT_TRUE(set.IsLocalJournal(1));
    set.SerializeLocalSet(true);
    // Each id is followed by a comma, so one local journal gives "1," and an empty set gives "".
    EXPECT_EQ(set.GetLocalText(), "1,");
    EXPECT_EQ(IdSetToText({3, 7}), "3,7,");
    EXPECT_EQ(IdSetToText({}), "");
    // ParseIdSetText skips empty items between commas, keeps negative numbers, and reads a
    // non-numeric item such as "x" as 0.
    EXPECT_EQ(ParseIdSetText(",,5,,"), (std::set<int>{5}));
    EXPECT_EQ(ParseIdSetText("-2,x,9"), (std::set<int>{-2, 0, 9}));
    set.SetLocalText("0,");
    // Reading "0," replaces the local set: journal 1, local until now, is no longer local.
    set.SerializeLocalSet(false);
    EXPECT_TRUE(set.IsLocalJournal(0));
    EXPECT_FALSE(set.IsLocalJournal(1));
    // Removing a journal also drops its local flag.
    set.RemoveJournal(0);
    EXPECT_FALSE(set.IsLocalJournal(0));
}

// CompactJournalNumbers renumbers journals into free low numbers and returns the (from, to) moves.
// With {0, 1, 2, 40, 41}, 41 goes to gap 3 and 40 to gap 4. Numbers all below 32 stay put, and a
// lone 1999 moves to 0.
TEST(JournalSet, CompactsNumbersAfterLoad)
{
    struct Case {
        const char* name;
        std::vector<int16_t> numbers;
        std::vector<std::pair<int16_t, int16_t>> moves;
    };
    const Case cases[] = {
        {"high_numbers_fill_the_gaps", {0, 1, 2, 40, 41}, {{41, 3}, {40, 4}}},
        {"all_below_32_stay", {0, 5, 31}, {}},
        {"single_high_journal", {1999}, {{1999, 0}}},
    };
    for (const Case& c : cases) {
        CJournalSet set;
        for (int16_t n : c.numbers) set.SetNom("J" + std::to_string(n), n);
        EXPECT_EQ(CompactJournalNumbers(set), c.moves) << c.name;
        // For each move, the old number is gone, its name now sits under the new number, and
        // RemapJournal translates from to to.
        for (const auto& [from, to] : c.moves) {
            EXPECT_FALSE(set.Contains(from)) << c.name;
            EXPECT_EQ(set.GetNomLangue(to, 0), "J" + std::to_string(from)) << c.name;
            EXPECT_EQ(RemapJournal(from, c.moves), to) << c.name;
        }
        EXPECT_EQ(set.GetCount(), static_cast<int>(c.numbers.size())) << c.name;
    }
    // Beyond 32 journals the limit is 2000.
    CJournalSet many;
    // Thirty-two journals 0 to 31 plus one numbered 500 make 33. Since 500 is under the 2000 limit
    // that applies here, nothing moves.
    for (int16_t n = 0; n < 33; ++n) many.SetNom("j", static_cast<int16_t>(n == 32 ? 500 : n));
    EXPECT_TRUE(CompactJournalNumbers(many).empty());
}

struct DocJournalsTest : ::testing::Test {
    // Each test gets a fresh document whose labels come from FrenchText.
    CDocJournals doc{FrenchText};
};

TEST_F(DocJournalsTest, NewDocumentHasThePrincipalJournal)
{
    // EnsureDefaultJournal on an empty document creates journal 0, labelled with text 40700, and
    // makes it current even though 5 was set before.
    doc.SetCurJournal(5);
    doc.EnsureDefaultJournal();
    EXPECT_EQ(doc.GetJournalCount(), 1);
    EXPECT_EQ(doc.GetJournalName(0), "principal");
    EXPECT_EQ(doc.GetCurJournal(), 0);
    EXPECT_EQ(doc.GetLastJournal(), 0);
    // GetLastJournal follows SetCurJournal for real journals and for -1, but ignores -3.
    doc.SetCurJournal(-3);
    EXPECT_EQ(doc.GetLastJournal(), 0);  // the pre-entered view is not remembered
    doc.SetCurJournal(-1);
    EXPECT_EQ(doc.GetLastJournal(), -1);
}

TEST_F(DocJournalsTest, ReadHeaderFallsBackOnTheFirstJournal)
{
    // ReadHeader(last, lines) loads the journals and picks the current one from last. A known
    // number is kept; an unknown one falls back on the first journal. -1 is replaced by the only
    // journal when exactly one exists and kept otherwise. With no journals at all, last is kept as
    // it is.
    struct Case { const char* name; int16_t last; std::vector<std::string> lines; int16_t current; };
    const Case cases[] = {
        {"known_journal_kept", 1, {"0:a", "1:b"}, 1},
        {"unknown_journal", 7, {"0:a", "1:b"}, 0},
        {"pseudo_with_one_journal", -1, {"4:a"}, 4},
        {"pseudo_with_two_journals", -1, {"0:a", "1:b"}, -1},
        {"no_journal", 3, {}, 3},
    };
    for (const Case& c : cases) {
        CDocJournals d(FrenchText);
        d.ReadHeader(c.last, c.lines);
        EXPECT_EQ(d.GetCurJournal(), c.current) << c.name;
    }
    doc.ReadHeader(0, {"0:Caisse"});
    // GetObjectName follows the same slot rule as GetNomLangue, " ##" for a slot without text, and
    // returns "" for an unknown number such as 9.
    EXPECT_EQ(doc.GetObjectName(0, 0), "Caisse");
    EXPECT_EQ(doc.GetObjectName(0, 2), "Caisse ##");
    EXPECT_EQ(doc.GetObjectName(9, 0), "");
}

TEST_F(DocJournalsTest, CompactingMovesTheCurrentJournal)
{
    // The current journal is 41. Compaction moves it to 3, and the document updates its current
    // journal to match.
    doc.ReadHeader(41, {"0:a", "1:b", "2:c", "40:d", "41:e"});
    const auto moves = doc.CompactJournalNumbers();
    EXPECT_EQ(doc.GetCurJournal(), 3);
    EXPECT_EQ(RemapJournal(40, moves), 4);
    // -3 is not among the moves, so RemapJournal returns it unchanged.
    EXPECT_EQ(RemapJournal(-3, moves), -3);
}

TEST_F(DocJournalsTest, NamesAndLabelsOfPseudoJournals)
{
    doc.EnsureDefaultJournal();
    std::string label;
    // A pseudo-journal name is its label wrapped in double quotes. -4, and 12 (not a journal
    // here), both give "".
    EXPECT_EQ(doc.GetJournalName(-1), "\"+ toutes les \xE9" "critures\"");
    EXPECT_EQ(doc.GetJournalName(-3), "\"** Ecritures pr\xE9saisies **\"");
    EXPECT_EQ(doc.GetJournalName(-4), "");
    EXPECT_EQ(doc.GetJournalName(12), "");
    // GetJournalLabel gives the unquoted label. It returns false for -2 and for a number with no
    // journal.
    EXPECT_TRUE(doc.GetJournalLabel(-1, label));
    EXPECT_EQ(label, "+ toutes les \xE9" "critures");
    EXPECT_FALSE(doc.GetJournalLabel(-2, label));
    EXPECT_FALSE(doc.GetJournalLabel(3, label));
    EXPECT_TRUE(doc.GetJournalLabel(0, label));
    EXPECT_EQ(label, "principal");
    int16_t number = -1;
    EXPECT_TRUE(doc.FindJournalByName("principal", number));
    EXPECT_EQ(number, 0);
    // FindJournalByName compares case-sensitively, so "Principal" does not match "principal".
    EXPECT_FALSE(doc.FindJournalByName("Principal", number));
}

TEST_F(DocJournalsTest, ExistsFirstAndOther)
{
    // -3 counts as existing even when the document has no journal, while 0 does not exist until it
    // is created.
    EXPECT_TRUE(doc.JournalExists(-3));
    EXPECT_FALSE(doc.JournalExists(0));
    // On an empty document both GetFirstJournal and GetOtherJournal return -1. With journals 0, 1
    // and 2 and 0 current, they return 0 and 2.
    EXPECT_EQ(doc.GetFirstJournal(), -1);
    EXPECT_EQ(doc.GetOtherJournal(), -1);
    doc.ReadHeader(0, {"0:a", "1:b", "2:c"});
    EXPECT_EQ(doc.GetFirstJournal(), 0);
    EXPECT_EQ(doc.GetOtherJournal(), 2);
    EXPECT_TRUE(doc.JournalExists(1));
    EXPECT_FALSE(doc.JournalExists(3));
}

// A restricted password reaches a pseudo-journal only when it holds every journal; the bits of
// journals 31, 30 and 29 grant nothing there.
TEST_F(DocJournalsTest, PseudoJournalsNeedTheAllJournalsRight)
{
    doc.ReadHeader(0, {"0:a", "1:b", "29:c", "30:d", "31:e"});
    CBitArray high;
    for (int bit : {29, 30, 31}) high.Set(bit);
    CBitArray every = high;
    every.Set(0);
    every.Set(1);
    struct Case { const char* name; uint32_t rights; const CBitArray* bits; int16_t journal; bool access; };
    const Case cases[] = {
        {"bit_31_not_all_entries", 0, &high, -1, false},
        {"bit_30_not_common_entries", 0, &high, -2, false},
        {"bit_29_not_pre_entered", 0, &high, -3, false},
        {"own_journal", 0, &high, 31, true},
        {"foreign_journal", 0, &high, 0, false},
        {"every_journal_reaches_all", 0, &every, -1, true},
        {"every_journal_reaches_pre_entered", 0, &every, -3, true},
        {"right_opens_pseudo", CDocJournals::kRightAllJournals, &high, -2, true},
        {"right_opens_journal", CDocJournals::kRightAllJournals, &high, 1, true},
    };
    for (const Case& c : cases) {
        // Each case replaces the rights and bits of the previous one, so the cases do not depend
        // on their order.
        doc.SetCurrentRights(c.rights, *c.bits);
        EXPECT_EQ(doc.IsJournalAccessible(c.journal), c.access) << c.name;
    }
}

TEST_F(DocJournalsTest, CountsEntriesPerJournal)
{
    std::map<int, int> counts;
    // Three calls produce five counts under four keys, so a single call can add to a key other
    // than the entry's own journal.
    for (int16_t journal : {int16_t{0}, int16_t{-1}, int16_t{-3}}) CDocJournals::CountEcritureJournal(counts, journal);
    EXPECT_EQ(counts, (std::map<int, int>{{-3, 1}, {-2, 1}, {-1, 2}, {0, 1}}));
    std::map<std::string, int> byText;
    // Two adds under "a" sum to 5. The two adds under the empty key leave 4 rather than 8, and
    // LookupStringOrZero returns 0 for the empty key even though at() finds it.
    AddToStringMapValue(byText, "a", 2);
    AddToStringMapValue(byText, "a", 3);
    AddToStringMapValue(byText, "", 4);
    AddToStringMapValue(byText, "", 4);
    EXPECT_EQ(LookupStringOrZero(byText, "a"), 5);
    EXPECT_EQ(LookupStringOrZero(byText, ""), 0);
    EXPECT_EQ(byText.at(""), 4);
    // LookupPtrOrZero returns 0 for a key missing from the map.
    EXPECT_EQ(LookupPtrOrZero(counts, 7), 0);
}

TEST_F(DocJournalsTest, PasswordSetsAreSizedForTheHighestJournal)
{
    // The highest journal is 70, so ResizeJournalRights gives each password's bit set 3 words
    // (bits 0 to 95). Bit 3 of password 2, set before the resize, survives it.
    doc.ReadHeader(0, {"0:a", "70:b"});
    doc.PasswordJournals(2).Set(3);
    doc.ResizeJournalRights();
    for (int p = 0; p < CDocJournals::kPasswords; ++p) EXPECT_EQ(doc.PasswordJournals(p).GetWordCount(), 3u) << p;
    EXPECT_EQ(doc.PasswordJournals(2).Test(3), 1);
    // ResetToDefaultJournal leaves only journal 0 and makes it current.
    doc.ResetToDefaultJournal();
    EXPECT_EQ(doc.GetJournalCount(), 1);
    EXPECT_EQ(doc.GetCurJournal(), 0);
}

}  // namespace
