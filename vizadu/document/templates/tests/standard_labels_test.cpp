// The standard-label list's forms: stored text to list line and back, the import line's rules, the
// duplicate shortcut of OK, the Ctrl+n look-up of the entry line, the caret marker and the type-ahead.
#include <gtest/gtest.h>

#include "vizadu/document/templates/standard_labels.h"

namespace {

using namespace labels;

// A stored label shown in the list and written back by OK.
std::string RoundTrip(const std::string& stored)
{
    const LibelleStandard item = SplitStored(stored);
    const std::string line = ListLine(item);
    // The data is taken from the stored shortcut, as OK does, so a shortcut without a digit gets
    // data -1 and is dropped when written back.
    return StoredForm(SplitListLine(line), ShortcutData(item.raccourci));
}

TEST(StandardLabels, StoredFormsComposeAndParse)
{
    // Each case gives the stored text, its list line, its item data and what OK writes back;
    // "Frais" without a TAB comes back with one.
    struct Case {
        const char* name;
        const char* stored;
        const char* line;
        int data;
        const char* back;
    } cases[] = {
        {"label_shortcut_code", "Loyer\tCtrl+3\tLOY", "LOY\tCtrl+3\tLoyer", 4, "Loyer\tCtrl+3\tLOY"},
        {"label_only", "Loyer\t", "\t\tLoyer", -1, "Loyer\t"},
        {"label_and_code", "Divers\t\tDIV", "DIV\t\tDivers", -1, "Divers\t\tDIV"},
        {"no_tab_at_all", "Frais", "\t\tFrais", -1, "Frais\t"},
        {"shortcut_without_digit_is_dropped", "Frais\tCtrl+x\tFR", "FR\tCtrl+x\tFrais", -1, "Frais\t\tFR"},
        {"ctrl_0", "Zero\tCtrl+0", "\tCtrl+0\tZero", 1, "Zero\tCtrl+0"},
    };
    for (const Case& c : cases) {
        const LibelleStandard item = SplitStored(c.stored);
        EXPECT_EQ(ListLine(item), c.line) << c.name;
        EXPECT_EQ(ShortcutData(item.raccourci), c.data) << c.name;
        EXPECT_EQ(RoundTrip(c.stored), c.back) << c.name;
    }
    // Index 0 means no shortcut, and indexes 1 to 10 give Ctrl+0 to Ctrl+9.
    EXPECT_EQ(ShortcutOfIndex(0), "");
    EXPECT_EQ(ShortcutOfIndex(1), "Ctrl+0");
    EXPECT_EQ(ShortcutOfIndex(10), "Ctrl+9");
}

TEST(StandardLabels, ImportLinesFollowTheExportForm)
{
    // A refused line leaves line and data unchanged, so only accepted cases check them; "Alt+11"
    // is six characters long but does not start with Ctrl+.
    struct Case {
        const char* name;
        const char* line;
        bool taken;
        const char* listLine;
        int data;
    } cases[] = {
        {"exported_line", "C1\tCtrl+5\tText", true, "C1\tCtrl+5\tText", 6},
        {"no_shortcut", "C1\t\tText", true, "C1\t\tText", -1},
        {"lower_case_ctrl", "\tctrl+2\tText", true, "\tctrl+2\tText", 3},
        {"seven_character_shortcut", "C1\tCtrl+12\tText", false, "", 0},
        {"four_parts", "C1\tCtrl+1\tText\tmore", false, "", 0},
        {"two_parts", "C1\tText", false, "", 0},
        {"empty_label", "C1\tCtrl+1\t", false, "", 0},
        {"other_word", "C1\tAlt+11\tText", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string line;
        int data = 0;
        EXPECT_EQ(ParseImportLine(c.line, line, data), c.taken) << c.name;
        if (!c.taken) continue;
        EXPECT_EQ(line, c.listLine) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // The imported C1 line stored by OK.
    std::string line;
    int data = 0;
    ASSERT_TRUE(ParseImportLine("C1\tCtrl+5\tText", line, data));
    // Data 6 from Ctrl+5 is written back as Ctrl+5, and the code C1 moves to the end.
    EXPECT_EQ(StoredForm(SplitListLine(line), data), "Text\tCtrl+5\tC1");
}

TEST(StandardLabels, DuplicateShortcutIsTheSecondItem)
{
    // The second 5, at index 4, is the duplicate; the search stops there and never reaches the
    // third 5.
    EXPECT_EQ(FirstDuplicateShortcut({5, -1, 0, 3, 5, 5}), 4);
    EXPECT_EQ(FirstDuplicateShortcut({-1, -1, 0, 0, 1, 2}), -1);  // no shortcut repeats freely
    EXPECT_EQ(FirstDuplicateShortcut({}), -1);
}

TEST(StandardLabels, CtrlDigitFindsTheFirstLabelWithIt)
{
    // "Sans\t" is too short to hold a digit after its TAB and "Frais" has no TAB, so both are
    // skipped; "Autre" also has Ctrl+3 but comes after Loyer.
    const std::vector<std::string> stored = {"Sans\t", "Loyer\tCtrl+3\tLOY", "Autre\tCtrl+3", "Frais"};
    std::string label;
    ASSERT_TRUE(FindByShortcut(stored, 3, label));
    EXPECT_EQ(label, "Loyer");
    EXPECT_FALSE(FindByShortcut(stored, 4, label));
}

TEST(StandardLabels, CaretMarkerAndTypeAhead)
{
    std::string text = "Facture @ du";
    // The '@' is at index 8; removing it leaves the two spaces that surrounded it.
    EXPECT_EQ(TakeCaretMarker(text), 8u);
    EXPECT_EQ(text, "Facture  du");
    std::string none = "Loyer";
    EXPECT_EQ(TakeCaretMarker(none), std::string::npos);

    // "bad line" has no TAB and never matches; Banque fails the LO prefix before Loyer matches.
    const std::vector<std::string> lines = {"B\t\tBanque", "L\tCtrl+1\tLoyer", "X\t\tLo", "bad line"};
    EXPECT_EQ(FindByLabelPrefix(lines, "LO"), 1);
    EXPECT_EQ(FindByLabelPrefix(lines, "LOX"), 2);  // "Lo" is shorter than the prefix and matches
    EXPECT_EQ(FindByLabelPrefix(lines, "Z"), -1);
}

}  // namespace
