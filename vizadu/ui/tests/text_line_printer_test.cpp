// List printing: margins and fonts by the printer's resolution, format marks, columns at their tab
// stops, wrapping of the last column, page breaks that move whole lines, and a job's end reported
// to the caller (a failure shows the print error, a cancel nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "platform/ui/print.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/tests/program_strings.h"
#include "vizadu/ui/text_line_printer.h"

namespace vizui::testing {
namespace {

constexpr ui::Size kA4At600{4960, 7016};

// One resolution with the geometry Setup must derive from it; heights and lineHeights are given
// per font slot, 0 to 3.
struct GeometryCase {
    const char* name;
    int dpi;
    int margin;
    int heights[4];
    int lineHeights[4];
};

TEST(TextLinePrinter, MarginsAndFontsScaleWithTheResolution) {
    // The values match 15 mm margins and fonts of 10, 10, 12 and 14 points rounded to whole
    // pixels: 15 mm at 600 dpi is 354.3, and 14 pt is 14 * 600 / 72 = 116.7, so 117. Line heights
    // run about 16% above the font heights, so 83 gives 96.
    const GeometryCase cases[] = {
        {"dpi600", 600, 354, {83, 83, 100, 117}, {96, 96, 116, 136}},
        {"dpi300", 300, 177, {42, 42, 50, 58}, {49, 49, 58, 67}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTextLinePrinter printer;
        // The page is 8 x 11 inches at the given dpi, and its printable offset of 10 and 20 is
        // taken off the margin at the left and the top.
        printer.Setup(c.dpi, {c.dpi * 8, c.dpi * 11}, {10, 20});
        EXPECT_EQ(printer.Margin(), c.margin);
        // At 600 dpi the expected rect is {344, 334, 4446, 6266}, from 354 - 10, 354 - 20, 4800 -
        // 354 and 6600 + 20 - 354.
        EXPECT_EQ(printer.PageRect(), (ui::Rect{c.margin - 10, c.margin - 20, c.dpi * 8 - c.margin, c.dpi * 11 + 20 - c.margin}));
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(printer.Slot(s).height, c.heights[s]) << s;
            // The font carries the negated height, while the slot keeps it positive.
            EXPECT_EQ(printer.Slot(s).font.height, -c.heights[s]) << s;
            EXPECT_EQ(printer.Slot(s).lineHeight, c.lineHeights[s]) << s;
            EXPECT_EQ(printer.Slot(s).font.face, "Arial");
            // Only slot 0, the plain text font, is regular; the heading slot and both title slots
            // are bold.
            EXPECT_EQ(printer.Slot(s).font.weight, s == 0 ? ui::FW_NORMAL : ui::FW_BOLD) << s;
        }
    }
}

// A line as given, the slot ApplyLineFormat must pick for it, and the text it must leave in the
// line.
struct FormatCase {
    const char* name;
    const char* line;
    int slot;
    const char* text;
};

TEST(TextLinePrinter, FormatMarksAtTheStartChooseTheFont) {
    // Marks count only at the start of the line, in any order: \b alone picks slot 1, and \b with
    // one or two \+ picks slot 2 or 3. Three \+ have no slot, so the line falls back to slot 0
    // with every mark still stripped. A mark after other text, or a backslash with nothing after
    // it, stays in the text.
    const FormatCase cases[] = {
        {"plain", "Journal", 0, "Journal"},
        {"bold_heading", "\\bCode\tNom", 1, "Code\tNom"},
        {"title_12pt", "\\b\\+Journaux", 2, "Journaux"},
        {"title_14pt", "\\b\\+\\+Journaux", 3, "Journaux"},
        {"plus_before_bold", "\\+\\bJournaux", 2, "Journaux"},
        {"three_plus_falls_back", "\\+\\+\\+X", 0, "X"},
        {"mark_inside_stays", "A\\bB", 0, "A\\bB"},
        {"lone_backslash", "\\", 0, "\\"},
    };
    // One printer and one DC serve all cases, so each case must leave the DC holding its own
    // slot's font and not the previous one's.
    CTextLinePrinter printer;
    printer.Setup(600, kA4At600);
    ui::RecordingDC dc;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = c.line;
        EXPECT_EQ(printer.ApplyLineFormat(dc, line), c.slot);
        EXPECT_EQ(line, c.text);
        // ApplyLineFormat selects the chosen font into the DC as well as returning the slot.
        EXPECT_EQ(dc.GetFont(), printer.Slot(c.slot).font);
    }
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override { printer.Setup(600, kA4At600); }
    // The text ops whose text is exactly `text`.
    std::vector<ui::DrawOp> OpsOf(const std::string& text) const {
        std::vector<ui::DrawOp> out;
        for (const ui::DrawOp& op : dc.TextOps())
            if (op.text == text) out.push_back(op);
        return out;
    }
    CTextLinePrinter printer;
    ui::RecordingDC dc{{0, 0, kA4At600.cx, kA4At600.cy}};
};

TEST_F(PageTest, ColumnsStartAtTheirTabStopsAndOnlyTheMiddleOneIsLimited) {
    // Tab stops are in millimetres from the left margin: 20 mm is 472 pixels at 600 dpi, and the
    // 40 mm between the two stops is 945.
    printer.SetTabStops({20, 60});
    EXPECT_EQ(printer.ColumnWidth(0), 472);
    EXPECT_EQ(printer.ColumnWidth(1), 945);
    // The last column runs from its stop at 60 mm (1417) to the right margin at 4960 - 354 = 4606,
    // which gives 2835 pixels.
    EXPECT_EQ(printer.ColumnWidth(2), 4606 - 354 - 1417);
    const std::string longA = "Caisse principale du secretariat communal et des services";
    const std::string longB = "Banque cantonale compte courant numero trois";
    // PrintPage returns the index just after the last line it drew; here the single line fits on
    // the page.
    EXPECT_EQ(printer.PrintPage(dc, {longA + "\t" + longB + "\tc"}, 0), 1u);
    const std::vector<ui::DrawOp> text = dc.TextOps();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front().rect.left, 354);  // column a from the left margin, on one line
    EXPECT_EQ(text.front().text, longA);
    std::vector<ui::DrawOp> b;
    // Ops of column b are picked out by their left edge, which is the margin plus the width of
    // column a.
    std::copy_if(text.begin(), text.end(), std::back_inserter(b), [](const ui::DrawOp& op) { return op.rect.left == 354 + 472; });
    ASSERT_GE(b.size(), 2u);  // b wraps inside its 40 mm
    for (const ui::DrawOp& op : b) EXPECT_LE(op.rect.right, 354 + 1417) << op.ToString();
    // The short last column starts exactly at the second stop.
    const auto c = OpsOf("c");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].rect.left, 354 + 1417);
}

