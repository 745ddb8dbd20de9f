/*
 * Tests the small collection helpers and their archive formats. They cover a word array without
 * duplicates, a string set, a budget map keyed by account text, quoted-word splitting, clipboard
 * text, unique-add helpers for vectors, and serializers for an int pair and a string vector.
 * StoreBytes and LoadBytes run a Serialize call against an in-memory archive. Each test can
 * therefore compare the exact little-endian bytes written and check what loading does to a
 * collection that already holds data.
 */
#include "vizadu/text/small_collections.h"

#include <gtest/gtest.h>

#include "platform/base/archive.h"
#include "vizadu/text/tests/binary_dual_archive.h"

namespace vizui {
namespace {

using testing::Bytes;
using testing::LoadBytes;
using testing::StoreBytes;

// AddUnique returns the new index, or -1 for a value already present. Remove returns the removed
// index, or -1.
TEST(SmallCollections, UniqueWordArray) {
    CUniqueWordArray a;
    int expectedIndex = 0;
    for (std::uint16_t v : {4, 9, 2, 7}) EXPECT_EQ(a.AddUnique(v), expectedIndex++);
    EXPECT_EQ(a.AddUnique(7), -1);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_TRUE(a.Contains(9));
    EXPECT_EQ(a.Remove(7), 3);
    EXPECT_EQ(a.Remove(7), -1);
    EXPECT_EQ(a.Words(), (std::vector<std::uint16_t>{4, 9, 2}));

    // Golden bytes: count as a long, then each word; a stored 5, 7, 5 loads as 5, 7.
    const Bytes stored = {3, 0, 0, 0, 5, 0, 7, 0, 5, 0};
    // Loading replaces the old content, so 99 is gone, and it skips duplicate words, so the count
    // is written back as 2.
    CUniqueWordArray loaded;
    loaded.AddUnique(99);
    LoadBytes(stored, [&](auto& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Words(), (std::vector<std::uint16_t>{5, 7}));
    EXPECT_EQ(StoreBytes([&](auto& ar) { loaded.Serialize(ar); }), (Bytes{2, 0, 0, 0, 5, 0, 7, 0}));

    CUniqueWordArray truncated;
    // A count of 3 followed by only one word throws.
    EXPECT_THROW(LoadBytes(Bytes{3, 0, 0, 0, 5, 0}, [&](auto& ar) { truncated.Serialize(ar); }), plat::ArchiveException);
}

// Rename adds the new key even when the old one is missing. The store writes a four-byte count,
// then each string in sorted order after a one-byte length. Loading adds to the members already
// present, unlike CUniqueWordArray.
TEST(SmallCollections, StringSet) {
    CStringSet s;
    s.Add("b");
    s.Add("a");
    s.Add("a");
    EXPECT_EQ(s.GetCount(), 2);
    EXPECT_TRUE(s.Remove("a"));
    EXPECT_FALSE(s.Remove("a"));
    s.Rename("x", "c");  // also without the old key
    EXPECT_TRUE(s.Contains("c"));
    CStringSet t;
    t.Copy(s);
    EXPECT_TRUE(t.IsEqual(s));
    t.Rename("c", "d");
    EXPECT_FALSE(t.IsEqual(s));

    const Bytes bytes = StoreBytes([&](auto& ar) { s.Serialize(ar); });
    EXPECT_EQ(bytes, (Bytes{2, 0, 0, 0, 1, 'b', 1, 'c'}));
    CStringSet loaded;
    loaded.Add("z");
    LoadBytes(bytes, [&](auto& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Members(), (std::set<std::string>{"b", "c", "z"}));
}

// Only amounts[0] and amounts[1] are stored, each as eight little-endian bytes. A budget with both
// at 0 is left out, so the count reads 2.
TEST(SmallCollections, BudgetMap) {
    CBudgetMap m;
    m.Set("1000").amounts[0] = -2;  // 0xFFFFFFFF'FFFFFFFE
    m.Set("1000").amounts[1] = 0x100000001LL;
    m.Set("1000").amounts[2] = 55;  // not stored
    m.Set("2000");                  // both stored amounts 0: left out
    m.Set("3000").amounts[1] = 7;

    const Bytes bytes = StoreBytes([&](auto& ar) { m.SerializeAmounts(ar); });
    const Bytes expected = {2, 0, 0, 0,
                            4, '1', '0', '0', '0', 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1, 0, 0, 0,
                            4, '3', '0', '0', '0', 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    // An amount that was not stored loads as 0, and a budget that was left out is not found.
    CBudgetMap loaded;
    LoadBytes(bytes, [&](auto& ar) { loaded.SerializeAmounts(ar); });
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.Find("1000")->amounts[0], -2);
    EXPECT_EQ(loaded.Find("1000")->amounts[1], 0x100000001LL);
    EXPECT_EQ(loaded.Find("1000")->amounts[2], 0);
    EXPECT_EQ(loaded.Find("2000"), nullptr);

    CBudgetMap empty;
    empty.Set("4000");
    EXPECT_EQ(StoreBytes([&](auto& ar) { empty.SerializeAmounts(ar); }), (Bytes{0, 0, 0, 0}));

    // Renaming onto an existing key replaces that budget, and renaming a missing key changes
    // nothing.
    loaded.Rename("3000", "1000");  // replaces the budget already under 1000
    EXPECT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded.Find("1000")->amounts[1], 7);
    loaded.Rename("9999", "1000");
    EXPECT_EQ(loaded.Find("1000")->amounts[1], 7);
}

// Scale divides by the factor, truncating towards zero, when the flag is false, and multiplies
// when it is true. A factor of 0 leaves the amounts unchanged.
TEST(SmallCollections, BudgetScaling) {
    CBudget b;
    b.amounts[0] = 1234, b.amounts[1] = -1234, b.amounts[2] = 5, b.amounts[3] = -5;
    b.Scale(10, false);
    EXPECT_EQ(b.amounts[0], 123);
    EXPECT_EQ(b.amounts[1], -123);  // truncated towards zero
    EXPECT_EQ(b.amounts[2], 0);
    EXPECT_EQ(b.amounts[3], 0);
    b.Scale(100, true);
    EXPECT_EQ(b.amounts[0], 12300);
    b.Scale(0, false);
    EXPECT_EQ(b.amounts[0], 12300);
    MontantPair p{3, 4};
    p.Clear();
    EXPECT_EQ(p.first + p.second, 0);
}

// SplitQuotedWords replaces the vector's content and splits at every single blank. Two blanks or a
// trailing blank therefore give empty words, and empty text gives one empty word. A closed quoted
// part keeps its quotes and blanks, while an unclosed quote loses its quote.
TEST(SmallCollections, QuotedWords) {
    using Texts = std::vector<std::string>;
    struct Row {
        const char* name;
        const char* text;
        Texts words;
    } rows[] = {
        {"quoted_part", "a \"b c\" d", {"a", "\"b c\"", "d"}},
        {"empty_text", "", {""}},
        {"trailing_blank", "a ", {"a", ""}},
        {"two_blanks", "a  b", {"a", "", "b"}},
        {"quote_inside_word", "x\"y z\"", {"\"xy z\"", ""}},
        {"unclosed_quote", "a \"b c", {"a", "b c"}},
    };
    for (const Row& r : rows) {
        Texts words{"old"};
        SplitQuotedWords(words, r.text);
        EXPECT_EQ(words, r.words) << r.name;
    }
}

TEST(SmallCollections, ClipboardTextAndArrays) {
    // WriteLine cuts its text at the first newline and adds "\r\n". Close hands the collected text
    // to the callback and returns its result. An object built with true discards its text and
    // never calls the callback.
    CClipboardText clip;
    clip.Write("a\tb");
    clip.WriteLine("c\nignored");
    std::string handed;
    EXPECT_TRUE(clip.Close([&](const std::string& t) {
        handed = t;
        return true;
    }));
    EXPECT_EQ(handed, "a\tbc\r\n");
    CClipboardText discarded(true);
    discarded.Write("x");
    EXPECT_FALSE(discarded.Close([&](const std::string&) { return ADD_FAILURE(), true; }));

    // AddUniqueWord compares 16-bit values, so 0x10003 masked to 3 is a duplicate. AddUniquePtr
    // returns the new index, or -1 for a pointer already present. CopyStringMap replaces the
    // target's entries.
    std::vector<std::uint16_t> words;
    AddUniqueWord(words, 3);
    AddUniqueWord(words, 0x10003 & 0xFFFF);
    EXPECT_EQ(words.size(), 1u);
    int x = 0, y = 0;
    std::vector<int*> ptrs;
    EXPECT_EQ(AddUniquePtr(ptrs, &x), 0);
    EXPECT_EQ(AddUniquePtr(ptrs, &y), 1);
    EXPECT_EQ(AddUniquePtr(ptrs, &x), -1);
    std::map<std::string, std::string> target{{"old", "1"}}, source{{"k", "v"}};
    CopyStringMap(target, source);
    EXPECT_EQ(target, source);
}

TEST(SmallCollections, IntPair) {
    std::pair<std::int32_t, std::int32_t> pair{-1, 2};
    // Each int takes four little-endian bytes, so -1 is four 0xFF bytes.
    const Bytes bytes = StoreBytes([&](auto& ar) { SerializeIntPair(ar, pair); });
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    std::pair<std::int32_t, std::int32_t> loaded{};
    LoadBytes(bytes, [&](auto& ar) { SerializeIntPair(ar, loaded); });
    EXPECT_EQ(loaded, pair);
}

// Through plat::Archive directly the count takes two bytes. Loading appends to the vector instead
// of replacing its content.
TEST(SmallCollections, StringVectorInArchiveCountForm) {
    std::vector<std::string> texts{"a", "bc", ""};
    plat::MemFile file;
    {
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        SerializeStringVector(ar, texts);
        ar.Close();
    }
    EXPECT_EQ(file.Bytes(), (Bytes{3, 0, 1, 'a', 2, 'b', 'c', 0}));
    std::vector<std::string> loaded{"x", "y"};
    plat::MemFile in(file.Bytes());
    plat::Archive ar(in, plat::Archive::Mode::kLoad);
    SerializeStringVector(ar, loaded);
    EXPECT_EQ(loaded, (std::vector<std::string>{"x", "y", "a", "bc", ""}));
}

}  // namespace
}  // namespace vizui
