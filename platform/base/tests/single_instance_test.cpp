/*
 * Tests the single-instance role: SingleInstance::Claim gives the role to one caller per class
 * name, SendToRunningInstance hands a text to whoever holds it, and Receive waits for one text or
 * returns nothing. Each test claims under a name from UniqueName, with a runtime folder placed
 * inside its own temporary folder. The holder's socket sits in RuntimeFolder() as "instance." plus
 * the class name. This lets tests reach it directly with SendRaw to send broken or foreign
 * hand-overs. Receiving runs alongside the sender, on the test thread or a helper thread.
 */
#include "platform/base/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/base/named_object.h"
#include "platform/base/process.h"
#include "platform/base/tests/process_test_support.h"

namespace plat {
namespace {

// Connects to a socket and sends raw bytes, as a client that does not follow the wire form might;
// false when it cannot connect.
bool SendRaw(const std::filesystem::path& socketPath, const std::string& bytes)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // connect fails when no socket file exists or nothing listens on it, which the return value
    // reports; the descriptor is closed in both cases.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (connected)
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);  // the receiver may already have hung up
    ::close(fd);
    return connected;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
    // Built from folder_'s path, so it relies on folder_ being declared above it: members are
    // constructed in declaration order and torn down in reverse, this one before folder_.
    testing::ScopedEnv redirect_{"CORVANT_RUNTIME_DIR", (folder_.Path() / "run").string()};
    std::string class_ = testing::UniqueName("VedrinMainFrame");
};

TEST_F(SingleInstanceTest, HandsTextsToTheFirstInstance)
{
    // With no holder yet, a send has nobody to reach and reports false.
    EXPECT_FALSE(SendToRunningInstance(class_, "nobody listens"));
    auto first = SingleInstance::Claim(class_);
    ASSERT_TRUE(first);
    // While first holds the role, a second Claim in the same process gets an empty result.
    EXPECT_FALSE(SingleInstance::Claim(class_)) << "a second instance must not take over";
    // Nothing was sent, so a short Receive returns no text instead of waiting on.
    EXPECT_FALSE(first->Receive(20));

    // The zero_bytes text is built with an explicit size of 4, so its embedded zeros are kept
    // rather than ending the string at the first one.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"file_name", "/home/u/Books/Soci\xE9t\xE9 2026.vdr"},
        {"zero_bytes", std::string("a\0b\0", 4)},
        {"large", std::string(200000, 'x')},
    };
    for (const auto& c : cases) {
        std::optional<std::string> received;
        // Receive runs on its own thread so the send on this thread and the receive proceed
        // together; the join before comparing ensures the thread's write to received is finished.
        std::thread receiver([&] { received = first->Receive(10000); });
        EXPECT_TRUE(SendToRunningInstance(class_, c.text)) << c.name;
        receiver.join();
        EXPECT_EQ(received, c.text) << c.name;
    }
    // Dropping the holder gives the role up: sends fail again and a new Claim succeeds.
    first.reset();
    EXPECT_FALSE(SendToRunningInstance(class_, "after the end"));
    EXPECT_TRUE(SingleInstance::Claim(class_));
}

TEST_F(SingleInstanceTest, RoleAndSocketPassOnWhenTheHolderIsKilled)
{
    // The child program claims the role in another process and prints "held" once it holds it, so
    // the checks below run only after that claim.
    Process holder({.argv = {testing::ChildProgram().string(), "claim-instance", class_}, .pipeStdout = true});
    ASSERT_EQ(holder.ReadStdout(5), "held\n");
    EXPECT_FALSE(SingleInstance::Claim(class_));
    holder.Terminate();
    ASSERT_TRUE(holder.Wait(10000));
    // Killed, the holder leaves its socket file behind; the next Claim must succeed despite it,
    // and the send below shows the new holder serves on that path.
    EXPECT_TRUE(std::filesystem::exists(RuntimeFolder() / ("instance." + class_))) << "the killed holder's socket stays";
    auto next = SingleInstance::Claim(class_);
    ASSERT_TRUE(next);
    // The return value is ignored here; Receive's result alone shows whether the text arrived.
    std::thread sender([&] { SendToRunningInstance(class_, "open"); });
    EXPECT_EQ(next->Receive(10000), "open");
    sender.join();
}

TEST_F(SingleInstanceTest, DropsMalformedHandOvers)
{
    auto instance = SingleInstance::Claim(class_);
    ASSERT_TRUE(instance);
    const std::filesystem::path socketPath = RuntimeFolder() / ("instance." + class_);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no_bytes", ""},
        {"short_length", std::string("\x05\0", 2)},
        {"text_shorter_than_length", std::string("\x05\0\0\0abc", 7)},
        {"length_over_the_limit", std::string("\x01\0\x10\0", 4) + std::string(16, 'x')},
    };
    // After each broken hand-over Receive returns nothing rather than a partial text, and the
    // final good send shows the instance keeps serving.
    for (const auto& c : cases) {
        ASSERT_TRUE(SendRaw(socketPath, c.bytes)) << c.name;
        EXPECT_EQ(instance->Receive(5000), std::nullopt) << c.name;
    }
    std::thread sender([&] { SendToRunningInstance(class_, "still served"); });
    EXPECT_EQ(instance->Receive(10000), "still served");
    sender.join();
}

TEST_F(SingleInstanceTest, RefusesOtherUsers)
{
    // Taking another user id with setuid needs root.
    if (::getuid() != 0)
        GTEST_SKIP() << "needs a second user, which only root can become here";
    auto instance = SingleInstance::Claim(class_);
    ASSERT_TRUE(instance);
    // Open the folders and the socket to everyone, so only the peer check stands in the way.
    const std::filesystem::path runtime = RuntimeFolder();
    const std::filesystem::path socketPath = runtime / ("instance." + class_);
    // 0711 lets other users pass through both folders without listing them; 0777 lets them connect
    // to the socket.
    for (const auto& [path, mode] : {std::pair{folder_.Path(), 0711}, {runtime, 0711}, {socketPath, 0777}})
        ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setuid(65534) == 0 && SendRaw(socketPath, std::string("\x04\0\0\0evil", 8)) ? 0 : 1);
    EXPECT_EQ(instance->Receive(5000), std::nullopt);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(runtime.c_str(), 0700);
    // Without this check the empty Receive above could come from a failed connect rather than a
    // refusal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user reached the socket";
    std::thread sender([&] { SendToRunningInstance(class_, "mine"); });
    EXPECT_EQ(instance->Receive(10000), "mine");
    sender.join();
}

}  // namespace
}  // namespace plat
