// Hand-over to a running instance: the first instance of a program listens on a Unix-domain socket in
// the user's runtime folder, named after its window class; a later start sends it a text (a file name,
// a command line, "activate") and ends. The listener accepts texts only from processes of its own user.
//
// Wire form of one hand-over: 4 bytes little-endian length, then that many bytes of text; one text per
// connection, at most kMaxHandOver bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plat {

constexpr std::size_t kMaxHandOver = 1 << 20;

class SingleInstance {
public:
    // Becomes the listening instance for windowClass; null when another instance already is. The role is
    // held by a lock on <runtime>/instance.<class>.lock, so it passes on when its holder ends, even by a
    // crash, and a socket left behind by a crash is replaced.
    static std::unique_ptr<SingleInstance> Claim(const std::string& windowClass);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The listening socket, for a caller that watches it in its event loop.
    int Fd() const { return listenFd_; }
    // Waits up to the time for one hand-over and answers its text; nullopt when none came, or when it came
    // from another user or was malformed (then it is dropped).
    std::optional<std::string> Receive(std::uint32_t milliseconds);

private:
    SingleInstance(int lockFd, int listenFd, std::filesystem::path socketPath);
    int lockFd_;
    int listenFd_;
    std::filesystem::path socketPath_;
};

// Sends text to the instance listening for windowClass; false when none listens.
bool SendToRunningInstance(const std::string& windowClass, const std::string& text);

}  // namespace plat
