/*
 * Keeps one process-wide queue of calls, guarded by a mutex, with a condition variable and a wake
 * counter that PostToUiThread and WakeUiThread bump. Other threads queue a call, or queue one and
 * block on a promise until it has run. The UI thread drains the queue in ServeUiCalls, which
 * WaitServing runs between short bounded waits. An optional hook tells another event loop that
 * work arrived.
 */
#include "platform/ui/ui_thread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace ui {

namespace {

struct CallQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> calls;
    std::function<void()> hook;
    std::thread::id uiThread;
    bool uiThreadSet = false;
    unsigned long long wakeCount = 0;  // bumped by every queued call and WakeUiThread
};

CallQueue& Queue() {
    static CallQueue queue;
    return queue;
}

// The hook is copied under the lock and run after the lock is released, so a hook that queues or
// serves calls does not block on the mutex.
void Notify(std::unique_lock<std::mutex>& lock) {
    CallQueue& q = Queue();
    ++q.wakeCount;
    std::function<void()> hook = q.hook;
    lock.unlock();
    q.wake.notify_all();
    if (hook) hook();
}

}  // namespace

void SetUiThread() {
    CallQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    q.uiThread = std::this_thread::get_id();
    q.uiThreadSet = true;
}

bool IsUiThread() {
    CallQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    // Without SetUiThread, the first thread that asks becomes the UI thread.
    if (!q.uiThreadSet) {
        q.uiThread = std::this_thread::get_id();
        q.uiThreadSet = true;
    }
    return q.uiThread == std::this_thread::get_id();
}

void PostToUiThread(std::function<void()> call) {
    std::unique_lock lock(Queue().mutex);
    Queue().calls.push_back(std::move(call));
    Notify(lock);
}

void InvokeOnUiThread(const std::function<void()>& call) {
    if (IsUiThread()) {
        call();
        return;
    }
    // The queued lambda holds its own reference to the promise. result.get() blocks until the
    // promise is set and rethrows any exception stored in it.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> result = done->get_future();
    PostToUiThread([call, done] {
        try {
            call();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    result.get();
}

int ServeUiCalls() {
    CallQueue& q = Queue();
    int served = 0;
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(q.mutex);
            if (q.calls.empty()) return served;
            call = std::move(q.calls.front());
            q.calls.pop_front();
        }
        call();
        ++served;
    }
}

bool WaitServing(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    CallQueue& q = Queue();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        ServeUiCalls();
        if (ready()) return true;
        std::unique_lock lock(q.mutex);
        // The snapshot is taken under the lock, so a call queued after this point changes
        // wakeCount and ends the wait at once.
        const unsigned long long seen = q.wakeCount;
        // Calls arrived after ServeUiCalls returned; they are served before sleeping.
        if (!q.calls.empty()) continue;
        // A short bound as well: `ready` may turn true without anybody waking this thread.
        const auto until = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
        q.wake.wait_until(lock, until, [&] { return q.wakeCount != seen; });
        // Past the deadline, queued calls get one last serving and ready() gives the answer. For
        // example, a 25 ms timeout waits in slices of at most 10, 10 and 5 ms.
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.unlock();
            ServeUiCalls();
            return ready();
        }
    }
}

void WakeUiThread() {
    std::unique_lock lock(Queue().mutex);
    Notify(lock);
}

void SetUiWakeHook(std::function<void()> hook) {
    std::lock_guard lock(Queue().mutex);
    Queue().hook = std::move(hook);
}

}  // namespace ui
