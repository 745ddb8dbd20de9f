/*
 * Keeps one process-wide sink in an atomic pointer; each Diagnose call loads it and drops the
 * message when none is set.
 */
#include "platform/base/diagnostics.h"

#include <atomic>

namespace plat {

namespace {
std::atomic<DiagnosticSink> g_sink{nullptr};
}

void SetDiagnosticSink(DiagnosticSink sink) { g_sink.store(sink); }

void Diagnose(const std::string& message)
{
    if (const DiagnosticSink sink = g_sink.load()) sink(message.c_str());
}

}  // namespace plat
