// The trace file of a run: every subsystem leaves start-up steps, file operations and error paths in
// it through TraceMessage. It lives in the diagnostics folder as "Log <yyyymmdd hhmmss>.tplog", is
// flushed after every message, and at a normal exit is deleted with the leftovers of crashed runs, or
// kept as ".plog" when KeepLogs (HKEY_CURRENT_USER "Software\Corvant\Debug") or the keep setting asks.
//
// The live file carries a shared open-file-description lock for the whole run; clean-ups never delete
// a trace file that another running process holds locked.
#pragma once

#include <cstdio>
#include <string>

// Opens the trace file of the run in the diagnostics folder; null when it cannot be opened (tracing
// is then off). Keep non-zero keeps the file at exit whatever the registry says.
FILE* OpenTraceFile(int keep);
// Keep flag := 1 for non-zero keep, else the KeepLogs answer (read again).
void SetKeepTrace(int keep);
// Appends one printf-formatted message, cut at 1,999 characters; line feeds become CR LF on disk.
// Writes nothing without an open file; errno is left as it was.
void TraceMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, prefixed with the local time's "%M:%S:".
void TraceTimedMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Full path of the current trace file; empty before OpenTraceFile.
std::string GetTraceFileName();
// Closes the file; keeps it as ".plog" or deletes it with every unlocked "*.tplog" of the folder.
void CloseTraceFile();

// The diagnostics folder: <local data>/<maker>/<application>, created when missing, or the folder
// "Crashes" beside the program when that folder cannot be made. Sets it for the run and
// answers it (without a final separator).
std::string SetDiagnosticsFolder(const char* makerFolder, const char* applicationName);
std::string GetDiagnosticsFolder();

// Whether HKEY_CURRENT_USER "Software\Corvant\Debug" KeepLogs asks to keep the trace files.
bool QueryKeepLogs();
