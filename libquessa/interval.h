// A callback called once per period on a thread of its own until stopped. The timer does the waiting
// and can be woken and cancelled from another thread. Calls never overlap: each period is counted
// from the end of the previous callback.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace universe::chrono {

class timer {
public:
    virtual ~timer() = default;

    // Wakes the timer when it is waiting and marks it cancelled; a cancel while the callback runs
    // changes nothing.
    void cancel();
    // Waits one period (clamped to 10 days), then calls the callback under the timer's lock unless
    // cancelled meanwhile; true when cancelled.
    bool wait(int periodMs, const std::function<void()>& callback);
    // Clears both flags; only while no thread waits on the timer.
    void reset();

private:
    std::mutex m_lock;
    std::condition_variable m_wakeUp;
    bool m_waiting = false;
    bool m_cancelled = false;
};

class interval {
public:
    virtual ~interval();

    // Starts the thread; the period must be positive and the callback not empty. Throws
    // std::system_error when no thread can be made.
    void start(int periodMs, std::function<void()> callback);
    // Stops and joins the thread; after it returns no callback runs. From the interval's own thread
    // it throws std::system_error (resource_deadlock_would_occur).
    void stop();

private:
    void run(int periodMs, std::function<void()> callback);

    std::atomic<bool> m_running{false};
    std::unique_ptr<std::thread> m_thread;
    timer m_timer;
};

}  // namespace universe::chrono
