// The wizard's step table: which page each step shows, which steps are passed over, and the cursor
// that the run moves forward and back by the button that closed a page.
#pragma once

#include <array>

namespace inst {

// The pages a step can show.
enum class PageKind { Skip = -2, End = -1, Update = 0, Licence = 1, Folders = 2, WorkingFolder = 3 };

class WizardSequence {
public:
    static constexpr int kSteps = 20;

    WizardSequence();

    // Writes a step's page and clears its done mark.
    void Set(int step, PageKind kind);
    // The page of the cursor's step; from a skipped step the cursor first moves to the first real step.
    PageKind Current();
    // Forward to the next step that is shown and not done; false once the end step is reached.
    bool Next();
    // Back to the nearest earlier step that is shown and not done, never before step 0.
    void Back();
    bool AtEnd() const { return steps_[cursor_].kind == PageKind::End; }
    // True on the first step that is not skipped: its page disables "< Précédent".
    bool AtFirst() const;
    void MarkDone() { steps_[cursor_].done = true; }
    int Cursor() const { return cursor_; }

private:
    struct Step {
        PageKind kind = PageKind::End;
        bool done = false;
    };
    std::array<Step, kSteps> steps_;
    int cursor_ = 0;
};

}  // namespace inst
