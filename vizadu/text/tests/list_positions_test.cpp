/*
 * Tests two saved states. CListCtrlPos remembers a list's item count and selection and restores
 * the selection against the list's new size. CRapidSearchOptions writes its switches, text buffer
 * and history to an archive and reads them back in a fixed byte layout.
 */
#include "vizadu/text/list_positions.h"

#include <gtest/gtest.h>

#include "vizadu/text/tests/binary_dual_archive.h"

namespace vizui {
namespace {

TEST(ListPositions, Restore) {
    struct Row {
        const char* name;
        int savedCount, selected, nowCount;
        bool noRestore;
        std::optional<int> result;
    } rows[] = {
        {"same_list", 10, 4, 10, false, 4},
        {"list_lost_items", 10, 8, 5, false, 4},
        {"list_became_empty", 10, 8, 0, false, -1},
        {"nothing_selected", 10, -1, 10, false, -1},
        {"no_restore_flag", 10, 4, 10, true, std::nullopt},
    };
    // Save clears noRestore. Restore returns nullopt when the flag is set and -1 when there is
    // nothing to select. Otherwise it returns the saved selection clamped to the last item, so 8
    // in a list now holding 5 becomes 4.
    for (const Row& r : rows) {
        CListCtrlPos pos;
        pos.noRestore = 1;
        pos.Save(r.savedCount, 2, r.selected);
        EXPECT_EQ(pos.noRestore, 0) << r.name;
        if (r.noRestore) pos.noRestore = 1;
        EXPECT_EQ(pos.Restore(r.nowCount), r.result) << r.name;
    }
}

TEST(QuickSearchOptions, ConstructionResetAndStorage) {
    using S = CRapidSearchOptions;
    // A new object has kModificationDate off. Reset turns it on and clears the search text but
    // keeps the history.
    CRapidSearchOptions options;
    EXPECT_EQ(options.switches[S::kWholeWords], 0);
    EXPECT_EQ(options.switches[S::kTexts], 1);
    EXPECT_EQ(options.switches[S::kQuantity], 1);
    EXPECT_EQ(options.switches[S::kModificationDate], 0);  // off until the file's switches are read
    options.searchText = "loyer";
    options.history[0] = "old";
    options.Reset();
    EXPECT_EQ(options.searchText, "");
    EXPECT_EQ(options.history[0], "old");
    EXPECT_EQ(options.switches[S::kModificationDate], 1);
    EXPECT_EQ(options.switches[S::kWholeWords], 0);

    options.searchText = "abc";
    options.switches[S::kAmounts] = 0x102;  // only the low byte is stored
    options.textBuffer[0] = 'x';
    options.textBuffer[127] = 'z';  // the last byte is not stored
    options.history[9] = "h";
    options.furtherValue = 5;
    // The layout is the search text after a length byte, eleven switch bytes (0x102 becomes 2),
    // the first 127 bytes of textBuffer, then ten history entries each after a length byte.
    // furtherValue is not written.
    const testing::Bytes bytes = testing::StoreBytes([&](auto& ar) { options.Serialize(ar); });
    testing::Bytes expected = {3, 'a', 'b', 'c', 0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 'x'};
    expected.resize(expected.size() + 126, 0);
    expected.insert(expected.end(), {3, 'o', 'l', 'd', 0, 0, 0, 0, 0, 0, 0, 0, 1, 'h'});
    EXPECT_EQ(bytes, expected);

    CRapidSearchOptions loaded;
    testing::LoadBytes(bytes, [&](auto& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.searchText, "abc");
    EXPECT_EQ(loaded.switches[S::kAmounts], 2);
    EXPECT_EQ(loaded.switches[S::kModificationDate], 1);
    EXPECT_EQ(loaded.textBuffer[0], 'x');
    EXPECT_EQ(loaded.textBuffer[127], '\0');
    EXPECT_EQ(loaded.history[9], "h");
    EXPECT_EQ(loaded.furtherValue, 0);

    // Bytes cut short after 20 make the load throw plat::ArchiveException.
    testing::Bytes cut(bytes.begin(), bytes.begin() + 20);
    CRapidSearchOptions damaged;
    EXPECT_THROW(testing::LoadBytes(cut, [&](auto& ar) { damaged.Serialize(ar); }), plat::ArchiveException);
}

}  // namespace
}  // namespace vizui
