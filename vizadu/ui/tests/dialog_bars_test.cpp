// The panes' parts: tooltip texts with an inserted value, the rich text line's layout, painting and
// hit-testing, and the dialog bar made from its template.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/input.h"
#include "vizadu/ui/bar_tooltips.h"
#include "vizadu/ui/combo_index.h"
#include "vizadu/ui/dialog_bar.h"
#include "vizadu/ui/rich_text_line.h"
// Last: the program's resource ids are macros.
#include "vizadu/res/res.h"

namespace vizui::testing {
namespace {

constexpr int kBarTemplate = 1650;

class BarResources : public ::testing::Test {
protected:
    void SetUp() override {
        // The text after the first newline is the tooltip; with no value the quotes around %s are
        // dropped with it, giving "Cherche le groupe suivant".
        tables_.strings[33020] = "Suivant\nCherche le groupe \"%s\" suivant";
        // Three parts: the second is the tip shown while no value is set, and the third is the
        // format used once a value is set.
        tables_.strings[33018] = "Assigner\nAssigne un groupe aux \xE9" "critures marqu\xE9" "es (Enter)\nAssigne le groupe %s";
        // No newline here, so the tests expect no tooltip from this string.
        tables_.strings[1500] = "Sans bulle";
        // The doubled percent sign must come out as a single one after the value is formatted in.
        tables_.strings[1501] = "Taux\n100 %% du taux %s";
        rc::DialogTemplate bar = ui::build::Template("", 300, 20);
        bar.id = kBarTemplate;
        // The button 1501 is the child whose move is checked when ShiftChildren runs.
        bar.controls = {ui::build::LText(1500, "Titre", 2, 8, 60, 8), ui::build::PushButton(1501, "OK", 240, 4, 50, 12)};
        tables_.dialogs.push_back(bar);
        rc::SetCurrentModule(std::make_shared<rc::Module>(tables_), "FRA");
    }
    // Clearing the module keeps these tables from being read by any later test.
    void TearDown() override { rc::SetCurrentModule(nullptr); }
    rc::Tables tables_;
};

// One tooltip request. The value goes through SetValueText, the replacement through SetTipText and
// the flags onto the request. An empty expected means OnNeedText must leave the text null.
struct TipCase {
    const char* name;
    int id;
    std::optional<std::string> value;
    std::optional<std::string> replacement;
    unsigned flags;
    std::optional<std::string> expected;  // none: nothing supplied
};

TEST_F(BarResources, TooltipsInsertTheValueAndDropEmptyQuotes) {
    // A value longer than eight letters is cut to eight plus dots, so "Fournisseurs" gives
    // "Fourniss...", while exactly eight letters are kept whole. A 100-letter replacement is cut
    // to 79. A centred tip, or a request whose tool is not a window, gets no text.
    const TipCase cases[] = {
        {"no_value_quotes_go", 33020, {}, {}, TTF_IDISHWND, "Cherche le groupe suivant"},
        {"long_value_cut", 33020, "Fournisseurs", {}, TTF_IDISHWND, "Cherche le groupe \"Fourniss...\" suivant"},
        {"eight_letters_whole", 33020, "ABCDEFGH", {}, TTF_IDISHWND, "Cherche le groupe \"ABCDEFGH\" suivant"},
        {"format_part_with_value", 33018, "Loyers", {}, TTF_IDISHWND, "Assigne le groupe Loyers"},
        {"tip_without_value", 33018, {}, {}, TTF_IDISHWND, "Assigne un groupe aux \xE9" "critures marqu\xE9" "es (Enter)"},
        {"percent_sign_kept", 1501, "7.7", {}, TTF_IDISHWND, "100 % du taux 7.7"},
        {"no_tip_part", 1500, "x", {}, TTF_IDISHWND, std::nullopt},
        {"replacement_cut_to_79", 1500, {}, std::string(100, 'x'), TTF_IDISHWND, std::string(79, 'x')},
        {"not_registered", 1600, {}, {}, TTF_IDISHWND, std::nullopt},
        {"centred_tip", 33020, {}, {}, TTF_IDISHWND | TTF_CENTERTIP, std::nullopt},
        {"tool_not_a_window", 33020, {}, {}, 0, std::nullopt},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBarToolTips tips;
        // 33020 is listed twice and 0 ends the list. The cases still expect 33020's tip and
        // nothing for 1600, which comes after the end mark.
        const std::uint16_t ids[] = {33020, 33018, 1500, 1501, 33020, 0, 1600};
        tips.AddIds(ids);  // 1600 lies after the end mark
        if (c.value) tips.SetValueText(static_cast<std::uint16_t>(c.id), *c.value);
        if (c.replacement) tips.SetTipText(static_cast<std::uint16_t>(c.id), *c.replacement);
        ui::Window control;
        control.SetDlgCtrlID(c.id);
        ToolTipText request;
        // With TTF_IDISHWND the tool is a window, so the id looked up is the control's dialog id
        // set just above.
        request.tool = control.Handle();
        request.flags = c.flags;
        // OnNeedText answers true in every case, including those where it supplies no text.
        EXPECT_TRUE(tips.OnNeedText(request));
        if (c.expected) {
            // Supplied text must sit in the request's own buffer.
            ASSERT_EQ(request.text, request.buffer);
            EXPECT_EQ(std::string(request.text), *c.expected);
        } else {
            EXPECT_EQ(request.text, nullptr);
        }
    }
}

// Each test lays segments out on a recording DC with a plain font and a bold one, so widths and
// draw calls can be read back from dc.
class RichLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        line.Begin(dc);
        line.SetNormalFont(ui::Font{});
        ui::Font bold;
        bold.weight = ui::FW_BOLD;
        line.SetBoldFont(bold);
    }
    ui::RecordingDC dc;
    CRichTextLine line;
};