TEST_F(PageTest, ALongLastColumnWrapsAndPushesTheNextLineDown) {
    // With one stop, everything after the tab belongs to the last column, which is 4606 - 354 -
    // 472 = 3780 pixels wide.
    printer.SetTabStops({20});
    std::string words;
    for (int i = 0; i < 60; ++i) words += "remarque ";
    // Sixty repeated words are far wider than 3780 pixels, so column two has to take several rows.
    EXPECT_EQ(printer.PrintPage(dc, {"x\t" + words, "suivante"}, 0), 2u);
    // The height of one drawn row is the step between rows, 96 for slot 0 at this resolution.
    const int cell = dc.TextOps().front().rect.Height();
    const auto next = OpsOf("suivante");
    ASSERT_EQ(next.size(), 1u);
    // The next line must start a whole number of rows below the margin, at least three, so the
    // wrapped rows push it down instead of overlapping it.
    const int rows = (next[0].rect.top - 354) / cell;
    EXPECT_GE(rows, 3);
    EXPECT_EQ(next[0].rect.top, 354 + rows * cell);
    // The unmarked next line is drawn in the plain font of slot 0.
    EXPECT_EQ(next[0].font, printer.Slot(0).font);
}

TEST_F(PageTest, PageBreaksMoveWholeLinesAndNeverLeaveALineAlone) {
    std::deque<std::string> lines;
    // Each line has three columns; at 600 dpi the page holds about 6308 / 96, or 65, of them.
    for (int i = 0; i < 200; ++i) lines.push_back("Ecriture " + std::to_string(i + 1) + "\tVentes\t1 250.00");
    printer.SetTabStops({30, 120});
    std::vector<std::size_t> firsts;
    // Pages are printed as a job would print them: each call starts at the index the previous call
    // returned, on a cleared DC.
    for (std::size_t next = 0; next < lines.size();) {
        dc.Clear();
        firsts.push_back(next);
        const std::size_t after = printer.PrintPage(dc, lines, next);
        // Every call must make progress, or this loop would never end.
        ASSERT_GT(after, next);
        for (const ui::DrawOp& op : dc.TextOps()) EXPECT_LE(op.rect.bottom, printer.PageRect().bottom) << op.ToString();
        // The first line of each page sits at the top margin, 354.
        EXPECT_EQ(OpsOf("Ecriture " + std::to_string(next + 1)).front().rect.top, 354);
        if (after < lines.size()) {
            EXPECT_GT(after - next, 50u);  // a full page, not a lone moved line
        }
        next = after;
    }
    // At about 65 lines per page, 200 lines need at least three pages.
    EXPECT_GE(firsts.size(), 3u);
}

