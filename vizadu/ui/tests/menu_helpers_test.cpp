// Menu items changed from update handlers and the update pass of an opening pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/rc/module.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/menu.h"
#include "vizadu/ui/menu_helpers.h"

namespace vizui::testing {
namespace {

// "Ouvrir|-|Fermer": items get ids 1, 2, ... in order; "-" is a separator; "*" marks a greyed item.
std::unique_ptr<ui::Menu> MakeMenu(const std::string& layout) {
    // Items are numbered from 1 in order; separators take id 0 and do not use up a number.
    auto menu = std::make_unique<ui::Menu>();
    int id = 0;
    std::size_t start = 0;
    // An empty layout gives an empty menu; otherwise each text between bars, including the last,
    // is one entry, so "A|-|*B" gives A as 1, a separator and B as 2 greyed.
    while (start <= layout.size() && !layout.empty()) {
        const std::size_t bar = layout.find('|', start);
        std::string text = layout.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (text == "-") {
            menu->AppendMenu(rc::MF_SEPARATOR, 0, "");
        } else {
            // A leading "*" greys the item and is dropped from its text.
            const bool grey = !text.empty() && text[0] == '*';
            menu->AppendMenu(grey ? rc::MF_GRAYED : 0u, ++id, grey ? text.substr(1) : text);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return menu;
}

// Writes a menu back in MakeMenu's notation, adding "+" for checked items; ids are not shown.
std::string Layout(const ui::Menu& menu) {
    std::string out;
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const ui::Menu::Item& item = menu.ItemAt(pos);
        if (!out.empty()) out += '|';
        if (item.IsSeparator()) {
            out += '-';
            continue;
        }
        if ((item.flags & rc::MF_GRAYED) != 0) out += '*';
        if ((item.flags & rc::MF_CHECKED) != 0) out += '+';
        out += item.text;
    }
    return out;
}

struct RemovalCase {
    const char* name;
    const char* menu;
    int index;
    bool remove;
    bool keepState;
    const char* expected;
};

class RemoveMenuItem : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveMenuItem, LeavesNoDoubledSeparator) {
    const RemovalCase& c = GetParam();
    auto menu = MakeMenu(c.menu);
    // The update refers to the item at `index` through its own id.
    ui::CmdUI cmd(menu->GetMenuItemID(c.index), true);
    MenuItemUpdate update{cmd, menu.get(), c.index};
    // The call returns the remove flag, and the layout shows that no separator is left doubled or
    // at either end.
    EXPECT_EQ(RemoveMenuItemIf(update, c.remove, c.keepState), c.remove);
    EXPECT_EQ(Layout(*menu), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveMenuItem,
    ::testing::Values(
        RemovalCase{"BetweenSeparators", "A|-|B|-|C", 2, true, false, "A|-|C"},
        RemovalCase{"FirstBeforeSeparator", "A|-|B", 0, true, false, "B"},
        RemovalCase{"LastAfterSeparator", "A|-|B", 2, true, false, "A"},
        RemovalCase{"OnlyItem", "A", 0, true, false, ""},
        RemovalCase{"NeighbourIsItem", "A|B|-|C", 0, true, false, "B|-|C"},
        RemovalCase{"KeptIsEnabled", "*A|B", 0, false, false, "A|B"},
        RemovalCase{"KeptKeepsState", "*A|B", 0, false, true, "*A|B"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a menu, for example for a toolbar button, the removal helpers still return the remove
// flag and change nothing.
TEST(MenuHelpers, WithoutMenuNothingChanges) {
    ui::CmdUI button(7);
    MenuItemUpdate update{button, nullptr, -1};
    EXPECT_TRUE(RemoveMenuItemIf(update, true, false));
    EXPECT_TRUE(RemoveMenuCommandIf(update, true, 7));
    SetMenuItemShortcutText(update, "F12");  // must not touch anything

    auto menu = MakeMenu("A|-|B|-|C");
    MenuItemUpdate onMenu{button, menu.get(), 0};
    // A false flag leaves the menu alone; removing id 2 also takes one of its separators, and an
    // id that is not in the menu returns true without change.
    EXPECT_FALSE(RemoveMenuCommandIf(onMenu, false, 2));
    EXPECT_EQ(Layout(*menu), "A|-|B|-|C");
    EXPECT_TRUE(RemoveMenuCommandIf(onMenu, true, 2));
    EXPECT_EQ(Layout(*menu), "A|-|C");
    EXPECT_TRUE(RemoveMenuCommandIf(onMenu, true, 99));
    EXPECT_EQ(Layout(*menu), "A|-|C");
}

TEST(MenuHelpers, ShortcutReplacesOnlyWhatFollowsTheTab) {
    struct Case {
        const char* text;
        const char* shortcut;
        const char* expected;
    };
    // Only the text after the tab is replaced; no tab or an empty shortcut leaves the text as it
    // is, and a lone tab gets the shortcut appended.
    for (const Case& c : {Case{"Enregistrer\tCtrl+S", "F12", "Enregistrer\tF12"},
                          Case{"Enregistrer", "F12", "Enregistrer"},
                          Case{"Enregistrer\tCtrl+S", "", "Enregistrer\tCtrl+S"},
                          Case{"\t", "Alt+F4", "\tAlt+F4"}}) {
        ui::Menu menu;
        menu.AppendMenu(0, 5, c.text);
        ui::CmdUI cmd(5, true);
        MenuItemUpdate update{cmd, &menu, 0};
        SetMenuItemShortcutText(update, c.shortcut);
        EXPECT_EQ(menu.GetMenuString(0), c.expected) << c.text << " + " << c.shortcut;
    }
}

TEST(MenuHelpers, TextFromTheStringTable) {
    rc::Tables tables;
    tables.strings[40973] = "(pas de TVA)";
    rc::SetCurrentModule(std::make_shared<rc::Module>(tables), "FRA");
    ui::Menu menu;
    menu.AppendMenu(0, 5, "TVA\tF5");
    ui::CmdUI cmd(5, true);
    MenuItemUpdate update{cmd, &menu, 0};
    // The whole text, shortcut included, is replaced by the table string; id 0 gives empty text.
    SetMenuItemTextRes(update, 40973);
    EXPECT_EQ(menu.GetMenuString(0), "(pas de TVA)");
    SetMenuItemTextRes(update, 0);
    EXPECT_EQ(menu.GetMenuString(0), "");
}

TEST(MenuHelpers, FindsOnlyTheMenusOwnItems) {
    auto menu = MakeMenu("A|-|B");
    menu->AppendMenu(rc::MF_POPUP, 0, "Sous", MakeMenu("X|Y"));  // ids 1 and 2 again, one level down
    menu->AppendMenu(0, 40, "Quitter");
    // Only top-level positions count: id 2 is "B" at 2, not "Y" inside the sub-menu, and "Quitter"
    // is at 4.
    EXPECT_EQ(FindMenuItemPos(*menu, 2), 2);
    EXPECT_EQ(FindMenuItemPos(*menu, 40), 4);
    EXPECT_EQ(FindMenuItemPos(*menu, 0), 1);  // the separator answers id 0
    EXPECT_EQ(FindMenuItemPos(*menu, 41), -1);
}

// A pop-up whose handlers remove items while the pass runs: every remaining item is still updated
// exactly once, sub-menu entries follow their first item's command, items without handler stay.
TEST(MenuHelpers, PopupPassSurvivesRemovals) {
    // The handler for 2 removes "B", the one for 3 checks "C" and removes "A", the one for 4
    // checks "D", "E" has no handler and stays greyed, and the one for 6 disables "F".
    auto popup = MakeMenu("A|-|B|-|C|D|*E|F");  // ids A1 B2 C3 D4 E5 F6
    popup->AppendMenu(rc::MF_POPUP, 0, "Sous", MakeMenu("X|Y"));  // first item id 1
    auto empty = std::make_unique<ui::Menu>();
    popup->AppendMenu(rc::MF_POPUP, 0, "Vide", std::move(empty));
    popup->AppendMenu(rc::MF_POPUP, 0, "Autre", MakeMenu("-|Z"));

    ui::CmdTarget route;
    int updates3 = 0;
    int updates4 = 0;
    int updates6 = 0;
    route.OnUpdateCommandUI(2, [](ui::CmdUI& cmd) {
        MenuItemUpdate* update = MenuUpdateOf(cmd);
        ASSERT_NE(update, nullptr);
        RemoveMenuItemIf(*update, true, false);
    });
    route.OnUpdateCommandUI(3, [&](ui::CmdUI& cmd) {
        ++updates3;
        cmd.SetCheck(1);
        // An earlier item goes too: the pass must not skip the next one.
        RemoveMenuCommandIf(*MenuUpdateOf(cmd), true, 1);
    });
    route.OnUpdateCommandUI(4, [&](ui::CmdUI& cmd) {
        ++updates4;
        cmd.SetCheck(1);
    });
    route.OnUpdateCommandUI(6, [&](ui::CmdUI& cmd) {
        ++updates6;
        cmd.Enable(false);
    });
    // The sub-menu "Sous" follows its first item, id 1, and stays enabled while this command
    // handler exists.
    route.OnCommand(1, [] {});

    UpdateMenuPopupUI(route, *popup);
    // Each counter being 1 shows that the removals neither skipped nor repeated an item; "Vide"
    // and "Autre" are left as they were.
    EXPECT_EQ(Layout(*popup), "+C|+D|*E|*F|Sous|Vide|Autre");
    EXPECT_EQ(updates3, 1);
    EXPECT_EQ(updates4, 1);
    EXPECT_EQ(updates6, 1);

    // With the command handler of the sub-menu's first item gone, its entry is greyed.
    route.RemoveHandlers(1);
    UpdateMenuPopupUI(route, *popup);
    EXPECT_EQ(Layout(*popup), "+C|+D|*E|*F|*Sous|Vide|Autre");

    // A CmdUI that no menu pass created carries no menu update.
    ui::CmdUI outside(3, true);
    EXPECT_EQ(MenuUpdateOf(outside), nullptr);
}

TEST(MenuHelpers, ToolBarButtonTakesAnotherImageOfTheStrip) {
    ui::ToolBar bar;
    // The 48-pixel-wide strip holds three 16 x 16 images; each pixel is set to its image's index
    // plus 1, so image 2 is all 3.
    ui::Image strip{48, 16, std::vector<std::uint32_t>(48 * 16)};
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 16; ++y) strip.pixels[static_cast<std::size_t>(y * 48 + x)] = static_cast<std::uint32_t>(x / 16 + 1);
    // Button 101, a separator (0) and button 102.
    ASSERT_TRUE(bar.LoadToolBar({1, 16, 16, {101, 0, 102}}, strip));

    EXPECT_TRUE(SetToolBarButtonImage(bar, 101, 2));
    const int index = bar.CommandToIndex(101);
    EXPECT_EQ(bar.GetButton(index).id, 101);
    EXPECT_EQ(bar.GetButton(index).image, 2);
    // The pixel value 3 shows the button now uses image 2.
    EXPECT_EQ(bar.ButtonImage(index, false).pixels.front(), 3u);  // cut from the third image

    // Each failing call leaves the button's image unchanged, so 102 keeps image 1.
    EXPECT_FALSE(SetToolBarButtonImage(bar, 999, 0));  // no button for the command
    EXPECT_FALSE(SetToolBarButtonImage(bar, 102, 3));  // the strip holds three images
    EXPECT_FALSE(SetToolBarButtonImage(bar, 102, -1));
    EXPECT_EQ(bar.GetButton(bar.CommandToIndex(102)).image, 1);
    EXPECT_FALSE(bar.SetButtonImage(1, 0));  // a separator has no image
}

}  // namespace
}  // namespace vizui::testing
