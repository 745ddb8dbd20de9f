// Text layout of the device context and the deterministic font metrics it measures with.
#include <gtest/gtest.h>

#include "platform/ui/recording_dc.h"

namespace ui {
namespace {

// "8, MS Shell Dlg" at 96 dpi: cells of 13 pixels, average width 6, narrow letters 3, wide ones 9.
TEST(FixedFontMetrics, GiveWindowsDialogBaseUnitsAndStableWidths) {
    // At 96 dpi, 8 points is 8 × 96 / 72 ≈ 10.67 pixels, which the expected height shows rounded
    // to 11 and stored negative.
    const Font dialogFont = Font::FromPointSize("MS Shell Dlg", 8);
    EXPECT_EQ(dialogFont.height, -11);
    EXPECT_EQ(DialogBaseUnits(dialogFont), (Size{6, 13}));
    FixedFontMetrics m;
    // Widths add letter by letter: the wide M counts 9, the narrow i and l 3 each.
    EXPECT_EQ(m.TextWidth(dialogFont, "Mil"), 9 + 3 + 3);
    Font bold = dialogFont;
    bold.weight = FW_BOLD;
    // Weight enters the measurement: the two bold letters come to 14 rather than the 12 of two
    // 6-pixel average letters.
    EXPECT_EQ(m.TextWidth(bold, "ab"), 14);
    // An empty string measures zero, not some minimum width.
    EXPECT_EQ(m.TextWidth(dialogFont, ""), 0);
}

// One row of the DrawText table: the text, the rectangle to draw into, the DT_ flags and the ops
// the recording must hold afterwards.
struct TextCase {
    const char* name;
    std::string text;
    Rect rect;
    unsigned format;
    std::vector<std::string> ops;  // DrawOp::ToString of each op, in order
};

// Test names show the row, not its bytes.
void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }

// Widths: "Total" = 6+6+6+6+3 = 27, "Solde" = 27, "A" = 6, "&" markers removed.
const TextCase kTexts[] = {
    {"left_top", "Total", {10, 10, 110, 40}, DT_LEFT, {"text (10,10)-(37,23) #000000 'Total'"}},
    {"right_aligned", "Total", {10, 10, 110, 40}, DT_RIGHT | DT_SINGLELINE, {"text (83,10)-(110,23) #000000 'Total'"}},
    {"centred_both_ways", "Total", {10, 10, 110, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
     {"text (46,18)-(73,31) #000000 'Total'"}},
    {"bottom_single_line", "Total", {10, 10, 110, 40}, DT_BOTTOM | DT_SINGLELINE, {"text (10,27)-(37,40) #000000 'Total'"}},
    {"line_breaks_make_lines", "Total\r\nSolde", {0, 0, 100, 100}, DT_LEFT,
     {"text (0,0)-(27,13) #000000 'Total'", "text (0,13)-(27,26) #000000 'Solde'"}},
    {"single_line_ignores_breaks", "Total\nSolde", {0, 0, 100, 100}, DT_SINGLELINE,
     {"text (0,0)-(54,13) #000000 'TotalSolde'"}},
    {"word_break_at_width", "Total Solde", {0, 0, 40, 100}, DT_WORDBREAK,
     {"text (0,0)-(27,13) #000000 'Total'", "text (0,13)-(27,26) #000000 'Solde'"}},
    {"word_wider_than_line_stands_alone", "Totalement x", {0, 0, 20, 100}, DT_WORDBREAK,
     {"text (0,0)-(60,13) #000000 'Totalement'", "text (0,13)-(6,26) #000000 'x'"}},
    {"prefix_underlines_mnemonic", "&Total", {0, 0, 100, 20}, DT_LEFT,
     {"text (0,0)-(27,13) #000000 'Total'", "line (0,11)-(6,11) #000000"}},
    {"double_ampersand_is_one", "A&&B", {0, 0, 100, 20}, DT_LEFT, {"text (0,0)-(18,13) #000000 'A&B'"}},
    {"no_prefix_keeps_ampersand", "&Total", {0, 0, 100, 20}, DT_NOPREFIX, {"text (0,0)-(33,13) #000000 '&Total'"}},
    {"end_ellipsis_fits_width", "Totalement", {0, 0, 30, 20}, DT_END_ELLIPSIS | DT_SINGLELINE,
     {"text (0,0)-(27,13) #000000 'Tot...'"}},
};

class DrawTextLayout : public ::testing::TestWithParam<TextCase> {};

// Every row draws with the same font, so each line is 13 pixels tall; centred_both_ways, for one,
// puts the 27-pixel word at 10 + (100 − 27) / 2 = 46 across and 10 + (30 − 13) / 2 = 18 down, both
// halves truncated.
TEST_P(DrawTextLayout, PlacesLines) {
    const TextCase& c = GetParam();
    RecordingDC dc;
    dc.SelectFont(Font::FromPointSize("MS Shell Dlg", 8));
    // DrawText takes the rectangle by reference and may write to it, so a copy keeps the shared
    // table row unchanged.
    Rect r = c.rect;
    const int height = dc.DrawText(c.text, r, c.format);
    std::vector<std::string> ops;
    for (const DrawOp& op : dc.Ops()) ops.push_back(op.ToString());
    EXPECT_EQ(ops, c.ops);
    // The returned height counts text lines only: the mnemonic row records a text op and an
    // underline yet returns 13, and two lines return 26.
    EXPECT_EQ(height, 13 * static_cast<int>(dc.TextOps().size()));
}

// Naming each instance after the row's name field keeps test names readable.
INSTANTIATE_TEST_SUITE_P(Cases, DrawTextLayout, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    RecordingDC dc;
    dc.SelectFont(Font::FromPointSize("MS Shell Dlg", 8));
    // A rectangle of zero height still measures; only its width of 35 decides where the words
    // break.
    Rect r{5, 5, 40, 5};
    EXPECT_EQ(dc.DrawText("Total Solde", r, DT_WORDBREAK | DT_CALCRECT), 26);
    // With DT_CALCRECT the rectangle is fitted to the text: right = 5 + 27 for the wider word,
    // bottom = 5 + 2 × 13.
    EXPECT_EQ(r, (Rect{5, 5, 32, 31}));
    EXPECT_TRUE(dc.Ops().empty());
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    // The rectangle given to the constructor is the device's clip box, which DrawText falls back
    // to.
    RecordingDC dc({0, 0, 200, 200});
    dc.DrawText("Totalement", Rect{0, 0, 20, 13}, DT_SINGLELINE);
    dc.DrawText("Totalement", Rect{0, 20, 20, 33}, DT_SINGLELINE | DT_NOCLIP);
    ASSERT_EQ(dc.Ops().size(), 2u);
    // The 60-pixel word does not fit the 20-pixel rectangle, and the op carries that rectangle as
    // its clip.
    EXPECT_EQ(dc.Ops()[0].clip, (Rect{0, 0, 20, 13}));
    EXPECT_EQ(dc.Ops()[1].clip, (Rect{0, 0, 200, 200}));
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 200, 200})) << "the clip is restored after drawing";
}

