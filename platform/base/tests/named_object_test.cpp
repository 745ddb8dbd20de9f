/*
 * Tests named mutexes, events, semaphores and shared memory blocks across threads and processes.
 * Each test points the runtime-folder variable at a fresh temporary folder, where the objects are
 * kept. Helper processes run ChildProgram in a mode such as hold-mutex, hold-semaphore or
 * set-event. The last tests check how object names map to file names there, and that the folder is
 * refused unless it is a private, real directory.
 */
#include "platform/base/named_object.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/process.h"
#include "platform/base/tests/process_test_support.h"

namespace plat {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

class NamedObjectTest : public ::testing::Test {
protected:
    // Starts the helper holding a named object and waits until it says it holds it.
    std::unique_ptr<Process> StartHolder(const char* mode, const std::string& name)
    {
        // Waiting for "held\n" makes sure the child holds the object before the test uses it.
        auto child = std::make_unique<Process>(
            ProcessStart{.argv = {testing::ChildProgram().string(), mode, name}, .pipeStdout = true});
        EXPECT_EQ(child->ReadStdout(5), "held\n");
        return child;
    }

    testing::TempFolder folder_;
    // Declared after folder_, so it is built after the folder and torn down before it.
    testing::ScopedEnv redirect_{"CORVANT_RUNTIME_DIR", (folder_.Path() / "run").string()};
};

TEST_F(NamedObjectTest, MutexOfAKilledHolderIsReleasedAsAbandoned)
{
    const std::string name = "Corvant.Vedrin32.Global\\Lock";
    auto holder = StartHolder("hold-mutex", name);
    EXPECT_TRUE(NamedMutex::Exists(name));
    NamedMutex mutex = NamedMutex::Create(name);
    EXPECT_TRUE(mutex.AlreadyExisted());
    // While another process holds the mutex, a wait times out both at once and after 100 ms.
    EXPECT_EQ(mutex.Wait(0), WaitResult::Timeout);
    EXPECT_EQ(mutex.Wait(100), WaitResult::Timeout);

    auto waiter = std::async(std::launch::async, [&] {
        const auto start = Clock::now();
        const WaitResult result = mutex.Wait(10000);
        const auto waited = Clock::now() - start;
        // Release runs on the waiter thread because the ownership taken by the wait belongs to
        // that thread.
        return std::tuple{result, waited, mutex.Release()};
    });
    std::this_thread::sleep_for(milliseconds(50));
    holder->Terminate(9);  // SIGKILL: the holder gets no chance to release
    const auto [result, waited, released] = waiter.get();
    // Abandoned still hands ownership to the waiter, which is why its Release succeeds.
    EXPECT_EQ(result, WaitResult::Abandoned);
    EXPECT_LT(waited, milliseconds(10000));
    EXPECT_TRUE(released);
    EXPECT_EQ(mutex.Wait(0), WaitResult::Signaled) << "released by its owner, it is not abandoned";
    EXPECT_TRUE(mutex.Release());
}

TEST_F(NamedObjectTest, MutexOwnershipWithinOneProcess)
{
    const std::string name = testing::UniqueName("mutex");
    EXPECT_FALSE(NamedMutex::Exists(name));
    EXPECT_FALSE(NamedMutex::Open(name));
    // Created already owned by this thread; the recursive Wait makes two acquisitions, so two
    // Releases are needed before a third one fails.
    NamedMutex first = NamedMutex::Create(name, true);
    EXPECT_FALSE(first.AlreadyExisted());
    EXPECT_TRUE(NamedMutex::Exists(name));
    EXPECT_EQ(first.Wait(0), WaitResult::Signaled);  // recursive
    EXPECT_TRUE(first.Release());

    // Another thread, through the same handle or another one, waits while the mutex is owned.
    std::optional<NamedMutex> second = NamedMutex::Open(name);
    ASSERT_TRUE(second);
    for (NamedMutex* m : {&first, &*second}) {
        EXPECT_EQ(std::async(std::launch::async, [m] { return m->Wait(50); }).get(), WaitResult::Timeout);
        // Release from a thread that does not own the mutex fails and leaves the mutex owned.
        EXPECT_FALSE(std::async(std::launch::async, [m] { return m->Release(); }).get());
    }
    EXPECT_TRUE(first.Release());
    EXPECT_FALSE(first.Release());
    EXPECT_EQ(std::async(std::launch::async, [&] {
                  const WaitResult r = second->Wait(1000);
                  second->Release();
                  return r;
              }).get(),
              WaitResult::Signaled);
}

TEST_F(NamedObjectTest, EventSetInOneProcessWakesAWaiterInAnother)
{
    const std::string name = testing::UniqueName("event");
    NamedEvent event = NamedEvent::Create(name, false, false);
    EXPECT_FALSE(event.AlreadyExisted());
    // The child sets the event after the given pause; the wait must end well before its 10-second
    // limit.
    Process setter({.argv = {testing::ChildProgram().string(), "set-event", name, "200"}});
    const auto start = Clock::now();
    EXPECT_TRUE(event.Wait(10000));
    EXPECT_LT(Clock::now() - start, milliseconds(10000));
    EXPECT_FALSE(event.Wait(0)) << "an auto-reset event is reset by the waiter it wakes";
    ASSERT_TRUE(setter.Wait(10000));
    EXPECT_EQ(setter.GetExitCode(), 0u);
}

TEST_F(NamedObjectTest, EventResetModes)
{
    const struct {
        const char* name;
        bool manual;
        bool initial;
        std::vector<bool> waitsAfterCreate;
        std::vector<bool> waitsAfterSet;
    } cases[] = {
        {"manual_initially_off", true, false, {false}, {true, true}},
        {"manual_initially_on", true, true, {true, true}, {true, true}},
        {"auto_initially_off", false, false, {false}, {true, false}},
        {"auto_initially_on", false, true, {true, false}, {true, false}},
    };
    // Each row opens a second handle, checks waits after creation, resets through the first
    // handle, sets through the second and checks again. An auto-reset event lets one wait through
    // per set; a manual one stays set.
    for (const auto& c : cases) {
        const std::string name = testing::UniqueName(c.name);
        NamedEvent event = NamedEvent::Create(name, c.manual, c.initial);
        std::optional<NamedEvent> other = NamedEvent::Open(name);
        ASSERT_TRUE(other) << c.name;
        EXPECT_TRUE(other->AlreadyExisted()) << c.name;
        for (bool expected : c.waitsAfterCreate)
            EXPECT_EQ(other->Wait(0), expected) << c.name;
        event.Reset();
        EXPECT_FALSE(other->Wait(20)) << c.name;
        other->Set();
        for (bool expected : c.waitsAfterSet)
            EXPECT_EQ(event.Wait(0), expected) << c.name;
        // A second create keeps the first one's mode.
        EXPECT_TRUE(NamedEvent::Create(name, !c.manual, false).AlreadyExisted()) << c.name;
    }
    EXPECT_FALSE(NamedEvent::Open(testing::UniqueName("none")));
}

TEST_F(NamedObjectTest, SemaphoreCountsAndLivesWithItsHolders)
{
    const std::string name = testing::UniqueName("sem");
    {
        auto holder = StartHolder("hold-semaphore", name);
        EXPECT_TRUE(NamedSemaphore::Exists(name));
        // This handle keeps the semaphore alive after the holder is killed.
        NamedSemaphore seen = NamedSemaphore::Create(name, 1, 1);
        EXPECT_TRUE(seen.AlreadyExisted());
        holder->Terminate();
        ASSERT_TRUE(holder->Wait(10000));
        EXPECT_TRUE(NamedSemaphore::Exists(name)) << "still held here";
    }
    EXPECT_FALSE(NamedSemaphore::Exists(name)) << "gone with its last holder, even a killed one";

    // Arguments are name, initial count and maximum: one token now, and at most two.
    NamedSemaphore sem = NamedSemaphore::Create(name, 1, 2);
    EXPECT_FALSE(sem.AlreadyExisted());
    EXPECT_TRUE(sem.Wait(0));
    EXPECT_FALSE(sem.Wait(0));
    auto waiter = std::async(std::launch::async, [&] { return sem.Wait(10000); });
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_TRUE(sem.Release());
    EXPECT_TRUE(waiter.get());
    // The waiter took the token, so the count is 0; releasing 2 reaches the maximum, and one more
    // release fails. An initial count above the maximum throws.
    EXPECT_TRUE(sem.Release(2));
    EXPECT_FALSE(sem.Release()) << "past the maximum";
    EXPECT_THROW(NamedSemaphore::Create(testing::UniqueName("bad"), 2, 1), Error);
}

TEST_F(NamedObjectTest, SharedBlockIsSharedAndZeroWhenNew)
{
    const std::string name = testing::UniqueName("block");
    {
        NamedSharedMemory block = NamedSharedMemory::Create(name, 4);
        EXPECT_FALSE(block.AlreadyExisted());
        // The second handle maps the same block, so it must see this write.
        block.Data()[0] = 42;
        std::optional<NamedSharedMemory> other = NamedSharedMemory::Open(name);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->Size(), 4u);
        EXPECT_EQ(other->Data()[0], 42);
        EXPECT_TRUE(NamedSharedMemory::Exists(name));
    }
    // The block lasts only while a handle is open, so a new one with the same name starts
    // zero-filled.
    EXPECT_FALSE(NamedSharedMemory::Exists(name));
    EXPECT_FALSE(NamedSharedMemory::Open(name));
    NamedSharedMemory fresh = NamedSharedMemory::Create(name, 4);
    EXPECT_EQ(fresh.Data()[0], 0);
}