// The empty second segment adds nothing, so the two kept segments join edge to edge from 0. Bold
// "Journal" measures its plain extent plus 7, one pixel per letter.
TEST_F(RichLineTest, SegmentsFollowEachOtherAndAnEmptyTextAddsNothing) {
    line.AddSegment("Journal", 0, true, false, 0, false, false);
    line.AddSegment("", 32801, false, false, 0, true, false);
    line.AddSegment("Filtre", 32802, false, false, 0, true, false);
    ASSERT_EQ(line.Segments().size(), 2u);
    const ui::Rect first = line.Segments()[0].rect;
    const ui::Rect second = line.Segments()[1].rect;
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.Width(), dc.GetTextExtent("Journal").cx + 7);  // bold: one more per letter
    EXPECT_EQ(second.left, first.right);
}

TEST_F(RichLineTest, HitTestIncludesTheRightEdgeAndTheEarlierSegmentWins) {
    line.AddSegment("Journal", 32801, false, false, 0, true, false);
    line.AddSegment("Filtre", 32802, false, false, 0, true, false);
    line.AddSegment(" du jour", 0, false, false, 0, false, false);
    const ui::Rect a = line.Segments()[0].rect;
    const ui::Rect b = line.Segments()[1].rect;
    const ui::Rect untouched{1, 2, 3, 4};
    struct Case {
        const char* name;
        int x;
        int command;
    };
    // Hit-testing shifts x by a 4-pixel margin, so x 3 misses and x 4 hits the first segment at
    // its left 0. Because b starts where a ends, a.right + 4 touches both segments and the earlier
    // one wins. The plain segment at b.right + 6 returns 0.
    const Case cases[] = {{"before_first", 3, 0},       {"first_left", 4, 32801}, {"touching_edge", a.right + 4, 32801},
                          {"second", b.left + 5, 32802}, {"plain", b.right + 6, 0}, {"beyond", 5000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Rect rect = untouched;
        EXPECT_EQ(line.HitTest(c.x, 0, rect), c.command);
        // The rect is written whenever x lands on any segment, even one with command 0; only x 3
        // and 5000 leave it untouched.
        const bool hit = c.x != 3 && c.x != 5000;
        EXPECT_EQ(rect == untouched, !hit);
    }
    // The hot rect is the hot command's segment; an unknown command gives an empty rect.
    line.SetHotCommand(32802);
    EXPECT_EQ(line.GetHotRect(), b);
    line.SetHotCommand(999);
    EXPECT_EQ(line.GetHotRect(), ui::Rect{});
}

TEST_F(RichLineTest, PaintStartsAfterTheAnchorAndUnderlinesTheHotLink) {
    ui::Window owner;
    auto anchor = std::make_unique<ui::Window>(ui::WindowKind::Static);
    anchor->SetDlgCtrlID(120);
    // The anchor control 120 ends at x 40, and the line is laid out after it.
    anchor->MoveWindow({0, 0, 40, 20});
    owner.AddChild(std::move(anchor));
    line.SetOwner(&owner);
    line.SetAnchorId(120);
    line.AddSegment("Ventes", 0, true, false, ui::Rgb(0, 0, 128), false, false);
    line.AddSegment("Filtre", 32802, false, false, 0, true, false);
    line.AddSegment("12 lignes", 0, false, true, 0, false, false);
    ui::Rect hot;
    // The first Paint sets StartX, which HitTest needs to map x onto segments. The point lies 2
    // pixels inside segment 1 past the 4-pixel margin, making 32802 hot. The clear keeps only the
    // second paint's operations.
    line.Paint(0, 400, 20);
    line.HitTest(line.StartX() + line.Segments()[1].rect.left + 6, 0, hot);
    dc.Clear();
    line.Paint(0, 400, 20);
    // StartX 42 is the anchor's right edge 40 plus 2. The first text then sits 4 + 2 further on,
    // at 48.
    EXPECT_EQ(line.StartX(), 42);
    const std::vector<ui::DrawOp> text = dc.TextOps();
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0].rect.left, 42 + 4 + 2);
    EXPECT_EQ(text[0].colour, ui::Rgb(0, 0, 128));
    EXPECT_EQ(text[1].colour, kHotLinkColour);
    // The fourth AddSegment argument right-aligns "12 lignes" against 400 less 2.
    EXPECT_EQ(text[2].rect.right, 400 - 2);  // right-aligned
    const auto underline = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const ui::DrawOp& op) { return op.kind == ui::DrawOp::Kind::Line; });
    ASSERT_NE(underline, dc.Ops().end());
    EXPECT_EQ(underline->colour, kHotLinkColour);
    // The underline starts at 3 plus the segment's left, plus StartX 42, plus the 4-pixel margin.
    // It runs along the text's bottom.
    EXPECT_EQ(underline->rect.left, 3 + line.Segments()[1].rect.left + 42 + 4);
    EXPECT_EQ(underline->rect.top, text[1].rect.bottom);

    line.ClearHot();
    dc.Clear();
    // With the anchor hidden the line starts at 0. After ClearHot the link takes its plain colour
    // and no underline is drawn.
    owner.GetDlgItem(120)->ShowWindow(false);
    line.Paint(0, 400, 20);
    EXPECT_EQ(line.StartX(), 0);
    EXPECT_EQ(dc.TextOps()[1].colour, kLinkColour);
    EXPECT_TRUE(std::none_of(dc.Ops().begin(), dc.Ops().end(), [](const ui::DrawOp& op) { return op.kind == ui::DrawOp::Kind::Line; }));
}

