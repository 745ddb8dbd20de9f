// Interval thread and its cancellable timer.
#include "libquessa/interval.h"

#include <chrono>
#include <system_error>

namespace universe::chrono {

namespace {
constexpr long long kLongestWaitMs = 864000000;  // ten days
}

void timer::cancel() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_waiting) {
        m_cancelled = true;
        m_wakeUp.notify_one();
    }
}

bool timer::wait(int periodMs, const std::function<void()>& callback) {
    std::unique_lock<std::mutex> guard(m_lock);
    m_waiting = true;
    if (periodMs > 0 && !m_cancelled) {
        const long long ms = periodMs > kLongestWaitMs ? kLongestWaitMs : periodMs;
        // One wait: a wake-up by cancel, the time passing or a spurious wake-up all end the period.
        m_wakeUp.wait_for(guard, std::chrono::milliseconds(ms));
    }
    if (m_cancelled)
        return true;
    callback();
    m_waiting = false;
    return false;
}

void timer::reset() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_waiting = false;
    m_cancelled = false;
}

interval::~interval() {
    // A joinable thread left behind would end the process; the owners stop first, this is the net.
    if (m_thread && m_thread->joinable() && m_thread->get_id() != std::this_thread::get_id())
        stop();
}

void interval::start(int periodMs, std::function<void()> callback) {
    m_running.exchange(true);
    // A stop that cancelled a waiting timer leaves it marked; a restarted interval must run again.
    m_timer.reset();
    auto thread = std::make_unique<std::thread>(&interval::run, this, periodMs, std::move(callback));
    m_thread = std::move(thread);
}

void interval::run(int periodMs, std::function<void()> callback) {
    // The guard on running closes the gap between the test at the top of the loop and the start of
    // the wait: a stop in that gap cannot wake the wait, but it keeps the callback from running.
    const std::function<void()> guarded = [this, &callback] {
        if (m_running.load())
            callback();
    };
    while (m_running.load()) {
        if (m_timer.wait(periodMs, guarded))
            m_running.store(false);
    }
}

void interval::stop() {
    m_running.exchange(false);
    // On the interval's own thread the callback holds the timer's lock: cancelling would lock it a
    // second time. Running is already false, so the thread ends once the callback returns.
    if (m_thread && m_thread->joinable() && m_thread->get_id() == std::this_thread::get_id())
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
    m_timer.cancel();
    if (m_thread && m_thread->joinable())
        m_thread->join();
}

}  // namespace universe::chrono
