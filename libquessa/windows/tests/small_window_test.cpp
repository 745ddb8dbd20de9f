// The small helpers of the window code: the wheel-proof combo box, the flag guard, the menu pop-up
// search and the default interface face.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libquessa/windows/draw_bitmap.h"
#include "libquessa/flag_guard.h"
#include "libquessa/windows/menu_search.h"
#include "libquessa/windows/no_wheel_combo.h"
#include "libquessa/windows/ui_fonts.h"
#include "platform/rc/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/recording_dc.h"

namespace {

// Counts the notifications its children send.
class Parent : public ui::Window {
public:
    int commands = 0;

protected:
    // Counts every WM_COMMAND from any child, whatever its notification code.
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message == ui::WM_COMMAND) ++commands;
        return ui::Window::WindowProc(message, wParam, lParam);
    }
};

// Each wheel delta, zero included, is answered with 1. The selection stays on the second item and
// no notification reaches the parent.
TEST(CNoWheelComboBox, WheelIsSwallowedWithoutMovingTheSelection) {
    const int deltas[] = {120, -120, -360, 0};
    for (int delta : deltas) {
        SCOPED_TRACE(delta);
        Parent parent;
        auto* box = static_cast<CNoWheelComboBox*>(parent.AddChild(std::make_unique<CNoWheelComboBox>()));
        box->ModifyStyle(ui::CBS_TYPEMASK, ui::CBS_DROPDOWNLIST);
        for (const char* text : {"Janvier", "F\xE9vrier", "Mars"}) box->AddString(text);
        box->SetCurSel(1);
        EXPECT_EQ(box->SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, delta)), 1);
        EXPECT_EQ(box->GetCurSel(), 1);
        EXPECT_EQ(parent.commands, 0);
    }
}

// The plain combo box answers 0 to the wheel, while the wheel-proof one answers 1.
TEST(CNoWheelComboBox, PlainComboLeavesTheWheelToItsPeer) {
    ui::ComboBox plain;
    CNoWheelComboBox noWheel;
    EXPECT_EQ(plain.SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, 120)), 0);
    EXPECT_EQ(noWheel.SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, 120)), 1);
    // Other messages still reach the combo box: a drop-down list refuses a text.
    noWheel.ModifyStyle(ui::CBS_TYPEMASK, ui::CBS_DROPDOWNLIST);
    // The drop-down-list style makes the combo box answer CB_ERR to a text, which shows the
    // message went past the wheel handling.
    EXPECT_EQ(noWheel.SendMessage(ui::WM_SETTEXT), ui::CB_ERR);
}

// The guard writes 1 when made and 0 when it ends. It doesn't put back the earlier value: 7 also
// ends as 0.
TEST(CFlagGuard, SetsOneForTheBlockAndZeroAfterWhateverItWas) {
    for (int before : {0, 1, 7}) {
        SCOPED_TRACE(before);
        int flag = before;
        {
            CFlagGuard guard(flag);
            EXPECT_EQ(flag, 1);
        }
        EXPECT_EQ(flag, 0);
    }
}

// Bar positions are 0 for the file pop-up (100, a separator, 101), 1 for the bare command 400, and
// 2 for the view pop-up. The view pop-up holds 200 and a sub-pop-up that holds 300.
std::unique_ptr<ui::Menu> MenuBar() {
    auto file = std::make_unique<ui::Menu>();
    file->AppendMenu(0, 100, "&Ouvrir");
    file->AppendMenu(rc::MF_SEPARATOR, 0, "");
    file->AppendMenu(0, 101, "&Quitter");
    auto sub = std::make_unique<ui::Menu>();
    sub->AppendMenu(0, 300, "Journal");
    auto view = std::make_unique<ui::Menu>();
    view->AppendMenu(0, 200, "Plan comptable");
    view->AppendMenu(rc::MF_POPUP, 0, "Pr\xE9sentations", std::move(sub));
    auto bar = std::make_unique<ui::Menu>();
    bar->AppendMenu(rc::MF_POPUP, 0, "&Fichier", std::move(file));
    bar->AppendMenu(0, 400, "&Aide");  // a command on the bar itself, not in a pop-up
    bar->AppendMenu(rc::MF_POPUP, 0, "&Affichage", std::move(view));
    return bar;
}

