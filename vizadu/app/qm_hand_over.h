// The QM mode's single instance: the first program started by the integrated business suite listens
// on the socket named after its window class; a later start hands it the file to open and ends. Only
// processes of this user reach the socket, and only a QM-mode program listens.
//
// Payload of one hand-over: the file name with its terminating zero byte.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace plat {
class SingleInstance;
}

namespace vapp {

// The payload for a file name.
std::string HandOverPayload(const std::string& file);
// The file name of a payload: the text up to its first zero byte; nothing when the payload holds no
// zero byte (a name whose end lies outside the data is not taken).
std::optional<std::string> FileFromHandOver(const std::string& payload);

class QmHandOver {
public:
    // Becomes the listening instance of the window class; false when another instance listens.
    bool Listen(const std::string& windowClass);
    bool IsListening() const { return instance_ != nullptr; }
    // A file handed over since the last call, without waiting; nothing when none came or the payload
    // was refused.
    std::optional<std::string> Poll();
    void Stop();

    QmHandOver();
    ~QmHandOver();

private:
    std::unique_ptr<plat::SingleInstance> instance_;
};

// Hands the file to the listening instance; false when none listens.
bool HandFileToRunningInstance(const std::string& windowClass, const std::string& file);

}  // namespace vapp