TEST(TextOut, AlignsOnTheReferencePoint) {
    RecordingDC dc;
    dc.SelectFont(Font::FromPointSize("MS Shell Dlg", 8));
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.TextOut(100, 50, "Total");
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.TextOut(100, 50, "Total");
    ASSERT_EQ(dc.Ops().size(), 2u);
    // TA_RIGHT puts the right edge at x = 100, so left = 100 − 27; TA_BASELINE puts the baseline
    // at y = 50, so top = 50 − 10 and bottom = top + 13.
    EXPECT_EQ(dc.Ops()[0].rect, (Rect{73, 40, 100, 53}));  // ascent 10
    // TA_CENTER starts at 100 − 27 / 2 = 87 with the halving truncated, and TA_BOTTOM puts the
    // bottom at 50, so top = 37.
    EXPECT_EQ(dc.Ops()[1].rect, (Rect{87, 37, 114, 50}));
}

TEST(DeviceContext, SaveAndRestoreBringBackTheState) {
    RecordingDC dc({0, 0, 100, 100});
    // Restoring to this level also drops the second save made later, which is why one RestoreDC
    // undoes both clip intersections and the colour.
    const int level = dc.SaveDC();
    dc.SetTextColor(Rgb(255, 0, 0));
    dc.IntersectClipRect({10, 10, 50, 50});
    dc.SaveDC();
    dc.IntersectClipRect({40, 40, 90, 90});
    // Clip intersections accumulate: {10,10,50,50} met with {40,40,90,90} leaves {40,40,50,50}.
    EXPECT_EQ(dc.GetClipBox(), (Rect{40, 40, 50, 50}));
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(dc.GetTextColor(), Rgb(0, 0, 0));
    EXPECT_FALSE(dc.RestoreDC(level)) << "the level is gone once restored";
}

TEST(DeviceContext, ShapesUseThePenAndBrush) {
    RecordingDC dc;
    dc.SelectPen(Pen{PS_SOLID, 1, Rgb(0, 0, 255)});
    dc.SelectBrush(Brush{false, Rgb(255, 255, 0)});
    // Rectangle records two ops, the fill in the brush colour and then the outline in the pen
    // colour; FillSolidRect records only the colour it is given.
    dc.Rectangle({0, 0, 10, 10});
    dc.MoveTo(0, 0);
    dc.LineTo(5, 5);
    dc.FillSolidRect({1, 1, 2, 2}, Rgb(1, 2, 3));
    std::vector<std::string> ops;
    for (const DrawOp& op : dc.Ops()) ops.push_back(op.ToString());
    EXPECT_EQ(ops, (std::vector<std::string>{"rect (0,0)-(10,10) #FFFF00", "rect (0,0)-(10,10) #0000FF",
                                             "line (0,0)-(5,5) #0000FF", "rect (1,1)-(2,2) #010203"}));
}

}  // namespace
}  // namespace ui