// A bar built from the template takes the template id as its control id and an 8-point MS Shell
// Dlg font. A font size of 10 gives a taller bar, and an unknown template makes AddTo return null.
TEST_F(BarResources, DialogBarTakesItsTemplateAndFontSize) {
    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
    frame.MoveWindow({0, 0, 800, 600});
    auto* plain = CMyDialogBar::AddTo(frame, std::make_unique<CMyDialogBar>(kBarTemplate, ui::BarAlign::Top));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetDlgCtrlID(), kBarTemplate);
    EXPECT_EQ(plain->GetFont(), ui::Font::FromPointSize("MS Shell Dlg", 8));
    auto* larger = CMyDialogBar::AddTo(frame, std::make_unique<CMyDialogBar>(kBarTemplate, ui::BarAlign::Bottom, 10));
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->GetFont(), ui::Font::FromPointSize("MS Shell Dlg", 10));
    EXPECT_GT(larger->GetRect().Height(), plain->GetRect().Height());
    EXPECT_EQ(CMyDialogBar::AddTo(frame, std::make_unique<CMyDialogBar>(4242, ui::BarAlign::Top)), nullptr);

    const int height = plain->GetRect().Height();
    const ui::Rect button = plain->GetDlgItem(1501)->GetRect();
    // ShiftChildren(5) moves each child up 5 and takes 5 off the bar's height. The frame's client
    // area below this top bar starts 5 higher as well.
    plain->ShiftChildren(5);
    EXPECT_EQ(plain->GetRect().Height(), height - 5);
    EXPECT_EQ(plain->GetDlgItem(1501)->GetRect(), button.Offset(0, -5));
    EXPECT_EQ(frame.ClientArea().top, height - 5);

    // Hiding the top bar gives the client area back from 0.
    EXPECT_TRUE(plain->ShowBar(false));
    EXPECT_EQ(frame.ClientArea().top, 0);
    // A bar never added to a frame still answers true to ShowBar.
    CMyDialogBar never(kBarTemplate, ui::BarAlign::Top);
    EXPECT_TRUE(never.ShowBar(true));
}

