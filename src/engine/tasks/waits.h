#pragma once

#include "engine/reactive/scheduler.h"
#include "engine/tasks/task.h"

#include <vector>

namespace Engine {

/// Something to `co_await`: a condition that is tested at once, and then once a frame for as long as the task lives.
/// While it does not hold, a cancelled token ends the wait with `OperationCancelled`.
class [[nodiscard]] Wait {
public:
    Wait(std::function<bool()> condition, CancellationToken token, Phase phase = Phase::Frame)
        : _condition(std::move(condition)), _token(std::move(token)), _phase(phase) {}

    bool await_ready() const { return _condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        Suspend(*waiter.promise().state);
    }
    void await_resume();

private:
    void Suspend(Detail::TaskState& waiter);

    std::function<bool()> _condition;
    CancellationToken _token;
    Phase _phase;
    SerialDisposable _polling;
    std::exception_ptr _error;
};

Wait WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Wait Delay(Seconds delay, CancellationToken token = {}, TimeBase base = TimeBase::Scaled);
Wait DelayFrames(int count, CancellationToken token = {});
Wait NextFrame(CancellationToken token = {});
/// The next time that the frame reaches `phase`, which may be in this frame.
Wait NextPhase(Phase phase);

/// Waits for all, also after one has failed; then fails with the first failure.
Task<> WhenAll(std::vector<Task<>> tasks);

/// Runs `work` on a thread of its own, which nothing joins: for a call that may block for long, such as one that
/// waits on the network. The work must own what it uses, and releases it on that thread once it has ended.
void StartDetached(std::function<void()> work);
/// Waits until every thread of `StartDetached` has ended, or `limit` has passed; whether they all have. A process
/// lets them end before it does, since its libraries are torn down as it exits, under whatever still runs on them.
bool AwaitDetachedThreads(std::chrono::milliseconds limit);

namespace Detail {

/// A call that runs on another thread, and its outcome, which the main thread takes once `done` is set.
template <class F, class T>
struct Job {
    explicit Job(F call) : work(std::move(call)) {}
    void Run() {
        try {
            if constexpr (std::is_void_v<T>)
                (*work)();
            else
                value.emplace((*work)());
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    }
    T Take() {
        work.reset(); // What it captured is released on the main thread.
        if (error) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) return std::move(*value);
    }

    std::optional<F> work;
    decltype(TaskResult<T>::value) value;
    std::exception_ptr error;
    std::atomic<bool> done;
};

} // namespace Detail

/// Runs `work` on a worker and gives its result, or its exception, on the main thread. The work goes on even if nobody
/// waits any longer, so it must own what it uses: never capture `this`. A world that waits for workers waits for it
/// before each frame, so nothing that can block for long belongs here: see `RunDetached`.
template <class F, class T = std::invoke_result_t<F>>
Task<T> RunOnWorker(F work) {
    const auto job = std::make_shared<Detail::Job<F, T>>(std::move(work));
    Scheduler::Current().Work([job] { job->Run(); });
    // Never in the frame that asked, so that the order of events does not depend on the worker's speed.
    co_await NextFrame();
    co_await WaitUntil([&job] { return job->done.load(); });
    co_return job->Take();
}

/// Runs `work`, a call that may block for long, such as one that waits on the network, on a thread of its own, and
/// gives its result, or its exception, on the main thread. No frame waits for it, so on a fixed clock the result may
/// come in any later frame. Like `RunOnWorker`'s, the work must own what it uses.
template <class F, class T = std::invoke_result_t<F>>
Task<T> RunDetached(F work) {
    const auto job = std::make_shared<Detail::Job<F, T>>(std::move(work));
    StartDetached([job] { job->Run(); });
    co_await WaitUntil([&job] { return job->done.load(); });
    co_return job->Take();
}

} // namespace Engine
