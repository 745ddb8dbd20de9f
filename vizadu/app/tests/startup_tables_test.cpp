/*
 * Checks the lookup tables used at start-up against fixed values: change-log event texts and their
 * categories, formula operator levels, pairs of small and large icons, the attachment file-name
 * pattern and registered window message names. Each test calls the table functions directly. The
 * cases include a row without a category, a row with an empty text, ids with no row at all, and
 * registering the same message name twice.
 */
#include "vizadu/app/startup_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Event text and category are separate lookups: id 2 has a text but gets category 64, the same
// value as an id without a category row (18) or no id at all (nullopt).
TEST(StartupTables, ChangeLogEventsAndCategories)
{
    EXPECT_EQ(vapp::ChangeLogEventTextId(2), 45603);     // entry changed has a text...
    EXPECT_EQ(vapp::ChangeLogCategory(2), 64);           // ...but no category row
    EXPECT_EQ(vapp::ChangeLogEventTextId(32), 0);        // a row with an empty text
    EXPECT_EQ(vapp::ChangeLogEventTextId(35), 45623);    // no row: "Inconnu"
    EXPECT_EQ(vapp::FindChangeLogEvent(12)->stringId, 45615);
    EXPECT_EQ(vapp::FindChangeLogEvent(12)->flag, 1);
    EXPECT_EQ(vapp::ChangeLogCategory(0), 1);
    EXPECT_EQ(vapp::ChangeLogCategory(1), 2);
    EXPECT_EQ(vapp::ChangeLogCategory(9), 16);
    EXPECT_EQ(vapp::ChangeLogCategory(38), 32);
    EXPECT_EQ(vapp::ChangeLogCategory(18), 64);
    EXPECT_EQ(vapp::ChangeLogCategory(std::nullopt), 64);
    // The browser's list of kinds must be sorted and must leave out 32, the id whose row has an
    // empty text.
    const std::vector<int>& kinds = vapp::ChangeLogBrowserKinds();
    EXPECT_EQ(kinds.size(), 27u);
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 32), 0);
}

TEST(StartupTables, FormulaOperatorLevels)
{
    // ops[0].text holds all the operator characters in one string, and each entry from 1 carries
    // its own index as its code. A higher level binds tighter: "%" at 18 sits below level 19.
    const vapp::FormulaOperator* ops = vapp::FormulaOperators();
    EXPECT_STREQ(ops[0].text, "<>!=*/%+-^&|,");
    EXPECT_EQ(ops[3].level, 18);  // "%" binds less than "*" and "/"
    EXPECT_EQ(ops[1].level, 19);
    EXPECT_EQ(ops[6].level, ops[8].level);
    for (int code = 1; code < vapp::kFormulaOperatorCount; ++code) EXPECT_EQ(ops[code].code, code);
    EXPECT_STREQ(vapp::FormulaOperatorText(14), ">=");
    EXPECT_EQ(vapp::FormulaOperatorText(0), nullptr);
}

TEST(StartupTables, IconsAttachmentNamesAndMessages)
{
    // LargeIconOf pairs ids in either direction (147 gives 146, 482 gives 483), and an id without
    // a pair gives nullopt.
    EXPECT_EQ(vapp::LargeIconOf(147), 146);
    EXPECT_EQ(vapp::LargeIconOf(482), 483);
    EXPECT_EQ(vapp::LargeIconOf(134), std::nullopt);
    // The first rejected name lacks digits after its letter, and the second has only 11 characters
    // in the last group of the identifier.
    EXPECT_TRUE(std::regex_match("A12_0123abcd-0000-1111-2222-333344445555_invoice.pdf", vapp::AttachmentNamePattern()));
    EXPECT_FALSE(std::regex_match("A_0123abcd-0000-1111-2222-333344445555_x", vapp::AttachmentNamePattern()));
    EXPECT_FALSE(std::regex_match("A1_0123abcd-0000-1111-2222-33334444555_x", vapp::AttachmentNamePattern()));
    // Registered numbers are 0xC000 or more; the literal name gives the same number as the
    // constant, and the clipboard format name gives a different one.
    const unsigned splash = vapp::RegisterWindowMessageName(vapp::kKillSplashMessage);
    EXPECT_GE(splash, 0xC000u);
    EXPECT_EQ(vapp::RegisterWindowMessageName("CORVANT.KILLSPLASHMESSAGE"), splash);
    EXPECT_NE(vapp::RegisterWindowMessageName(vapp::kAttachmentClipboardFormat), splash);
}

}  // namespace