TEST(GroupFilterCombo, ListsTheSixFiltersAndSelectsTheValue) {
    vizadu::res::InstallProgramResources();
    CComboBoxIndex combo;
    combo.ModifyStyle(0, ui::CBS_DROPDOWNLIST);
    // Six entries come from the program's resources. Ungrouped is the fourth entry (index 3), and
    // its item data is what GetCurData returns.
    FillGroupFilterCombo(combo, kGroupFilterUngrouped);
    ASSERT_EQ(combo.GetCount(), 6);
    EXPECT_EQ(combo.GetLBText(0), "les \xE9" "critures group\xE9" "es");
    EXPECT_EQ(combo.GetLBText(4), "toutes les \xE9" "critures");
    EXPECT_EQ(combo.GetItemData(4), kGroupFilterAll);
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(combo.GetCurData(), kGroupFilterUngrouped);
}

TEST_F(BarResources, IndexedComboFillsFromItsTableAndIgnoresTheWheel) {
    CComboBoxIndex combo;
    combo.ModifyStyle(0, ui::CBS_DROPDOWNLIST);
    // An empty combo reports -1 as its current data.
    EXPECT_EQ(combo.GetCurData(), -1);
    // The {-1, 0} pair ends the table, so 1500 is never added. With the appended "Encore" the
    // count is 3, and data 7 appears twice.
    const ComboFillPair table[] = {{33018, 7}, {33020, 9}, {-1, 0}, {1500, 11}};
    combo.FillFromTable(table);
    combo.AddStringData("Encore", 7);
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetLBText(0), rc::LoadString(33018));
    // SelectData picks the first item holding the data; when no item has it, the selection stays
    // as it is.
    combo.SelectData(7);
    EXPECT_EQ(combo.GetCurSel(), 0);  // the first of two
    combo.SelectData(42);
    EXPECT_EQ(combo.GetCurSel(), 0);  // absent: kept
    combo.SelectData(9);
    EXPECT_EQ(combo.GetCurData(), 9);
    // The shifted -120 puts one wheel step down in the high word. The combo answers 1, and the
    // selection stays on data 9.
    EXPECT_EQ(combo.SendMessage(ui::WM_MOUSEWHEEL, static_cast<ui::WPARAM>(-120) << 16), 1);
    EXPECT_EQ(combo.GetCurData(), 9);
}

}  // namespace
}  // namespace vizui::testing
