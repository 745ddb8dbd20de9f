// The main window's two keyboard tables: their size, keys unique within a table, and the keys on which
// the current scheme (12) and the older one (2) differ.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "vizadu/res/res.h"

namespace {

// The command of a key in a table, 0 when the key is not there.
int CommandOf(const rc::AcceleratorTable& table, std::uint16_t key, std::uint8_t modifiers)
{
    for (const rc::Accelerator& a : table.entries) {
        // Flags must equal FVIRTKEY plus the given modifiers exactly, so a query for Ctrl+P does
        // not match the Ctrl+Alt+Shift+P entry.
        if (a.key == key && a.flags == (rc::FVIRTKEY | modifiers))
            return a.command;
    }
    return 0;
}

class AcceleratorsTest : public ::testing::Test {
protected:
    // Installs the program's resources before each test, so the table lookups below run against
    // them.
    void SetUp() override { vizadu::res::InstallProgramResources(); }
};

TEST_F(AcceleratorsTest, TablesHoldEachKeyOnce)
{
    // Each pair is a table id and its expected entry count, so adding or dropping a key in either
    // table fails this check.
    for (auto [id, size] : {std::pair{12, 93u}, std::pair{2, 91u}}) {
        const rc::AcceleratorTable* table = rc::FindAccelerators(id);
        ASSERT_NE(table, nullptr) << id;
        EXPECT_EQ(table->entries.size(), size) << id;
        // A key is its code together with its flags, so one letter may appear once per modifier
        // combination; a repeat makes insert return false.
        std::set<std::pair<int, int>> keys;
        for (const rc::Accelerator& a : table->entries)
            EXPECT_TRUE(keys.insert({a.key, a.flags}).second) << "table " << id << " key " << a.key;
    }
}

TEST_F(AcceleratorsTest, SchemesDifferInSavePrintAndFind)
{
    const rc::AcceleratorTable& current = *rc::FindAccelerators(12);
    const rc::AcceleratorTable& old = *rc::FindAccelerators(2);
    const std::uint8_t ctrl = rc::FCONTROL, ctrlAltShift = rc::FCONTROL | rc::FALT | rc::FSHIFT;
    const struct {
        const char* name;
        std::uint16_t key;
        std::uint8_t modifiers;
        // A 0 means the key must be absent from that table.
        int inCurrent, inOld;
    } cases[] = {
        {"ctrl_s", 'S', ctrl, ID_FILE_SAVE, ID_SEL_NEXT},
        {"ctrl_e", 'E', ctrl, 0, ID_FILE_SAVE},
        {"ctrl_p", 'P', ctrl, rc::ID_FILE_PRINT, ID_SEL_PREV},
        {"ctrl_i", 'I', ctrl, 0, rc::ID_FILE_PRINT},
        {"ctrl_page_down", rc::VK_NEXT, ctrl, ID_SEL_NEXT, 0},
        {"ctrl_page_up", rc::VK_PRIOR, ctrl, ID_SEL_PREV, 0},
        {"ctrl_alt_shift_p", 'P', ctrlAltShift, 33109, 0},
        {"ctrl_alt_shift_f12", rc::VK_F12, ctrlAltShift, 33119, 0},
        {"f3_same_in_both", rc::VK_F3, 0, ID_SHOW_ECRIT, ID_SHOW_ECRIT},
        {"keypad_divide", rc::VK_DIVIDE, 0, 32902, 32902},
        {"pause", rc::VK_PAUSE, 0, 32833, 32833},
    };
    // Each case is checked in both tables: Ctrl+S saves in the current scheme but selects the next
    // item in the old one, where Ctrl+E saves.
    for (const auto& c : cases) {
        EXPECT_EQ(CommandOf(current, c.key, c.modifiers), c.inCurrent) << c.name;
        EXPECT_EQ(CommandOf(old, c.key, c.modifiers), c.inOld) << c.name;
    }
}

}  // namespace
