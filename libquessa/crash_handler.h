// The crash handler: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) it writes
// "CrashData <yyyymmdd hhmmss>.txt" (the report, ending with the run's trace file) and ".dmp" (stack
// trace, registers and modules, no heap contents) into the diagnostics folder, starts Faultpost with
// the nine "|"-separated fields, waits for it and ends the process with exit code 1. Only the first
// crash of a run is handled. The handler allocates nothing: everything it needs is kept ready.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

// Fixes the diagnostics folder and the crash context, installs the signal handlers (once) and makes
// sure KeepLogs exists. mainWindow is 0 before the main window exists; versionTitle may be null.
void InitCrashHandler(const char* makerFolder, const char* applicationName, const char* languageCode,
                      std::uintptr_t mainWindow, int tailCount, int headCount, const char* versionTitle);
// Shown (on the standard error output) when Faultpost cannot be started; cut at 255 characters.
void SetCrashMessage(const char* text);
void SetLastCommandId(std::uint32_t commandWord);
void SetLastWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// What the signal handler hands to the report.
struct CrashInfo {
    int signal;          // signal number
    const siginfo_t* info;
    const void* context;  // the ucontext_t of the signal, or null
};

// Writes the report and the dump, runs Faultpost and ends the process with exit code 1. Answers 0
// at once when a crash was already handled in this run, or when the report cannot be created.
int CrashReportFilter(const CrashInfo& crash, const char* callerName);

namespace quessa {

// The crash reporter to start; "faultpost" beside the program unless set.
void SetFaultpostProgram(const std::string& path);

// Names the guarded place whose crash the report tells ("CMainFrame", "CVedrinView::WindowProc", ...)
// for the scope of the object, on this thread; "Global crash handler" outside any guard.
class CrashGuard {
public:
    explicit CrashGuard(const char* callerName);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;

private:
    const char* m_previous;
};

// The Windows exception code and description the report gives for a signal and its si_code.
struct CrashDescription {
    std::uint32_t code;
    const char* text;
};
CrashDescription DescribeCrash(int signal, int signalCode);

}  // namespace quessa
