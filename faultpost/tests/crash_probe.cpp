// Stands for the accounting program in the crash test: sets up the crash handler as the program
// does at start-up (German, 20 head and tail lines), traces a line and crashes with a null read. The
// handler then starts the real Faultpost from this program's folder.
#include <cstdio>

#include "libquessa/crash_handler.h"
#include "libquessa/trace_file.h"

int main() {
    InitCrashHandler("Corvant", "Vedrin32", "DEU", 0, 20, 20, "Vedrin 14.2");
    OpenTraceFile(0);
    TraceMessage("crash probe started\n");
    volatile int* volatile nowhere = nullptr;
    std::printf("%d\n", *nowhere);
    return 0;
}