TEST_F(NamedObjectTest, NamesStayInsideTheRuntimeFolder)
{
    const struct {
        const char* name;
        std::string objectName;
        std::string file;
    } cases[] = {
        {"plain", "Corvant.Lock-1_a", "mutex.Corvant.Lock-1_a"},
        {"parent", "..", "mutex..."},
        {"slashes", "../../etc/x", "mutex...%2F..%2Fetc%2Fx"},
        {"backslash_and_blank", "Global\\My Lock", "mutex.Global%5CMy%20Lock"},
        {"code_page_byte", "caf\xE9", "mutex.caf%E9"},
    };
    // A file name is the kind, a dot, then the object name with '/', '\', blanks and bytes such as
    // 0xE9 written as % plus two uppercase hex digits. Dots are kept, but the kind prefix stops
    // ".." from naming a parent.
    for (const auto& c : cases)
        EXPECT_EQ(RuntimePath("mutex", c.objectName), RuntimeFolder() / c.file) << c.name;
    EXPECT_THROW(RuntimePath("mutex", ""), Error);
    EXPECT_THROW(RuntimePath("mutex", std::string(100, '/')), Error);
}

TEST_F(NamedObjectTest, RuntimeFolderMustBePrivate)
{
    const std::filesystem::path folder = RuntimeFolder();
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    // lstat examines the path itself rather than the target of a link.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::chmod(folder.c_str(), 0755);
    // Once group or others have access, the folder is refused, and so is creating any object in
    // it.
    EXPECT_THROW(RuntimeFolder(), Error);
    EXPECT_THROW(NamedMutex::Create("x"), Error);
    ::chmod(folder.c_str(), 0700);
    // A symbolic link to the valid folder is refused too, even though its target has mode 0700.
    std::filesystem::create_directory_symlink(folder, folder_.Path() / "link");
    testing::ScopedEnv viaLink("CORVANT_RUNTIME_DIR", (folder_.Path() / "link").string());
    EXPECT_THROW(RuntimeFolder(), Error);
}

}  // namespace
}  // namespace plat
