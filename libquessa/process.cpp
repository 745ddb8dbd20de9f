// Child processes and loaders over the platform's argv launcher; see process.h.
#include "libquessa/process.h"

#include "platform/base/cmdline.h"

namespace Diagnostics {

// visible only sets hideWindow to its opposite; no pipes are asked for.
Process::Process(const std::string& program, const std::string& arguments, bool visible)
    : Process(ProcessStartInfo{program, arguments, false, false, false, !visible}) {}

Process::Process(const ProcessStartInfo& start) {
    plat::ProcessStart how;
    how.argv.push_back(start.program);
    // The program itself is argv[0]; the argument text is split by the platform into the entries
    // that follow.
    for (std::string& argument : plat::SplitArguments(start.arguments))
        how.argv.push_back(std::move(argument));
    m_input = how.pipeStdin = start.redirectInput;
    m_output = how.pipeStdout = start.redirectOutput;
    // The flags record the pipes actually set up, so error output is a pipe only when it is asked
    // for and input or output is piped too.
    m_error = how.pipeStderr = start.redirectError && (start.redirectInput || start.redirectOutput);
    try {
        // Any std::exception from the platform start becomes ProcessException, and the original
        // message is lost.
        m_child = std::make_unique<plat::Process>(how);
    } catch (const std::exception&) {
        throw ProcessException("Create process failed");
    }
}

// These calls forward to m_child, which every finished constructor has set.
bool Process::Wait(std::uint32_t milliseconds) { return m_child->Wait(milliseconds); }

std::uint32_t Process::GetExitCode() { return m_child->GetExitCode(); }

void Process::WriteInput(const std::string& text) { m_child->WriteStdin(text); }

void Process::CloseInput() { m_child->CloseStdin(); }

std::string Process::ReadAllOutput() { return m_child->ReadAllStdout(); }

std::string Process::ReadError(std::size_t maxBytes) { return m_child->ReadStderr(maxBytes); }

Loader& Loader::GetInstance() { return StandardLoader::GetInstance(); }

// A function-local static made on the first call; Loader::GetInstance returns this same object for
// the whole run.
Loader& StandardLoader::GetInstance() {
    static StandardLoader loader;
    return loader;
}

std::unique_ptr<Process> StandardLoader::Start(const std::string& program, const std::string& arguments, bool visible) {
    return std::make_unique<Process>(program, arguments, visible);
}

std::unique_ptr<Process> StandardLoader::Start(const ProcessStartInfo& start) { return std::make_unique<Process>(start); }

}  // namespace Diagnostics

namespace System {

std::string Module::GetPath() const { return plat::ExecutablePath().string(); }

}  // namespace System
