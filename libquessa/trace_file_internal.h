// Process-wide trace state shared with the crash handler, which must read it without allocating.
#pragma once

#include <cstdio>

namespace quessa::detail {

struct TraceState {
    char folder[260];       // diagnostics folder, no final separator
    char timeStamp[16];     // "yyyymmdd hhmmss" of the start, overwritten by a crash
    char fileName[260];     // full path of the trace file; empty before it is opened
    FILE* stream;           // null when no trace file is open
    int keep;               // 1: keep the file at exit
};

TraceState& traceState();

}  // namespace quessa::detail
