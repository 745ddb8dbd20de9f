// How modal dialogs run. Dialog::DoModal hands the created dialog to the current ModalDriver, which
// returns once the dialog has ended: the Qt peer shows it and runs a nested event loop; the headless
// driver runs a test script that acts as the user.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Dialog;

class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    // Shows the dialog and returns when it has ended (Dialog::IsEnded).
    virtual void RunModal(Dialog& dialog) = 0;
    // A modeless dialog was created or is being destroyed.
    virtual void ShowModeless(Dialog& dialog) = 0;
    virtual void HideModeless(Dialog& dialog) = 0;
};

// The driver in use (not owned); null until one is set.
ModalDriver* CurrentModalDriver();
// Sets the driver; answers the previous one.
ModalDriver* SetModalDriver(ModalDriver* driver);

// Runs each modal dialog with the next queued script. The script plays the user (User* calls,
// AdvanceTime) and must end the dialog; posted messages are pumped after it. A dialog with no script
// queued, or a script that leaves its dialog open, throws std::logic_error.
class HeadlessDriver : public ModalDriver {
public:
    using Script = std::function<void(Dialog&)>;
    HeadlessDriver();   // becomes the current driver
    ~HeadlessDriver() override;  // puts back the previous driver
    void Expect(Script script) { scripts_.push_back(std::move(script)); }
    std::size_t PendingScripts() const { return scripts_.size(); }
    // Captions of the modal dialogs run, in order.
    const std::vector<std::string>& Shown() const { return shown_; }
    // Advances the timer clock and pumps posted messages, as time passing in the loop would.
    static void AdvanceTime(unsigned ms);

    void RunModal(Dialog& dialog) override;
    void ShowModeless(Dialog& dialog) override;
    void HideModeless(Dialog&) override {}

private:
    std::deque<Script> scripts_;
    std::vector<std::string> shown_;
    ModalDriver* previous_;
};

}  // namespace ui