// The answer is the bar position of the pop-up that holds the command directly. Commands two
// levels deep, commands on the bar itself, unknown ids and the separators' id 0 all answer -1, as
// does an empty menu.
TEST(FindMenuPopupPos, AnswersThePopupHoldingTheCommandOneLevelDeep) {
    struct Case {
        const char* name;
        int id;
        int position;
    };
    const Case cases[] = {
        {"first_popup_first_item", 100, 0},
        {"after_a_separator", 101, 0},
        {"popup_after_a_plain_item", 200, 2},
        {"in_a_sub_popup", 300, -1},
        {"on_the_bar_itself", 400, -1},
        {"unknown_command", 999, -1},
        {"separator_id", 0, -1},
    };
    const auto bar = MenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindMenuPopupPos(*bar, c.id), c.position);
    }
    EXPECT_EQ(FindMenuPopupPos(ui::Menu(), 100), -1);
}

// The answer is the first face of the function's own preference list that is installed, in the
// list's order, not the desktop's. Names match whole and ignore case, and the answer keeps the
// list's spelling. When none matches, the list's first face is the fallback.
TEST(DefaultUIFont, FirstInstalledFaceOfTheListInItsOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        const char* face;
    };
    const Case cases[] = {
        {"first_of_the_list", {"Verdana", "Microsoft Sans Serif", "Arial"}, "Microsoft Sans Serif"},
        {"arial_without_sans_serif", {"DejaVu Sans", "Arial", "Tahoma"}, "Arial"},
        {"case_ignored", {"segoe ui", "VERDANA"}, "Segoe UI"},
        {"last_of_the_list", {"Liberation Sans", "Verdana"}, "Verdana"},
        {"none_installed", {"DejaVu Sans", "Noto Sans"}, "Microsoft Sans Serif"},
        {"empty_desktop", {}, "Microsoft Sans Serif"},
        {"prefix_is_no_match", {"Arial Black", "Tahoma Bold"}, "Microsoft Sans Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quessa::DefaultUIFontNameAmong(c.installed), c.face);
    }
}

// The answer depends on the fonts of the machine running the test, so it compares against whatever
// families the desktop reports and skips the case checks when it reports none.
TEST(DefaultUIFont, InstalledFamiliesComeFromTheDesktopsFontConfiguration) {
    const std::vector<std::string> families = quessa::InstalledFontFamilies();
    EXPECT_FALSE(IsFontInstalled("No Such Face 4711"));
    EXPECT_EQ(GetDefaultUIFontName(), quessa::DefaultUIFontNameAmong(families));
    if (families.empty()) GTEST_SKIP() << "no fonts installed";
    std::string upper = families.front();
    // Passes each char through unsigned char, since std::toupper is undefined for negative values
    // other than EOF.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(IsFontInstalled(families.front()));
    EXPECT_TRUE(IsFontInstalled(upper));
}

// Without stretching, the picture keeps its size at the target's top-left corner, even when that
// overflows the target. With stretching it covers the target exactly, and an empty picture records
// no operation.
TEST(DrawBitmap, NaturalSizeAtTheCornerOrStretchedOverTheRectangle) {
    struct Case {
        const char* name;
        int width, height;
        bool stretch;
        ui::Rect target;
        int images;      // image ops drawn
        ui::Rect drawn;  // where
    };
    const Case cases[] = {
        {"natural_size", 20, 10, false, {5, 6, 105, 56}, 1, {5, 6, 25, 16}},
        {"natural_size_larger_than_target", 200, 100, false, {5, 6, 25, 16}, 1, {5, 6, 205, 106}},
        {"stretched", 20, 10, true, {5, 6, 105, 56}, 1, {5, 6, 105, 56}},
        {"empty_picture", 0, 0, true, {5, 6, 105, 56}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Image picture{c.width, c.height,
                                std::vector<std::uint32_t>(static_cast<std::size_t>(c.width) * c.height, 0xFF102030u)};
        ui::RecordingDC dc;
        DrawBitmap(picture, dc, c.target, c.stretch);
        ASSERT_EQ(static_cast<int>(dc.Ops().size()), c.images);
        if (c.images > 0) {
            EXPECT_EQ(dc.Ops().front().rect, c.drawn);
        }
    }
}

}  // namespace
