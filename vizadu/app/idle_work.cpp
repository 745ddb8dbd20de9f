// The program's idle work.
#include "vizadu/app/idle_work.h"

#include "platform/base/clock.h"

namespace vapp {

bool CIdleWork::Run(bool autoSave, std::uint32_t intervalMinutes)
{
    const std::uint32_t now = plat::TickCount();
    // Unsigned subtraction gives the time gone by across the tick's wrap; the interval is compared in
    // 64 bits, so that a very long one does not wrap into a short one.
    const std::uint32_t elapsed = now - lastAutoSaveTick_;
    if (!autoSave || static_cast<std::uint64_t>(elapsed) <= static_cast<std::uint64_t>(intervalMinutes) * 60000u)
        return false;
    lastAutoSaveTick_ = now;
    if (autoSaveAll_) autoSaveAll_();
    return true;
}

}  // namespace vapp
