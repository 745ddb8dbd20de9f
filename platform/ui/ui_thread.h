// Running code on the UI thread from other threads. Every window belongs to the UI thread; another
// thread queues a call (an owned copy of the work) or invokes it and waits for its end. The UI thread
// serves queued calls from its loop and from every wait it makes through WaitServing, so that a worker
// blocked in InvokeOnUiThread never deadlocks against a UI thread waiting for that worker.
#pragma once

#include <chrono>
#include <functional>
#include <future>

namespace ui {

// Makes the calling thread the UI thread (the first thread to touch the model otherwise).
void SetUiThread();
bool IsUiThread();

// Queues the call for the UI thread and returns at once.
void PostToUiThread(std::function<void()> call);
// Runs the call on the UI thread and returns when it has run; on the UI thread it runs at once. An
// exception thrown by the call is thrown again here.
void InvokeOnUiThread(const std::function<void()>& call);

// UI thread: runs the calls queued so far; answers how many ran.
int ServeUiCalls();
// UI thread: waits until `ready` answers true or the time-out passes, serving queued calls meanwhile.
// Answers whether `ready` became true.
bool WaitServing(const std::function<bool()>& ready, std::chrono::milliseconds timeout);
// UI thread: waits for a future while serving queued calls; answers whether it became ready in time.
template <typename T>
bool WaitForFuture(const std::future<T>& future, std::chrono::milliseconds timeout) {
    return WaitServing([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                       timeout);
}
// Wakes a UI thread blocked in WaitServing so that it looks at `ready` again.
void WakeUiThread();

// Called (from any thread) after a call was queued, so that an event loop other than WaitServing (the
// Qt peer's) can serve it; null to remove.
void SetUiWakeHook(std::function<void()> hook);

}  // namespace ui
