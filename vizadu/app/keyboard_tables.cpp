// The main window's keyboard tables.
#include "vizadu/app/keyboard_tables.h"

#include "platform/rc/module.h"

namespace vapp {

namespace {

constexpr std::uint16_t kKeyF1 = 112;
constexpr std::uint16_t kKeyF12 = 123;
constexpr std::uint8_t kVirtualKeyFlag = 0x01;  // FVIRTKEY

bool IsFunctionKeyF1ToF12(const rc::Accelerator& entry)
{
    return (entry.flags & kVirtualKeyFlag) != 0 && entry.key >= kKeyF1 && entry.key <= kKeyF12;
}

}  // namespace

ui::AcceleratorTable LoadMainKeyboardTable(bool useOld, bool withoutFKeys)
{
    const rc::AcceleratorTable* resource = rc::FindAccelerators(useOld ? kOldKeyboardTable : kNewKeyboardTable);
    ui::AcceleratorTable table;
    if (resource == nullptr) return table;
    for (const rc::Accelerator& entry : resource->entries)
        if (!withoutFKeys || !IsFunctionKeyF1ToF12(entry)) table.Add(entry);
    return table;
}

}  // namespace vapp
