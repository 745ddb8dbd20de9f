/*
 * Checks TransferPresentationParams, which copies print settings between a PresentationLayout
 * record and CurrentPrintSettings. With true it writes the record into the settings; with false it
 * reads the settings into the record. The tests cover how the option word is rebuilt, repeated
 * round trips, and the plain fields. They also check LayoutKindFor, which maps a presentation kind
 * to the kind whose record it uses.
 */
#include "vizadu/fileformat/writer/print_transfer.h"

#include <gtest/gtest.h>

using namespace fileformat;

namespace {

TEST(PrintTransfer, RecordToDocumentBits)
{
    // One case of the table: a change applied to a default record, the option word the settings
    // hold before the transfer, and the word expected after it.
    struct Row {
        const char* name;
        void (*change)(PresentationLayout&);
        std::uint32_t startWord;
        std::uint32_t expectedWord;
    };
    // Rows starting from 0 show which bits come from the record alone. The last row shows that
    // 0x80 in the start word survives a default record, while 0x20000 is recomputed from the
    // record's vertical lines and disappears.
    const Row rows[] = {
        // name, title, page numbers, date, column names, frames, period, filter and time on; lines on
        {"new_record", [](PresentationLayout&) {}, 0x0008083F, 0x0009083F},
        {"vertical_lines_off", [](PresentationLayout& r) { r.verticalLines = 0; }, 0, 0x00020000 | 0x0009083F},
        {"horizontal_lines_off", [](PresentationLayout& r) { r.horizontalLines = 0; }, 0, 0x00040000 | 0x0009083F},
        {"landscape_and_balance",
         [](PresentationLayout& r) {
             // Together these two settings add 0x400 and 0x80 to the default 0x0009083F.
             r.orientation = 1;
             r.showBalance = 1;
         },
         0, 0x0009083F | 0x400 | 0x80},
        {"kept_balance_bit_stays", [](PresentationLayout&) {}, 0x80 | 0x20000, 0x0009083F | 0x80},
    };
    // Each row gets a fresh record and fresh settings, so no row sees another row's change.
    for (const Row& row : rows) {
        PresentationLayout record;
        row.change(record);
        CurrentPrintSettings current;
        current.optionWord = row.startWord;
        TransferPresentationParams(true, record, current);
        // The row's name is streamed so a failure tells which case broke.
        EXPECT_EQ(current.optionWord, row.expectedWord) << row.name;
    }
}

// Three words are checked: the default, vertical lines off (0x20000), and both line kinds off
// (0x60000 = 0x20000 | 0x40000).
TEST(PrintTransfer, RepeatedTransfersKeepTheLines)
{
    for (std::uint32_t word : {0x0008083Fu, 0x0008083Fu | 0x20000u, 0x0008083Fu | 0x60000u}) {
        CurrentPrintSettings current;
        current.optionWord = word;
        PresentationLayout record;
        // Three rounds show that reading then writing back never drifts; each round must return
        // exactly the starting word.
        for (int round = 0; round < 3; ++round) {
            TransferPresentationParams(false, record, current);
            // A set 0x20000 bit reads as verticalLines 0, a clear one as 1; 0x40000 does the same
            // for horizontalLines.
            EXPECT_EQ(record.verticalLines, (word & 0x20000) ? 0 : 1) << std::hex << word;
            EXPECT_EQ(record.horizontalLines, (word & 0x40000) ? 0 : 1) << std::hex << word;
            TransferPresentationParams(true, record, current);
            EXPECT_EQ(current.optionWord, word) << std::hex << word << " round " << round;
        }
    }
}

TEST(PrintTransfer, MarginsFontsSpacingAndSwitches)
{
    CurrentPrintSettings current;
    // The five margins land in the record with the first as top, the third as binding and the
    // fifth as right.
    current.margins = {2.0f, 2.5f, 0.5f, 1.5f, 1.25f};
    // 0xFFFF is read into the record's signed spacing as -1 and written back as 0xFFFF again.
    current.lineSpacing = 0xFFFF;
    current.fonts[2].faceName = "Courier";
    // colours must come from the second switch, the only 0 in {1, 0, 1, 1}.
    current.switches = {1, 0, 1, 1};
    PresentationLayout record;
    TransferPresentationParams(false, record, current);
    EXPECT_FLOAT_EQ(record.topMargin, 2.0f);
    EXPECT_FLOAT_EQ(record.bindingMargin, 0.5f);
    EXPECT_FLOAT_EQ(record.rightMargin, 1.25f);
    EXPECT_EQ(record.lineSpacing, -1);  // widened with its sign
    EXPECT_EQ(record.fonts[2].faceName, "Courier");
    EXPECT_EQ(record.marks, 1);
    EXPECT_EQ(record.colours, 0);

    // Fresh settings, so equality below proves every value came back through the record.
    CurrentPrintSettings back;
    TransferPresentationParams(true, record, back);
    EXPECT_EQ(back.margins, current.margins);
    EXPECT_EQ(back.lineSpacing, 0xFFFF);
    EXPECT_EQ(back.fonts, current.fonts);
    EXPECT_EQ(back.switches, current.switches);
}

// Kinds 11 and 12 share the record of 12 and kind 21 uses the spreadsheet's; 0 and 49 map to
// themselves.
TEST(PrintTransfer, RecordOfAKind)
{
    EXPECT_EQ(LayoutKindFor(11), 12);
    EXPECT_EQ(LayoutKindFor(12), 12);
    EXPECT_EQ(LayoutKindFor(21), kLayoutOfSpreadsheet);
    EXPECT_EQ(LayoutKindFor(0), 0);
    EXPECT_EQ(LayoutKindFor(49), 49);
}

}  // namespace
