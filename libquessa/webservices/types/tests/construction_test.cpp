/*
 * Checks that building message objects leaves each class's registration in its idle state. Idle
 * means the enrolled list is empty and another thread can take the lock. Two threads build the
 * same classes at once and must each get complete field lists. A construction that throws partway,
 * raised through Fragile, must also leave the registration idle.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "libquessa/webservices/types/messages.h"
#include "libquessa/webservices/types/tests/catalogue_fixture.h"

namespace {

using namespace Corvant::WebServices::Types;
using wstest::FieldNames;

// A value whose construction fails while failNext is set.
class Fragile : public Type {
public:
    // exchange(false) clears the flag as it reads it, so each setting makes exactly one
    // construction fail and the ones after it succeed.
    static inline std::atomic<bool> failNext{false};
    Fragile()
    {
        if (failNext.exchange(false)) throw std::runtime_error("no memory for the value");
    }
    const std::string& ToString() override { return text_; }
    void Write(const std::string&, ptree&) override {}
    void Read(const std::string&, const ptree&) override {}

private:
    std::string text_;
};

class FragileMessage : public Base {
    VEDRIN_WS_MESSAGE(FragileMessage)
    VEDRIN_WS_FIELD(String, first);
    VEDRIN_WS_FIELD(Fragile, second);
    VEDRIN_WS_FIELD(String, third);
};

// Holds a FragileMessage, whose failure happens while this class's own lock is held.
class FragileHolder : public Base {
    VEDRIN_WS_MESSAGE(FragileHolder)
    VEDRIN_WS_FIELD(Int, before);
    VEDRIN_WS_FIELD(FragileMessage, inner);
    VEDRIN_WS_FIELD(Int, after);
};

// Whether another thread can take the lock now, as it must once no construction is under way.
bool FreeForOtherThreads(std::recursive_mutex& lock)
{
    // A recursive_mutex can be taken again by the thread that already holds it, so try_lock is run
    // on a new thread to tell whether anyone still holds the lock.
    return std::async(std::launch::async, [&lock] {
               if (!lock.try_lock()) return false;
               lock.unlock();
               return true;
           }).get();
}

template <class Message>
bool Idle()
{
    return Message::Registration().enrolled.empty() && FreeForOtherThreads(Message::Registration().lock);
}

TEST(Construction, TwoThreadsBuildCompleteObjectsOfOneClass)
{
    constexpr int kRounds = 300;
    std::atomic<int> ready{0};
    std::atomic<int> faults{0};
    const auto build = [&] {
        // Each thread waits until both have started, so that their constructions overlap.
        ++ready;
        while (ready < 2) std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i) {
            SYNC_WINDOW window;
            NotificationAttached attached;
            // The nested Bounds is checked too, since it is built while SYNC_WINDOW's own
            // construction is still under way.
            if (FieldNames(window) != "show onTop center bounds route hwnd" ||
                FieldNames(window.bounds.Get()) != "width height" || FieldNames(attached) != "type ids localIds remoteIds")
                ++faults;
            window.bounds.Get().width.Set(Int(i));
            if (window.bounds.Get().width.Get().Value() != i) ++faults;
        }
    };
    std::thread one(build);
    std::thread two(build);
    one.join();
    two.join();
    EXPECT_EQ(faults, 0);
    EXPECT_TRUE(Idle<SYNC_WINDOW>());
    EXPECT_TRUE(Idle<Bounds>());
    EXPECT_TRUE(Idle<NotificationAttached>());
    EXPECT_TRUE(Idle<Notification>());
    EXPECT_EQ(Center::Table().Size(), 5u);
}

TEST(Construction, AFailedConstructionReleasesItsLocks)
{
    Fragile::failNext = true;
    EXPECT_THROW(FragileMessage(), std::runtime_error);
    ASSERT_TRUE(Idle<FragileMessage>());

    Fragile::failNext = true;
    // The failure happens in the inner FragileMessage while FragileHolder is being built, so both
    // classes have to end up idle.
    EXPECT_THROW(FragileHolder(), std::runtime_error);
    ASSERT_TRUE(Idle<FragileMessage>());
    ASSERT_TRUE(Idle<FragileHolder>());

    // Another thread builds the same classes afterwards, complete.
    const std::string names = std::async(std::launch::async, [] {
                                  FragileHolder holder;
                                  return FieldNames(holder) + " / " + FieldNames(holder.inner.Get());
                              }).get();
    EXPECT_EQ(names, "before inner after / first second third");
}

}  // namespace
