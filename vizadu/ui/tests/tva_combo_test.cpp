// The VAT-code combo: the code alone in the closed box, code and rate in the list, the no-code text,
// own texts, the item colours and the descending order of a sorted combo.
#include <gtest/gtest.h>

#include <map>

#include "platform/rc/module.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/system_colours.h"
#include "vizadu/ui/tva_combo.h"
// Last: the program's resource ids are macros.
#include "vizadu/res/res.h"

namespace vizui::testing {
namespace {

// Each test starts with three items: the no-code item with data 0, then codes 11 and 12, which are
// looked up in codes.
class TvaComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        vizadu::res::InstallProgramResources();
        combo.SetNoCodeText(40973);
        // codes.at throws for a code not in the map, so the item with data 0 must be shown without
        // calling this lookup.
        combo.SetCodeTexts([this](ui::LPARAM code) { return codes.at(code); });
        combo.SetItemData(combo.AddString("stored 0"), 0);
        combo.SetItemData(combo.AddString("stored 1"), 11);
        combo.SetItemData(combo.AddString("stored 2"), 12);
    }
    // Each code maps to its short code and its rate text.
    std::map<ui::LPARAM, VatCodeText> codes{{11, {"N81", "8.1"}}, {12, {"R26", "2.6"}}};
    CTVAComboBox combo;
};

TEST_F(TvaComboTest, CodeAloneInTheBoxCodeAndRateInTheList) {
    struct Case {
        int index;
        bool editPart;
        std::string shown;
    } cases[] = {{1, true, "N81"}, {1, false, "N81  8.1 %"}, {2, false, "R26  2.6 %"},
                 {0, true, rc::LoadString(40973)}, {0, false, rc::LoadString(40973)}, {7, false, ""}};
    // The edit part shows the code alone, and the list shows code, two spaces, rate and " %". Item
    // 0 shows the no-code text in both, and index 7, past the three items, shows an empty string.
    for (const Case& c : cases) EXPECT_EQ(combo.ItemDisplayText(c.index, c.editPart), c.shown) << c.index;
    EXPECT_EQ(combo.NoCodeText(), "(pas de TVA)");
    // With own texts on, the stored item string replaces the built text.
    combo.SetOwnTexts(true);
    EXPECT_EQ(combo.ItemDisplayText(1, false), "stored 1");
}

TEST_F(TvaComboTest, ItemsPaintByStateAndSortDescending) {
    struct Case {
        const char* name;
        unsigned state, action;
        bool filled;
        ui::Colour background, text;
    } cases[] = {
        {"selected", kOdsSelected, kOdaDrawEntire, true, kHighlightColour, kHighlightTextColour},
        {"selected_disabled", kOdsSelected | kOdsDisabled, kOdaSelect, true, kWindowColour, kGrayTextColour},
        {"plain", 0, kOdaDrawEntire, true, kWindowColour, kWindowTextColour},
        {"focus_only", 0, kOdaFocus, false, kWindowColour, kWindowTextColour},
    };
    // Each case paints the edit part of item 1. A selected item gets the highlight colours unless
    // it is also disabled, in which case it falls back to the window background with gray text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RecordingDC dc;
        combo.DrawItem(dc, 1, {0, 0, 120, 30}, c.state | kOdsComboBoxEdit, c.action);
        const std::vector<ui::DrawOp> text = dc.TextOps();
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].text, "N81");
        EXPECT_EQ(text[0].colour, c.text);
        // A focus-only action draws no background fill, so its first op is the text; the other
        // actions fill first.
        EXPECT_EQ(dc.Ops().front().kind == ui::DrawOp::Kind::Text, !c.filled);
        if (c.filled) {
            EXPECT_EQ(dc.Ops().front().colour, c.background);
        }
        // The text keeps a gap of at least 3 pixels from the left edge of the item.
        EXPECT_GE(text[0].rect.left, 3);
    }
    ui::RecordingDC none;
    // Index -1, meaning no item, draws nothing at all.
    combo.DrawItem(none, -1, {0, 0, 120, 30}, 0, kOdaDrawEntire);
    EXPECT_TRUE(none.Ops().empty());

    // Items are twice the height of "Ag" in the DC's font.
    EXPECT_EQ(combo.MeasureItem(none), 2 * none.GetTextExtent("Ag").cy);
    EXPECT_GT(combo.CompareItem(11, 12), 0);  // R26 before N81
    EXPECT_LT(combo.CompareItem(12, 11), 0);
    // The no-code item, with data 0, compares equal to a code.
    EXPECT_EQ(combo.CompareItem(0, 11), 0);
    // A wheel message with a delta of -120 in the high word is handled, and the combo returns 1.
    EXPECT_EQ(combo.SendMessage(ui::WM_MOUSEWHEEL, static_cast<ui::WPARAM>(-120) << 16), 1);
}

}  // namespace
}  // namespace vizui::testing
