/*
 * Holds the process-wide modal driver and implements the headless one, which records each dialog's
 * caption and runs modal dialogs with queued scripts, taken in order. A HeadlessDriver installs
 * itself when constructed and puts back the driver it replaced when destroyed, so nested instances
 * must be destroyed in reverse order.
 */
#include "platform/ui/modal.h"

#include <stdexcept>
#include <utility>

#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace ui {

namespace {
ModalDriver* gDriver = nullptr;
}

ModalDriver* CurrentModalDriver() { return gDriver; }

ModalDriver* SetModalDriver(ModalDriver* driver) { return std::exchange(gDriver, driver); }

HeadlessDriver::HeadlessDriver() : previous_(SetModalDriver(this)) {}

HeadlessDriver::~HeadlessDriver() { SetModalDriver(previous_); }

void HeadlessDriver::AdvanceTime(unsigned ms) {
    AdvanceTimers(ms);
    PumpMessages();
}

void HeadlessDriver::RunModal(Dialog& dialog) {
    shown_.push_back(dialog.GetWindowText());
    if (scripts_.empty()) throw std::logic_error("no script for the dialog \"" + dialog.GetWindowText() + "\"");
    Script script = std::move(scripts_.front());
    scripts_.pop_front();
    // Pumping before the script lets a dialog that ends itself from posted messages skip its
    // script, which is still used up.
    PumpMessages();
    if (!dialog.IsEnded()) script(dialog);
    PumpMessages();
    if (!dialog.IsEnded()) throw std::logic_error("the script left the dialog \"" + dialog.GetWindowText() + "\" open");
}

void HeadlessDriver::ShowModeless(Dialog& dialog) { shown_.push_back(dialog.GetWindowText()); }

}  // namespace ui
