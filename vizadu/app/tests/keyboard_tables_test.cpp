// The main window's keyboard tables: the two schemes, and F1..F12 taken out until the program ends.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/menu.h"
#include "platform/ui/services.h"
#include "vizadu/app/keyboard_tables.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/res/res.h"

namespace {

// Virtual key codes in the form TranslateKey takes them; F15 lies outside the F1..F12 block that
// removal takes out.
constexpr int kVkPageDown = 0x22;
constexpr int kVkF2 = 113;
constexpr int kVkF5 = 116;
constexpr int kVkF12 = 123;
constexpr int kVkF15 = 126;

class KeyboardTables : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
};

TEST_F(KeyboardTables, TheSchemesDifferInSavePrintAndFind)
{
    // The first argument selects the old scheme; each table is loaded separately so both can be
    // compared key by key.
    const ui::AcceleratorTable current = vapp::LoadMainKeyboardTable(false, false);
    const ui::AcceleratorTable old = vapp::LoadMainKeyboardTable(true, false);
    // Each row gives the command a key and modifiers reach in each scheme; nullopt means that
    // scheme has no entry for the combination.
    const struct {
        int key;
        unsigned modifiers;
        std::optional<int> inCurrent, inOld;
    } cases[] = {
        {'S', ui::kControl, 57603, 32779},  // save, or find next in the old scheme
        {'E', ui::kControl, std::nullopt, 57603},
        {'P', ui::kControl, 57607, 32778},
        {'I', ui::kControl, std::nullopt, 57607},
        {kVkPageDown, ui::kControl, 32779, std::nullopt},
        {kVkF2, 0, 32791, 32791},
        {kVkF12, ui::kControl | ui::kAlt | ui::kShift, vapp::ID_REMOVE_FKEYS, std::nullopt},
        {'P', ui::kControl | ui::kAlt | ui::kShift, 33109, std::nullopt},
    };
    // Both tables are checked for every row, and the key and modifiers are printed so a failing
    // row can be identified.
    for (const auto& c : cases) {
        EXPECT_EQ(current.TranslateKey(c.key, c.modifiers), c.inCurrent) << c.key << "/" << c.modifiers;
        EXPECT_EQ(old.TranslateKey(c.key, c.modifiers), c.inOld) << c.key << "/" << c.modifiers;
    }
}

TEST_F(KeyboardTables, RemovedFunctionKeysStayRemovedAcrossSchemes)
{
    ui::ScriptedServices answers;
    ui::SetServices(&answers);
    vapp::CMainFrame frame("Vedrin", {});
    frame.ReloadAccelerators(false);
    // Before removal, Shift+F5 still reaches a command, so the later check shows removal made the
    // change.
    EXPECT_EQ(frame.Accelerators().TranslateKey(kVkF5, ui::kShift), 32770);

    // Queues the answer for the one message box the removal command shows; that box's text must
    // mention F1 à F12.
    answers.AnswerMessageBox(ui::IDOK);
    EXPECT_TRUE(frame.OnCommand(vapp::ID_REMOVE_FKEYS));
    ASSERT_EQ(answers.Calls().size(), 1u);
    EXPECT_NE(answers.Calls()[0].messageBox.text.find("F1 \xE0 F12"), std::string::npos);
    // Reloading either scheme after removal must still leave F1..F12 out, so the removal is kept
    // by the frame and not only in the table that was loaded.
    for (const bool useOld : {false, true}) {
        frame.ReloadAccelerators(useOld);
        const ui::AcceleratorTable& table = frame.Accelerators();
        for (const unsigned modifiers : {0u, ui::kShift, ui::kControl})
            for (int key = 112; key <= kVkF12; ++key) EXPECT_FALSE(table.TranslateKey(key, modifiers)) << key;
        EXPECT_EQ(table.TranslateKey(kVkF15, 0), 32833) << "F15 is no F1..F12";
        EXPECT_EQ(table.TranslateKey('O', ui::kControl), 57601);
    }
    // Resets the services so later tests do not get these scripted answers.
    ui::SetServices(nullptr);
}

}  // namespace
