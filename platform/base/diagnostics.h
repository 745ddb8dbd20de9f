// Where the platform layer tells of a failure it recovers from (a settings file it could not read and
// answered the default for): the program's trace, once the program has given its sink. Without a sink
// nothing is written.
#pragma once

#include <string>

namespace plat {

using DiagnosticSink = void (*)(const char* message);

// Sets the sink for every thread; null removes it.
void SetDiagnosticSink(DiagnosticSink sink);
// Passes one line (without its line end) to the sink.
void Diagnose(const std::string& message);

}  // namespace plat