TEST_F(PageTest, ALineHigherThanAPageMovesToAnEmptyPageAndIsDrawnThere) {
    // A page only 1200 pixels high leaves 1200 - 708 = 492 pixels between the margins, which is
    // about five rows.
    printer.Setup(600, {4960, 1200});
    printer.SetTabStops({20});
    std::string words;
    for (int i = 0; i < 400; ++i) words += "remarque ";
    const std::deque<std::string> lines{"avant", "x\t" + words};
    // The tall line does not fit below "avant", so PrintPage stops there and returns 1 without
    // drawing any of that line.
    EXPECT_EQ(printer.PrintPage(dc, lines, 0), 1u);
    EXPECT_TRUE(OpsOf("x").empty());
    dc.Clear();
    // Started on that line, the page is empty, so the line is drawn anyway from the top margin and
    // the index still advances to 2; a caller looping on PrintPage would otherwise never finish.
    EXPECT_EQ(printer.PrintPage(dc, lines, 1), 2u);
    const auto x = OpsOf("x");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].rect.top, 354);
    int lowest = 0;
    for (const ui::DrawOp& op : dc.TextOps()) lowest = std::max(lowest, op.rect.bottom);
    // The drawing runs past the bottom of the page, which is accepted for a line that cannot fit
    // on any page.
    EXPECT_GT(lowest, printer.PageRect().bottom);
}

// A print target that records its calls; pages are recording DCs at 600 dpi.
class RecordingTarget : public ui::PrintTarget {
public:
    // Log outlives each target. Its two flags script the answers of StartDoc and EndPage, and the
    // counters and texts record what the job did.
    struct Log {
        bool startOk = true;
        bool endPageOk = true;
        int started = 0, pages = 0, ended = 0, aborted = 0;
        std::vector<std::string> texts;
    };
    explicit RecordingTarget(Log& log) : log_(log) {}
    bool StartDoc(const std::string&) override {
        ++log_.started;
        return log_.startOk;
    }
    // Each page gets a fresh DC, so EndPage collects only the text ops of that page.
    ui::DC* StartPage() override {
        ++log_.pages;
        page_ = std::make_unique<ui::RecordingDC>(ui::Rect{0, 0, kA4At600.cx, kA4At600.cy});
        return page_.get();
    }
    // EndPage needs StartPage to have run first, because page_ is null until then.
    bool EndPage() override {
        for (const ui::DrawOp& op : page_->TextOps()) log_.texts.push_back(op.text);
        return log_.endPageOk;
    }
    bool EndDoc() override {
        ++log_.ended;
        return true;
    }
    void AbortDoc() override { ++log_.aborted; }
    int Dpi() const override { return 600; }
    ui::Size PageSize() const override { return kA4At600; }

private:
    Log& log_;
    std::unique_ptr<ui::RecordingDC> page_;
};

