/*
 * A `Wait` is a condition that the scheduler polls in its phase until it holds or throws, which
 * resumes the coroutine; the delays are only conditions on the clock or the frame count. Detached
 * threads are counted under a mutex, so that a caller can wait for the count to reach zero
 * although nothing joins them.
 */
#include "engine/tasks/waits.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

/// How many threads of `StartDetached` still run. Never destroyed, since one may outlast the process's end.
struct DetachedThreads {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

DetachedThreads& Detached() {
    static auto& threads = *new DetachedThreads;
    return threads;
}

} // namespace

void Wait::Suspend(Detail::TaskState& waiter) {
    _polling = Scheduler::Current().Every(_phase, [this, waiter = waiter.shared_from_this()] {
        try {
            // The token comes first, so in a poll a cancellation wins over a condition that holds
            // by now. Either exception is kept for `await_resume`, which throws it inside the
            // coroutine.
            _token.ThrowIfCancellationRequested();
            if (!_condition()) return;
        } catch (...) {
            _error = std::current_exception();
        }
        waiter->Resume();
    });
    waiter.Suspend();
}

void Wait::await_resume() {
    _polling.Clear();
    if (_error) std::rethrow_exception(_error);
}

Wait WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return {std::move(condition), std::move(token)};
}

Wait Delay(Seconds delay, CancellationToken token, TimeBase base) {
    // The due time is fixed when `Delay` is called, not when its result is awaited.
    return {[base, due = Time::Now(base) + delay] { return Time::Now(base) + TimeTolerance >= due; }, std::move(token)};
}

Wait DelayFrames(int count, CancellationToken token) {
    return {[due = Time::Frame() + count] { return Time::Frame() >= due; }, std::move(token)};
}

Wait NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

Wait NextPhase(Phase phase) {
    // `await_ready` makes the first call and gets false; the first poll makes the second and gets
    // true.
    return {[asked = false]() mutable { return std::exchange(asked, true); }, {}, phase};
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstError;
    for (const Task<>& task : tasks) {
        try {
            // The tasks already run, so awaiting them in turn costs no time overall.
            co_await task;
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

void StartDetached(std::function<void()> work) {
    DetachedThreads& threads = Detached();
    {
        const std::scoped_lock lock(threads.mutex);
        // Counted before the thread starts, or a wait right after this call could find zero.
        ++threads.running;
    }
    std::thread([&threads, work = std::move(work)]() mutable {
        work();
        // What the work captured is released before the count drops, so whoever sees zero knows
        // that this is over too.
        work = nullptr;
        const std::scoped_lock lock(threads.mutex);
        --threads.running;
        threads.ended.notify_all();
    }).detach();
}

bool AwaitDetachedThreads(std::chrono::milliseconds limit) {
    DetachedThreads& threads = Detached();
    std::unique_lock lock(threads.mutex);
    return threads.ended.wait_for(lock, limit, [&] { return threads.running == 0; });
}

} // namespace Engine
