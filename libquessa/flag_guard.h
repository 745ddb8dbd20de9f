// Marks that a block is running: the frame's presentation switch and the presentation export set their
// flag for the length of the work so that other code can tell it is under way.
#pragma once

// Sets the flag to 1 and, at its end, to 0 — not to the value it had, because the blocks that use it
// never run inside one another.
class CFlagGuard {
public:
    explicit CFlagGuard(int& flag) : flag_(&flag) { *flag_ = 1; }
    ~CFlagGuard() { *flag_ = 0; }
    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    int* flag_;  // the guarded flag, not owned
};
