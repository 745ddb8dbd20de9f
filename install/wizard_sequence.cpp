// The wizard's step table.
#include "install/wizard_sequence.h"

namespace inst {

WizardSequence::WizardSequence() = default;

void WizardSequence::Set(int step, PageKind kind)
{
    steps_[step] = {kind, false};
}

PageKind WizardSequence::Current()
{
    // When the cursor sits on a skipped step, it restarts from step 0 and stops on the first step
    // that is not Skip. If every step is Skip, it ends on the last step, kSteps - 1.
    if (steps_[cursor_].kind == PageKind::Skip) {
        cursor_ = 0;
        while (cursor_ + 1 < kSteps && steps_[cursor_].kind == PageKind::Skip)
            ++cursor_;
    }
    return steps_[cursor_].kind;
}

bool WizardSequence::Next()
{
    // Skip steps and done steps are passed over. An End step is neither, so the loop stops there
    // and AtEnd turns true. If nothing qualifies, the cursor stops on the last step.
    while (!AtEnd() && cursor_ + 1 < kSteps) {
        ++cursor_;
        const Step& step = steps_[cursor_];
        if (step.kind != PageKind::Skip && !step.done)
            break;
    }
    return !AtEnd();
}

void WizardSequence::Back()
{
    // If no earlier step is shown and not done, the cursor still ends at 0, even when step 0 is
    // skipped or done.
    while (cursor_ > 0) {
        --cursor_;
        const Step& step = steps_[cursor_];
        if (step.kind != PageKind::Skip && !step.done)
            return;
    }
}

bool WizardSequence::AtFirst() const
{
    // This is the same first non-Skip step that Current falls back to from a skipped cursor.
    int first = 0;
    while (first + 1 < kSteps && steps_[first].kind == PageKind::Skip)
        ++first;
    return cursor_ == first;
}

}  // namespace inst
