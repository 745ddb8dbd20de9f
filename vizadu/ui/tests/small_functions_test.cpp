// Small window, combo and language functions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/dialog_layout.h"
#include "vizadu/ui/language_functions.h"
#include "vizadu/ui/small_window_functions.h"

namespace vizui::testing {
namespace {

TEST(SmallWindowFunctions, NewWindowsCascadeInsideTheWorkArea) {
    SetMonitorWorkArea({0, 0, 1000, 800});
    ui::Window window;
    struct Case {
        ui::Rect rect, expected;
    } cases[] = {{{100, 100, 400, 300}, {125, 125, 425, 325}}, {{700, 600, 990, 790}, {0, 0, 290, 190}}};
    for (const Case& c : cases) {
        ui::Rect r = c.rect;
        OffsetRectOnScreen(window, r);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(SmallWindowFunctions, SelectionFrameSidesByKind) {
    struct Case {
        int kind;
        int vertical;
        int horizontal;
    } cases[] = {{0, 4, 2}, {1, 4, 0}, {2, 4, 2}, {3, 4, 4}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ui::RecordingDC dc;
        DrawSelectionFrame(dc, {10, 20, 50, 30}, c.kind, 2);
        int vertical = 0, horizontal = 0;
        std::vector<int> xs;
        for (const ui::DrawOp& op : dc.Ops()) {
            ASSERT_EQ(op.kind, ui::DrawOp::Kind::Line);
            EXPECT_EQ(op.colour, kHighlightColour);
            // A line whose left and right are equal is vertical.
            if (op.rect.left == op.rect.right) {
                ++vertical;
                xs.push_back(op.rect.left);
            } else {
                ++horizontal;
            }
        }
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(horizontal, c.horizontal);
        if (c.kind == 1) {
            // With width 2, the vertical lines stand at 11 and 50, then 10 and 51: two on each
            // side, one pixel apart.
            EXPECT_EQ(xs, (std::vector<int>{11, 50, 10, 51}));
        }
    }
}

class ComboPair : public ::testing::Test {
protected:
    // Both combos, ids 1 and 2, hold items 0 to 11. Item i carries data 0x10000*i + i, so its high
    // and low words both equal i.
    void SetUp() override {
        for (int id : {1, 2}) {
            auto combo = std::make_unique<ui::ComboBox>();
            combo->SetDlgCtrlID(id);
            for (int i = 0; i < 12; ++i) combo->SetItemData(combo->AddString(std::to_string(i)), 0x10000 * i + i);
            dialog.AddChild(std::move(combo));
        }
    }
    ui::ComboBox* Combo(int id) { return static_cast<ui::ComboBox*>(dialog.GetDlgItem(id)); }
    ui::Window dialog;
};

TEST_F(ComboPair, RangesStayOrderedAndWithinTheirSpan) {
    struct Case {
        const char* name;
        int from, to, which, span;
        int fromAfter, toAfter;
    } cases[] = {
        {"to_before_from", 5, 2, 1, 0, 2, 2},
        {"from_after_to", 5, 2, 0, 0, 5, 5},
        {"span_drags_from", 0, 6, 1, 3, 3, 6},
        {"span_drags_to", 0, 6, 0, 3, 0, 3},
        {"no_from_selected", -1, 4, 1, 0, 0, 4},
    };
    // which names the combo just changed (0 the from, 1 the to), and the other is moved to keep
    // from no later than to. A span of 3 caps the distance: from 0 to 6 becomes 3 to 6 or 0 to 3.
    // With no from selected it becomes 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Combo(1)->SetCurSel(c.from);
        Combo(2)->SetCurSel(c.to);
        KeepComboRangeOrdered(dialog, 1, 2, c.which, c.span);
        EXPECT_EQ(Combo(1)->GetCurSel(), c.fromAfter);
        EXPECT_EQ(Combo(2)->GetCurSel(), c.toAfter);
    }
    Combo(1)->SetCurSel(7);
    Combo(2)->SetCurSel(3);
    // With true, the second combo is raised to the first's 7.
    KeepComboOrder(dialog, true, 1, 2);
    EXPECT_EQ(Combo(2)->GetCurSel(), 7);
}

TEST_F(ComboPair, SelectByDataComparesTheLowWord) {
    Combo(1)->SetCurSel(2);
    // 0x70009 has the low word 9, which matches item 9's data 0x90009; the high words are not
    // compared.
    SelectComboByData(*Combo(1), 0x70000 + 9, false);
    EXPECT_EQ(Combo(1)->GetCurSel(), 9);
    // 0x20 matches no item's low word, so the selection stays at 9.
    SelectComboByData(*Combo(1), 0x20, false);
    EXPECT_EQ(Combo(1)->GetCurSel(), 9);
    // With the last argument true, data 9 leaves no item selected.
    SelectComboByData(*Combo(1), 9, true);
    EXPECT_EQ(Combo(1)->GetCurSel(), -1);
}

TEST(SmallWindowFunctions, PercentLinesShowTheirSumInTheDialog) {
    struct Share : PercentRecord {
        Share(float p, std::string t) : percent(p), text(std::move(t)) {}
        float Percent() const override { return percent; }
        std::string RecordText() const override { return text; }
        float percent;
        std::string text;
    };
    const Share shares[] = {{33.33f, "Atelier"}, {33.33f, "Vente"}, {33.34f, "Bureau"}};
    ui::Window dialog{ui::WindowKind::Dialog};
    auto* list = static_cast<ui::ListBox*>(dialog.AddChild(std::make_unique<ui::ListBox>()));
    ui::Window* sum = dialog.AddChild(std::make_unique<ui::Window>());
    sum->SetDlgCtrlID(40);
    // Each line reads amount, tab, percent with two decimals, tab, record text, and its item data
    // points to the record. The call answers the new line's index and puts the running sum into
    // control 40.
    EXPECT_EQ(ListBoxAddValueLine(*list, dialog, 40, shares[0], "100"), 0);
    EXPECT_EQ(list->GetText(0), "100\t33.33\tAtelier");
    EXPECT_EQ(sum->GetWindowText(), "33.33");
    ListBoxAddValueLine(*list, dialog, 40, shares[1], "200");
    // 33.33 plus 33.33 falls short of 100, so ShowListPercentSum answers false; after the third
    // share the sum is 100.00 and it answers true.
    EXPECT_FALSE(ShowListPercentSum(*list, *sum));
    EXPECT_EQ(ListBoxAddValueLine(*list, dialog, 40, shares[2], "300"), 2);
    EXPECT_EQ(sum->GetWindowText(), "100.00");
    EXPECT_TRUE(ShowListPercentSum(*list, *sum));
    EXPECT_EQ(reinterpret_cast<const PercentRecord*>(list->GetItemData(1)), &shares[1]);
}

TEST(SmallWindowFunctions, SaturationScaling) {
    // A factor of 1 over 1 keeps the colour, and 0 turns it to a grey at its largest channel, 200.
    // 1 over 2 halves pure red's distance to its grey, giving about 128 for green and blue.
    EXPECT_EQ(ScaleColorSaturation(ui::Rgb(200, 100, 50), 1, 1), ui::Rgb(200, 100, 50));
    EXPECT_EQ(ScaleColorSaturation(ui::Rgb(200, 100, 50), 0, 1), ui::Rgb(200, 200, 200));
    const ui::Colour pale = ScaleColorSaturation(ui::Rgb(255, 0, 0), 1, 2);
    EXPECT_EQ(ui::RedOf(pale), 255);
    EXPECT_NEAR(ui::GreenOf(pale), 128, 1);
    EXPECT_EQ(ui::GreenOf(pale), ui::BlueOf(pale));
}

TEST(SmallWindowFunctions, OldDialogFontName) {
    std::string face = "ms sans serif";
    // The old face name in lower case is replaced; any other face is left as it is and the call
    // answers false.
    EXPECT_TRUE(ReplaceOldDialogFont(face));
    EXPECT_EQ(face, "Microsoft Sans Serif");
    face = "Tahoma";
    EXPECT_FALSE(ReplaceOldDialogFont(face));
}

TEST(LanguageFunctions, LeadingArticlesOfTheInterfaceLanguage) {
    struct Case {
        const char* language;
        const char* text;
        const char* stripped;
    } cases[] = {
        {"FRA", "Le Bilan", "Bilan"},         {"FRA", "Lebensmittel", "Lebensmittel"}, {"FRA", "L'actif", "actif"},
        {"FRA", "La ", "La "},                {"DEU", "Die Bilanz", "Bilanz"},         {"ENG", "The balance", "balance"},
        {"ENG", "Le Bilan", "Le Bilan"},      {"ITA", "Le Bilan", "Le Bilan"},
    };
    // French strips Le and L' only as whole words, and a La with nothing after it stays. German
    // and English strip their own articles. Italian strips nothing, not even Le.
    for (const Case& c : cases) {
        // The language code is read from string 56019 of the program module; the tables are static
        // so they live on after each SetProgramModule call.
        static rc::Tables tables;
        tables.strings = {{56019, c.language}};
        rc::SetProgramModule(tables);
        EXPECT_EQ(StripLeadingArticle(c.text), c.stripped) << c.language << " " << c.text;
    }
    std::string rest;
    // With true, the rest after the prefix word comes back with its first letter capitalised.
    EXPECT_TRUE(RemovePrefixWord("du \xE9t\xE9", "du", true, rest));
    EXPECT_EQ(rest, "Et\xE9");
    // A text that is only the prefix word leaves no rest, so the call answers false.
    EXPECT_FALSE(RemovePrefixWord("Du", "Du", false, rest));
}

TEST(LanguageFunctions, CodesMarksAndBlocks) {
    EXPECT_EQ(LanguageIndexFromCode("FRA"), 0);
    EXPECT_EQ(LanguageIndexFromCode("DEU"), 1);
    EXPECT_EQ(LanguageIndexFromCode("ENG"), 2);
    // An unknown code such as ITA gives index 0.
    EXPECT_EQ(LanguageIndexFromCode("ITA"), 0);
    EXPECT_EQ(MarkUntranslated("Bilan"), "Bilan ##");
    // Each {X:...} block counts as one language; plain text counts none.
    EXPECT_EQ(CountTextLanguages("{F:Bilan}{D:Bilanz}"), 2);
    EXPECT_EQ(CountTextLanguages("Bilan"), 0);
    // SystemLanguageIndex follows LC_ALL: a German locale gives 1 and an Italian one -1.
    setenv("LC_ALL", "de_CH.UTF-8", 1);
    EXPECT_EQ(SystemLanguageIndex(), 1);
    setenv("LC_ALL", "it_CH.UTF-8", 1);
    EXPECT_EQ(SystemLanguageIndex(), -1);
    unsetenv("LC_ALL");
}

// Exposes a settable option word and records the last option the guard sets.
class Options : public EntryOptionHolder {
public:
    unsigned OptionWord() const override { return word; }
    void SetEntryOption(bool on) override { option = on; }
    unsigned word = 0x4000;
    bool option = false;
};

TEST(LanguageFunctions, EntryOptionGuardRestoresOnEveryExit) {
    Options document;
    try {
        // With 0x4000 in the word, leaving the scope sets the option even when an exception leaves
        // it, overwriting the false written inside. With word 0, it ends false.
        EntryOptionGuard guard(document);
        document.option = false;
        throw std::runtime_error("interrompu");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(document.option);
    document.word = 0;
    { EntryOptionGuard guard(document); }
    EXPECT_FALSE(document.option);
}

}  // namespace
}  // namespace vizui::testing
