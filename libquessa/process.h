// Child processes of the accounting program: a started child whose standard input, output and error
// can be pipes, which can be waited for and asked for its exit code; the loader that starts programs
// for the whole run; and the owner of the program's own module.
#pragma once

#include "platform/base/process.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Diagnostics {

// Thrown by value; Message() is "Create process failed" when the program cannot be started.
class ProcessException {
public:
    explicit ProcessException(const char* message) : m_message(message) {}
    const std::string& Message() const { return m_message; }

private:
    std::string m_message;
};

struct ProcessStartInfo {
    std::string program;
    std::string arguments;  // one text, split by the Windows rules; may be empty
    bool redirectInput = false;
    bool redirectOutput = false;
    // A pipe only together with input or output; alone the child keeps the parent's error output.
    bool redirectError = false;
    bool hideWindow = false;  // no console window: a child here never gets one
};

class Process {
public:
    explicit Process(const ProcessStartInfo& start);
    Process(const std::string& program, const std::string& arguments, bool visible);
    virtual ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // True when the child ended within the time; 0 polls, plat::kInfiniteWait waits without limit.
    bool Wait(std::uint32_t milliseconds);
    // The exit code; plat::kStillActive while it runs.
    std::uint32_t GetExitCode();

    // The pipes (only those asked for); writing to or reading from another throws plat::Error.
    void WriteInput(const std::string& text);
    void CloseInput();
    std::string ReadAllOutput();
    std::string ReadError(std::size_t maxBytes);
    bool HasInput() const { return m_input; }
    bool HasOutput() const { return m_output; }
    bool HasError() const { return m_error; }

private:
    std::unique_ptr<plat::Process> m_child;
    bool m_input = false;
    bool m_output = false;
    bool m_error = false;
};

// Starts programs for the whole run. A native build never runs under Wine, so no runtime is put in
// front of the program: the standard loader is the loader of every run.
class Loader {
public:
    virtual ~Loader() = default;
    virtual std::unique_ptr<Process> Start(const std::string& program, const std::string& arguments, bool visible) = 0;
    virtual std::unique_ptr<Process> Start(const ProcessStartInfo& start) = 0;
    // The program through which children run; null for direct starts.
    virtual const char* GetRuntimePath() const = 0;

    static Loader& GetInstance();
};

class StandardLoader : public Loader {
public:
    std::unique_ptr<Process> Start(const std::string& program, const std::string& arguments, bool visible) override;
    std::unique_ptr<Process> Start(const ProcessStartInfo& start) override;
    const char* GetRuntimePath() const override { return nullptr; }

    static Loader& GetInstance();
};

}  // namespace Diagnostics

namespace System {

// The program's own module; GetPath gives its full file name.
class Module {
public:
    Module() = default;
    virtual ~Module() = default;
    std::string GetPath() const;
};

}  // namespace System
