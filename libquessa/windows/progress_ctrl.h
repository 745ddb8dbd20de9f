// A progress bar with fine resolution: the caller's range is spread over the control's whole 32-bit
// range, so that long jobs advance smoothly, and the progress can be mirrored on the task-bar button.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/common_controls.h"

class CMyTaskBar;

class CMyProgressCtrl : public ui::Progress {
public:
    // When mirroring, the task-bar button shows a normal progress from the start.
    explicit CMyProgressCtrl(bool mirrorOnTaskBar = false);
    // Takes the progress off the task-bar button.
    ~CMyProgressCtrl() override;

    // The caller's range; a non-empty one becomes the control's 0 .. internal range end. Answers the
    // control's previous range, lower in the low word and upper in the high word (16 bits each).
    ui::LRESULT SetRange32(int lower, int upper);
    ui::LRESULT SetRange(std::int16_t lower, std::int16_t upper) { return SetRange32(lower, upper); }
    // A position in the caller's units, clamped to the range; answers the previous one.
    int SetPos(int position);

    int Scale() const { return scale_; }
    int InternalRangeEnd() const { return rangeEnd_; }
    int GetCallerPos() const { return position_; }
    CMyTaskBar* TaskBar() const { return taskBar_.get(); }

private:
    int scale_ = 1;        // internal positions per caller unit
    int rangeEnd_ = 100;   // (upper - lower) * scale, internal units
    int lower_ = 0;        // the caller's lower bound that internal position 0 stands for
    int position_ = 0;     // the last position set, caller's units
    std::unique_ptr<CMyTaskBar> taskBar_;  // null when not mirrored
};
