// Single-instance hand-over over a Unix-domain socket (wire form at the head of the header).
#include "platform/base/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/named_object.h"
#include "platform/base/process_internal.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

// sun_path must also hold the closing zero byte, so a path exactly as long as sun_path is refused
// rather than cut short.
sockaddr_un SocketAddress(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path)
        throw Error("the single-instance socket path is too long: " + path.string());
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

// A new local stream socket.
detail::UniqueFd NewSocket()
{
    // SOCK_CLOEXEC keeps the socket out of programs that this process starts.
    detail::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0)
        ThrowLastError("create a socket", "");
    return fd;
}

// Waits until fd is readable, at most until the deadline.
bool WaitReadable(int fd, Clock::time_point deadline)
{
    while (true) {
        // The time left is recomputed on each round, so a poll cut short by a signal does not
        // stretch the wait. A deadline already past polls once without waiting.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left)));
        if (r > 0)
            return true;
        // On a timeout, or on any error other than EINTR, the caller learns only that nothing
        // became readable.
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// Reads exactly size bytes before the deadline.
bool ReadExactly(int fd, char* data, size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        if (!WaitReadable(fd, deadline))
            return false;
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 means the peer closed before sending everything it announced, and that
        // counts as failure, the same as an error.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a peer that has gone fail with EPIPE instead of raising
        // SIGPIPE in the sender.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::string& windowClass)
{
    const std::filesystem::path socketPath = RuntimePath("instance", windowClass);
    const std::filesystem::path lockPath = socketPath.string() + ".lock";
    const sockaddr_un address = SocketAddress(socketPath);

    // O_NOFOLLOW refuses a symbolic link at the lock path. Only the file's lock is used, never its
    // content.
    detail::UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.Get() < 0)
        ThrowLastError("open the single-instance lock", lockPath.string());
    // An open-file-description lock on byte 0, tried without waiting. It goes away when the
    // descriptor closes, including when the process dies.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    if (::fcntl(lock.Get(), F_OFD_SETLK, &fl) != 0) {
        // EAGAIN or EACCES means another process holds the lock, so another instance already
        // listens.
        if (errno == EAGAIN || errno == EACCES)
            return nullptr;
        ThrowLastError("take the single-instance lock", lockPath.string());
    }
    // Holding the lock, any socket file there was left by an instance that ended.
    ::unlink(socketPath.c_str());
    // bind fails when a socket file already exists, which is why the unlink comes first.
    detail::UniqueFd listener = NewSocket();
    if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        ThrowLastError("bind the single-instance socket", socketPath.string());
    if (::listen(listener.Get(), 16) != 0)
        ThrowLastError("listen on the single-instance socket", socketPath.string());
    // The descriptors pass to the object only after bind and listen have both succeeded.
    return std::unique_ptr<SingleInstance>(new SingleInstance(lock.Release(), listener.Release(), socketPath));
}

SingleInstance::SingleInstance(int lockFd, int listenFd, std::filesystem::path socketPath)
    : lockFd_(lockFd), listenFd_(listenFd), socketPath_(std::move(socketPath))
{
}

SingleInstance::~SingleInstance()
{
    ::unlink(socketPath_.c_str());  // before the lock goes, so a new instance never loses its socket
    ::close(listenFd_);
    ::close(lockFd_);
}

std::optional<std::string> SingleInstance::Receive(std::uint32_t milliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    if (!WaitReadable(listenFd_, deadline))
        return std::nullopt;
    detail::UniqueFd peer(::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC));
    if (peer.Get() < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // SO_PEERCRED gives the credentials of the connecting process; a connection from another user
    // is closed without being read.
    if (::getsockopt(peer.Get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        credentials.uid != ::getuid())
        return std::nullopt;
    // A sender gets a short while for its text even when the caller's own time is up.
    const auto readDeadline = std::max(deadline, Clock::now() + std::chrono::seconds(2));
    unsigned char size[4];
    if (!ReadExactly(peer.Get(), reinterpret_cast<char*>(size), 4, readDeadline))
        return std::nullopt;
    // Little-endian, so bytes 05 00 00 00 give 5. The last byte is widened first because shifting
    // a promoted int with its top bit set left by 24 would overflow.
    const std::uint32_t bytes = size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint32_t>(size[3]) << 24;
    // Checked before allocating, so a bogus length cannot make this process reserve up to 4 GiB.
    if (bytes > kMaxHandOver)
        return std::nullopt;
    // A zero length yields an empty text, not nullopt, because ReadExactly succeeds at once for
    // size 0.
    std::string text(bytes, '\0');
    if (!ReadExactly(peer.Get(), text.data(), bytes, readDeadline))
        return std::nullopt;
    return text;
}

bool SendToRunningInstance(const std::string& windowClass, const std::string& text)
{
    // Refused here because the listener would drop a longer text.
    if (text.size() > kMaxHandOver)
        throw Error("a hand-over text is too long");
    // The same path that Claim binds, derived from the window class.
    const sockaddr_un address = SocketAddress(RuntimePath("instance", windowClass));
    detail::UniqueFd socket = NewSocket();
    // connect fails when there is no socket file, or when the file was left by an instance that
    // ended; both mean that no instance runs.
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(text.size());
    const unsigned char size[4] = {static_cast<unsigned char>(bytes), static_cast<unsigned char>(bytes >> 8),
                                   static_cast<unsigned char>(bytes >> 16), static_cast<unsigned char>(bytes >> 24)};
    // true means every byte was sent, not that the listener has read the text.
    return WriteAll(socket.Get(), reinterpret_cast<const char*>(size), 4) && WriteAll(socket.Get(), text.data(), text.size());
}

}  // namespace plat