// A scripted job: whether the print dialog is cancelled, what StartDoc and EndPage answer, how
// many lines are printed, and the result and target calls expected.
struct JobCase {
    const char* name;
    bool cancel;
    bool startOk;
    bool endPageOk;
    int lines;
    ListPrintResult result;
    int pages, ended, aborted;
    bool errorShown;
};

TEST(PrintTextLines, TheJobsEndReachesTheCallerAndFailuresShowThePrintError) {
    // The program strings supply the error text that the failing cases must show.
    InstallProgramStrings();
    const JobCase cases[] = {
        {"printed", false, true, true, 3, ListPrintResult::Printed, 1, 1, 0, false},
        {"no_lines_no_page", false, true, true, 0, ListPrintResult::Printed, 0, 1, 0, false},
        {"cancelled_silently", true, true, true, 3, ListPrintResult::Cancelled, 0, 0, 0, false},
        {"cannot_start", false, false, true, 3, ListPrintResult::Failed, 0, 0, 0, true},
        {"page_refused_aborts", false, true, false, 3, ListPrintResult::Failed, 1, 0, 1, true},
    };
    // Every case installs fresh scripted services, print services and a target factory and removes
    // them at its end, so no case sees another case's script.
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedServices services;
        ui::ScriptedPrintServices printing;
        ui::SetServices(&services);
        ui::SetPrintServices(&printing);
        RecordingTarget::Log log;
        log.startOk = c.startOk;
        log.endPageOk = c.endPageOk;
        // The factory captures log by reference and is reset at the end of the iteration, before
        // log goes out of scope.
        ui::SetPrintTargetFactory([&log](const ui::PrintDialogResult&, const ui::PageSetup&) {
            return std::make_unique<RecordingTarget>(log);
        });
        // Answering the print dialog with nullopt is the user's cancel: the job ends as Cancelled,
        // with no page and no error box.
        if (c.cancel)
            printing.AnswerPrint(std::nullopt);
        else
            printing.AnswerPrint(ui::PrintDialogResult{});
        // Only the failing cases queue an answer for the error box; the check on services.Calls()
        // then proves that exactly one box, or none, was shown.
        if (c.errorShown) services.AnswerMessageBox(ui::IDOK);
        std::deque<std::string> lines{"\\b\\+Journaux", "\\bCode\tNom", "VE\tVentes"};
        // resize either keeps all three lines or drops them all; with none, the document is still
        // started and ended but no page is opened.
        lines.resize(static_cast<std::size_t>(c.lines));

        EXPECT_EQ(PrintTextLines(lines, {20}), c.result);
        EXPECT_EQ(log.pages, c.pages);
        EXPECT_EQ(log.ended, c.ended);
        EXPECT_EQ(log.aborted, c.aborted);
        ASSERT_EQ(services.Calls().size(), c.errorShown ? 1u : 0u);
        if (c.errorShown) {
            EXPECT_EQ(services.Calls()[0].messageBox.text, "Le d\xE9marrage de l'impression a \xE9" "chou\xE9.");
            // Only the icon bits of the box type are compared.
            EXPECT_EQ(services.Calls()[0].messageBox.type & ui::MB_ICONMASK, ui::MB_ICONERROR);
        }
        if (c.result == ListPrintResult::Printed && c.lines > 0) {
            // Format marks are stripped and each tab-separated column is its own text op, which
            // gives five texts from three lines.
            EXPECT_EQ(log.texts, (std::vector<std::string>{"Journaux", "Code", "Nom", "VE", "Ventes"}));
        }
        ui::SetPrintTargetFactory(nullptr);
        ui::SetPrintServices(nullptr);
        ui::SetServices(nullptr);
    }
    // The string loader is cleared once, after all the cases have run.
    ui::SetStringLoader(nullptr);
}

}  // namespace
}  // namespace vizui::testing
